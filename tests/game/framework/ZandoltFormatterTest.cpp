/*
 * Tables of inputs and expected strings fix the results of two stateless helpers, one grouping and
 * rounding numbers, the other turning a string into its MD5 digest.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/framework/MD5Utils.h"
#include "game/framework/ZandoltFormatter.h"

namespace game {
namespace {

TEST(ZandoltFormatterTest, GroupsAndRoundsToWholeNumbers) {
    struct Case {
        float value;
        const char* endFormat;
        const char* expected;
    };
    // The end format matters when the rounded value is zero: 0.4 with "###" gives an empty string,
    // while 0 with "##0" gives "0". Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes
    // -3.
    const Case cases[] = {
        {0.0f, "##0", "0"},
        {0.0f, "###", ""},
        {0.4f, "###", ""},
        {0.5f, "##0", "1"},
        {2.5f, "##0", "3"},
        {-2.5f, "##0", "-3"},
        {999.0f, "###", "999"},
        {1000.0f, "##0", "1,000"},
        {1234.5f, "##0", "1,235"},
        {-1234.4f, "##0", "-1,234"},
        {1234567.0f, "###", "1,234,567"},
        {123456789.0f, "##0", "123,456,800"},  // a float keeps seven significant digits
        {1234567890.0f, "##0", "1,234,568,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZandoltFormatter::FormatNumber(c.value, c.endFormat), c.expected)
            << c.value << " with " << c.endFormat;
}

TEST(MD5UtilsTest, DigestsTheUtf8Bytes) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // Digests are compared as 32 lower-case hexadecimal digits, so a change of letter case would
    // fail too.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},  // é over its two bytes
    };
    for (const Case& c : cases) EXPECT_EQ(MD5Utils::GetMD5StringHash(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace game
