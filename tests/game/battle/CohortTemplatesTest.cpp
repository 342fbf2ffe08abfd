/*
 * Instantiates the registered squad templates and inspects the Cohort found on each root object.
 * The fixture registers heroes, sound pools and cohort templates first, because the tests look
 * them up by path. The first test builds the paths from people, line and level and hands them to a
 * shared helper that checks type, subtype and soldiers. The second destroys a squad and makes
 * others after it, to see that tags, soldier lookup and sound lists do not carry over. The last
 * goes from the hero list to the squad that each entry loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortTemplates.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/HeroUnitData.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundPool.h"
#include "support/GameTest.h"

namespace {

using game::Cohort;
using game::CohortSubType;
using game::CohortType;

class CohortTemplatesTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterHeroData();
        game::GameSounds::RegisterSoundPools();
        game::RegisterCohortTemplates();
    }
    // Instantiates the template and checks the squad it makes.
    void ExpectSquad(const std::string& path, CohortType type, CohortSubType subType, int soldiers) {
        // Puts the path into the messages of the checks below; the helper runs in loops, where a
        // failing line alone would not tell which template was at fault.
        SCOPED_TRACE(path);
        // A failed ASSERT returns from this helper only, so the caller's loop still goes on to the
        // next path.
        ASSERT_TRUE(engine::Resources::HasTemplate(path));
        engine::GameObject* root = engine::InstantiatePath(path);
        ASSERT_NE(root, nullptr);
        const Cohort* cohort = root->GetComponent<Cohort>();
        ASSERT_NE(cohort, nullptr);
        EXPECT_EQ(cohort->type, type);
        EXPECT_EQ(cohort->subType, subType);
        int filled = 0;
        // Slots may be empty, so the filled ones are counted: a line squad must fill
        // Cohort::kSlots of them, a ram or an elephant just one.
        for (const auto& soldier : cohort->soldiersArray) {
            if (!soldier) continue;
            ++filled;
            EXPECT_TRUE(soldier->colliderBox && soldier->colliderCapsule && soldier->rigidbody);
            EXPECT_TRUE(soldier->animator);
            EXPECT_TRUE(soldier->arrowReceiverColider);
            // Compares addresses: the soldier must point back to this very squad and not to one
            // that merely looks like it.
            EXPECT_EQ(soldier->cohortParent.get(), cohort);
        }
        EXPECT_EQ(filled, soldiers);
        engine::DestroyImmediate(root);
    }
};

// The spawners' rule: "Soldiers/" + people + line prefix + level, for every level a line's technology
// (and so a hired mercenary of that line) can reach; the siege engines by their own names.
TEST_F(CohortTemplatesTest, EveryPathTheSpawnersComputeMakesItsSquad) {
    using P = game::PlayerPrefsController;
    // One kind of squad: the path part between people and level, the number of levels (so the last
    // level is levels - 1), and the type pair expected at every level.
    struct Line {
        const char* prefix;
        size_t levels;
        CohortType type;
        CohortSubType subType;
    };
    // With "Gaul/", the second row and level 0 the path becomes
    // "Soldiers/Gaul/Spear/Cohort_Spear_0". Three of the rows share the Mixed type and differ in
    // the subtype alone.
    const Line lines[] = {
        {"Ranged/Cohort_Ranged_", P::UnitsTechRanged.size(), CohortType::Ranged, CohortSubType::Javaline},
        {"Spear/Cohort_Spear_", P::UnitsTechSpear.size(), CohortType::Mixed, CohortSubType::Spear},
        {"Melee/Cohort_Melee_", P::UnitsTechMelee.size(), CohortType::Mixed, CohortSubType::None},
        {"Mounted/Cohort_Mounted_", P::UnitsTechMounted.size(), CohortType::Mixed, CohortSubType::Mounted},
    };
    for (const char* people : {"Roman/", "Italian/", "Gaul/", "Iberian/", "Carthaginian/"})
        for (const Line& line : lines)
            for (size_t level = 0; level < line.levels; ++level)
                ExpectSquad(std::string("Soldiers/") + people + line.prefix + std::to_string(level),
                            line.type, line.subType, Cohort::kSlots);
    // Rams: the player's siege technology, a boss of any people (0 to 3), a colony's attacker (1 to 3).
    for (size_t level = 0; level < P::UnitsTechSiege.size(); ++level)
        ExpectSquad("Soldiers/Siege/BatteringRam_" + std::to_string(level), CohortType::Siege,
                    CohortSubType::None, 1);
    for (int level : {0, 1}) {
        const std::string path = "Soldiers/Siege/WarElephant_" + std::to_string(level);
        ExpectSquad(path, CohortType::Siege, CohortSubType::Mounted, 1);
        // ExpectSquad has already destroyed the squad it made, so a second one is needed to ask
        // isElephant.
        engine::GameObject* root = engine::InstantiatePath(path);
        EXPECT_TRUE(root->GetComponent<Cohort>()->isElephant()) << path;
        engine::DestroyImmediate(root);
    }
}

// Soldiers are listed by their objects and squads share their sound pools' lists: a squad made where a
// destroyed one stood finds its own soldiers and hears its own pools.
TEST_F(CohortTemplatesTest, ASquadMadeInTheRoomOfADestroyedOneHoldsItsOwnSoldiersAndSounds) {
    const std::string melee = "Soldiers/Gaul/Melee/Cohort_Melee_0", ram = "Soldiers/Siege/BatteringRam_0";
    engine::GameObject* gone = engine::InstantiatePath(melee);
    ASSERT_NE(gone, nullptr);
    // Marks the soldiers with attack tags before the squad goes, so that anything left of them
    // would show up in the lookups that follow.
    for (const auto& soldier : gone->GetComponent<Cohort>()->soldiersArray)
        if (soldier)
            soldier->SetSoldierTags(game::CohortSoldier::kTagAttack, game::CohortSoldier::kReceiverTagAttack);
    engine::DestroyImmediate(gone);
    // The destruction is immediate, so the tag lookup must come up empty without a frame having
    // run.
    EXPECT_EQ(engine::GameObject::FindWithTag(game::CohortSoldier::kTagAttack), nullptr);

    engine::GameObject* root = engine::InstantiatePath(ram);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "BatteringRam_0(Clone)");
    const Cohort* cohort = root->GetComponent<Cohort>();
    ASSERT_NE(cohort, nullptr);
    ASSERT_TRUE(cohort->soldiersArray[0]);
    for (const auto& soldier : cohort->soldiersArray) {
        if (!soldier) continue;
        // The lookup from object to soldier must give the new soldier, not an entry left over from
        // the destroyed squad.
        EXPECT_EQ(game::CohortSoldier::Of(soldier->gameObject()), soldier.get());
        EXPECT_EQ(soldier->gameObject().tag(), "Untagged");
    }
    // A ram's blow is its own, not the melee pool's.
    ASSERT_TRUE(cohort->sfxAttackMelee);
    ASSERT_EQ(cohort->sfxAttackMelee->size(), 1u);
    EXPECT_EQ(cohort->sfxAttackMelee->front(), game::GameSounds::Clip(game::GameSounds::SIEGE_ATTACK));
    EXPECT_FALSE(cohort->sfxAttackRanged);

    engine::GameObject* again = engine::InstantiatePath(melee);
    const auto& melee0 = again->GetComponent<Cohort>()->sfxAttackMelee;
    auto pool = engine::Resources::LoadAsset<game::SoundPool>(game::GameSounds::POOL_ATTACK_MELEE);
    ASSERT_TRUE(pool && melee0);
    // Compares the clips in the two lists, so it holds whether the squad shares the pool's list or
    // has an equal one. The ram still exists here, so its single clip must not have leaked into
    // the melee list.
    EXPECT_EQ(*melee0, pool->audios);
    engine::DestroyImmediate(root);
    engine::DestroyImmediate(again);
}

TEST_F(CohortTemplatesTest, EveryHeroOfTheHeroListLoadsAOneSoldierHeroSquadWithItsPerk) {
    auto heroes = engine::Resources::LoadAsset<game::ConfigHeroesData>(game::ConfigHeroesData::ASSET_PATH);
    ASSERT_TRUE(heroes);
    // An empty list would let the loop below pass without checking a single hero.
    ASSERT_FALSE(heroes->heroes.empty());
    for (const auto& hero : heroes->heroes) {
        SCOPED_TRACE(hero->nameHeroTemplate);
        auto templ = hero->LoadHeroTemplate();
        ASSERT_TRUE(templ);
        engine::GameObject* root = engine::Instantiate(templ);
        const Cohort* cohort = root->GetComponent<Cohort>();
        ASSERT_NE(cohort, nullptr);
        EXPECT_TRUE(cohort->isHeroe);
        EXPECT_EQ(cohort->perk, hero->heroType);
        EXPECT_EQ(cohort->type, hero->rangedHero ? CohortType::Ranged : CohortType::Mixed);
        EXPECT_TRUE(cohort->soldiersArray[0]);
        // Slot 0 filled and slot 1 empty stands for a squad of one; the later slots are not looked
        // at.
        EXPECT_FALSE(cohort->soldiersArray[1]);
        engine::DestroyImmediate(root);
    }
}

}  // namespace
