#pragma once
// Decoding UTF-8 for drawing: a malformed byte becomes U+FFFD and decoding goes on at the next
// byte, so a broken string still shows everything around the break.
#include <cstddef>
#include <string_view>

namespace zg {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at s[i]; moves i past it. i must be below s.size().
inline char32_t next_utf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra;
    char32_t cp;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return kReplacementCharacter;
    }
    if (i + size_t(extra) >= s.size()) {
        ++i;
        return kReplacementCharacter;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + size_t(k));
        if ((c & 0xC0) != 0x80) {
            ++i;
            return kReplacementCharacter;
        }
        cp = cp << 6 | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return kReplacementCharacter;
    }
    i += size_t(extra) + 1;
    return cp;
}

}  // namespace zg
