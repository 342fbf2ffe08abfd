// The shipped wave and enemy files, and the refusal of broken ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/GameSetup.h"
#include "game/challenge/minigame/ChallengeEnemyData.h"
#include "game/challenge/minigame/ChallengeWaveConfig.h"
#include "support/GameTest.h"

namespace game {
namespace {

class ChallengeWaveConfigTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The base set-up runs first and RegisterGame after it, before a test body asks Resources
        // for a wave or an enemy. GoogleTest calls just this override, so leaving out the base
        // call would skip the base fixture's work.
        RegisterGame();
    }
};

// Paths are the prefix plus the index, so the files must be numbered without a gap from 0 to
// WAVE_COUNT - 1. Shipped waves keep a stricter rule than the parser: their moments must not go
// down, although Parse accepts a descending pair. Equal moments pass.
TEST_F(ChallengeWaveConfigTest, EveryShippedWaveLoadsWithAscendingMomentsAndKnownUnits) {
    for (int i = 0; i < ChallengeWaveConfig::WAVE_COUNT; ++i) {
        SCOPED_TRACE(i);
        auto wave = engine::Resources::LoadAsset<ChallengeWaveConfig>(ChallengeWaveConfig::WAVE_CONFIGURATION_PREFIX +
                                                                      std::to_string(i));
        ASSERT_TRUE(wave);
        EXPECT_GT(wave->unitCount(), 0);
        for (int k = 1; k < wave->unitCount(); ++k) EXPECT_LE(wave->positions[k - 1], wave->positions[k]);
    }
}

TEST_F(ChallengeWaveConfigTest, EveryShippedEnemyLoadsAndSiegeEnginesShowCriticalPoints) {
    const auto paths = ChallengeEnemyData::AllPaths();
    // The count is pinned, so adding or removing an enemy file means changing this number as well.
    // ASSERT stops here, since an empty list would let the loop below pass without checking a
    // file.
    ASSERT_EQ(paths.size(), 32u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto data = engine::Resources::LoadAsset<ChallengeEnemyData>(path);
        ASSERT_TRUE(data);
        if (path.ends_with("Siege")) {
            EXPECT_GE(data->criticalPoints, 1);
        }
        if (path.ends_with("ShieldedSoldier")) {
            EXPECT_GT(data->shieldMaxHealth, 0);
        }
    }
}

