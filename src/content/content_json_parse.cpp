#include "content/content_json_parse.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "content/content_json.h"

namespace {

using json = nlohmann::json;

// Where the first byte that begins no well-formed UTF-8 character is, or npos.
size_t first_bad_utf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length and the range of the second byte (no overlong forms,
        // no surrogates, nothing above U+10FFFF).
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c == 0xE0) {
            length = 3, low = 0xA0;
        } else if (c == 0xED) {
            length = 3, high = 0x9F;
        } else if (c >= 0xE1 && c <= 0xEF) {
            length = 3;
        } else if (c == 0xF0) {
            length = 4, low = 0x90;
        } else if (c >= 0xF1 && c <= 0xF3) {
            length = 4;
        } else if (c == 0xF4) {
            length = 4, high = 0x8F;
        } else {
            return i;
        }
        if (s.size() - i < length) return i;
        for (size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

// The library quotes what it read last, which may be a whole unterminated text, and a path may be
// thousands of lists deep; a message stays one readable line.
std::string shorten(std::string_view s) {
    constexpr size_t kHead = 80, kTail = 40;
    if (s.size() <= kHead + kTail + 3) return std::string(s);
    const auto inside = [&](size_t i) { return (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; };
    size_t head = kHead, tail = s.size() - kTail;
    while (head > 0 && inside(head)) --head;  // never cut a character in two
    while (tail < s.size() && inside(tail)) ++tail;
    return std::string(s.substr(0, head)) + "..." + std::string(s.substr(tail));
}

// Builds the document from the parser's events, as the library's own builder does, and knows at
// each event which field it is in.
class DocumentBuilder {
public:
    DocumentBuilder(std::string_view text, json& root) : text_(text), root_(root) {}

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return put(v); }
    bool number_float(json::number_float_t v, const std::string&) { return put(v); }
    bool string(std::string& v) { return put(std::move(v)); }
    bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& k) {
        Open& o = open_.back();
        if (o.value->contains(k)) {
            failure_ = {shorten(ContentReader::child(path(open_.size() - 1), k)), "given twice"};
            return false;
        }
        o.key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& last_token, const json::exception& e) {
        if (e.id == 406) {  // a number beyond a double's range
            failure_ = {shorten(path(open_.size())),
                        shorten(last_token) + " is out of range for a number (-1.8e308 to 1.8e308)"};
        } else {
            failure_ = {text_position(text_, position > 0 ? position - 1 : 0),
                        "not valid JSON (" + shorten(exception_text(e)) + ")"};
        }
        return false;
    }

    std::optional<ContentParseFailure> failure() const { return failure_; }

private:
    struct Open {
        json* value;
        std::string key;  // in an object, the key of the member being read
    };

    // The path of what is being read inside the first `depth` open containers: in an array the
    // element after the last one added, unless that element is itself still open.
    std::string path(size_t depth) const {
        std::string out;  // appended in place: a deeply nested text must not cost the square of its depth
        for (size_t i = 0; i < depth; ++i) {
            const Open& o = open_[i];
            if (o.value->is_object()) {
                if (!out.empty()) out += '.';
                out += o.key;
            } else {
                const size_t size = o.value->size();
                out += '[' + std::to_string(i + 1 < open_.size() ? size - 1 : size) + ']';
            }
        }
        return out;
    }

    json* place(json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Open& o = open_.back();
        if (o.value->is_array()) {
            o.value->push_back(std::move(v));
            return &o.value->back();
        }
        json& member = (*o.value)[o.key];
        member = std::move(v);
        return &member;
    }

    bool put(json&& v) {
        place(std::move(v));
        return true;
    }

    bool open(json&& container) {
        open_.push_back({place(std::move(container)), {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    json& root_;
    std::vector<Open> open_;
    std::optional<ContentParseFailure> failure_;
};

}  // namespace

std::string text_position(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t line_start = before.rfind('\n');
    const size_t column = offset - (line_start == std::string_view::npos ? 0 : line_start + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string exception_text(const std::exception& e) {
    std::string_view s = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    if (s.starts_with("[json.exception.")) {
        if (const size_t end = s.find("] "); end != std::string_view::npos) s.remove_prefix(end + 2);
        if (s.starts_with("parse error")) {
            if (const size_t end = s.find(": "); end != std::string_view::npos) s.remove_prefix(end + 2);
        }
    }
    return std::string(s);
}

std::optional<ContentParseFailure> parse_content_json(std::string_view text, json& out) {
    if (const size_t bad = first_bad_utf8(text); bad != std::string_view::npos) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[bad]));
        return ContentParseFailure{text_position(text, bad),
                                   std::string("not UTF-8 text (byte ") + byte + "); data files are saved as UTF-8"};
    }
    json doc;
    DocumentBuilder builder(text, doc);
    if (!json::sax_parse(text, &builder)) {
        if (auto failure = builder.failure()) return failure;
        return ContentParseFailure{"", "not valid JSON"};
    }
    out = std::move(doc);
    return std::nullopt;
}
