/*
 * Checks the rules of the cards without a window or the main scene: how effect and grade fix a
 * card's type and bonus, how slotted cards become multipliers and are then consumed, and which
 * effects a chest can draw. The tests share the player's static data, where owned cards lie in two
 * parallel arrays and slotted ones in arrays indexed by slot. Creating a CardsController clears
 * the slots and multipliers, so a test must create it before it activates cards.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/ServiceLinks.h"
#include "game/campaign/cards/CardsController.h"
#include "game/data/PlayerPrefsController.h"
#include "support/GameTest.h"

namespace game {
namespace {

using P = PlayerPrefsController;

class CardsControllerTest : public testsupport::GameTest {
  protected:
    void Own(CardEffect effect, CardGrade grade) {
        P::cardEffectArray.push_back(effect);
        P::cardGradeArray.push_back(grade);
    }
    CardsController& MakeController() {
        return *engine::GameObject::Create("Cards")->AddComponent<CardsController>();
    }
};

// A card with the None effect ignores the grade it is given: built with Gold, it still reports
// Bronze, Defensive and no bonus.
TEST_F(CardsControllerTest, ACardTakesItsTypeAndBonusFromEffectAndGrade) {
    const CardBase none(CardEffect::None, CardGrade::Gold);
    EXPECT_EQ(none.CardType(), CardType::Defensive);
    EXPECT_EQ(none.CardGrade(), CardGrade::Bronze);
    EXPECT_EQ(none.BonusAmount(), 0.0f);
    const CardBase hero(CardEffect::HeroesDamage, CardGrade::Gold);
    EXPECT_EQ(hero.CardType(), CardType::Offensive);
    EXPECT_EQ(hero.BonusAmount(), 210.0f);
    EXPECT_EQ(CardBase(CardEffect::CavalryDamage, CardGrade::Silver).CardType(), CardType::Offensive);
    EXPECT_EQ(CardBase(CardEffect::ArcherDamage, CardGrade::Bronze).CardType(), CardType::Defensive);
    // A valid effect with a grade cast from 3 gives a bonus of zero.
    EXPECT_EQ(CardBase(CardEffect::ExtraWallLife, static_cast<CardGrade>(3)).BonusAmount(), 0.0f);
    EXPECT_EQ(CardsController::GetCardName(CardEffect::TowerDamage, CardGrade::Silver), "SilverTowerDamage");
}

// Takes cards through their whole life in order: owned, slotted, turned into multipliers,
// consumed, cleared. Each stage is checked before the next because the static state carries over.
TEST_F(CardsControllerTest, TheActiveSlotsSetTheMultipliersAndAreUsedUp) {
    std::vector<std::string> events;
    ServiceLinks::sendCustomAnalitic = [&](const std::string& name, const std::vector<std::string>&,
                                           const std::vector<std::string>& values) {
        events.push_back(name + " " + values.at(1));
    };
    Own(CardEffect::MeleeDamage, CardGrade::Bronze);
    Own(CardEffect::SkillCooldown, CardGrade::Silver);
    Own(CardEffect::MeleeDamage, CardGrade::Bronze);
    // Filled before the controller exists, to show that its creation empties a slot left over from
    // earlier.
    P::cardEffectActivated[0] = CardEffect::MeleeDamage;
    CardsController& cards = MakeController();  // creation empties the slots and resets the multipliers
    EXPECT_EQ(cards.CardsArray().size(), 3u);

    CardsController::SetActivatedPowers();
    EXPECT_EQ(CardsController::Power_Defence_SkillCooldown, 1.0f);  // all slots empty

    cards.ActivateCard(CardEffect::MeleeDamage, CardGrade::Bronze, 0);
    cards.ActivateCard(CardEffect::SkillCooldown, CardGrade::Silver, 2);
    // The slots are 0 to 2. The call is ignored, which the hero multiplier of 1.0 confirms further
    // down.
    cards.ActivateCard(CardEffect::HeroesDamage, CardGrade::Gold, 3);  // no such slot
    // The list holds owned cards less the slotted ones: three owned and two slotted leave one.
    cards.UpdateCards();
    ASSERT_EQ(cards.CardsArray().size(), 1u);  // one of the two melee cards stays listed
    EXPECT_EQ(cards.CardsArray()[0].CardEffect(), CardEffect::MeleeDamage);

    CardsController::SetActivatedPowers();
    // A multiplier is 1 plus the bonus in percent, so 25 gives 1.25 and 50 gives 1.5.
    EXPECT_FLOAT_EQ(CardsController::Power_Attack_DamageMelee, 1.25f);
    EXPECT_FLOAT_EQ(CardsController::Power_Defence_SkillCooldown, 1.5f);
    EXPECT_EQ(CardsController::Power_Attack_DamageHero, 1.0f);

    // Removes one copy for each filled slot, not every card of that kind, so the second
    // MeleeDamage card survives. The shorter collection is saved as well, and each consumed card
    // sends one event.
    CardsController::DeleteActiveCards();
    EXPECT_EQ(P::cardEffectArray, (std::vector<CardEffect>{CardEffect::MeleeDamage}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerCards", -1), 1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"consumeCard BronzeMeleeDamage", "consumeCard SilverSkillCooldown"}));
    EXPECT_FLOAT_EQ(CardsController::Power_Defence_SkillCooldown, 1.5f);  // kept for the battle

    CardsController::ClearSelectedCards();
    for (size_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(P::cardEffectActivated[slot], CardEffect::None);
        EXPECT_EQ(P::cardGradeActivated[slot], CardGrade::Bronze);
    }
    // Emptying the slots and resetting the multipliers are separate calls, so that the bonuses can
    // outlast the cards that gave them.
    CardsController::ResetActivatedPowers();
    EXPECT_EQ(CardsController::Power_Defence_SkillCooldown, 1.0f);
}

TEST_F(CardsControllerTest, AChestDrawsUniformlyFromTheEffectsThePlayerCanUse) {
    // A fixed seed makes the draws repeat from run to run, so the tolerance below cannot fail by
    // chance on some runs.
    engine::Random::InitState(7);
    CardsController& cards = MakeController();
    const std::set<CardEffect> base{CardEffect::MeleeDamage, CardEffect::SkillCooldown,
                                    CardEffect::ArcherDamage, CardEffect::ExtraWallLife,
                                    CardEffect::TowerDamage};
    // CatapultDamage joins the draw at wall level 21, so both sides of that limit are tried.
    for (int wall : {20, 21}) {
        P::WallLvl = wall;
        std::map<CardEffect, int> counts;
        const int draws = 6000;
        for (int i = 0; i < draws; ++i) {
            const CardBase card = cards.DrawCard(ChestGrade::Gold);
            EXPECT_EQ(card.CardGrade(), CardGrade::Gold);
            ++counts[card.CardEffect()];
        }
        std::set<CardEffect> drawn;
        for (auto& [effect, n] : counts) drawn.insert(effect);
        std::set<CardEffect> expected = base;
        if (wall >= 21) expected.insert(CardEffect::CatapultDamage);
        // Comparing the sets catches an effect that was never drawn, which the count check cannot
        // see because it visits only effects that have a count.
        EXPECT_EQ(drawn, expected);
        // With five effects each should come up about 1200 times in 6000 draws, with six about
        // 1000, give or take 150.
        for (auto& [effect, n] : counts) EXPECT_NEAR(n, draws / static_cast<int>(expected.size()), 150);
    }
    // WallLvl is still 21 from the loop. The five base effects, the catapult and the four unlocked
    // here make the ten expected below.
    P::heroeLvl[2] = 1;
    P::UnitsTechSpear[0] = 1;
    P::UnitsTechMounted[0] = 1;
    P::UnitsTechRanged[0] = 1;
    std::set<CardEffect> all;
    for (int i = 0; i < 2000; ++i) all.insert(cards.DrawCard(ChestGrade::Bronze).CardEffect());
    EXPECT_EQ(all.size(), 10u);
}

}  // namespace
}  // namespace game
