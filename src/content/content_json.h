#pragma once
// Reading designer-edited JSON with errors that say which file, which field and what is wrong:
//     data/levels.json: levels[12].enemies[3].evolution: "e16" is not an evolution (e1 to e15)
// The first problem found is kept; later reads after an error return nothing.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class ContentReader {
public:
    using json = nlohmann::json;

    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    const json* object(const json& parent, std::string_view path, const char* name);
    const json* array(const json& parent, std::string_view path, const char* name, size_t min_size, size_t max_size);
    std::optional<int32_t> integer(const json& parent, std::string_view path, const char* name, int64_t min,
                                   int64_t max);
    std::optional<std::string> text(const json& parent, std::string_view path, const char* name);
    std::optional<bool> boolean(const json& parent, std::string_view path, const char* name);
    // An object at `path` itself (an array element).
    bool expect_object(const json& value, std::string_view path);
    // Every key of `obj` is one of `known`; the first other one is an "unknown field".
    bool only_fields(const json& obj, std::string_view path, std::initializer_list<std::string_view> known);

    // Records a problem with a field (the path is written as given; empty is the top level).
    void fail(std::string_view path, std::string_view problem);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }
    // The path of the field or element looked up last: where a throw while reading happened.
    const std::string& reading() const { return reading_; }

    static std::string child(std::string_view path, std::string_view name);
    static std::string element(std::string_view path, size_t index);

private:
    const json* field(const json& parent, std::string_view path, const char* name);

    std::string file_;
    std::string error_;
    std::string reading_;
};

using ContentRead = std::function<void(ContentReader& reader, const nlohmann::json& doc)>;

// The one way a data file is read: parses `text` (content_json_parse.h) and hands the document to
// `read`, which reports problems through the reader. Empty on success; otherwise the first
// problem as "<file_label>: <field, or line and column>: <what is wrong>". Whatever `read` or the
// JSON library throws becomes that error too, naming the field being read, so a loader needs no
// catch of its own.
std::string read_content_text(std::string_view text, const std::string& file_label, const ContentRead& read);
