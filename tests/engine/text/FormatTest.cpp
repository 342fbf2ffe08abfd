/*
 * Pins down the exact text that number formatting, composite formatting and case mapping produce.
 * Most number cases are tables of value, format and expected text, run through one helper whose
 * type argument picks the double or integer rules. Formatting errors show up only in the engine
 * log, so the fixture clears it before each test and cases that expect errors clear it again
 * before each format. A changed expectation here means changed text wherever these functions are
 * used.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/text/Format.h"

namespace {

using engine::FormatComposite;
using engine::FormatNumber;

// Silences the log and counts the errors a case writes.
class FormatLog : public ::testing::Test {
  protected:
    // The log is shared by the whole process, so counts left by an earlier test must go first.
    void SetUp() override {
        engine::Log::Reset();
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }
    static int Errors() { return engine::Log::Count(engine::LogType::Error); }
};

// T decides which number rules apply, so the same literal can be tested as a double or as an
// integer.
template <typename T>
struct Row {
    T value;
    const char* format;
    const char* expected;
};

// T is named at the call, which turns a literal such as 1234567 into a double in one table and an
// int64_t in another. A failure prints the value and format, since the rows have no names.
template <typename T>
void ExpectRows(const std::vector<Row<T>>& rows) {
    for (const auto& row : rows) {
        EXPECT_EQ(FormatNumber(row.value, row.format), row.expected)
            << "value " << row.value << " with \"" << row.format << "\"";
    }
}

// Rounding works on the decimal digits a double shows, not on its exact binary value: 1.005 is
// stored slightly below that, yet gives 1.01. Halves go away from zero, so -7.5 gives -8. The sign
// is settled after rounding, which is why -0.4 with ### is empty rather than a lone minus.
TEST_F(FormatLog, CustomFormatsOfDoubles) {
    // A trailing comma divides by 1000 before rounding: 1500 becomes 1.5, then 2. The section is
    // also chosen by the rounded result, so 0.2 with #;(#);zero rounds to 0 and takes the third
    // section. A negative section replaces the minus sign, so -5 gives (5).
    ExpectRows<double>({
        // Grouped counts and money.
        {1234567, "###,###,##0", "1,234,567"},
        {0, "###,###,##0", "0"},
        {999.5, "###,###,##0", "1,000"},
        {-1234.5, "###,###,##0", "-1,235"},
        {1e21, "###,###,##0", "1,000,000,000,000,000,000,000"},
        {0, "###,###,###", ""},
        {0.4, "###,###,###", ""},
        {1234567.5, "###,###,###", "1,234,568"},
        {1234.5, "#,##0", "1,235"},
        {1234567, "#,##0", "1,234,567"},
        {9007199254740991, "#,##0", "9,007,199,254,740,991"},
        {9007199254740992, "0", "9007199254740992"},
        // Halves go away from zero.
        {0.5, "##0", "1"},
        {1.5, "##0", "2"},
        {2.5, "##0", "3"},
        {-7.5, "0", "-8"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},
        {12.345, "##0.##", "12.35"},
        // Optional and required decimals.
        {12, "##0.##", "12"},
        {12.1, "##0.##", "12.1"},
        {0.004, "##0.##", "0"},
        {0.5, "###.#", ".5"},
        {0, "###.#", ""},
        {12.34, "###.#", "12.3"},
        {25, "###,###.##", "25"},
        {0.25, "###,###.##", ".25"},
        {1234.567, "###,###,##0.#", "1,234.6"},
        {0.05, "0.0", "0.1"},
        {0.04, "0.0", "0.0"},
        {2, "0.00", "2.00"},
        {12.5, ".00", "12.50"},
        // Minus signs never on a zero.
        {-0.04, "0.0", "0.0"},
        {-0.4, "###,###,##0", "0"},
        {-0.4, "###", ""},
        {-0.0, "0", "0"},
        {-0.5, "0.0", "-0.5"},
        {-5, "$#", "-$5"},
        // Padding, scaling, percent, exponents, literals and sections.
        {5, "00", "05"},
        {123, "00", "123"},
        {1234, "00000", "01234"},
        {0.4, "#", ""},
        {1500, "#,##0,", "2"},
        {1234567890, "#,##0,,", "1,235"},
        {0.256, "0%", "26%"},
        {12345, "0.00E+0", "1.23E+4"},
        {0.00012, "0.0e0", "1.2e-4"},
        {12345, "0.0E00", "1.2E04"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {5, "0 pts", "5 pts"},
        {-5, "#;(#)", "(5)"},
        {0, "#;(#);zero", "zero"},
        {0.2, "#;(#);zero", "zero"},
        {5, "#;(#);zero", "5"},
        // Not finite.
        {std::numeric_limits<double>::quiet_NaN(), "0", "NaN"},
        {std::numeric_limits<double>::infinity(), "N0", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "###", "-Infinity"},
    });
}

// N and F fall back to two decimals when no precision is given, and the letter may be in either
// case.
TEST_F(FormatLog, StandardFormatsOfDoubles) {
    // General format turns to an exponent when the value is too large or too small: 0.0001 stays
    // plain but 0.00001 becomes 1E-05. With G3, 123456 has more whole digits than the precision
    // allows and becomes 1.23E+05, while 0.000123456 with g2 is still plain.
    ExpectRows<double>({
        {1234567.891, "N0", "1,234,568"},
        {1234.5, "N2", "1,234.50"},
        {1234.5, "N", "1,234.50"},
        {-1234.5, "N0", "-1,235"},
        {0.5, "N1", "0.5"},
        {999999.5, "n0", "1,000,000"},
        {0.125, "F2", "0.13"},
        {2.5, "F0", "3"},
        {3, "F", "3.00"},
        {1e-5, "F3", "0.000"},
        {-0.001, "F2", "0.00"},
        {-2.25, "f1", "-2.3"},
        {123.456, "G", "123.456"},
        {123.456, "", "123.456"},
        {0.1, "R", "0.1"},
        {1e15, "", "1E+15"},
        {123456789012, "", "123456789012"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {123456, "G3", "1.23E+05"},
        {0.000123456, "g2", "0.00012"},
    });
}

TEST_F(FormatLog, FloatsKeepSevenDigitsBeforeRounding) {
    // 2.675f is 2.67499995...; as a float it has the digits 2.675000.
    EXPECT_EQ(FormatNumber(2.675f, "0.00"), "2.68");
    // Widening first keeps the digits 2.67499995, which round down, so a float must reach the
    // formatter as a float.
    EXPECT_EQ(FormatNumber(static_cast<double>(2.675f), "0.00"), "2.67");
    // Eight digits are cut to seven first: 1.677722 × 10^7, hence the final 0.
    EXPECT_EQ(FormatNumber(16777216.0f, "0"), "16777220");
    EXPECT_EQ(FormatNumber(1234567.0f, "###,###,###"), "1,234,567");
    EXPECT_EQ(FormatNumber(0.25f * 100, "###,###.##"), "25");
    EXPECT_EQ(FormatNumber(-0.3f, "###"), "");
    EXPECT_EQ(FormatNumber(2.5f, "F0"), "3");
}

// The limits need exact integer arithmetic. The smallest int64_t has no positive counterpart to
// negate into, and the largest would end in 808 if it passed through a double. D pads digits only,
// so -5 with D2 is -05, the sign not counted.
TEST_F(FormatLog, Integers) {
    ExpectRows<int64_t>({
        {0, "###", ""},
        {0, "##0", "0"},
        {1234567, "###,###,##0", "1,234,567"},
        {-1234567, "###,###,##0", "-1,234,567"},
        {std::numeric_limits<int64_t>::min(), "0", "-9223372036854775808"},
        {std::numeric_limits<int64_t>::max(), "#,##0", "9,223,372,036,854,775,807"},
        {5, "D3", "005"},
        {-5, "D2", "-05"},
        {123, "D2", "123"},
        {7, "D", "7"},
        {1234567, "N0", "1,234,567"},
        {1234, "N", "1,234.00"},
        {5, "F1", "5.0"},
        {-42, "", "-42"},
        {1234567, "G3", "1.23E+06"},
    });
    EXPECT_EQ(FormatNumber(42, "000"), "042");  // int
    // Above the int64_t range, so unsigned values must not pass through the signed type.
    EXPECT_EQ(FormatNumber(std::numeric_limits<uint64_t>::max(), "0"), "18446744073709551615");
    EXPECT_EQ(FormatNumber(3u, "D2"), "03");
    EXPECT_EQ(Errors(), 0);
}

// A refused format still yields readable text: the value in its default form, with exactly one
// error logged.
TEST_F(FormatLog, BadNumericFormatsLogAndShowTheValue) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {1.5, "D2", "1.5"},
             {1.5, "X", "1.5"},
             {2, "Q3", "2"},
             {2, "F100", "2"},
         }) {
        // Without this, errors from earlier formats would add up and the count of 1 would fail.
        engine::Log::Reset();
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.format;
        EXPECT_EQ(Errors(), 1) << c.format;
    }
    engine::Log::Reset();
    // R is refused for an integer, though it is valid for doubles.
    EXPECT_EQ(FormatNumber(7, "R"), "7");
    EXPECT_EQ(Errors(), 1);
}

// Unlike a custom format on a float, this does not cut to seven digits: 16777216 keeps all eight.
// It writes the fewest digits that read back as the same float, so 123456789 becomes 123456790 and
// the smallest denormal is just 1E-45. Exponents start at 1E+09 here, but at 1E+15 for doubles.
TEST(Format, FloatDefaultTextIsShortestRoundTrip) {
    struct Case {
        float value;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {0.1f, "0.1"},
             {1.5f, "1.5"},
             {100.0f, "100"},
             {-2.25f, "-2.25"},
             {0.0f, "0"},
             {-0.0f, "0"},
             {1.0f / 3.0f, "0.33333334"},
             {0.0001f, "0.0001"},
             {1e-5f, "1E-05"},
             {123456789.0f, "123456790"},
             {1e9f, "1E+09"},
             {16777216.0f, "16777216"},
             {std::numeric_limits<float>::max(), "3.4028235E+38"},
             {std::numeric_limits<float>::denorm_min(), "1E-45"},
             {std::numeric_limits<float>::infinity(), "Infinity"},
         }) {
        EXPECT_EQ(engine::FormatFloat(c.value), c.expected) << c.expected;
    }
}

TEST_F(FormatLog, CompositeFormats) {
    EXPECT_EQ(FormatComposite("{0:D2}:{1:D2}:{2:D2}", 1, 2, 5), "01:02:05");
    EXPECT_EQ(FormatComposite("{0:D2}:{1:D2}:{2:D2}", 100, 0, 0), "100:00:00");
    EXPECT_EQ(FormatComposite("{0}", 1.5f), "1.5");
    EXPECT_EQ(FormatComposite("{0}", 0.1f), "0.1");
    EXPECT_EQ(FormatComposite("{0}", 0.1), "0.1");
    EXPECT_EQ(FormatComposite("{0}%", 25), "25%");
    EXPECT_EQ(FormatComposite("{0:N0} coins", 1234567), "1,234,567 coins");
    EXPECT_EQ(FormatComposite("{0:0.0}", 2.25), "2.3");
    EXPECT_EQ(FormatComposite("{0:##0}", 0), "0");
    EXPECT_EQ(FormatComposite("{0:###}", 0.0f), "");
    EXPECT_EQ(FormatComposite("{1} {0}", "a", std::string("b")), "b a");
    EXPECT_EQ(FormatComposite("{0}{0}", "ab"), "abab");
    // Doubled braces are literal ones, so this reads as {{, then {0}, then }}.
    EXPECT_EQ(FormatComposite("{{{0}}}", 5), "{5}");
    EXPECT_EQ(FormatComposite("{{0}}"), "{0}");
    EXPECT_EQ(FormatComposite("{0,5}|", 42), "   42|");
    EXPECT_EQ(FormatComposite("{0,-5}|", 42), "42   |");
    // The format runs before the width: 7 becomes 07, then is padded to three.
    EXPECT_EQ(FormatComposite("{0,3:D2}", 7), " 07");
    // Width counts characters, not bytes: é takes two bytes in UTF-8 but still gets two spaces.
    EXPECT_EQ(FormatComposite("{0,3}", "é"), "  é");
    EXPECT_EQ(FormatComposite("{0 , 4}", 1), "   1");
    EXPECT_EQ(FormatComposite("{0:N0}", "text"), "text");
    EXPECT_EQ(FormatComposite("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(FormatComposite("{0}", int64_t{-9}), "-9");
    EXPECT_EQ(FormatComposite("{0}", 1e15), "1E+15");
    EXPECT_EQ(FormatComposite("plain"), "plain");
    EXPECT_EQ(Errors(), 0);
}

// One bad item gives back the whole format unchanged, not a half-filled text. {0:D2} is well
// formed but fails because the argument is a double; the composite then shows its format, where
// FormatNumber alone would show the value.
TEST_F(FormatLog, MalformedCompositeLogsOnceAndKeepsTheText) {
    const std::vector<const char*> formats = {
        "{1}",   "{0",    "a}b",      "{a}",    "{-1}",  "{ 0}", "{0,}",
        "{0,x}", "{0:D2", "{0:N{0}}", "{0:D2}", "{0:Q}", "{}",
    };
    for (const char* format : formats) {
        engine::Log::Reset();
        EXPECT_EQ(FormatComposite(format, 1.5), format);
        EXPECT_EQ(Errors(), 1) << format;
    }
    engine::Log::Reset();
    // Two items lack an argument, yet only one error is logged.
    EXPECT_EQ(FormatComposite("{0} and {1}"), "{0} and {1}");
    EXPECT_EQ(Errors(), 1);
}

// Most Latin-1 pairs lie 32 apart, but × and ÷ do too and must not turn into each other. The
// capital of ÿ lies outside Latin-1, so it needs its own rule both ways. Greek and Chinese pass
// through unchanged, as do stray bytes that are not valid UTF-8.
TEST(Format, CaseMappingCoversAsciiAndLatin1) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    // The \xFF literals are split because b is a hex digit and would otherwise be read as part of
    // the escape.
    for (const Case& c : std::vector<Case>{
             {"Hello World 42!", "HELLO WORLD 42!", "hello world 42!"},
             {"àéîõüçñ", "ÀÉÎÕÜÇÑ", "àéîõüçñ"},
             {"ÀÉÎÕÜÇÑÞ", "ÀÉÎÕÜÇÑÞ", "àéîõüçñþ"},
             {"ß÷×µ", "ß÷×µ", "ß÷×µ"},
             {"ÿ", "Ÿ", "ÿ"},
             {"Ÿ", "Ÿ", "ÿ"},
             {"中文 abc", "中文 ABC", "中文 abc"},
             {"ωΣ", "ωΣ", "ωΣ"},
             {"a\xC3", "A\xC3", "a\xC3"},
             {"\xFF"
              "b",
              "\xFF"
              "B",
              "\xFF"
              "b"},
             {"", "", ""},
         }) {
        EXPECT_EQ(engine::ToUpperInvariant(c.text), c.upper) << c.text;
        EXPECT_EQ(engine::ToLowerInvariant(c.text), c.lower) << c.text;
    }
}

}  // namespace
