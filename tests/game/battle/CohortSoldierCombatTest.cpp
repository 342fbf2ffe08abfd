/*
 * Checks how a single soldier takes and deals damage, bleeds, flees, dies and is paid for, along
 * with the flashes, health bars and stuck javelins that go with it. Most tests place lone soldiers
 * on a bare battlefield, call the combat methods directly and then run time forward to watch the
 * delayed effects. KillReward's static count of payments is the usual witness that a death or a
 * flight pays exactly once. The last test repeats that in the real main scene, where the coins
 * must also reach the player's purse.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BattleSceneFixture.h"
#include "BattlefieldFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/HeroHealth.h"
#include "game/battle/KillReward.h"
#include "game/battle/MainController.h"
#include "game/battle/StatusEffectIcon.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/HeroUnitData.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"

namespace {

using engine::Vector3;
using game::Cohort;
using game::CohortSoldier;
using game::CohortStance;
using game::KillReward;
using game::WorldScreen;
using State = game::CohortSoldierState;

// Several tests depend on the faction in these paths and not only on the stance given at spawn:
// the war cry, for one, helps a Roman defender but not a Gallic one.
constexpr const char* kSword = "Soldiers/Gaul/Melee/Cohort_Melee_0";
constexpr const char* kSpear = "Soldiers/Gaul/Spear/Cohort_Spear_0";
constexpr const char* kRider = "Soldiers/Gaul/Mounted/Cohort_Mounted_0";
constexpr const char* kArcher = "Soldiers/Gaul/Ranged/Cohort_Ranged_0";
constexpr const char* kRomanSword = "Soldiers/Roman/Melee/Cohort_Melee_0";
constexpr const char* kRomanSpear = "Soldiers/Roman/Spear/Cohort_Spear_0";
constexpr const char* kRomanRider = "Soldiers/Roman/Mounted/Cohort_Mounted_0";
constexpr const char* kRomanArcher = "Soldiers/Roman/Ranged/Cohort_Ranged_0";
constexpr const char* kRam = "Soldiers/Siege/BatteringRam_0";

class CohortSoldierCombatTest : public battletest::BattlefieldTest {
  protected:
    // A blow of the defender on the attacker, both standing still.
    static void Strike(CohortSoldier& by, CohortSoldier& on) {
        by.SetMeeleeAttack(on.gameObject());
        by.HitEnemyMeelee();
    }
    // The damage the next javelin carries.
    float ThrownDamage(CohortSoldier& thrower, CohortSoldier& target) {
        // Takes the scatter out of the throw, so nothing random enters the measurement.
        thrower.precisionRadiusError = 0;
        thrower.SetMeeleeAttack(target.gameObject());
        thrower.UpdateSituation(State::Shooting);
        thrower.ShootJavaline();
        // Only javelins with the defence tag are looked at, so the thrower has to be a defender.
        for (auto* g : engine::GameObject::FindGameObjectsWithTag("JavalineDefence"))
            if (auto* arrow = g->GetComponent<game::ArrowBehaviour>()) {
                const float damage = arrow->arrowATK;
                // Removed at once, so that a second call in the same test cannot find this javelin
                // and report its damage again.
                engine::DestroyImmediate(g);
                return damage;
            }
        // A non-fatal failure, since GoogleTest's fatal assertions cannot be used in a function
        // that returns a value.
        ADD_FAILURE() << "no javelin thrown";
        return 0.0f;
    }
};

TEST_F(CohortSoldierCombatTest, EveryHitCostsAtLeastOneHitPoint) {
    CohortSoldier& s = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 0});
    // The hits add up on one soldier starting at 100: 0.3 counts as 1 and leaves 99, 0 also counts
    // as 1 and leaves 98, and 2.5 is above the minimum and is taken whole, leaving 95.5.
    for (auto [damage, left] : {std::pair{0.3f, 99.0f}, std::pair{0.0f, 98.0f}, std::pair{2.5f, 95.5f}}) {
        s.Hitted(damage, false, nullptr);
        EXPECT_FLOAT_EQ(s.statsHP, left) << damage;
    }
}

struct MeleeCase {
    const char* name;
    const char* striker;
    const char* victim;
    float factor;  // of the striker's attack
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const MeleeCase& c, std::ostream* os) {
    *os << c.name;
}

class CohortSoldierMeleeTest : public CohortSoldierCombatTest,
                               public ::testing::WithParamInterface<MeleeCase> {};

TEST_P(CohortSoldierMeleeTest, ABlowCarriesItsCounterBonus) {
    const MeleeCase& c = GetParam();
    CohortSoldier& striker = LoneSoldier(c.striker, CohortStance::Defender, {20, 0, 0}, 100, 10);
    // With 1000 hit points the victim outlives the blow, and the loss can be read straight off: 10
    // × 1.5 leaves 985 for a spear striking a rider.
    CohortSoldier& victim = LoneSoldier(c.victim, CohortStance::Attacker, {20.6f, 0, 0}, 1000);
    Step();
    Strike(striker, victim);
    EXPECT_FLOAT_EQ(1000.0f - victim.statsHP, 10.0f * c.factor);
}

// The last two pairs are controls at factor 1: a rider gets no bonus against spears, nor a sword
// against swords. The names become part of the test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Lines, CohortSoldierMeleeTest,
                         ::testing::Values(MeleeCase{"SpearOnRider", kRomanSpear, kRider, 1.5f},
                                           MeleeCase{"RiderOnArcher", kRomanRider, kArcher, 1.5f},
                                           MeleeCase{"RiderOnSpear", kRomanRider, kSpear, 1.0f},
                                           MeleeCase{"SwordOnSword", kRomanSword, kSword, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CohortSoldierCombatTest, WarCryAndVideoBoostAddToARomanThrowAtASpearman) {
    // a = R, + 0.5R against spears, + 1.5R × 0.3 of the cry at level 10, + 0.2R of the boost: 2.15R.
    CohortSoldier& thrower = LoneSoldier(kRomanArcher, CohortStance::Defender, {12, 0, 0}, 100, 0, 20);
    CohortSoldier& target = LoneSoldier(kSpear, CohortStance::Attacker, {18, 0, 0});
    Step();
    game::PlayerPrefsController::GeneralTechPowers_WarCry = 10;
    game::UpgradesController::isWarcryActive = true;
    game::UpgradesController::isExtraDamageActive = true;
    game::UpgradesController::extraDamageAmount = 0.2f;
    // The bonuses are summed on the base and not multiplied together: 1 + 0.5 + 0.45 + 0.2 = 2.15,
    // so a throw of 20 carries 43.
    EXPECT_NEAR(ThrownDamage(thrower, target), 2.15f * 20.0f, 1e-4f);
    // The same cry does nothing for the enemy's throwers.
    CohortSoldier& gaul = LoneSoldier(kArcher, CohortStance::Defender, {12, 0, 3}, 100, 0, 20);
    Step();
    // This Gaul is a defender too, so it is the faction that denies him the cry and the boost.
    // Only the bonus against spears remains: 20 × 1.5 = 30.
    EXPECT_FLOAT_EQ(ThrownDamage(gaul, target), 30.0f);
}

TEST_F(CohortSoldierCombatTest, AFleeingOrDeadSoldierIgnoresEveryFurtherHit) {
    CohortSoldier& fled = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 0});
    CohortSoldier& dead = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 4});
    Step();
    fled.Surrender();
    // Hit points are not clamped at zero: 100 - 500 leaves -400. That makes it visible that the
    // later 50 is ignored, as it would otherwise read -450.
    dead.Hitted(500, false, nullptr);
    fled.Hitted(50, false, nullptr);
    dead.Hitted(50, false, nullptr);
    EXPECT_FLOAT_EQ(fled.statsHP, 100);
    EXPECT_FLOAT_EQ(dead.statsHP, -400);
    EXPECT_EQ(fled.state, State::Flee);
    EXPECT_EQ(dead.state, State::Dead);
}

TEST_F(CohortSoldierCombatTest, ABleedingSoldierMadeToFleeStopsBleedingAndIsPaidForOnce) {
    CohortSoldier& s = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 0});
    Step();
    s.TryBleed(1.0f);
    Run(1.0f);
    EXPECT_NEAR(s.statsHP, 95.0f, 0.5f);  // 5 % of the squad's maximum a second
    s.TryFlee(1.0f);
    ASSERT_EQ(s.state, State::Flee);
    EXPECT_EQ(KillReward::paidCount, 1);
    // Taken at the moment of flight, so any bleeding that went on afterwards would show as a lower
    // value.
    const float fledWith = s.statsHP;
    // The soldier is destroyed along with its squad further down. The Ref turns false then,
    // whereas the plain reference must not be touched any more.
    engine::Ref<CohortSoldier> fled = &s;
    Run(2.0f);
    ASSERT_TRUE(fled);
    EXPECT_FLOAT_EQ(fled->statsHP, fledWith);
    Run(5.0f);  // its squad is gone
    EXPECT_FALSE(fled);
    EXPECT_EQ(KillReward::paidCount, 1);
}

TEST_F(CohortSoldierCombatTest, ABleedingSoldierBleedsToDeathAndIsPaidForOnce) {
    // With 10 hit points the wound costs 0.5 a second, so death comes after about 20 s. If two
    // wounds added up it would come at 10 s, and the check that some life is left at that point
    // would fail.
    CohortSoldier& s = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 0}, 10);
    Step();
    s.TryBleed(1.0f);
    s.TryBleed(1.0f);  // a second wound does not bleed twice as fast
    Run(10.0f);
    EXPECT_GT(s.statsHP, 0.0f);
    Run(10.5f);
    EXPECT_EQ(s.state, State::Dead);
    EXPECT_EQ(KillReward::paidCount, 1);
    // A blow on the corpse must not bring a second payment.
    s.Hitted(10, false, nullptr);
    EXPECT_EQ(KillReward::paidCount, 1);
}

TEST_F(CohortSoldierCombatTest, TheWoundsIconFadesInOnRealTimeAndOutWithTheEffectAtDeath) {
    // The wound's effect is created from these templates, so they are registered before the
    // soldier is made to bleed.
    game::BattleEffects::RegisterTemplates();
    CohortSoldier& s = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 0}, 10);
    Step();
    s.TryBleed(1.0f);
    // Held through Refs, here and for the icon below, because both objects are destroyed during
    // the test and their disappearance is part of what is checked.
    engine::Ref<engine::GameObject> effect = s.bleedParticles;
    ASSERT_TRUE(effect);
    auto* iconBehaviour = effect->GetComponentInChildren<game::StatusEffectIcon>();
    ASSERT_NE(iconBehaviour, nullptr);
    engine::Ref<engine::SpriteRenderer> icon = iconBehaviour->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(icon);
    // The game stands still, and yet the icon comes up to full colour within its second.
    engine::Time::SetTimeScale(0.0f);
    Step();
    EXPECT_LT(icon->color.a, 0.2f);
    Step(31);
    EXPECT_FLOAT_EQ(icon->color.a, 1.0f);
    EXPECT_FLOAT_EQ(s.statsHP, 10.0f);  // no bleeding while the game is frozen
    // Time runs again before the killing blow, so the fade-out is watched at normal speed.
    engine::Time::SetTimeScale(1.0f);

    s.Hitted(100, false, nullptr);
    ASSERT_EQ(s.state, State::Dead);
    Step();

    // The dead stop bleeding at once; the icon fades out over its second, then the effect goes.
    ASSERT_TRUE(effect);
    // The particle system is removed but its object stays, since the icon is a child of it and
    // still has to fade. The soldier has already dropped its own reference.
    EXPECT_EQ(effect->GetComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_FALSE(s.bleedParticles);
    Step(15);
    ASSERT_TRUE(icon);
    EXPECT_GT(icon->color.a, 0.1f);
    EXPECT_LT(icon->color.a, 0.9f);
    Step(17);
    EXPECT_FALSE(effect);
    EXPECT_FALSE(icon);
}

TEST_F(CohortSoldierCombatTest, HeroesAndSiegeUnitsNeitherFleeNorBleed) {
    CohortSoldier& ram = LoneSoldier(kRam, CohortStance::Attacker, {30, 0, 0});
    Step();
    // The same argument makes a sword soldier flee and bleed in the tests above, so the ram's
    // unchanged state and full hit points come from the kind of unit it is.
    ram.TryFlee(1.0f);
    ram.TryBleed(1.0f);
    Run(1.0f);
    EXPECT_NE(ram.state, State::Flee);
    EXPECT_FLOAT_EQ(ram.statsHP, 100);
}

TEST_F(CohortSoldierCombatTest, TheRewardIsPaidOnlyForTheScreensEnemies) {
    struct Case {
        WorldScreen screen;
        CohortStance victim;
        bool paid;
    };
    // The payment count is not reset between cases, so the expected value is a running total: 1,
    // 2, 2, 2, 3.
    int expected = 0;
    // Who counts as the enemy depends on the screen. On the upgrade and defend screens it is the
    // attackers, while on the attack screen the player is the attacker and the defenders pay.
    for (const Case& c : {Case{WorldScreen::UpgradeStarted, CohortStance::Attacker, true},
                          Case{WorldScreen::DefendStarted, CohortStance::Attacker, true},
                          Case{WorldScreen::UpgradeStarted, CohortStance::Defender, false},
                          Case{WorldScreen::AttackStarted, CohortStance::Attacker, false},
                          Case{WorldScreen::AttackStarted, CohortStance::Defender, true}}) {
        game::MainController::worldScreen = c.screen;
        CohortSoldier& s = LoneSoldier(kSword, c.victim, {30, 0, 0});
        s.Hitted(1000, false, nullptr);
        expected += c.paid ? 1 : 0;
        EXPECT_EQ(KillReward::paidCount, expected) << static_cast<int>(c.screen);
    }
}

TEST_F(CohortSoldierCombatTest, TheKillRewardGrowsWithTheTechnologyAndTheArcani) {
    CohortSoldier& s = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 0});
    // The wave is set before the base values are read, so that only the technologies and the boost
    // differ between the two readings.
    game::PlayerPrefsController::playerWave(20);
    const float base = s.CalculateKillReward(), baseExp = s.CalculateKillExp();
    ASSERT_GT(base, 0.0f);
    game::PlayerPrefsController::GeneralTechBase_IncomeKill = 10;
    game::PlayerPrefsController::GeneralTechBase_ExperienceKill = 5;
    game::UpgradesController::isExtraMoneyActive = true;
    // The two bonuses multiply: 1.04 × 1.15 = 1.196 times the base. The money boost leaves
    // experience alone, which grows only by its own technology's 2 %.
    EXPECT_FLOAT_EQ(s.CalculateKillReward(), base * 1.04f * 1.15f);
    EXPECT_FLOAT_EQ(s.CalculateKillExp(), baseExp * 1.02f);
}

TEST_F(CohortSoldierCombatTest, AWarElephantsDeathIsAnnounced) {
    int kills = 0;
    game::ZandoltEventHandler::onElephantKill.AddCallback(engine::Callback<>::Lambda([&] { ++kills; }));
    CohortSoldier& elephant = LoneSoldier("Soldiers/Siege/WarElephant_0", CohortStance::Attacker, {30, 0, 0});
    CohortSoldier& sword = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 4});
    elephant.Hitted(1000, false, nullptr);
    // A control: an ordinary soldier's death must leave the elephant count at one.
    sword.Hitted(1000, false, nullptr);
    EXPECT_EQ(kills, 1);
}

TEST_F(CohortSoldierCombatTest, AHitFlashesTheFigureButTheFallenStayGrey) {
    CohortSoldier& s = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 0});
    ASSERT_TRUE(s.renderer);
    Step();
    s.Hitted(10, false, nullptr);
    Step(2);
    // Green is the channel to watch, because going from white to red lowers it while red itself
    // stays full.
    EXPECT_LT(s.renderer->color.g, 0.9f);  // on its way to red
    Run(0.5f);
    EXPECT_FLOAT_EQ(s.renderer->color.g, 1.0f);  // and back
    // The killing blow lands while this first flash is still running. The flash must not go on and
    // paint the fallen soldier back to white.
    s.Hitted(10, false, nullptr);
    s.Hitted(1000, false, nullptr);
    // Read straight after death and compared half a second later, by which time a surviving flash
    // would have changed it.
    const engine::Color grey = s.renderer->color;
    Run(0.5f);
    EXPECT_FLOAT_EQ(s.renderer->color.g, grey.g);
    EXPECT_LT(grey.g, 0.6f);
}

// A cavalryman is mostly horse: a hit that reddened only the rider would hardly show.
TEST_F(CohortSoldierCombatTest, AHitFlashesARiderAndItsHorseAndTheFallenHorseStaysGrey) {
    CohortSoldier& s = LoneSoldier(kRider, CohortStance::Attacker, {30, 0, 0});
    ASSERT_TRUE(s.renderer);
    ASSERT_TRUE(s.horseRenderer);
    // The horse must have a renderer of its own, or the checks below would look at the same sprite
    // twice.
    ASSERT_NE(s.horseRenderer.get(), s.renderer.get());
    Step();
    s.Hitted(1, false, nullptr);
    Step(2);
    EXPECT_LT(s.horseRenderer->color.g, 0.9f);
    EXPECT_LT(s.renderer->color.g, 0.9f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(s.horseRenderer->color.g, 1.0f);
    s.Hitted(1, false, nullptr);
    s.Hitted(100000, false, nullptr);
    const engine::Color grey = s.horseRenderer->color;
    Run(0.5f);
    EXPECT_FLOAT_EQ(s.horseRenderer->color.g, grey.g);
    EXPECT_LT(grey.g, 0.6f);
}

TEST_F(CohortSoldierCombatTest, TheHealthBarShowsAfterAHitAndHidesAgain) {
    CohortSoldier& s = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 0});
    CohortSoldier& doomed = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 4});
    ASSERT_TRUE(s.healthBarFront);
    // An unhurt soldier shows no bar; the first hit brings it up.
    EXPECT_FALSE(s.healthBarFront->enabled());
    Step();
    s.Hitted(25, false, nullptr);
    doomed.Hitted(1000, false, nullptr);
    EXPECT_TRUE(s.healthBarFront->enabled());
    Run(1.0f);
    // A full bar is 0.94 wide, so 75 of 100 hit points give 0.94 × 0.75 = 0.705.
    EXPECT_NEAR(s.healthBarFront->transform().localScale().x, 0.94f * 0.75f, 1e-3f);
    EXPECT_FALSE(doomed.healthBarFront->enabled());  // an emptied bar goes after half a second
    EXPECT_TRUE(s.healthBarFront->enabled());
    // By now 3.5 s have passed since the hit, and the bar of a soldier still alive has gone as
    // well.
    Run(2.5f);
    EXPECT_FALSE(s.healthBarFront->enabled());
}

struct HeroBarCase {
    const char* name;
    WorldScreen screen;
    CohortStance stance;
    // Whose hero it is follows from screen and stance together: an attacker is the enemy's at home
    // but the player's during an invasion.
    bool playersHero;
};
void PrintTo(const HeroBarCase& c, std::ostream* os) {
    *os << c.name;
}

class HeroHealthTest : public CohortSoldierCombatTest, public ::testing::WithParamInterface<HeroBarCase> {};

TEST_P(HeroHealthTest, AHerosBarFollowsItMeasuresItsWoundsAndGoesWhenItFalls) {
    const HeroBarCase& c = GetParam();
    game::MainController::worldScreen = c.screen;
    auto heroes = engine::Resources::LoadAsset<game::ConfigHeroesData>(game::ConfigHeroesData::ASSET_PATH);
    ASSERT_TRUE(heroes && !heroes->heroes.empty());
    // A squad of one with 200 hit points, built from the first hero in the configuration, so the
    // test does not depend on a particular hero's name.
    Cohort& squad = Spawn(game::HeroUnitData::HEROES_PREFIX + heroes->heroes.front()->nameHeroTemplate, {20, 0, 0},
                          c.stance, 1, 200);
    CohortSoldier& hero = *squad.soldiersArray[0];
    auto* bar = squad.gameObject().GetComponentInChildren<game::HeroHealth>();
    ASSERT_NE(bar, nullptr);
    // The ordinary soldier's bar must be missing, because the squad's own HeroHealth draws the
    // hero's bar.
    EXPECT_FALSE(hero.healthBarFront) << "one bar for a hero";
    Step();
    ASSERT_TRUE(bar->healthBarFrontRenderer);
    const engine::Color fill = bar->healthBarFrontRenderer->color;
    EXPECT_EQ(fill.g > fill.r, c.playersHero) << "green for the player's hero, red for the enemy's";
    EXPECT_NEAR(bar->healthBarFrontTransform->localScale().x, 0.94f, 1e-4f);

    // It keeps the same place over the hero, wherever the hero goes, and shows the share of the
    // hit points the hero began with.
    const Vector3 over = bar->transform().position() - hero.transform().position();
    EXPECT_GT(over.y, 1.0f);
    Place(hero, {26, 0, 3});
    // 150 of 200 hit points are left, so the fill shrinks to three quarters of its full width.
    hero.Hitted(50, false, nullptr);
    Step();
    const Vector3 overAfter = bar->transform().position() - hero.transform().position();
    EXPECT_NEAR(overAfter.x, over.x, 1e-4f);
    EXPECT_NEAR(overAfter.y, over.y, 1e-4f);
    EXPECT_NEAR(overAfter.z, over.z, 1e-4f);
    EXPECT_NEAR(bar->healthBarFrontTransform->localScale().x, 0.94f * 0.75f, 1e-4f);

    hero.Hitted(1000, false, nullptr);
    Step();
    // The bar is switched off and not destroyed, which is why it can still be asked for its state
    // here.
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Sides, HeroHealthTest,
    ::testing::Values(HeroBarCase{"PlayersHeroAtHome", WorldScreen::UpgradeStarted, CohortStance::Defender, true},
                      HeroBarCase{"EnemysHeroAtHome", WorldScreen::UpgradeStarted, CohortStance::Attacker, false},
                      HeroBarCase{"PlayersHeroInAnInvasion", WorldScreen::AttackStarted, CohortStance::Attacker,
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CohortSoldierCombatTest, AMeleeBlowTurnsABattererToFightBackAMissileDoesNot) {
    // Plenty of hit points, so that both hits are survived and only the state changes.
    CohortSoldier& batterer = LoneSoldier(kSword, CohortStance::Attacker, {0.6f, 0, 0}, 1000);
    CohortSoldier& defender = LoneSoldier(kRomanSword, CohortStance::Defender, {1.4f, 0, 0});
    Step();
    batterer.SetGateAttack(gate->gameObject());
    ASSERT_EQ(batterer.state, State::AttackingGate);
    // A hit with no attacker given, as a missile would deal it, costs hit points but leaves the
    // soldier at the gate. The blow below goes through the defender's melee attack, and so names
    // someone to turn on.
    batterer.Hitted(5, false, nullptr);
    EXPECT_EQ(batterer.state, State::AttackingGate);
    Strike(defender, batterer);
    EXPECT_EQ(batterer.state, State::Fighting);
    EXPECT_EQ(batterer.targetScript.get(), &defender);
}

TEST_F(CohortSoldierCombatTest, AJavelinStuckInASoldierGoesWithItWhenItDies) {
    CohortSoldier& target = LoneSoldier(kSword, CohortStance::Attacker, {14, 0, 0});
    // Without walking or throwing, the soldier stays in the javelin's path, and the later shift of
    // one unit can only come from the test's own move.
    target.moveSpeed = 0;
    target.javalinesAmount = 0;
    Step();
    engine::GameObject* javelin =
        engine::Instantiate(engine::Resources::Load(game::ArrowBehaviour::kJavalinePath), Vector3(8, 1.2f, 0),
                            engine::Quaternion::identity());
    // The tag marks the javelin as the defence's, matching a target that is an attacker.
    javelin->SetTag("JavalineDefence");
    engine::Ref<game::ArrowBehaviour> flight = javelin->GetComponent<game::ArrowBehaviour>();
    // Long enough that the javelin cannot expire by itself during the test; when it vanishes, the
    // soldier's death is the cause.
    flight->timeToDestroy = 60.0f;
    // The path runs from x = 8 to x = 16 and so passes the soldier at x = 14. The damage of 10
    // takes him from 100 to 90.
    flight->SetTarget({11, 1.2f, 0}, {16, 0.0f, 0}, 0.6f, 10, nullptr);
    engine::Ref<CohortSoldier> soldier = &target;
    Run(1.0f);
    ASSERT_TRUE(flight && flight->isStucked);
    EXPECT_FLOAT_EQ(target.statsHP, 90);
    const Vector3 stuckAt = flight->transform().position();
    target.transform().SetPosition(target.transform().position() + Vector3(1, 0, 0));
    EXPECT_NEAR(flight->transform().position().x, stuckAt.x + 1.0f, 1e-4f);  // it moves with the soldier
    target.Hitted(1000, false, nullptr);
    EXPECT_NO_THROW(Run(0.5f));
    EXPECT_FALSE(flight);  // gone with the soldier's receiver
    // The body outlasts the javelin: half a second after death the soldier object still exists.
    EXPECT_TRUE(soldier);
}

}  // namespace

namespace {

// The reward's way out in the real main scene: a fallen and a fled attacker each pay the camp once.
class CohortSoldierRewardTest : public battletest::BattleSceneTest {};

TEST_F(CohortSoldierRewardTest, TheFallenAndTheFledArePaidForOnceByTheMainController) {
    LoadMainScene(WorldScreen::Upgrade);
    game::RegisterCohortTemplates();  // real soldiers in place of the scene test's bare squads
    game::MainController::worldScreen = WorldScreen::UpgradeStarted;
    game::PlayerPrefsController::playerWave(30);
    game::WaveController::amountSoldiers = 40;
    int kills = 0;
    game::ZandoltEventHandler::onEnemyKill.AddCallback(engine::Callback<>::Lambda([&kills] { ++kills; }));
    auto* cohort = engine::Instantiate(engine::Resources::Load(kSword), Vector3(30, 0, 0),
                                       engine::Quaternion::Euler(0, 180, 0))
                       ->GetComponent<Cohort>();
    cohort->SetCohortData(10, 1, 1, 0, 1);
    // The stance is set before the soldiers are created, so they enter the field as attackers.
    cohort->stance = CohortStance::Attacker;
    cohort->InitializeCohort(2);
    CohortSoldier& fallen = *cohort->soldiersArray[0];
    CohortSoldier& fled = *cohort->soldiersArray[1];
    const float coinsBefore = game::PlayerPrefsController::playerMoney();
    // Each payment is cut to whole coins by itself: a reward of 3 gives 4.5, hence 4 coins, and
    // two soldiers bring 8, not 9. It is worked out before the kills, while the soldier is still
    // unhurt.
    const int each = static_cast<int>(fallen.CalculateKillReward() * 1.5f);
    // With a reward of zero the comparison of coins at the end would prove nothing.
    ASSERT_GT(each, 0);
    // The one who flees is also bleeding, so two possible causes of payment meet in one soldier,
    // just as the second blow on the fallen one tests for a repeat.
    fled.TryBleed(1.0f);
    fled.Surrender();
    fallen.Hitted(100, false, nullptr);
    fallen.Hitted(100, false, nullptr);
    Step(60);
    // A flight is announced as a kill just like a death, so both soldiers count here.
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(KillReward::paidCount, 2);
    EXPECT_FLOAT_EQ(game::PlayerPrefsController::playerMoney() - coinsBefore,
                    2.0f * static_cast<float>(each));
}

}  // namespace
