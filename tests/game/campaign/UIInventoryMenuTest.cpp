// The card windows over the real main scene: the camp's inventory and its fusion, the battle's slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/ServiceLinks.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/cards/CardUI.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/CardsMixAnimation.h"
#include "game/campaign/cards/UIInventoryMenu.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/data/PlayerPrefsController.h"
#include "game/ui/UILayersController.h"

namespace {

using game::CardEffect;
using game::CardGrade;
using game::UIInventoryMenu;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

// Fixture that opens a card window in a chosen screen and hands out cards by writing to the
// player's arrays. Tests add their cards after the window is open, so one that reads the list
// first calls UpdatePanel or presses a grade filter.
class UIInventoryMenuTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        // Puts a recorder in place of the analytics call, so a test can compare the exact list of
        // fusions reported.
        game::ServiceLinks::sendCustomAnalitic = [this](const std::string& name,
                                                        const std::vector<std::string>&,
                                                        const std::vector<std::string>& values) {
            // Keeps the event name and its second value, which names the card made. A report with
            // fewer values is recorded with an empty name instead of reading past the end.
            if (name == "upgradeCard") events.push_back(name + " " + (values.size() > 1 ? values[1] : ""));
        };
    }
    // The scene on a screen, and a card window opened by the camp panel.
    // The battle's window when the screen is a battle's or `battle` is set; the camp's otherwise.
    UIInventoryMenu& OpenWindow(WorldScreen screen, bool battle = false) {
        LoadMainScene(screen);
        Play(1.1f);
        game::UICampPanel& camp =
            *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
        // The flag matters for the camp screen alone, where both windows can be opened. On a
        // battle screen the battle's window is used whatever the flag says.
        if (screen == WorldScreen::Upgrade && !battle) {
            camp.ButtonPressInventory();
        } else {
            camp.ButtonPressCardsActivation();
        }
        auto* window = engine::FindObjectOfType<UIInventoryMenu>();
        if (!window) throw std::runtime_error("no card window opened");
        Step();
        return *window;
    }
    // A card is one entry in each of two parallel arrays, effect and grade at the same index, so
    // both grow together. Pushing to one alone would shift the grades of later cards.
    static void Own(CardEffect effect, CardGrade grade, int count = 1) {
        for (int i = 0; i < count; ++i) {
            Player::cardEffectArray.push_back(effect);
            Player::cardGradeArray.push_back(grade);
        }
    }
    static int Owned(CardEffect effect, CardGrade grade) {
        return UIInventoryMenu::OwnedCount(effect, grade);
    }
    static std::vector<CardEffect> Listed(const UIInventoryMenu& window) { return window.cardsDeckEffect; }
    // The index is the place in the current list, which changes with the filter. A place beyond
    // the list throws instead of reading stray memory.
    static game::CardUI& Card(const UIInventoryMenu& window, size_t i) {
        return *window.cardsScriptArray.at(i);
    }
    // An empty reference counts as not shown, so a marker that does not exist and one that is
    // switched off read the same.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    // A press of the given length on a card, as the pointer makes it.
    void Press(game::CardUI& card, int frames) {
        // The click is sent after the pointer goes up, so the card has to judge the length of the
        // press from the frames stepped in between. A frame is about 1/30 s.
        engine::PointerEventData e;
        card.OnPointerDown(e);
        Step(frames);
        card.OnPointerUp(e);
        card.OnPointerClick(e);
    }

    std::vector<std::string> events;
};

