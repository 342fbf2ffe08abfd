// The active-card strip of the invasion and colony-defence screens, over the real main scene: the
// small cards it makes from the slots, the holders it slides in, and the start that uses the cards.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/campaign/cards/CardMiniUI.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/PanelCardUI.h"
#include "game/campaign/cards/UIInventoryMenu.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace {

using game::CardEffect;
using game::CardGrade;
using game::CardMiniUI;
using game::PanelCardUI;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

// Each helper asks the injector again on every call, so a test can load a second scene without
// holding on to the strip of the first.
class PanelCardUITest : public battletest::BattleSceneTest {
  protected:
    // The scene's load reads the saved state (a player past the tutorial); the tutorial flags are
    // set over it.
    void Load(WorldScreen screen, bool tutorialDone = true) {
        LoadMainScene(screen);
        Player::tutorialSteps.fill(tutorialDone);
        Step();
    }
    // A missing strip throws, because a helper that returns a value cannot use the ASSERT macros;
    // GoogleTest reports the exception as a failure of the running test.
    static PanelCardUI& Strip() {
        auto strip = game::ZandoltInjector::the().InjectInstance<PanelCardUI>();
        if (!strip) throw std::runtime_error("no card strip");
        return *strip;
    }
    static game::CardsController& Cards() {
        return *game::ZandoltInjector::the().InjectInstance<game::CardsController>();
    }
    // Fills slots as the battle's card window does, and closes it: the strip is made again.
    void FillAndCloseCardWindow(const std::array<CardEffect, 3>& slots, CardGrade grade = CardGrade::Bronze) {
        // Each of the three slots gets a call, CardEffect::None included, and one grade goes with
        // them all, so a test that mixes grades has to call ActivateCard itself.
        for (int i = 0; i < 3; ++i) Cards().ActivateCard(slots[static_cast<std::size_t>(i)], grade, i);
        engine::Ref<game::UIInventoryMenu> window = game::UIInventoryMenu::Open(
            false, {}, {}, {}, game::ZandoltInjector::the().InjectInstance<game::CardsController>());
        // A failed ASSERT returns from this helper only; the test that called it carries on with
        // the strip as it was.
        ASSERT_TRUE(window);
        Step();
        // The strip is read only after this close and one more frame; a test that looked earlier
        // could still see the cards made before the fill.
        window->ButtonClose();
        Step();
    }
    // The tests expect -160 while a holder is out and 0 once it has slid in.
    static float HolderX(int i) {
        return Strip().transformMiniCards[static_cast<std::size_t>(i)]->anchoredPosition().x;
    }
    // May be null, so callers check it first. The pointer belongs to the strip as it stands now:
    // fetch it again after the strip is remade.
    static CardMiniUI* Card(int i) { return Strip().cardsActive[static_cast<std::size_t>(i)].get(); }
    // An effect image is what tells a filled card from an empty one; a missing card counts as not
    // filled.
    static bool Filled(int i) { return Card(i) && Card(i)->imageEffect; }
    static bool Shown(int i) { return Card(i) && Card(i)->gameObject().activeSelf(); }
};

// All three cards exist even with no slot filled. Only the first shows, as the one empty card, and
// only its holder is animated.
TEST_F(PanelCardUITest, NoFilledSlotShowsOneEmptyCardAndSetsTheOtherHoldersAtOnce) {
    Load(WorldScreen::Attack);
    EXPECT_FLOAT_EQ(HolderX(0), -160.0f);
    EXPECT_FLOAT_EQ(HolderX(1), -160.0f);
    ASSERT_TRUE(Card(0) && Card(1) && Card(2));
    EXPECT_FALSE(Filled(0));
    EXPECT_TRUE(Shown(0));
    Display().ShowLevelUI();
    // No frame has been played since ShowLevelUI, so a 0 here was set directly and not reached by
    // sliding.
    EXPECT_FLOAT_EQ(HolderX(1), 0.0f);
    EXPECT_FLOAT_EQ(HolderX(2), 0.0f);
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_LT(HolderX(0), -100.0f);  // still sliding
    Play(0.5f);
    EXPECT_FLOAT_EQ(HolderX(0), 0.0f);
    EXPECT_TRUE(Shown(0));
}

