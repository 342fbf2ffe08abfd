/*
 * Checks how the publisher SDK's state answers are read from JSON text into game::Data and written
 * by the desktop SDK. A table of answers drives one parameterised test, which expects either the
 * parsed fields or the exact error text. A second test compares DesktopVyrPlugin::StateAnswer with
 * the output of nlohmann::json, so the two halves pin the same format from both ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "game/publisher/Data.h"
#include "game/publisher/DesktopVyrPlugin.h"

namespace {

using game::Data;

// The SDK's state answers: the plain form it writes is read in place, any other by the full JSON
// parser, and both must read every answer alike.
struct StateAnswerCase {
    const char* name;
    std::string json;
    // When true, id to act are compared and error is not; when false, only error is. A field left
    // at its default expects an empty text, so a key that is absent or null must read as "".
    bool read;
    const char* id = "";
    const char* state = "";
    const char* timeInterval = "";
    const char* act = "";
    const char* error = "";
};
void PrintTo(const StateAnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class DataTest : public ::testing::TestWithParam<StateAnswerCase> {};

TEST_P(DataTest, ReadsTheAnswerAsTheJsonParserDoes) {
    const StateAnswerCase& c = GetParam();
    std::string error;
    std::optional<Data> data = Data::Parse(c.json, &error);
    // This must be an ASSERT: the checks below dereference data, which is empty if the parse
    // failed.
    ASSERT_EQ(data.has_value(), c.read) << error;
    if (!c.read) {
        EXPECT_EQ(error, c.error);
        return;
    }
    EXPECT_EQ(data->id, c.id);
    EXPECT_EQ(data->state, c.state);
    EXPECT_EQ(data->timeInterval, c.timeInterval);
    EXPECT_EQ(data->act, c.act);
    // The table has no column for this field. It expects "0" as soon as the raw text mentions the
    // key, so a row with another click count would need a column of its own.
    EXPECT_EQ(data->totalClickTime, c.read && c.json.find("totalClickTime") != std::string::npos ? "0" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DataTest,
    ::testing::Values(
        StateAnswerCase{"AsTheSdkWrites",
                        R"({"act":"60","id":"104","state":"1","timeInterval":"30","totalClickTime":"0"})",
                        true, "104", "1", "30", "60"},
        StateAnswerCase{"SpacedAndOtherKeys", " {\n\t\"id\" : \"50\" ,\"extra\":\"x\", \"state\":\"3\"}\r\n",
                        true, "50", "3"},
        StateAnswerCase{"EscapedText", R"({"id":"104","state":"\u0031","act":"6\"0"})", true, "104", "1", "",
                        "6\"0"},
        StateAnswerCase{"NullFieldSkipped", R"({"id":"104","state":null})", true, "104"},
        StateAnswerCase{"RepeatedFieldTakesTheLast", R"({"id":"104","id":"105"})", true, "105"},
        StateAnswerCase{"NonAsciiText", "{\"id\":\"104\",\"state\":\"暂无\"}", true, "104", "暂无"},
        StateAnswerCase{"ByteOrderMark", "\xEF\xBB\xBF{\"id\":\"104\"}", true, "104"},
        StateAnswerCase{"EmptyObject", "{}", false, "", "", "", "", "no id"},
        StateAnswerCase{"EmptyId", R"({"id":""})", false, "", "", "", "", "no id"},
        StateAnswerCase{"TextAfterTheEnd", R"({"id":"104"} x)", false, "", "", "", "", "not JSON"},
        StateAnswerCase{"TrailingComma", R"({"id":"104",})", false, "", "", "", "", "not JSON"},
        StateAnswerCase{"Unclosed", R"({"id":"104")", false, "", "", "", "", "not JSON"},
        StateAnswerCase{"NotUtf8", "{\"id\":\"104\",\"state\":\"\xff\"}", false, "", "", "", "", "not JSON"},
        StateAnswerCase{"LineBreakInText", "{\"id\":\"10\n4\"}", false, "", "", "", "", "not JSON"},
        StateAnswerCase{"NumberField", R"({"id":"104","state":1})", false, "", "", "", "",
                        "a field is not a text"},
        StateAnswerCase{"Array", R"(["104"])", false, "", "", "", "", "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop SDK's answer is byte for byte what the JSON writer makes of the same object, whatever
// its texts hold.
TEST(DesktopVyrPluginStateAnswer, IsWhatTheJsonWriterWrites) {
    for (const std::string state : {"1", "0", "1,extra", "say \"hi\"", "a\\b", "line\nbreak", "tab\t", "\x01",
                                    "暂无广告", "~ {}[]:", ""}) {
        SCOPED_TRACE(state);
        // nlohmann::json keeps object keys sorted, so the expected order is act, id, state,
        // timeInterval, totalClickTime, whatever the order here.
        const nlohmann::json written = {
            {"id", "104"}, {"state", state}, {"timeInterval", "30"}, {"totalClickTime", "0"}, {"act", "60"}};
        EXPECT_EQ(game::DesktopVyrPlugin::StateAnswer("104", state, "30", "60"), written.dump());
    }
    // The byte 0xFF occurs in no valid UTF-8 text, and dump() throws on it by default; StateAnswer
    // must fail with the same exception family.
    EXPECT_THROW(game::DesktopVyrPlugin::StateAnswer("104", "\xff", "30", "60"), nlohmann::json::exception);
}

}  // namespace