struct BrokenFile {
    const char* name;
    const char* json;
    const char* field;  // the field the refusal names
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of BrokenFile.
// Failure messages then show the case name instead of the struct's raw bytes.
void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

class ChallengeWaveConfigRefusalTest : public ::testing::TestWithParam<BrokenFile> {};

// The message must equal the field exactly; for a bad element it carries the index, as in
// positions[1] for [0,101].
TEST_P(ChallengeWaveConfigRefusalTest, NamesTheField) {
    std::string error;
    EXPECT_FALSE(ChallengeWaveConfig::Parse(GetParam().json, error));
    EXPECT_EQ(error, GetParam().field);
}

constexpr const char* kUnits = R"("positions":[0,50],"enemyLevel":[0,1],"enemyType":[0,3])";
// kUnits has no braces of its own, so it can be spliced in as the last members before the closing
// one.
const std::string kGood = std::string(R"({"duration":40,"faction":2,"dificulty":1.5,)") + kUnits + "}";

// Rows leave out duration and dificulty where these are not the subject, which works because both
// are optional. A length mismatch is blamed on the array that differs from positions: two
// positions with one level name enemyLevel. The lambda turns the case name into the test's suffix,
// so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Waves, ChallengeWaveConfigRefusalTest,
    ::testing::Values(
        BrokenFile{"NotJson", "{", "not a JSON object"},
        BrokenFile{"NoUnits", R"({"faction":1,"positions":[],"enemyLevel":[],"enemyType":[]})", "positions"},
        BrokenFile{"PositionsMissing", R"({"faction":1,"enemyLevel":[0],"enemyType":[0]})", "positions"},
        BrokenFile{"LevelsShorter", R"({"faction":1,"positions":[0,1],"enemyLevel":[0],"enemyType":[0,0]})",
                   "enemyLevel"},
        BrokenFile{"TypesShorter", R"({"faction":1,"positions":[0,1],"enemyLevel":[0,0],"enemyType":[0]})",
                   "enemyType"},
        BrokenFile{"PositionAbove100", R"({"faction":1,"positions":[0,101],"enemyLevel":[0,0],"enemyType":[0,0]})",
                   "positions[1]"},
        BrokenFile{"NegativePosition", R"({"faction":1,"positions":[-1],"enemyLevel":[0],"enemyType":[0]})",
                   "positions[0]"},
        BrokenFile{"ZeroDuration", R"({"duration":0,"faction":1,"positions":[0],"enemyLevel":[0],"enemyType":[0]})",
                   "duration"},
        BrokenFile{"NegativeDifficulty",
                   R"({"dificulty":-1,"faction":1,"positions":[0],"enemyLevel":[0],"enemyType":[0]})", "dificulty"},
        BrokenFile{"RomanFaction", R"({"faction":0,"positions":[0],"enemyLevel":[0],"enemyType":[0]})", "faction"},
        BrokenFile{"FactionFive", R"({"faction":5,"positions":[0],"enemyLevel":[0],"enemyType":[0]})", "faction"},
        BrokenFile{"UnknownType", R"({"faction":1,"positions":[0],"enemyLevel":[0],"enemyType":[4]})",
                   "enemyType[0]"},
        BrokenFile{"UnknownLevel", R"({"faction":1,"positions":[0],"enemyLevel":[2],"enemyType":[0]})",
                   "enemyLevel[0]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The numbers in kGood come back as enumerators: faction 2 is Gallic, level 1 is Advanced and type
// 3 is Siege.
TEST(ChallengeWaveConfigParseTest, ReadsEveryFieldAndAcceptsADescendingMoment) {
    std::string error;
    auto wave = ChallengeWaveConfig::Parse(kGood, error);
    ASSERT_TRUE(wave) << error;
    EXPECT_FLOAT_EQ(wave->duration, 40);
    EXPECT_EQ(wave->faction, Faction::Gallic);
    EXPECT_FLOAT_EQ(wave->dificulty, 1.5f);
    EXPECT_EQ(wave->unitCount(), 2);
    EXPECT_EQ(wave->enemyLevel[1], ChallengeEnemyLevel::Advanced);
    EXPECT_EQ(wave->enemyType[1], ChallengeEnemyType::Siege);
    // Out of order is allowed: that unit spawns on the frame after the one before it.
    EXPECT_TRUE(ChallengeWaveConfig::Parse(R"({"faction":1,"positions":[50,10],"enemyLevel":[0,0],"enemyType":[0,0]})",
                                           error));
}

TEST(ChallengeEnemyDataParseTest, RefusesWhatCouldNeverExpire) {
    struct Case {
        const char* json;
        bool siege;
        const char* field;
    };
    // The flag tells Parse whether the data is for a siege engine, which is refused with 0
    // critical points. A shield with health but no size is refused under the absent shieldSize,
    // not under the field that was given.
    for (const Case& c : {Case{R"({"maxHealth":0})", false, "maxHealth"}, Case{R"({"speed":0})", false, "speed"},
                          Case{R"({"speed":"fast"})", false, "speed"},
                          Case{R"({"shieldMaxHealth":1})", false, "shieldSize"},
                          Case{R"({"criticalPoints":0})", true, "criticalPoints"},
                          Case{R"({"shieldSize":[1]})", false, "shieldSize"}}) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(ChallengeEnemyData::Parse(c.json, c.siege, error));
        EXPECT_EQ(error, c.field);
    }
    std::string error;
    // 3.7 critical points are cut to 3, not rounded to 4, and the absent shieldSpeedModifier falls
    // back to 1.
    auto data = ChallengeEnemyData::Parse(R"({"maxHealth":4,"criticalPoints":3.7,"speed":0.5})", true, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->criticalPoints, 3);
    EXPECT_FLOAT_EQ(data->shieldSpeedModifier, 1.0f);
}

}  // namespace
}  // namespace game
