/*
 * Checks how durations, numbers and stored time stamps become text or whole seconds. The text
 * tests call static functions without an engine, while the stamp test needs preferences, a clock
 * and a registered retriever, added one after another to show the result at each stage.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/StaticState.h"
#include "game/framework/ZandoltFormatter.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeUtils.h"
#include "game/services/ZandoltEngineTimeRetriever.h"
#include "support/EngineTest.h"

using game::ZandoltTimeUtils;
using namespace std::chrono_literals;

namespace {

TEST(ClockTexts, SecondsAsClock) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounding to whole seconds comes before the split, so 59.9996 carries into the minute. Hours
    // do not wrap into days: 90000 seconds give 25, and the field grows beyond two digits.
    const Case cases[] = {
        {0, "00:00:00"},     {59.9996f, "00:01:00"}, {59.4f, "00:00:59"},   {3725, "01:02:05"},
        {86399, "23:59:59"}, {90000, "25:00:00"},    {360000, "100:00:00"}, {3600 * 1000, "1000:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZandoltTimeUtils::GetFormattedSecondsAsClock(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(ZandoltTimeUtils::GetFormattedMilisecondsAsClock(3725000), "01:02:05");
    EXPECT_EQ(ZandoltTimeUtils::GetFormattedMilisecondsAsClock(999.6f), "00:00:01");
}

TEST(ClockTexts, CustomFormatsGetHoursMinutesAndSeconds) {
    // The first placeholder gets the total hours, so a day and two hours appear as 26. Padding
    // comes from the format, not from the values.
    EXPECT_EQ(ZandoltTimeUtils::GetFormattedTimespanCustom(26h + 3min + 4s, "{0}h {1}m {2}s"), "26h 3m 4s");
    EXPECT_EQ(ZandoltTimeUtils::GetFormattedTimespanCustom(100h, ZandoltTimeUtils::CLOCK_FORMAT),
              "100:00:00");
}

TEST(NumberTexts, GroupedByThousands) {
    EXPECT_EQ(game::ZandoltFormatter::FormatNumber(1234567, "###"), "1,234,567");
    // The number is rounded before it is grouped, so 999.5 gains a separator. A zero leaves no
    // digit under "###", while "##0" keeps one.
    EXPECT_EQ(game::ZandoltFormatter::FormatNumber(999.5f, "###"), "1,000");
    EXPECT_EQ(game::ZandoltFormatter::FormatNumber(0, "###"), "");
    EXPECT_EQ(game::ZandoltFormatter::FormatNumber(0, "##0"), "0");
    EXPECT_EQ(game::ZandoltFormatter::FormatNumber(42.4f, "##0"), "42");
}

class StampDifference : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Statics are reset on both sides so that a retriever registered by another test cannot
        // answer here.
        game::ResetAllStatics();
    }
    void TearDown() override {
        engine::Device::Reset();
        game::ResetAllStatics();
        EngineTest::TearDown();
    }
};

TEST_F(StampDifference, SecondsSinceAStoredStampRoundUp) {
    engine::PlayerPrefs::SetString("stamp", "1000.25");
    EXPECT_EQ(ZandoltTimeUtils::GetTimestampDiferenceSeconds("stamp"), 0);  // no retriever registered

    // The clock must be in place before the retriever's Initialize below.
    engine::Device::SetClockOverride([] { return 2000.0; });
    auto* retriever = engine::GameObject::Create("host")->AddComponent<game::ZandoltEngineTimeRetriever>();
    game::ZandoltInjector::the().SetObject<game::ZandoltEngineTimeRetriever>(retriever);
    EXPECT_EQ(ZandoltTimeUtils::GetTimestampDiferenceSeconds("stamp"), 0);  // not initialised yet
    retriever->Initialize({}, true, false);
    EXPECT_EQ(ZandoltTimeUtils::GetTimestampDiferenceSeconds("stamp"), 1000);  // 999.75 rounded up
    engine::Log::SetEchoToStderr(false);
    // Reading this text as zero would give 2000 seconds; an unreadable stamp counts as no
    // difference instead.
    engine::PlayerPrefs::SetString("stamp", "not a stamp");
    EXPECT_EQ(ZandoltTimeUtils::GetTimestampDiferenceSeconds("stamp"), 0);
}

}  // namespace