// Follows one fusion from the list to the end of its animation. Three Bronze cards become one
// Silver, so five leave two, and the result is stored at once while the list and the filter wait
// for the animation.
TEST_F(UIInventoryMenuTest, FiveBronzeCardsListAsOneWithABadgeAndFuseIntoSilverWhileTheGameIsFrozen) {
    UIInventoryMenu& window = OpenWindow(WorldScreen::Upgrade);
    Own(CardEffect::TowerDamage, CardGrade::Bronze, 5);
    Own(CardEffect::ArcherDamage, CardGrade::Bronze);
    window.UpdatePanel();
    ASSERT_EQ(Listed(window), (std::vector<CardEffect>{CardEffect::TowerDamage, CardEffect::ArcherDamage}));
    // The amounts run parallel to the listed effects: five cards of the first and one of the
    // second.
    EXPECT_EQ(window.cardsDeckAmount, (std::vector<int>{5, 1}));
    game::CardUI& towers = Card(window, 0);
    EXPECT_TRUE(towers.imageBackgroundCounter->gameObject().activeSelf());
    EXPECT_TRUE(towers.buttonUpgrade->gameObject().activeSelf());
    EXPECT_FALSE(Card(window, 1).buttonUpgrade->gameObject().activeSelf());
    EXPECT_FALSE(Card(window, 1).imageBackgroundCounter->gameObject().activeSelf());

    // Read before the fusion, which sets the scale to 0, so the check at the end can tell that the
    // former speed came back.
    const float scale = engine::Time::timeScale();
    towers.ButtonPressUpgrade();
    towers.ButtonPressUpgrade();  // a second press is ignored
    // Fused and saved before the scene plays.
    EXPECT_EQ(Owned(CardEffect::TowerDamage, CardGrade::Bronze), 2);
    EXPECT_EQ(Owned(CardEffect::TowerDamage, CardGrade::Silver), 1);
    // Two Bronze and one Silver of the fused effect plus the archer card make four.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerCards", -1), 4);
    EXPECT_EQ(events, (std::vector<std::string>{"upgradeCard SilverTowerDamage"}));
    ASSERT_NE(engine::FindObjectOfType<game::CardsMixAnimation>(), nullptr);
    Step(30);
    // The animation has to run on real time, because with the scale at 0 scaled time stands still
    // and it would never end.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(window.cardGradeFilter, CardGrade::Bronze);  // the list waits for the scene's end
    // The back key belongs to the fusion scene while it plays: the window stays.
    engine::FindObjectOfType<game::UILayersController>()->RouteBackKey();
    Step(150);  // 5 s of real time
    EXPECT_EQ(engine::FindObjectOfType<game::CardsMixAnimation>(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), scale);
    // Fatal on purpose: the lines after it read the window, which would be gone if the back key
    // had closed it.
    ASSERT_FALSE(window.closed());
    EXPECT_EQ(window.cardGradeFilter, CardGrade::Silver);
    EXPECT_EQ(Listed(window), (std::vector<CardEffect>{CardEffect::TowerDamage}));
}

TEST_F(UIInventoryMenuTest, GoldCardsNeverFuseAndThreeCardsLayOutInARowOf520) {
    UIInventoryMenu& window = OpenWindow(WorldScreen::Upgrade);
    // Four cards are enough for a fusion by number, so the missing button can only come from the
    // grade.
    Own(CardEffect::MeleeDamage, CardGrade::Gold, 4);
    window.ButtonCardsGradeFilter(2);
    ASSERT_EQ(Listed(window).size(), 1u);
    EXPECT_FALSE(Card(window, 0).buttonUpgrade->gameObject().activeSelf());
    window.UpgradeCard(0);  // a stale button changes nothing either
    EXPECT_EQ(Owned(CardEffect::MeleeDamage, CardGrade::Gold), 4);

    Own(CardEffect::SkillCooldown, CardGrade::Bronze);
    Own(CardEffect::TowerDamage, CardGrade::Bronze);
    Own(CardEffect::SkillCooldown, CardGrade::Bronze);
    Own(CardEffect::ExtraWallLife, CardGrade::Bronze);
    window.ButtonCardsGradeFilter(0);
    // Each effect is listed once, at the place where it was first owned. The second SkillCooldown
    // card adds to the amount of the first entry, so four cards make three entries.
    EXPECT_EQ(Listed(window), (std::vector<CardEffect>{CardEffect::SkillCooldown, CardEffect::TowerDamage,
                                                       CardEffect::ExtraWallLife}));
    EXPECT_EQ(window.scrollContentTransform->sizeDelta().x, 520.0f);
    std::vector<float> xs;
    for (const auto& card : window.cardsArray)
        xs.push_back(engine::RectTransform::Of(*card).anchoredPosition().x);
    // Cards stand 170 apart and centred on 0: with three of them the middle one is at 0 and its
    // neighbours at -170 and 170.
    EXPECT_EQ(xs, (std::vector<float>{-170.0f, 0.0f, 170.0f}));
    // The button of the grade on show is switched off, and the others stay ready to press.
    EXPECT_FALSE(window.gradeButtons[0]->interactable());
    EXPECT_TRUE(window.gradeButtons[2]->interactable());
    // No Silver card is owned in this test, so the filter leaves the list empty and the notice has
    // to appear.
    window.ButtonCardsGradeFilter(1);
    EXPECT_TRUE(window.textNoCardsTransform->activeSelf());
}

