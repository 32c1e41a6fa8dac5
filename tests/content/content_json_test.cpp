// The reading every data file goes through: whatever a loader or the JSON library throws while a
// file is read becomes the file's error, and the game goes on to report it.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "content/content_json.h"

namespace {

using json = nlohmann::json;

// Each reader fails in its own way, and every failure must end as one line: the file, the place,
// then the reason in brackets. The place is the field last asked of the reader, or "(top level)"
// when the reader was never asked for one. A thrown int carries no message, so its line stops
// after "could not be read".
TEST(ContentJson, AThrowWhileReadingBecomesTheFilesError) {
    const struct {
        const char* what;
        ContentRead read;
        const char* error;
    } cases[] = {
        {"a value of the wrong type taken from a field",
         [](ContentReader& r, const json& doc) {
             // The list of one element is accepted, so the throw comes from reading the text "ten"
             // as an int, after the reader has already noted "days" as the place.
             const json* days = r.array(doc, "", "days", 1, 7);
             (void)(*days)[0].get<int>();
         },
         "data/rewards.json: days: could not be read (type must be number, but is string)"},
        {"a field taken without asking the reader", [](ContentReader&, const json& doc) { (void)doc.at("offers"); },
         "data/rewards.json: (top level): could not be read (key 'offers' not found)"},
        {"an iterator of another value",
         [](ContentReader&, const json& doc) {
             // The document is const, so a copy is erased from; handing it an iterator that
             // belongs to another object is what makes the library throw.
             json copy = doc;
             json other = json::object();
             copy.erase(other.begin());
         },
         "data/rewards.json: (top level): could not be read (iterator does not fit current value)"},
        {"the loader's own exception", [](ContentReader&, const json&) { throw std::runtime_error("no coins"); },
         "data/rewards.json: (top level): could not be read (no coins)"},
        {"something that is no exception", [](ContentReader&, const json&) { throw 7; },
         "data/rewards.json: (top level): could not be read"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_NO_THROW(error = read_content_text(R"({"days": ["ten"]})", "data/rewards.json", c.read)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(ContentJson, TheFirstProblemIsKeptWhenTheReaderThrowsAfterIt) {
    const std::string error = read_content_text("{}", "data/rewards.json", [](ContentReader& r, const json& doc) {
        // The noted problem comes first and at() then throws on the empty object; the later
        // exception must not replace "days: missing".
        r.fail("days", "missing");
        (void)doc.at("days");
    });
    EXPECT_EQ(error, "data/rewards.json: days: missing");
}

TEST(ContentJson, AProblemDeepInsideNestedListsStaysOneShortLine) {
    // The brackets are never closed, but the parser meets the overflowing number before the end of
    // the text, so the range is what gets reported. Written out in full, the place would be 10,000
    // times "[0]", or 30,000 characters.
    const std::string text = std::string(10'000, '[') + "1e400";
    const std::string error = read_content_text(text, "data/rewards.json", [](ContentReader&, const json&) {});
    EXPECT_LT(error.size(), 250u) << error;
    EXPECT_EQ(error.rfind("data/rewards.json: [0][0][0]", 0), 0u) << error;
    EXPECT_NE(error.find("..."), std::string::npos) << error;
    EXPECT_TRUE(error.ends_with("[0][0]: 1e400 is out of range for a number (-1.8e308 to 1.8e308)")) << error;
}

}  // namespace