// The name becomes part of the test name, so it may hold only letters, digits and underscores. The
// test reads kinds by holder index without a length check, so it needs three characters.
struct StripCase {
    const char* name;
    std::array<CardEffect, 3> slots;
    // What the three holders hold after the slide: 'F' filled, 'E' empty, and whether each shows.
    const char* kinds;
    std::array<bool, 3> shown;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const StripCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class StripTable : public PanelCardUITest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(StripTable, FilledCardsArePackedFirstAndTheSlotsDecideWhichHoldersSlideIn) {
    const StripCase& c = GetParam();
    Load(WorldScreen::Defend);
    FillAndCloseCardWindow(c.slots);
    Display().ShowLevelUI();
    Play(0.5f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(Card(i), nullptr);
        EXPECT_EQ(Filled(i), c.kinds[i] == 'F');
        EXPECT_EQ(Shown(i), c.shown[static_cast<std::size_t>(i)]);
        // A holder whose card stays hidden ends at 0 too, so position alone does not tell whether
        // a card shows.
        EXPECT_FLOAT_EQ(HolderX(i), 0.0f);
    }
}

// With slot 0 alone, holder 0 has the filled card, holder 1 shows one empty card beside it, and
// the card of holder 2 stays hidden.
const StripCase kStripCases[] = {
    {"Slots0And1Filled",
     {CardEffect::ArcherDamage, CardEffect::TowerDamage, CardEffect::None},
     "FFE",
     {true, true, true}},
    {"AllFilled",
     {CardEffect::ArcherDamage, CardEffect::TowerDamage, CardEffect::SkillCooldown},
     "FFF",
     {true, true, true}},
    // Slot 1 alone: the packed strip is filled, empty, empty, but holder 2 follows slot 1, so the
    // second, hidden empty card shows too.
    {"OnlySlot1Filled",
     {CardEffect::None, CardEffect::ExtraWallLife, CardEffect::None},
     "FEE",
     {true, true, true}},
    {"OnlySlot0Filled",
     {CardEffect::ArcherDamage, CardEffect::None, CardEffect::None},
     "FEE",
     {true, true, false}},
};

INSTANTIATE_TEST_SUITE_P(PanelCardUI, StripTable, ::testing::ValuesIn(kStripCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelCardUITest, AGoldHeroesDamageCardReads210Percent) {
    Load(WorldScreen::Attack);
    FillAndCloseCardWindow({CardEffect::HeroesDamage, CardEffect::None, CardEffect::None}, CardGrade::Gold);
    // Stops the test before the next lines follow the card's pointers if the fill made no filled
    // card.
    ASSERT_TRUE(Filled(0));
    EXPECT_EQ(Card(0)->textEffectAmount->text(), "210%");
    EXPECT_EQ(Card(0)->imageEffect->sprite(), CardMiniUI::EffectSprite(CardEffect::HeroesDamage));
}

// The multiplier is the melee damage power after the start, where 1.0 means no card took effect;
// cardsLeft is what remains of the two cards owned before it.
struct StartCase {
    const char* name;
    bool tutorialDone;
    float multiplier;
    std::size_t cardsLeft;
};
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartTable : public PanelCardUITest, public ::testing::WithParamInterface<StartCase> {};

// With the tutorial done, the silver melee card raises the power from 1.0 to 1.6 and 2 - 1 = 1
// card is left. Before that the start still goes ahead, but the power stays 1.0 and both cards are
// kept.
TEST_P(StartTable, StartingTheInvasionUsesTheActiveCardsOnlyOnceTheTutorialIsDone) {
    const StartCase& c = GetParam();
    Load(WorldScreen::Attack, c.tutorialDone);
    // The arrays run in parallel, one effect and one grade for each owned card. They are set after
    // the load, which reads the saved state.
    Player::cardEffectArray = {CardEffect::MeleeDamage, CardEffect::MeleeDamage};
    Player::cardGradeArray = {CardGrade::Silver, CardGrade::Silver};
    Cards().ActivateCard(CardEffect::MeleeDamage, CardGrade::Silver, 0);
    // The slot was filled without the card window, whose closing remakes the strip elsewhere, so
    // the strip is updated by hand before its card is checked.
    if (c.tutorialDone) {
        Strip().UpdateMiniCards();
        Step();
    }
    engine::GameObject::Find("ButtonStartInvasion")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(game::MainController::worldScreen, WorldScreen::AttackStarted);
    EXPECT_FLOAT_EQ(game::CardsController::Power_Attack_DamageMelee, c.multiplier);
    EXPECT_EQ(Player::cardEffectArray.size(), c.cardsLeft);
    if (c.tutorialDone) {
        ASSERT_TRUE(Card(0) && Card(0)->myButton);
        EXPECT_FALSE(Card(0)->myButton->interactable());
        // Shown is false for a missing card as well, so this holds whether the empty card is
        // hidden or gone.
        EXPECT_FALSE(Shown(1));
    }
}

INSTANTIATE_TEST_SUITE_P(PanelCardUI, StartTable,
                         ::testing::Values(StartCase{"BeforeStep27", false, 1.0f, 2},
                                           StartCase{"AfterStep27", true, 1.6f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last check also needs the window from the first half to be gone after the second load, since
// FindObjectOfType would find it.
TEST_F(PanelCardUITest, AMiniCardOpensTheCardWindowBeforeABattleButNotInTheCamp) {
    Load(WorldScreen::Attack);
    ASSERT_TRUE(Card(0));
    Card(0)->myButton->Press();
    Step();
    EXPECT_NE(engine::FindObjectOfType<game::UIInventoryMenu>(), nullptr);

    Load(WorldScreen::Upgrade);
    // This card is made outside the strip and its handler is called directly, so the camp's
    // refusal is tested in the handler itself and not through a disabled button.
    engine::GameObject* stray = engine::InstantiatePath(CardMiniUI::EMPTY_PATH);
    ASSERT_NE(stray, nullptr);
    stray->GetComponent<CardMiniUI>()->ButtonPressMiniCard();
    Step();
    EXPECT_EQ(engine::FindObjectOfType<game::UIInventoryMenu>(), nullptr);
}

}  // namespace
