/*
 * Translates between the store's keys and values and the text items that a browser storage can
 * hold. Keys and strings go through `escape`, which leaves well-formed UTF-8 readable and writes
 * every other byte, control characters and the percent sign as %XX; a two-character tag in front
 * of a value tells integers from strings. Since escaped text never holds a tab or a newline, the
 * journal can use both as separators. The readers are strict and report text they cannot accept
 * instead of repairing it. The functions keep no state, so they can be called in any order.
 */
#include "platform/store/web_store_codec.h"

#include <charconv>
#include <limits>

namespace zg::web_store_codec {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower case is never written, so it is not read either: one text, one spelling
}

// The length of the well-formed UTF-8 sequence at `i` (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0.
size_t utf8_sequence(std::string_view s, size_t i) {
    // Through unsigned char, because plain char may be signed and bytes from 0x80 up would then
    // compare as negative.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    // Starts at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms. The narrowed
    // second-byte ranges below do the same for longer sequences: ED A0 80, a surrogate, gives 0
    // because A0 is above 9F.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else
        return 0;
    // Must come before the reads below, which would otherwise run past the end of a sequence that
    // is cut short.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

bool has_prefix(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool holds_separator(std::string_view s) { return s.find_first_of("\t\n") != std::string_view::npos; }

}  // namespace

// Appends to `out` without clearing it, so a caller can put a prefix there first. "50%" followed
// by a newline becomes "50%25%0A".
void escape(std::string_view bytes, std::string& out) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The percent sign and control characters are valid UTF-8, so they are given length 0 by
        // hand to have them escaped.
        const size_t n = b == '%' || b < 0x20 ? 0 : utf8_sequence(bytes, i);
        if (n == 0) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
            // Moves on by one byte only, so that the next byte is judged afresh: E2 followed by
            // "(" gives "%E2(" and keeps the bracket.
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
}

// Gives nullopt for the whole text when one escape is malformed, never a part of it.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: "%4" is refused, while in "%41" the last digit is at index 2 of
        // 3 and passes.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hex_digit(text[i + 1]);
        const int lo = hex_digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own step skips the percent sign.
        i += 2;
    }
    return out;
}

std::string item_key(std::string_view key) {
    std::string out(kValuePrefix);
    escape(key, out);
    return out;
}

// The reverse of item_key(). An item without the prefix and one with a broken escape both give
// nullopt, so a caller that must tell them apart has to test the prefix itself.
std::optional<std::string> key_of_item(std::string_view item_key) {
    if (!has_prefix(item_key, kValuePrefix)) return std::nullopt;
    return unescape(item_key.substr(kValuePrefix.size()));
}

void encode_int(int32_t value, std::string& out) {
    // The longest value, -2147483648, takes 11 characters. to_chars writes no terminator, so the
    // end pointer marks the length.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.assign("i:");
    out.append(digits, end);
}

void encode_string(std::string_view value, std::string& out) {
    // assign() drops what the string held before but can reuse its memory, so one scratch string
    // serves many writes.
    out.assign("s:");
    escape(value, out);
}

Decoded decode(std::string_view item) {
    if (has_prefix(item, "s:")) {
        if (auto text = unescape(item.substr(2))) return std::move(*text);
        return Unreadable{};
    }
    if (!has_prefix(item, "i:")) return Unreadable{};
    // Only what encode_int writes: an optional minus and digits, no plus, no spaces, in range.
    const std::string_view digits = item.substr(2);
    if (digits.empty() || digits.front() == '+') return Unreadable{};
    // Parsed as 64 bits so that 2147483648 is read whole and then refused by the range test; a
    // number too long even for that fails in `ec`.
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size()) return Unreadable{};
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return Unreadable{};
    return static_cast<int32_t>(v);
}

std::string mark_text() { return std::string(kMarkWord) + " " + std::to_string(kLayoutVersion); }

MarkVerdict inspect_mark(std::string_view mark, std::string& problem) {
    // The space is part of the comparison, so a longer word that merely begins with ours does not
    // match.
    const std::string word = std::string(kMarkWord) + " ";
    if (!has_prefix(mark, word)) {
        problem = "its mark \"" + std::string(mark.substr(0, 40)) + "\" is another program's";
        return MarkVerdict::Foreign;
    }
    const std::string_view number = mark.substr(word.size());
    int32_t layout = 0;
    // The number must fill the rest of the mark: "1x" stops early and is refused. One too large
    // for 32 bits fails in `ec` and so counts as an unknown layout, not as a newer one.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), layout);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || layout < 1) {
        problem = "it has our mark but an unknown layout \"" + std::string(number.substr(0, 40)) + "\"";
        return MarkVerdict::Foreign;
    }
    if (layout > kLayoutVersion) {
        problem = "it was written by a newer version of the game (layout " + std::to_string(layout) +
                  ", this build reads up to " + std::to_string(kLayoutVersion) + ")";
        return MarkVerdict::Newer;
    }
    return MarkVerdict::Ours;
}

// One line for each entry: a plus, the item's key, a tab and its text for a write, or a minus and
// the key for a removal, each closed by a newline.
std::optional<std::string> write_journal(const std::vector<JournalEntry>& entries) {
    std::string out;
    for (const JournalEntry& e : entries) {
        // A separator inside a key or a text would shift the fields when read back, so the whole
        // journal is given up.
        if (holds_separator(e.item_key) || (e.item && holds_separator(*e.item))) return std::nullopt;
        out += e.item ? '+' : '-';
        out += e.item_key;
        if (e.item) {
            out += '\t';
            out += *e.item;
        }
        out += '\n';
    }
    return out;
}

// Either every line is accepted or the result is nullopt, so a caller never acts on part of a
// save. An empty text is a valid journal with no entries.
std::optional<std::vector<JournalEntry>> read_journal(std::string_view text) {
    std::vector<JournalEntry> out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short: not one we wrote
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line.empty()) return std::nullopt;
        JournalEntry e;
        const std::string_view body = line.substr(1);
        if (line[0] == '+') {
            const size_t tab = body.find('\t');
            if (tab == std::string_view::npos) return std::nullopt;
            e.item_key = body.substr(0, tab);
            e.item = std::string(body.substr(tab + 1));
        } else if (line[0] == '-') {
            // A removal carries no text, so a tab here means that the line is not in the written
            // form.
            if (body.find('\t') != std::string_view::npos) return std::nullopt;
            e.item_key = body;
        } else
            return std::nullopt;
        // A journal only ever holds value items: it may not reach the mark or another's items.
        if (!key_of_item(e.item_key)) return std::nullopt;
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace zg::web_store_codec
