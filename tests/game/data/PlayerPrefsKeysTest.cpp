/*
 * Pins down the names, types, array sizes and defaults of the saved player state. A table typed by
 * hand is compared with PlayerPrefsKeys::all and then drives two behaviour tests: Mirror rows go
 * through a load of absent keys and a write by the savers, Property rows through a get, a set and
 * another get. Both loops filter on the use column, so a wrong entry there sends a key to the
 * wrong check or to none.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/PlayerPrefsController.h"
#include "game/data/PlayerPrefsKeys.h"
#include "game/data/PlayerStateFixture.h"

namespace game {
namespace {

using P = PlayerPrefsController;
using Prefs = engine::PlayerPrefs;

// How the game reaches a key: a mirror that loading fills and the savers write back, a property that
// reads the store on every get, or something else (checked in the tests of its own behaviour).
enum class Use { Mirror, Property, Other };

// One row of the table. A double holds the defaults of all three types without loss, with flags as
// 0 or 1.
struct Expected {
    std::string name;  // the key, or the prefix of array keys
    int count;         // 0: a single key; -1: indices follow a list of the caller's
    SavedType type;
    double defaultValue;
    Use use;
};

// The saved player state as the game defines it, typed in row by row.
const std::vector<Expected>& ExpectedKeys() {
    using T = SavedType;
    // Built on the first call and then shared by reference. The rows are not derived from
    // PlayerPrefsKeys, since that would compare the code table with itself; a change to a saved
    // key has to be made in both places.
    static const std::vector<Expected> rows{
        {"playerMoney", 0, T::Float, 0, Use::Mirror},
        {"playerGems", 0, T::Int, 0, Use::Mirror},
        {"playerWave", 0, T::Int, 1, Use::Mirror},
        {"playerExpPoints", 0, T::Int, 0, Use::Mirror},
        {"playerLevel", 0, T::Int, 1, Use::Mirror},
        {"playerExp", 0, T::Float, 50, Use::Mirror},
        {"vipUser", 0, T::Flag, 0, Use::Mirror},
        {"playTime", 0, T::Float, 0, Use::Mirror},
        {"videosSeen", 0, T::Int, 0, Use::Mirror},
        {"isSfx", 0, T::Flag, 1, Use::Mirror},
        {"isMusic", 0, T::Flag, 1, Use::Mirror},
        {"isSpeedFast", 0, T::Flag, 0, Use::Mirror},
        {"wallLvl", 0, T::Int, 0, Use::Mirror},
        {"archersLvl", 0, T::Int, 0, Use::Mirror},
        {"heroSelected_", 2, T::Int, 0, Use::Mirror},
        {"heroLevel_", 7, T::Int, 0, Use::Mirror},
        {"towerAmmo_", 6, T::Int, 0, Use::Mirror},
        {"towerLvl", 0, T::Int, 1, Use::Mirror},
        {"towerAmmoSmallLvl", 0, T::Int, 1, Use::Mirror},
        {"towerAmmoBigLvl", 0, T::Int, 1, Use::Mirror},
        {"catapultAmmo_", 2, T::Int, 0, Use::Mirror},
        {"catapultLvl", 0, T::Int, 1, Use::Mirror},
        {"catapultAmmoSmallLvl", 0, T::Int, 1, Use::Mirror},
        {"catapultAmmoBigLvl", 0, T::Int, 1, Use::Mirror},
        {"unitsTechSpear_", 7, T::Int, 0, Use::Mirror},
        {"unitsTechMelee_", 10, T::Int, 0, Use::Mirror},
        {"unitsTechRanged_", 5, T::Int, 0, Use::Mirror},
        {"unitsTechMounted_", 4, T::Int, 0, Use::Mirror},
        {"unitsTechSiege_", 4, T::Int, 0, Use::Mirror},
        {"mercenary_", 9, T::Flag, 0, Use::Mirror},
        {"generalTowerDamage", 0, T::Int, 0, Use::Mirror},
        {"generalCatapultDamage", 0, T::Int, 0, Use::Mirror},
        {"generalArchersRange", 0, T::Int, 0, Use::Mirror},
        {"generalArchersDamage", 0, T::Int, 0, Use::Mirror},
        {"generalWallHp", 0, T::Int, 0, Use::Mirror},
        {"generalIncomeColony", 0, T::Int, 0, Use::Mirror},
        {"generalIncomeKill", 0, T::Int, 0, Use::Mirror},
        {"generalExperienceKill", 0, T::Int, 0, Use::Mirror},
        {"generalMeleeDamage", 0, T::Int, 0, Use::Mirror},
        {"generalRangedDamage", 0, T::Int, 0, Use::Mirror},
        {"generalSiegeDamage", 0, T::Int, 0, Use::Mirror},
        {"generalSiegeHealth", 0, T::Int, 0, Use::Mirror},
        {"generalSpawnCooldown", 0, T::Int, 0, Use::Mirror},
        {"generalHeroHealth", 0, T::Int, 0, Use::Mirror},
        {"generalHeroDamage", 0, T::Int, 0, Use::Mirror},
        {"generalMercenaryCost", 0, T::Int, 0, Use::Mirror},
        {"generalPowersWarCry", 0, T::Int, 0, Use::Mirror},
        {"generalPowersCatapultsShower", 0, T::Int, 0, Use::Mirror},
        {"generalPowersArchersShower", 0, T::Int, 0, Use::Mirror},
        {"citiesConquered_", 121, T::Flag, 0, Use::Mirror},
        {"citiesLevel_", 121, T::Int, 0, Use::Mirror},
        {"citiesStars_", 121, T::Int, 0, Use::Mirror},
        {"tutorialStep_", 28, T::Flag, 0, Use::Mirror},
        {"tutorialSpecialArmy", 0, T::Flag, 0, Use::Mirror},
        {"tutorialSpecialElephants", 0, T::Flag, 0, Use::Mirror},
        {"playerCards", 0, T::Int, 0, Use::Mirror},
        {"playerCardsEffect_", -1, T::Int, 0, Use::Other},
        {"playerCardsGrade_", -1, T::Int, 0, Use::Other},
        {"attackFormation_Type_", -1, T::Int, 0, Use::Other},
        {"attackFormation_Index_", -1, T::Int, -1, Use::Other},
        {"currentOfferWave", 0, T::Int, 0, Use::Property},
        {"currentOfferRatio", 0, T::Int, 0, Use::Property},
        {"openedOffer", 0, T::Flag, 0, Use::Property},
        {"offerWave", 0, T::Int, 21, Use::Property},
        {"lastOffer", 0, T::Int, 1, Use::Property},
        {"offerIndex", 0, T::Int, 0, Use::Property},
        {"offerTimeLeft", 0, T::Float, 0, Use::Property},
        {"iapIndex", 0, T::Int, 0, Use::Property},
        {"firstTimeGPGKey", 0, T::Flag, 1, Use::Property},
        {"showInterstitial", 0, T::Int, 16, Use::Property},
        {"rateReminder", 0, T::Int, 0, Use::Property},
        {"bankCheckPendingReward", 0, T::Float, 0, Use::Other},
        {"PlayerSaveAnomalyDetected", 0, T::Int, 0, Use::Other},
        {"legacyUser", 0, T::Int, 0, Use::Other},
        {"lastVersionMajor", 0, T::Int, 0, Use::Other},
        {"lastVersionMinor", 0, T::Int, 0, Use::Other},
        {"lastVersionMicro", 0, T::Int, 0, Use::Other},
    };
    return rows;
}

// A count of 2 for heroSelected_ gives heroSelected_0 and heroSelected_1. Both 0 and -1 return the
// bare name, which for -1 is only a prefix and not a stored key. The one caller passes Mirror
// rows, and none of those has -1.
std::vector<std::string> Expand(const Expected& row) {
    if (row.count <= 0) return {row.name};
    std::vector<std::string> keys;
    for (int i = 0; i < row.count; ++i) keys.push_back(row.name + std::to_string(i));
    return keys;
}

class PlayerPrefsKeysTest : public testsupport::PlayerStateTest {};

TEST_F(PlayerPrefsKeysTest, CodeTableHoldsExactlyTheExpectedRows) {
    for (const Expected& e : ExpectedKeys()) {
        SCOPED_TRACE(e.name);
        const SavedKey* row = PlayerPrefsKeys::Find(e.name);
        // Stops at a missing row because the checks after it dereference the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->count, e.count);
        EXPECT_EQ(row->type, e.type);
        EXPECT_EQ(row->defaultValue, e.defaultValue);
    }
    // The loop has found each expected name and no name is listed twice, so equal sizes mean that
    // the code table has no further rows.
    EXPECT_EQ(PlayerPrefsKeys::all.size(), ExpectedKeys().size());
}

// A fresh store loaded and written back by every saver holds each mirrored key at its default, with
// its type: what loading used for the absent key is what the mirror now holds.
TEST_F(PlayerPrefsKeysTest, AbsentKeysLoadAsTheirDefaults) {
    // Loading turns absent keys into mirror values, and saving turns those into stored values that
    // can be read by name. Without the load, the test would see the members' initial values
    // instead.
    P::LoadInitial(false);
    SaveEveryGroup();
    P::lastCheckpointPlayTime = -1.0f;  // let a checkpoint run with no play time yet
    P::CheckpointSave();

    // The capital is conquered with three stars whatever the store says.
    const std::map<std::string, double> forced{{"citiesConquered_0", 1}, {"citiesStars_0", 3}};
    for (const Expected& e : ExpectedKeys()) {
        if (e.use != Use::Mirror) continue;
        for (const std::string& key : Expand(e)) {
            SCOPED_TRACE(key);
            // Checked first because a missing key would also return the fallback below and be
            // reported as a wrong type.
            ASSERT_TRUE(Prefs::HasKey(key));
            const double want = forced.contains(key) ? forced.at(key) : e.defaultValue;
            if (e.type == SavedType::Float) {
                // A fallback that is nobody's default exposes a key stored with another type. NaN
                // is unequal even to itself, so isnan has to do the check.
                const float v = Prefs::GetFloat(key, NAN);
                ASSERT_FALSE(std::isnan(v)) << "not stored as a float";
                EXPECT_EQ(v, static_cast<float>(want));
            } else {
                // INT_MIN plays the same part here. Flags are stored as ints and take this branch
                // too.
                const int v = Prefs::GetInt(key, INT_MIN);
                ASSERT_NE(v, INT_MIN) << "not stored as an int";
                EXPECT_EQ(v, static_cast<int>(want));
            }
        }
    }
}

TEST_F(PlayerPrefsKeysTest, PropertiesReadTheirDefaultsWhenAbsentAndWriteThrough) {
    struct Property {
        std::function<double()> get;
        std::function<void()> setOther;
    };
    // Keyed by the stored name, which can differ from the accessor: the key offerWave belongs to
    // offerWaveCounter(), while offerWave() uses currentOfferWave. The values set must differ from
    // the defaults, as 7 does from 0, 1, 16 and 21, or the last check in the loop fails.
    const std::map<std::string, Property> properties{
        {"currentOfferWave", {[] { return P::offerWave(); }, [] { P::offerWave(7); }}},
        {"currentOfferRatio", {[] { return P::offerRatio(); }, [] { P::offerRatio(7); }}},
        {"openedOffer", {[] { return P::openOffer() ? 1 : 0; }, [] { P::openOffer(true); }}},
        {"offerWave", {[] { return P::offerWaveCounter(); }, [] { P::offerWaveCounter(7); }}},
        {"lastOffer", {[] { return P::lastOfferShown(); }, [] { P::lastOfferShown(7); }}},
        {"offerIndex", {[] { return P::offerIndex(); }, [] { P::offerIndex(7); }}},
        {"offerTimeLeft", {[] { return P::offerTimer(); }, [] { P::offerTimer(7.5f); }}},
        {"iapIndex", {[] { return P::indexPurchased(); }, [] { P::indexPurchased(7); }}},
        {"firstTimeGPGKey", {[] { return P::firstTimeGPG() ? 1 : 0; }, [] { P::firstTimeGPG(false); }}},
        {"showInterstitial",
         {[] { return P::iOSModelShowInterstitial(); }, [] { P::iOSModelShowInterstitial(7); }}},
        {"rateReminder", {[] { return P::rateReminder(); }, [] { P::rateReminder(7); }}},
    };
    for (const Expected& e : ExpectedKeys()) {
        if (e.use != Use::Property) continue;
        SCOPED_TRACE(e.name);
        // Makes a Property row without accessors a plain failure; at() would throw instead.
        ASSERT_TRUE(properties.contains(e.name));
        const Property& p = properties.at(e.name);
        // The order matters: the first read must show the default, and HasKey then shows that it
        // left nothing in the store. After the write, the new value must be visible without a
        // load.
        EXPECT_EQ(p.get(), e.defaultValue);
        EXPECT_FALSE(Prefs::HasKey(e.name)) << "a get must not write";
        p.setOther();
        EXPECT_TRUE(Prefs::HasKey(e.name));
        EXPECT_NE(p.get(), e.defaultValue);
    }
}

// The flags that are true only when they hold exactly 1.
TEST_F(PlayerPrefsKeysTest, ExactOneFlagsRejectOtherValues) {
    // A test for nonzero would take 2 as true. The first two flags are read from the store on
    // every get, so they need no load.
    Prefs::SetInt("openedOffer", 2);
    Prefs::SetInt("firstTimeGPGKey", 2);
    Prefs::SetInt("vipUser", 2);
    EXPECT_FALSE(P::openOffer());
    EXPECT_FALSE(P::firstTimeGPG());
    // vipUser is a mirror, so the stored 2 is noticed only on loading. The load must also write 0
    // back, and the -1 fallback rules out a key that was merely deleted.
    P::LoadInitial(false);
    EXPECT_FALSE(P::vipUser());
    EXPECT_EQ(Prefs::GetInt("vipUser", -1), 0);
}

TEST_F(PlayerPrefsKeysTest, OpenEndedKeysUseTheirDefaults) {
    // The first argument selects types (0) or indices (1), each with its own default; 2 is neither
    // and gives -1.
    EXPECT_EQ(P::LoadAttackFormation(0, 5), 0);
    EXPECT_EQ(P::LoadAttackFormation(1, 5), -1);
    EXPECT_EQ(P::LoadAttackFormation(2, 5), -1);
    // The count alone announces two cards whose own keys are missing. Loading must still create
    // two entries in both arrays, where the default 0 comes out as None and Bronze.
    Prefs::SetInt("playerCards", 2);
    P::LoadInitial(false);
    EXPECT_EQ(P::cardEffectArray, (std::vector<CardEffect>{CardEffect::None, CardEffect::None}));
    EXPECT_EQ(P::cardGradeArray, (std::vector<CardGrade>{CardGrade::Bronze, CardGrade::Bronze}));
}

}  // namespace
}  // namespace game
