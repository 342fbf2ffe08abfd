/*
 * Checks the hero data: the list of seven heroes, statistics and prices that depend on level,
 * translated texts and the loading of a hero's template. The fixture places a fake balance state
 * behind ConfigPrefsController, so a test changes levels and army technologies there and the hero
 * objects pick them up on the next read. Some tests load the registered heroes, while others build
 * a HeroUnitData of their own to control its base numbers or texts. Failures are reported through
 * the log rather than thrown, which is why error lines are counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "game/data/ArmyUpgrades.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/HeroUnitData.h"
#include "support/FakeBalanceState.h"
#include "support/GameTest.h"

namespace game {
namespace {

class HeroUnitDataTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Several tests provoke error lines on purpose. They are still counted with the echo off.
        engine::Log::SetEchoToStderr(false);
        engine::Translations::Reset();
        state = std::make_shared<testsupport::FakeBalanceState>();
        // The fixture keeps its own pointer to the same object, so later changes through state are
        // seen by the heroes without setting the reader again.
        ConfigPrefsController::SetBalanceStateReader(state);
        RegisterHeroData();
    }
    void TearDown() override {
        engine::Translations::Reset();
        engine::Log::SetEchoToStderr(true);
        GameTest::TearDown();
    }
    // Repeated loads of one name give the same object, so a test should not alter a hero it gets
    // from here.
    static std::shared_ptr<HeroUnitData> Hero(const std::string& name) {
        return engine::Resources::LoadAsset<HeroUnitData>("Data/Heroes/" + name);
    }
    void SetLevel(HeroeType type, int level) {
        // HeroeType::None takes 0, so each hero's level sits one place below its type: Gladiator
        // is 2 and uses slot 1. For None the subtraction wraps to a huge index and at() throws.
        state->heroLevels.at(static_cast<std::size_t>(type) - 1) = level;
    }
    static int Errors() { return engine::Log::Count(engine::LogType::Error); }

    std::shared_ptr<testsupport::FakeBalanceState> state;
};

TEST_F(HeroUnitDataTest, HeroListHoldsTheSevenHeroesInHeroIndexOrder) {
    const auto list = engine::Resources::LoadAsset<ConfigHeroesData>(ConfigHeroesData::ASSET_PATH);
    ASSERT_TRUE(list);
    // The loop below indexes seven entries, so a wrong size has to end the test here.
    ASSERT_EQ(list->heroes.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const HeroUnitData& hero = *list->heroes[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(hero.heroType), i + 1);
        EXPECT_EQ(hero.heroIndex(), i);
        EXPECT_FALSE(hero.keyHeroName.empty());
        EXPECT_FALSE(hero.nameHeroTemplate.empty());
        // The store sells the first four at its hero prices; the tavern hands out the others.
        EXPECT_EQ(hero.pucharseable, i < 4) << i;
        if (i < 4) {
            EXPECT_EQ(hero.purchasePrice, ConfigPrefsController::storePriceHero[static_cast<std::size_t>(i)]);
        }
    }
    EXPECT_EQ(list->heroes[5], Hero("Vesta"));  // one shared asset per hero
    EXPECT_EQ(list->heroes[0]->keyHeroPowerDescription, "HEROES/hero_description_romancommander");
    // These strings replace {0} and {1} in the translated description, in that order.
    EXPECT_EQ(list->heroes[0]->keyHeroPowerValues, (std::vector<std::string>{"25", "25"}));
    EXPECT_EQ(list->heroes[1]->keyHeroPowerValues, (std::vector<std::string>{"5", "15"}));
    EXPECT_EQ(list->heroes[5]->keyHeroPowerValues, (std::vector<std::string>{"25"}));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(HeroUnitDataTest, OwnershipAndTopLevelFollowTheSavedLevel) {
    const auto hero = Hero("Gladiator");
    struct Case {
        int level;
        bool unlocked, max;
    };
    // The pairs sit on both sides of each limit: 0 and 1 for ownership, 99 and 100 for the top
    // level. A level of 140 is returned as it is, without a cap, and still counts as the top.
    for (const Case& c : std::vector<Case>{
             {0, false, false}, {1, true, false}, {99, true, false}, {100, true, true}, {140, true, true}}) {
        SetLevel(HeroeType::Gladiator, c.level);
        EXPECT_EQ(hero->currentLevel(), c.level);
        EXPECT_EQ(hero->heroUnlocked(), c.unlocked) << c.level;
        EXPECT_EQ(hero->maxLevel(), c.max) << c.level;
    }
    SetLevel(HeroeType::Arcani, 7);  // another hero's level is not this one's
    SetLevel(HeroeType::Gladiator, 0);
    EXPECT_FALSE(hero->heroUnlocked());
}

TEST_F(HeroUnitDataTest, StatsByLevelAndAtTheCurrentLevel) {
    HeroUnitData hero;
    hero.heroType = HeroeType::Gladiatrix;
    hero.baseHealthPoints = 200;
    hero.baseAttack = 30;
    hero.baseRangedAttack = 12;
    hero.baseDefence = 6;
    struct Case {
        int level, healthTech, damageTech;
        float health, attack, rangedAttack, defence;
    };
    // Each level adds 3.5 health, 0.75 to both attacks and 0.25 defence. Each technology level
    // then adds one percent to the whole sum, and defence has no technology. For level 100 with
    // both technologies at 25, health is (200 + 350) * 1.25 = 687.5, attack (30 + 75) * 1.25 =
    // 131.25, ranged attack (12 + 75) * 1.25 = 108.75 and defence 6 + 25 = 31.
    const std::vector<Case> cases{
        {0, 0, 0, 200.0f, 30.0f, 12.0f, 6.0f},          {10, 0, 0, 235.0f, 37.5f, 19.5f, 8.5f},
        {40, 10, 0, 374.0f, 60.0f, 42.0f, 16.0f},       {40, 0, 20, 340.0f, 72.0f, 50.4f, 16.0f},
        {100, 25, 25, 687.5f, 131.25f, 108.75f, 31.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        state->SetArmyTech(ArmyUpgrades::HeroHealth, c.healthTech);
        state->SetArmyTech(ArmyUpgrades::HeroDamage, c.damageTech);
        EXPECT_FLOAT_EQ(hero.GetHeroHealth(c.level), c.health);
        EXPECT_FLOAT_EQ(hero.GetHeroAttack(c.level), c.attack);
        EXPECT_FLOAT_EQ(hero.GetHeroRangedAttack(c.level), c.rangedAttack);
        EXPECT_FLOAT_EQ(hero.GetHeroDefence(c.level), c.defence);
        // -1 reads the saved level.
        SetLevel(HeroeType::Gladiatrix, c.level);
        EXPECT_EQ(hero.GetHeroHealth(-1), hero.GetHeroHealth(c.level));
        EXPECT_EQ(hero.GetHeroAttack(-1), hero.GetHeroAttack(c.level));
        EXPECT_EQ(hero.GetHeroRangedAttack(-1), hero.GetHeroRangedAttack(c.level));
        EXPECT_EQ(hero.GetHeroDefence(-1), hero.GetHeroDefence(c.level));
    }
    // A hero not owned fights at -1 with its level-0 statistics.
    SetLevel(HeroeType::Gladiatrix, 0);
    // The last case left both technologies at 25, which would turn the expected 200 health into
    // 250.
    state->SetArmyTech(ArmyUpgrades::HeroHealth, 0);
    state->SetArmyTech(ArmyUpgrades::HeroDamage, 0);
    EXPECT_EQ(hero.GetHeroHealth(-1), 200.0f);
    EXPECT_EQ(hero.GetHeroDefence(-1), 6.0f);
}

TEST_F(HeroUnitDataTest, UpgradePriceFollowsTheSavedLevelWhateverIsPassed) {
    const auto hero = Hero("Ripper");
    struct Case {
        int saved, price;
    };
    // The price is one plus a step for every full twenty levels, with a limit of 5: level 19 gives
    // 1, level 59 gives 1 + 2 = 3, and level 100 would give 6 but stays at 5.
    for (const Case& c : std::vector<Case>{{0, 1}, {19, 1}, {20, 2}, {59, 3}, {80, 5}, {100, 5}}) {
        SetLevel(HeroeType::Ripper, c.saved);
        // If the argument counted, 50 would cost 3 and 100 would cost 5, whatever level was saved.
        for (int passed : {-1, 0, 19, 50, 100})
            EXPECT_EQ(hero->GetHeroUpgradePrice(passed), c.price) << c.saved;
    }
}

TEST_F(HeroUnitDataTest, NameAndPowerDescriptionAreTranslated) {
    engine::Translations::AddTable("en", {{"HEROES/hero_name_vesta", "Vesta"},
                                          {"HEROES/hero_description_vesta", "Attacks {0}% faster"},
                                          {"HEROES/plain", "Keeps {0} as written"},
                                          {"HEROES/two", "{0} and {1}"}});
    const auto vesta = Hero("Vesta");
    EXPECT_EQ(vesta->unitName(), "Vesta");
    EXPECT_EQ(vesta->powerDescription(), "Attacks 25% faster");

    HeroUnitData hero;
    hero.heroType = HeroeType::Arcani;
    hero.keyHeroPowerDescription = "HEROES/plain";
    EXPECT_EQ(hero.powerDescription(), "Keeps {0} as written");  // no values: the plain text
    hero.keyHeroPowerDescription = "HEROES/two";
    hero.keyHeroPowerValues = {"1"};
    EXPECT_EQ(hero.powerDescription(), "{0} and {1}");  // a value short: the text, with an error line
    EXPECT_EQ(Errors(), 1);

    // A second table for the same language replaces the entries it repeats.
    engine::Translations::AddTable("en", {{"HEROES/hero_name_vesta", "Vestal"}});
    EXPECT_EQ(vesta->unitName(), "Vestal");  // looked up on every read
}

TEST_F(HeroUnitDataTest, HeroTemplateLoadsFromTheHeroesFolder) {
    const auto hero = Hero("Arcani");
    // Nothing is registered under the hero's template path yet, so the load gives null and one
    // error line. After the registration below, the same hero object loads it.
    EXPECT_EQ(hero->LoadHeroTemplate(), nullptr);
    EXPECT_EQ(Errors(), 1);
    engine::Resources::RegisterTemplate(HeroUnitData::HEROES_PREFIX + hero->nameHeroTemplate,
                                        [](engine::GameObject&) {});
    const engine::TemplateRef unit = hero->LoadHeroTemplate();
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->path, "Soldiers/Heroes/" + hero->nameHeroTemplate);
}

TEST_F(HeroUnitDataTest, HeroOfNoKindReadsLevelZero) {
    HeroUnitData hero;  // heroType None
    // Follows from the type's value: None is 0, and the index is one less.
    EXPECT_EQ(hero.heroIndex(), -1);
    EXPECT_EQ(hero.currentLevel(), 0);
    EXPECT_FALSE(hero.heroUnlocked());
    EXPECT_EQ(hero.GetHeroUpgradePrice(0), ConfigPrefsController::heroesPrices[0]);
    // Four reads leave three error lines, which fits one line for each read that needs a level.
    EXPECT_EQ(Errors(), 3);
}

}  // namespace
}  // namespace game
