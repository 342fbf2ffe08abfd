/*
 * Drives the attack window through the cards, tabs and slots a player uses, then reads the
 * window's arrays, the saved preferences and the log to see what came of it. A typical test sets
 * what the player owns, loads the map, opens the window at a city cost index, places units by tap
 * or drop, and checks prices, rows and the attack button. Much of the state is static player and
 * city data, so it has to be set before the step that reads it, in most tests before the map loads
 * or the window opens. Prices and hero order are checked on static functions without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ArmyWindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/WaveRoman.h"
#include "game/campaign/army/UISlotArmy.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/campaign/map/UIIncomeColonies.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/ui/UILayersController.h"

namespace {

using game::ArmyType;
using game::UIWindowAttack;
using Player = game::PlayerPrefsController;

// Adds the gestures and queries these tests share to the army window fixture. The slots form rows
// of six: 0 to 5, 6 to 11 and 12 to 17.
class UIWindowAttackTest : public armytest::ArmyWindowTest {
  protected:
    void Tap(game::UIUnitCard* card) {
        // A failed ASSERT returns from this helper only, so the calling test runs on without the
        // tap.
        ASSERT_NE(card, nullptr);
        card->PointerClickAdd();
    }
    // A dragged card released with the pointer over the slot.
    void DropOn(game::UIUnitCard* card, engine::GameObject* target) {
        ASSERT_NE(card, nullptr);
        // The drop target is found from the pointer, so the move has to be queued and a frame
        // stepped before the drag begins. A null target puts the pointer at (4, 4), beside every
        // slot.
        engine::Input::PushMouseMove(target ? ScreenCentre(*target) : engine::Vector2{4, 4});
        Step();
        card->StartDrag();
        card->FinishDrag();
    }
    // Counts slots by type, since an empty slot holds ArmyType::None whatever its other arrays
    // contain.
    int Filled() const {
        const auto& types = Window().unitTypeSelected;
        return static_cast<int>(
            std::count_if(types.begin(), types.end(), [](ArmyType t) { return t != ArmyType::None; }));
    }
    bool TabOn(int k) const { return Window().buttonUnitType[static_cast<std::size_t>(k)]->interactable(); }
    // Compares the tab's current sprite with its "on" sprite. This is separate from TabOn, which
    // asks whether the tab can be pressed: a tab may be pressable without being the one shown.
    bool TabShowsOn(int k) const {
        auto* image = Window().buttonUnitType[static_cast<std::size_t>(k)]->GetComponent<engine::Image>();
        return image->sprite() == Window().buttonUnitTypeSpriteOn[static_cast<std::size_t>(k)];
    }
    bool AttackOn() const { return Window().buttonAttack->interactable(); }
};

// ---- Prices ----

struct PriceCase {
    // Also becomes the last part of the generated test's name, so it may hold only letters and
    // digits and must be unique within the suite.
    const char* name;
    int costIndex;
    int mercenaryTech;
    int hero, soldier, mercenary;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no scene or window, because the three price functions are static and read only static data
// here.
class UIWindowAttackPrices : public ::testing::TestWithParam<PriceCase> {};

TEST_P(UIWindowAttackPrices, FollowTheCityCostIndexAndTheMercenaryDiscount) {
    const PriceCase& c = GetParam();
    // Both inputs are static and outlive the test, so they are set back to 0 at the end. The
    // checks between are EXPECTs, which do not return early, so a wrong price cannot skip that
    // reset.
    game::EnemyPrefsController::CityCostIndex = c.costIndex;
    Player::GeneralTechArmy_MercenaryCost = c.mercenaryTech;
    EXPECT_EQ(UIWindowAttack::HeroPrice(), c.hero);
    EXPECT_EQ(UIWindowAttack::SoldierPrice(2), c.soldier);
    EXPECT_EQ(UIWindowAttack::MercenaryPrice(4), c.mercenary);
    game::EnemyPrefsController::CityCostIndex = 0;
    Player::GeneralTechArmy_MercenaryCost = 0;
}

// A hero costs twice the index, a soldier once, a mercenary five times less 2% per tech level. At
// index 40 and level 3 that is 80, 40 and 200 - 12 = 188. At index 8 and level 10 the mercenary's
// base is 40 and the discount comes out as 7, not 8, which leaves 33.
INSTANTIATE_TEST_SUITE_P(Cities, UIWindowAttackPrices,
                         ::testing::Values(PriceCase{"FirstCityIsFree", 0, 5, 0, 0, 0},
                                           PriceCase{"Level3AtIndex40", 40, 3, 80, 40, 188},
                                           // 0.02 x 40 x 10 in single precision falls just below 8.
                                           PriceCase{"Base40AtLevel10", 8, 10, 16, 8, 33}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIWindowAttackHeroes, TheFirstFourHeroesEnterTheArmyReordered) {
    // Position is the hero's index in the lists and the saved formation, value is its index in the
    // army: hero 0 becomes 3, hero 1 becomes 0, hero 2 stays 2, hero 3 becomes 1. From 4 on the
    // two agree.
    const std::vector<int> expected{3, 0, 2, 1, 4, 5, 6};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(UIWindowAttack::ArmyHeroIndex(i), expected[static_cast<std::size_t>(i)]) << i;
}

// ---- Opening and the lists ----

TEST_F(UIWindowAttackTest, OpeningShowsTheSoldiersQueuesTheInterstitialAndPricesByTheCity) {
    Own(7, 9);
    // The ads manager has to exist before the window opens, or there would be no queue to receive
    // the interstitial's id.
    game::CallAdsMgr::Create();
    LoadMap();
    Window().OpenWindow();
    ASSERT_TRUE(game::CallAdsMgr::_Instance);
    const auto& queued = game::CallAdsMgr::_Instance->stackAdsId;
    // The id is looked for before the first frame is stepped, so opening itself must queue it.
    EXPECT_NE(std::find(queued.begin(), queued.end(), "122"), queued.end());
    Step();
    EXPECT_TRUE(Window().windowOpen());
    EXPECT_EQ(Window().scrollViewSelected, ArmyType::Soldier);
    ASSERT_EQ(Cards().size(), 1u) << "only the melee line is open";
    EXPECT_TRUE(TabShowsOn(1));
    EXPECT_FALSE(TabShowsOn(0));

    Window().ButtonUnitsHeroes();
    ASSERT_EQ(Cards().size(), 7u);
    std::vector<int> armyIndexes;
    for (game::UIUnitCard* card : Cards()) armyIndexes.push_back(card->SelectedHero());
    // Hero cards carry the army index, not the list position, hence the reordered sequence.
    EXPECT_EQ(armyIndexes, (std::vector<int>{3, 0, 2, 1, 4, 5, 6}));
    Window().ButtonUnitsMercenaries();
    EXPECT_EQ(Cards().size(), 9u);
}

TEST_F(UIWindowAttackTest, ACityOfCostIndexZeroOffersEverythingForNothing) {
    Own(2, 2);
    // With no coins at all the attack button can be on only if the total is 0, so this also shows
    // that a zero total counts as affordable.
    Player::playerMoneyDirect(0);
    LoadMap();
    Open(0);
    Tap(CardOf(ArmyType::Soldier, 2));
    Window().ButtonUnitsHeroes();
    Tap(Cards().front());
    Window().ButtonUnitsMercenaries();
    Tap(Cards().front());
    EXPECT_EQ(Filled(), 3);
    EXPECT_EQ(Window().totalUnitsCost, 0);
    EXPECT_EQ(Window().textTotalCost->text(), "0");
    EXPECT_TRUE(AttackOn());
}

TEST_F(UIWindowAttackTest, WithTheMeleeLineAlonePlacingItLeavesNoListAndEveryTabOff) {
    Own(0, 0);
    LoadMap();
    Open(5);
    // Stops the test here if the list is empty, because front() on an empty vector is undefined.
    ASSERT_EQ(Cards().size(), 1u);
    Tap(Cards().front());
    EXPECT_TRUE(Cards().empty());
    // With no heroes or mercenaries owned and the only soldier line placed, there is no other list
    // to move to, so the selection becomes None rather than staying on an empty list.
    EXPECT_EQ(Window().scrollViewSelected, ArmyType::None);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(TabOn(k)) << k;
        EXPECT_FALSE(TabShowsOn(k)) << k;
    }
    EXPECT_EQ(Window().unitsLevelSelected[0], 0);
    // One soldier at cost index 5 costs 1 x 5.
    EXPECT_EQ(Window().unitsCostSelected[0], 5);
}

TEST_F(UIWindowAttackTest, TheLastHeroPlacedMovesTheListOnToSoldiersElseMercenaries) {
    Own(1, 1);
    LoadMap();
    Open(1);
    Window().ButtonUnitsHeroes();
    Tap(Cards().front());
    EXPECT_EQ(Window().scrollViewSelected, ArmyType::Soldier);

    // With the melee line placed too, only mercenaries are left.
    Tap(Cards().front());
    // Slot 0 held the hero, so removing it makes the hero available again. The melee unit beside
    // it in the first row stays placed, which is why the next placement skips the soldiers and
    // lands on the mercenaries.
    Window().ClickSlotRemove(0);
    Window().ButtonUnitsHeroes();
    ASSERT_EQ(Window().scrollViewSelected, ArmyType::Heroe);
    Tap(Cards().front());
    EXPECT_EQ(Window().scrollViewSelected, ArmyType::Mercenary);
}

TEST_F(UIWindowAttackTest, SoldierLinesFollowTheUnlockChainAndShowTheirTier) {
    Own(0, 0, 3);
    // Spear tier 1 at 3 opens the ranged line, while tier 2 at 1 is unfinished and keeps the
    // mounted line shut. That same unfinished tier is the one the spear card shows: 2.
    Player::UnitsTechSpear = {3, 3, 1, 0, 0, 0, 0};
    LoadMap();
    Open(1);
    std::vector<int> lines;
    for (game::UIUnitCard* card : Cards()) lines.push_back(card->SelectedSoldier());
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 2})) << "ranged and spear open, mounted waits for spear tier 2";
    EXPECT_EQ(CardOf(ArmyType::Soldier, 2)->LevelCard(), 3);
    EXPECT_EQ(CardOf(ArmyType::Soldier, 1)->LevelCard(), 2);

    // A line at its maximum shows its last tier.
    Player::UnitsTechMelee = {3, 3, 3, 3, 3, 3, 3, 3, 3, 2};
    // Pressing the tab again rebuilds the cards, so the changed tiers are read. Melee has ten
    // tiers and its last one stops at 2, so the card shows index 9.
    Window().ButtonUnitsSoldiers();
    EXPECT_EQ(CardOf(ArmyType::Soldier, 2)->LevelCard(), 9);
}

// ---- The rows ----

TEST_F(UIWindowAttackTest, RowsBehindAnEmptyRowEmptyAndHide) {
    Own(3, 3);
    LoadMap();
    Open(2);
    // Nothing in the first row: a unit dropped into the second one vanishes.
    Window().ButtonUnitsHeroes();
    // Calls the release directly, since slot 7 is hidden while the first row is empty and could
    // not be aimed at with a drag. The last argument is the target slot.
    Window().ReleaseCard(nullptr, game::Faction::Roman, ArmyType::Heroe, 3, 4, 0, 0, 7);
    EXPECT_EQ(Filled(), 0);
    EXPECT_FALSE(Slot(7).showsUnit());
    EXPECT_FALSE(Slot(7).gameObject().activeSelf());

    Tap(Cards().front());  // slot 0
    EXPECT_TRUE(Slot(7).gameObject().activeSelf());
    EXPECT_FALSE(Slot(12).gameObject().activeSelf());
    // The front card is fetched anew for every placement, because a placed hero leaves the list
    // and the next one takes the front. Filling slot 7 in the second row is what brings up the
    // third row.
    DropOn(Cards().front(), &Slot(7).gameObject());
    ASSERT_EQ(Window().unitTypeSelected[7], ArmyType::Heroe);
    EXPECT_TRUE(Slot(12).gameObject().activeSelf());
    DropOn(Cards().front(), &Slot(13).gameObject());
    ASSERT_EQ(Filled(), 3);

    // Slot 0 was the first row's only unit. Its removal empties the second row, and the emptied
    // second row in turn empties the third, so one click clears slots 0, 7 and 13.
    Window().ClickSlotRemove(0);
    EXPECT_EQ(Filled(), 0) << "the second and third rows follow the first";
    EXPECT_FALSE(Slot(7).showsUnit());
    EXPECT_FALSE(Slot(13).showsUnit());
    EXPECT_FALSE(Slot(13).gameObject().activeSelf());
    EXPECT_EQ(Window().totalUnitsCost, 0);
    Window().ButtonUnitsHeroes();
    // Exactly three cards: the two heroes dropped by the cascade must return as well as the one
    // removed by hand, and none of them may appear twice.
    EXPECT_EQ(Cards().size(), 3u) << "each hero is offered again, once";
}

TEST_F(UIWindowAttackTest, ADropReplacesASlotsUnitATapNeverDoes) {
    Own(2, 0);
    LoadMap();
    Open(3);
    Window().ButtonUnitsHeroes();
    Tap(CardOf(ArmyType::Heroe, 0));
    ASSERT_EQ(Window().unitsIndexFormation[0], 0);
    // The dropped hero takes over slot 0 while the count stays at one, so the earlier occupant has
    // to be released back to the list instead of moving to another slot.
    DropOn(CardOf(ArmyType::Heroe, 1), &Slot(0).gameObject());
    EXPECT_EQ(Window().unitsIndexFormation[0], 1);
    EXPECT_EQ(Filled(), 1);
    EXPECT_NE(CardOf(ArmyType::Heroe, 0), nullptr) << "the replaced hero is offered again";

    Tap(CardOf(ArmyType::Heroe, 0));
    EXPECT_EQ(Window().unitsIndexFormation[0], 1);
    EXPECT_EQ(Window().unitsIndexFormation[1], 0) << "the tap took the first empty slot";

    // A drop beside every slot places nothing and leaves no moving picture behind.
    Window().ClickSlotRemove(1);
    Window().ButtonUnitsHeroes();
    DropOn(CardOf(ArmyType::Heroe, 0), nullptr);
    EXPECT_EQ(Filled(), 1);
    EXPECT_FALSE(Window().cardMovingObject);
    EXPECT_FALSE(Window().isDragging);
}

// The remove badge stands only on a slot that holds a unit, and leaves with the unit.
TEST_F(UIWindowAttackTest, OnlyAFilledSlotShowsItsRemoveBadge) {
    Own(2, 0);
    LoadMap();
    Open(3);
    // Looks the button up on each call, so every check reads the slot's present state. Visibility
    // is judged with activeInHierarchy, which is also false when a parent, such as a hidden row's
    // slot, is inactive.
    auto badge = [&](int i) { return Slot(i).buttonRemove.get(); };
    ASSERT_NE(badge(0), nullptr);
    for (int i = 0; i < game::UIWindowAttack::kSlots; ++i) EXPECT_FALSE(badge(i)->activeInHierarchy()) << i;
    Window().ButtonUnitsHeroes();
    Tap(CardOf(ArmyType::Heroe, 0));
    EXPECT_TRUE(badge(0)->activeInHierarchy());
    EXPECT_FALSE(badge(1)->activeInHierarchy());
    Window().ClickSlotRemove(0);
    EXPECT_FALSE(badge(0)->activeInHierarchy());
}

TEST_F(UIWindowAttackTest, AScrollThatTakesADragBackLeavesNoPictureBehind) {
    Own(2, 0);
    LoadMap();
    Open(1);
    Window().ButtonUnitsHeroes();
    game::UIUnitCard* card = Cards().front();
    // Set by hand because StartDrag is called without a real press; otherwise the later check that
    // scrolling clears the flag would prove nothing.
    card->isPointerDown = true;
    card->StartDrag();
    ASSERT_TRUE(Window().cardMovingObject);
    Window().ScrollingList();
    EXPECT_FALSE(card->isDragging);
    EXPECT_FALSE(card->isPointerDown);
    EXPECT_FALSE(Window().cardMovingObject);
    EXPECT_FALSE(Window().isDragging);
    // Gives a few frames for a late drop to show itself, in case some part of the drag were still
    // pending.
    Step(3);
    EXPECT_EQ(Filled(), 0) << "the card that lost its drag drops nothing";
}

// ---- The saved formation ----

TEST_F(UIWindowAttackTest, ARestoredFormationKeepsWhatIsStillOwnedAtTodaysPrices) {
    // One entry per slot, with None and -1 meaning empty. The formation index counts within the
    // unit's own type, so 0 may name a hero or a mercenary.
    std::vector<ArmyType> types(18, ArmyType::None);
    std::vector<int> formation(18, -1);
    types[0] = ArmyType::Heroe, formation[0] = 1;      // still owned
    types[1] = ArmyType::Mercenary, formation[1] = 5;  // no longer hired
    types[2] = ArmyType::Soldier, formation[2] = 2;
    // The mercenaries' pass comes first, before the first row holds anyone, and drops it; the
    // soldiers' pass then moves the list on to the mercenaries once the melee line is placed, and
    // by then the first row holds units.
    types[6] = ArmyType::Mercenary, formation[6] = 0;
    types[7] = ArmyType::Heroe, formation[7] = 0;      // after hero 1 in slot 0: kept
    types[12] = ArmyType::Soldier, formation[12] = 3;  // mounted: not unlocked
    Player::SaveStartInvasion(types, formation);
    // Two heroes and one mercenary, so saved mercenary 5 is out of reach while heroes 0 and 1 and
    // mercenary 0 can come back.
    Own(2, 1);
    LoadMap();
    Open(7);
    const auto& w = Window();
    EXPECT_EQ(w.unitTypeSelected[0], ArmyType::Heroe);
    EXPECT_EQ(w.unitIndexSelected[0], 0) << "saved hero 1 is army hero 0";
    // Costs are worked out afresh at index 7: hero 2 x 7 = 14, soldier 7, mercenary 5 x 7 = 35.
    // Nothing about price is taken from the saved formation.
    EXPECT_EQ(w.unitsCostSelected[0], 14);
    EXPECT_EQ(w.unitTypeSelected[1], ArmyType::None);
    EXPECT_EQ(w.unitTypeSelected[2], ArmyType::Soldier);
    EXPECT_EQ(w.unitsCostSelected[2], 7);
    EXPECT_EQ(w.unitTypeSelected[6], ArmyType::Mercenary);
    EXPECT_EQ(w.unitsCostSelected[6], 35);
    EXPECT_EQ(w.unitTypeSelected[7], ArmyType::Heroe);
    EXPECT_EQ(w.unitIndexSelected[7], 3);
    EXPECT_EQ(w.unitTypeSelected[12], ArmyType::None);
    EXPECT_EQ(w.totalUnitsCost, 14 + 7 + 35 + 14);
    EXPECT_TRUE(Slot(7).showsUnit());

    // Closing forgets the formation in memory, not the saved one.
    Window().CloseWindow();
    EXPECT_EQ(Filled(), 0);
    // The first argument picks the saved array, 0 for types and 1 for formation indexes, and the
    // second the slot. Slot 6 still reads mercenary 0, where a cleared slot would read -1.
    EXPECT_EQ(Player::LoadAttackFormation(1, 6), 0);
}

// ---- Starting ----

TEST_F(UIWindowAttackTest, StartingChargesOnceHandsTheArmyOverAndSavesTheFormation) {
    Own(1, 1);
    Player::tutorialSteps.fill(false);
    // Marks steps 0 to 21 done, so the tutorial stands at 22 and the start of the attack is what
    // leads on to 23.
    for (int i = 0; i < 22; ++i) Player::tutorialSteps[static_cast<std::size_t>(i)] = true;
    Player::forceTutorialDone = false;
    Player::playerMoneyDirect(100);
    LoadMap();
    AddAnalytics();
    engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialController>();
    Open(10);
    Tap(CardOf(ArmyType::Soldier, 2));
    Window().ButtonUnitsHeroes();
    Tap(Cards().front());
    // At index 10 the melee soldier costs 10 and the hero 20, so 100 coins fall to 70 if the
    // charge is taken once and to 40 if it is taken twice.
    ASSERT_EQ(Window().totalUnitsCost, 30);
    ASSERT_TRUE(AttackOn());

    Window().ButtonStartAttack();
    Window().ButtonStartAttack();
    EXPECT_FLOAT_EQ(Player::playerMoney(), 70.0f)
        << "the second press behind the loading screen charges nothing";
    EXPECT_TRUE(Window().windowOpen());
    EXPECT_FALSE(AttackOn());
    EXPECT_EQ(game::MainController::worldScreen, game::WorldScreen::Attack);
    EXPECT_TRUE(UIWindowAttack::isRotate);
    ASSERT_TRUE(game::VyrelCallSDK::Instance());
    EXPECT_EQ(game::VyrelCallSDK::Instance()->modeId, 1);
    EXPECT_TRUE(Logged("TutorialController: step 23"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TutorialStep_26")) << "the once-only event was sent";
    EXPECT_EQ(Player::LoadAttackFormation(0, 0), static_cast<int>(ArmyType::Soldier));
    // The saved formation keeps list index 0 for the hero in slot 1, while the army handed over
    // below carries army index 3 for the same hero.
    EXPECT_EQ(Player::LoadAttackFormation(1, 1), 0);

    // The holder keeps its own copy: the window's arrays go with the map scene.
    auto army = game::ZandoltInjector::the().InjectInstance<game::WaveRoman>();
    ASSERT_TRUE(army);
    // Closing clears the window's own arrays, so the checks that follow can pass only if the army
    // holder does not share them.
    Window().CloseWindow();
    EXPECT_EQ(army->UnitTypeSelected()[0], ArmyType::Soldier);
    EXPECT_EQ(army->UnitIndexSelected()[1], 3);
    EXPECT_EQ(army->UnitLevelSelected()[0], 0);
}

TEST_F(UIWindowAttackTest, WithoutTheLoadingScreenTheStartIsRefusedAndChargesNothing) {
    Own(0, 0);
    Player::playerMoneyDirect(100);
    LoadMap();
    Open(10);
    Tap(CardOf(ArmyType::Soldier, 2));
    ASSERT_TRUE(AttackOn());
    // Registration lost: the loading screen can no longer be made.
    engine::Resources::Clear();
    ASSERT_FALSE(engine::Resources::HasTemplate(UIWindowAttack::LOADING_PATH));
    const game::WorldScreen screen = game::MainController::worldScreen;

    Window().ButtonStartAttack();
    EXPECT_FLOAT_EQ(Player::playerMoney(), 100.0f);
    EXPECT_EQ(game::MainController::worldScreen, screen);
    EXPECT_EQ(Player::LoadAttackFormation(0, 0), 0) << "no invasion was recorded";
    EXPECT_TRUE(Logged("UIWindowAttack: invasion refused: no loading screen Canvas/CanvasLoadingInvasion"));
    EXPECT_TRUE(AttackOn()) << "the start is not locked: the player may try again";
}

TEST_F(UIWindowAttackTest, TheMapsColonyIncomeRefreshesTheAttackButton) {
    // The saved state with one colony, loaded as the camp loads it; then the map.
    Player::CitiesConquered[1] = true;
    Player::SaveCitiesConquered();
    LoadMainScene();
    LoadMap();
    // Starts the income period from zero, so no payment falls due before the coins are set to 9.
    Player::timeIncomeCounter = 0.0f;
    auto ticker = game::ZandoltInjector::the().InjectInstance<game::UIIncomeColonies>();
    ASSERT_TRUE(ticker && ticker->isMapScene);
    ticker->CalculateIncome();
    ASSERT_EQ(ticker->incomeColonies, 1);
    // One coin short of the soldier's price of 10, so a single payment of 1 decides whether the
    // button is on.
    Player::playerMoneyDirect(9);
    Open(10);
    Tap(CardOf(ArmyType::Soldier, 2));
    ASSERT_EQ(Window().totalUnitsCost, 10);
    ASSERT_FALSE(AttackOn());

    // Half a second short of the period, so two half-second frames carry the counter past it for
    // one payment: 9 + 1 = 10.
    Player::timeIncomeCounter = game::ConfigPrefsController::colonyIncomeTime - 0.5f;
    Step(2, 0.5f);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 10.0f);
    EXPECT_TRUE(AttackOn()) << "the payment refreshes the open window's button";
}

TEST_F(UIWindowAttackTest, AtStep21TheFirstCardDraggedOrPlacedLeadsToStep22) {
    Own(1, 0);
    Player::forceTutorialDone = false;
    LoadMap();
    engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialController>();
    Open(1);
    // Set after the window is open, so opening happens outside step 21 and only the drag or the
    // placement can cause the logged step.
    for (int i = 0; i < 21; ++i) Player::tutorialSteps[static_cast<std::size_t>(i)] = true;
    Cards().front()->StartDrag();
    EXPECT_TRUE(Logged("TutorialController: step 22")) << "by the drag";
    // Without clearing, the drag's message would satisfy the second check as well.
    log.clear();
    Cards().front()->FinishDrag();
    // The drag's step 22 marked step 21 done; back at 21, the placement alone leads on.
    Player::tutorialSteps[21] = false;
    Tap(Cards().front());
    EXPECT_TRUE(Logged("TutorialController: step 22")) << "by the placement";
}

TEST_F(UIWindowAttackTest, AStalePressIsRefusedWhenTheCoinsAreShortOrTheFirstRowEmpty) {
    Own(1, 0);
    Player::playerMoneyDirect(50);
    LoadMap();
    Open(10);
    EXPECT_FALSE(AttackOn());
    // Calls the handler directly although the button is off, as a press that was already under way
    // would. The handler must therefore test the first row and the coins itself instead of relying
    // on the button's state.
    Window().ButtonStartAttack();
    EXPECT_FALSE(Window().attackStarted()) << "nothing in the first row";

    Window().ButtonUnitsHeroes();
    Tap(Cards().front());
    ASSERT_TRUE(AttackOn());
    // The hero costs 20, so 19 is one short. The button still looks enabled until the refused
    // press refreshes it.
    Player::playerMoneyDirect(19);  // spent elsewhere since the refresh
    Window().ButtonStartAttack();
    EXPECT_FALSE(Window().attackStarted());
    EXPECT_FLOAT_EQ(Player::playerMoney(), 19.0f);
    EXPECT_FALSE(AttackOn());

    // Income arriving while the window is open turns the button on again.
    Player::playerMoneyDirect(25);
    Window().UpdateAttackButton();
    EXPECT_TRUE(AttackOn());
}

TEST_F(UIWindowAttackTest, TheBackKeyClosesTheWindowOnlyAfterStep26AndWhenOnTop) {
    Own(0, 0);
    LoadMap();
    Open(1);
    // Cleared after opening, so step 26 is the only one done when the second back key arrives; the
    // window's answer depends on that step alone.
    Player::tutorialSteps.fill(false);
    auto stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    ASSERT_TRUE(stack);
    stack->RouteBackKey();
    Step();
    EXPECT_TRUE(Window().windowOpen()) << "the tutorial still needs the window";

    Player::tutorialSteps[26] = true;
    stack->RouteBackKey();
    Step();
    EXPECT_FALSE(Window().windowOpen());
    // The window must also leave the layer stack when it closes, or the next back key would still
    // be routed to it.
    EXPECT_TRUE(stack->onBaseLayer());
}

}  // namespace