struct FilterCase {
    const char* name;
    WorldScreen screen;
    std::vector<CardEffect> listed;
};
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class UIInventoryMenuFilterTest : public UIInventoryMenuTest,
                                  public ::testing::WithParamInterface<FilterCase> {};

// The same four cards are owned in each case, so the difference in the list comes from the screen
// alone. An invasion takes heroes and cavalry, a defence takes archers and the wall, and the camp
// opened with the battle's window lists nothing.
TEST_P(UIInventoryMenuFilterTest, TheBattleWindowListsOnlyTheCardsOfItsBattle) {
    UIInventoryMenu& window = OpenWindow(GetParam().screen, true);
    Own(CardEffect::HeroesDamage, CardGrade::Bronze);
    Own(CardEffect::ArcherDamage, CardGrade::Bronze);
    Own(CardEffect::CavalryDamage, CardGrade::Bronze);
    Own(CardEffect::ExtraWallLife, CardGrade::Bronze);
    window.UpdatePanel();
    EXPECT_EQ(Listed(window), GetParam().listed);
    for (const auto& card : window.cardsScriptArray) {
        EXPECT_TRUE(card->isInteractive);
        EXPECT_EQ(card->gameObject().transform().localScale().x, UIInventoryMenu::kBattleScale);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UIInventoryMenuFilterTest,
    ::testing::Values(
        FilterCase{"Invasion", WorldScreen::Attack, {CardEffect::HeroesDamage, CardEffect::CavalryDamage}},
        FilterCase{
            "ColonyDefence", WorldScreen::Defend, {CardEffect::ArcherDamage, CardEffect::ExtraWallLife}},
        FilterCase{"Camp", WorldScreen::Upgrade, {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// Runs one effect in two grades through the slots. The rule is that an effect may sit in one slot
// at a time, so a second grade can replace the first where it is but not join it elsewhere.
TEST_F(UIInventoryMenuTest, AnEffectFillsOneSlotAndAChosenCardOfItGoesOnlyThere) {
    UIInventoryMenu& window = OpenWindow(WorldScreen::Attack);
    Own(CardEffect::MeleeDamage, CardGrade::Bronze);
    Own(CardEffect::MeleeDamage, CardGrade::Silver);
    window.SelectCard(CardEffect::MeleeDamage, CardGrade::Bronze);
    // The effect is in no slot yet, so each slot is marked as a possible place.
    for (const auto& marker : window.objectSelector) EXPECT_TRUE(marker->activeSelf());
    window.ButtonSlot(1);
    EXPECT_EQ(Player::cardEffectActivated[1], CardEffect::MeleeDamage);
    EXPECT_TRUE(Listed(window).empty());  // the slotted card leaves the Bronze list
    ASSERT_TRUE(window.objectCardActive[1]);

    window.ButtonCardsGradeFilter(1);
    window.SelectCard(CardEffect::MeleeDamage, CardGrade::Silver);
    ASSERT_TRUE(Card(window, 0).objectSelectParticles);
    // Slot 1 already holds this effect in Bronze, so it is the one place left for the Silver card.
    EXPECT_EQ(Shown(window.objectSelector[0]), false);
    EXPECT_EQ(Shown(window.objectSelector[1]), true);
    EXPECT_EQ(Shown(window.objectSelector[2]), false);
    // Taps on the two unmarked slots are refused, and they must not drop the choice either, since
    // the next tap on slot 1 still uses it.
    window.ButtonSlot(0);
    window.ButtonSlot(2);
    EXPECT_EQ(Player::cardEffectActivated[0], CardEffect::None);
    EXPECT_EQ(Player::cardEffectActivated[2], CardEffect::None);
    window.ButtonSlot(1);  // swaps the grades
    EXPECT_EQ(Player::cardGradeActivated[1], CardGrade::Silver);
    window.ButtonCardsGradeFilter(0);
    EXPECT_EQ(Listed(window), (std::vector<CardEffect>{CardEffect::MeleeDamage}));  // back in the list

    // Tapping the chosen card again clears the choice; with nothing chosen a tap empties the slot.
    window.SelectCard(CardEffect::MeleeDamage, CardGrade::Bronze);
    window.SelectCard(CardEffect::MeleeDamage, CardGrade::Bronze);
    EXPECT_EQ(window.cardEffectSelected, CardEffect::None);
    for (const auto& marker : window.objectSelector) EXPECT_FALSE(marker->activeSelf());
    // The choice was cleared by the double selection above, so this tap takes the Silver card out
    // instead of placing one.
    window.ButtonSlot(1);
    EXPECT_EQ(Player::cardEffectActivated[1], CardEffect::None);
    // A card taken out of its slot goes back to the list of its own grade.
    window.ButtonCardsGradeFilter(1);
    EXPECT_EQ(Listed(window), (std::vector<CardEffect>{CardEffect::MeleeDamage}));
}

// Covers two separate reasons for a tap to choose nothing: the card is already in a slot, or the
// press lasted longer than 0.2 s.
TEST_F(UIInventoryMenuTest, ASlottedCardIsGreyedOutAndATapLongerThanAFifthOfASecondChoosesNothing) {
    UIInventoryMenu& window = OpenWindow(WorldScreen::Defend);
    Own(CardEffect::TowerDamage, CardGrade::Bronze, 2);
    window.SelectCard(CardEffect::TowerDamage, CardGrade::Bronze);
    window.ButtonSlot(0);
    // Two copies are owned and one is slotted, so the entry stays in the list. With a single copy
    // it would have disappeared.
    ASSERT_EQ(Listed(window).size(), 1u);
    EXPECT_FALSE(Card(window, 0).isInteractive);  // the same card as the slot's
    // Two frames are well inside the time allowed for a tap, so it is the greyed state that
    // refuses this one.
    Press(Card(window, 0), 2);
    EXPECT_EQ(window.cardEffectSelected, CardEffect::None);

    Own(CardEffect::ArcherDamage, CardGrade::Bronze);
    // The archer card was added after the last rebuild of the list, so the list is rebuilt before
    // its entry at place 1 is used.
    window.UpdatePanel();
    game::CardUI& archers = Card(window, 1);
    Press(archers, 8);  // 0.27 s
    EXPECT_EQ(window.cardEffectSelected, CardEffect::None);
    Step();             // a frame with the pointer up starts the count again
    Press(archers, 3);  // 0.1 s
    EXPECT_EQ(window.cardEffectSelected, CardEffect::ArcherDamage);
}

// The slot choice alone is not what the battle reads: the power is checked after the window has
// closed, which is when the chosen cards are applied. From the back key on, the window reference
// must not be used.
TEST_F(UIInventoryMenuTest, ClosingAppliesTheChosenCardsToTheBattleAndTheBackKeyClosesTheWindow) {
    UIInventoryMenu& window = OpenWindow(WorldScreen::Defend);
    Own(CardEffect::ExtraWallLife, CardGrade::Gold);
    // A choice is made by effect and grade, not by place in the list, so the new card can be
    // chosen without a refresh.
    window.SelectCard(CardEffect::ExtraWallLife, CardGrade::Gold);
    window.ButtonSlot(2);
    engine::FindObjectOfType<game::UILayersController>()->RouteBackKey();
    Step();
    EXPECT_FLOAT_EQ(game::CardsController::Power_Defence_WallLife, 1.6f);
    EXPECT_EQ(engine::FindObjectOfType<UIInventoryMenu>(), nullptr);
    EXPECT_TRUE(engine::FindObjectOfType<game::UILayersController>()->onBaseLayer());
    EXPECT_EQ(Owned(CardEffect::ExtraWallLife, CardGrade::Gold), 1);  // used up only when the battle starts
}

// The store has to take the inventory's place, not lie on top of it. One layer above the base
// gives index 1; a window left open underneath would make it 2.
TEST_F(UIInventoryMenuTest, TheChestButtonClosesTheWindowAndOpensTheStoreAtItsChests) {
    UIInventoryMenu& window = OpenWindow(WorldScreen::Upgrade);
    window.ButtonChest();
    Step();
    EXPECT_EQ(engine::FindObjectOfType<UIInventoryMenu>(), nullptr);
    auto* store = engine::FindObjectOfType<game::UIStoreMenu>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->panelSelected, game::UIStoreMenu::WindowPanel::Chests);
    EXPECT_EQ(engine::FindObjectOfType<game::UILayersController>()->currentLayerIndex(), 1);
}

}  // namespace
