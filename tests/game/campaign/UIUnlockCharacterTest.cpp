// The new-character popup and the unlock animation over the real camp: where each popup leads, what
// it stores, and that each window closes its own layer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/cards/UIStoreHeroes.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/map/UIMapController.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/campaign/upgrades/AnimationUnlockCharacter.h"
#include "game/campaign/upgrades/UIUnlockCharacter.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIGenericDialog.h"
#include "game/ui/UILayersController.h"

namespace {

using game::ArmyType;
using game::UIUnlockCharacter;
using game::WorldScreen;

// Builds the popup as the game does, from its prefab path, and tells it whom to present. A missing
// prefab or component gives an empty reference, so the caller's ASSERT_TRUE reports it. The
// reference also turns false once the popup is destroyed, which the tests use to see it close.
engine::Ref<UIUnlockCharacter> OpenPopup(ArmyType type, int index) {
    engine::GameObject* window = engine::InstantiatePath(UIUnlockCharacter::WINDOW_PATH);
    engine::Ref<UIUnlockCharacter> popup(window ? window->GetComponent<UIUnlockCharacter>() : nullptr);
    if (popup) popup->Initialize(type, index);
    return popup;
}

// Empty when no store is open.
engine::Ref<game::UIStoreMenu> Store() {
    return game::ZandoltInjector::the().InjectInstance<game::UIStoreMenu>();
}

// Starts each test in the camp between waves and gives access to the window stack and to a real
// back key press.
class UIUnlockCharacterTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        LoadMainScene(WorldScreen::Upgrade);
        Play(1.1f);
    }
    game::UILayersController& Stack() const {
        return *game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    }
    // A whole press: the key goes down for one frame and is released in the next, so a later press
    // starts from a released key. Unlike a direct call to the layer controller, this goes through
    // the input system.
    void PressBack() {
        engine::Input::PushKey(engine::KeyCode::Escape, true);
        Step();
        engine::Input::PushKey(engine::KeyCode::Escape, false);
        Step();
    }
};

// heroTutorial is the value the static tutorial flag must have once the store has opened; it is
// checked only for heroes that lead there.
struct HeroPopupCase {
    const char* name;
    int heroIndex;
    bool tavernHero;
    bool heroTutorial;
};
void PrintTo(const HeroPopupCase& c, std::ostream* os) {
    *os << c.name;
}

class HeroPopupTable : public UIUnlockCharacterTest, public ::testing::WithParamInterface<HeroPopupCase> {};

TEST_P(HeroPopupTable, StoreHeroesLeadToTheHeroTabAndTavernHeroesOnlyClose) {
    const HeroPopupCase& c = GetParam();
    // The flag starts at the opposite of what is expected, so the popup has to write it in both
    // directions. Hero 2 must turn false into true, and hero 1 must turn true into false.
    game::UIStoreHeroes::IsUnlockingTutorial = !c.heroTutorial;
    engine::Ref<UIUnlockCharacter> popup = OpenPopup(ArmyType::Heroe, c.heroIndex);
    ASSERT_TRUE(popup);
    Step();
    EXPECT_EQ(popup->isTavernHero, c.tavernHero);
    // One of the two buttons is shown, never both: store heroes get the way to the store, tavern
    // heroes the close button.
    EXPECT_EQ(popup->buttonChest->activeSelf(), !c.tavernHero);
    EXPECT_EQ(popup->buttonClose->activeSelf(), c.tavernHero);
    EXPECT_EQ(popup->tavernHeroObject->activeSelf(), c.tavernHero);
    if (c.tavernHero) {
        EXPECT_NE(popup->textDescription->text(), "");
    }
    EXPECT_EQ(popup->textName->text(),
              engine::Translations::Get("MAP/invasion_unit_hero" + std::to_string(c.heroIndex)));
    // The key is stored before a button is pressed, so a popup that was merely shown already
    // counts as seen.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorial_hero_" + std::to_string(c.heroIndex), 0), 1);

    // The back key does what the store button does.
    PressBack();
    EXPECT_FALSE(popup);
    if (c.tavernHero) {
        EXPECT_FALSE(Store());
        // A tavern hero's popup leaves the bare camp behind, with no layer left over on the stack.
        EXPECT_TRUE(Stack().onBaseLayer());
    } else {
        ASSERT_TRUE(Store());
        EXPECT_EQ(static_cast<int>(Store()->panelSelected), 2);
        EXPECT_EQ(game::UIStoreHeroes::IsUnlockingTutorial, c.heroTutorial);
    }
}

// Heroes 0 to 3 lead to the store and 4 to 6 only close. Hero 2 alone starts the hero tutorial.
INSTANTIATE_TEST_SUITE_P(UIUnlockCharacter, HeroPopupTable,
                         ::testing::Values(HeroPopupCase{"RomanCommander", 0, false, false},
                                           HeroPopupCase{"Gladiator", 1, false, false},
                                           HeroPopupCase{"Arcani", 2, false, true},
                                           HeroPopupCase{"BarbarianCommander", 3, false, false},
                                           HeroPopupCase{"Gladiatrix", 4, true, false},
                                           HeroPopupCase{"Vesta", 5, true, false},
                                           HeroPopupCase{"Ripper", 6, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIUnlockCharacterTest, AMercenaryPopupStoresItsKeyAtOnceAndLeadsToTheMercenaryTab) {
    engine::Ref<UIUnlockCharacter> popup = OpenPopup(ArmyType::Mercenary, 3);
    ASSERT_TRUE(popup);
    // Read before a frame has passed, so the key is written while the popup is being set up.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorial_mercenary_3", 0), 1);
    EXPECT_EQ(popup->textTitle->text(), engine::Translations::Get("MAP/title_unlock_mercenary"));
    // The index is not the number in the term: mercenary 3 is named by gaul0.
    EXPECT_EQ(popup->textName->text(), engine::Translations::Get("MAP/invasion_unit_gaul0"));
    popup->ButtonPressStore();
    Step();
    ASSERT_TRUE(Store());
    // Tab 3 holds the mercenaries, as tab 2 holds the heroes.
    EXPECT_EQ(static_cast<int>(Store()->panelSelected), 3);
}

// Here the popup comes from the game's own flow: winning at wave 35 must open it for hero 2
// without a call to Initialize from the test.
TEST_F(UIUnlockCharacterTest, TheCampsWonWaveIntroducesArcaniFromWave35) {
    game::PlayerPrefsController::playerWave(35);
    Main().WinWave();
    Step();
    auto* popup = engine::FindObjectOfType<UIUnlockCharacter>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->characterType, ArmyType::Heroe);
    EXPECT_EQ(popup->characterIndex, 2);
}

TEST_F(UIUnlockCharacterTest, ARefusedStoreLeavesNoHeroTutorialForTheNextVisit) {
    // The tenth home win from wave 35 on: the full victories strip holds the screen as Arcani appears.
    game::PlayerPrefsController::playerWave(40);
    // Nine victories are stored, so this win makes ten and fills the strip, which then holds the
    // camp's buttons.
    engine::PlayerPrefs::SetInt("playerVictories", 9);
    game::MainController::worldScreen = WorldScreen::UpgradeStarted;
    Main().WinWave();
    Step(2);
    engine::Ref<UIUnlockCharacter> popup(engine::FindObjectOfType<UIUnlockCharacter>());
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->characterIndex, 2);
    // Precondition of the test: without the hold the store would open and the refusal would not be
    // tried.
    ASSERT_TRUE(game::VictoriesUI::IsRequiredIdleScreen);
    popup->ButtonPressStore();
    Step();
    EXPECT_FALSE(Store());
    // The flag is static and would outlive the refused press. Left set, it would hide the close
    // button and the other tabs on the next visit and trap the player in the store.
    EXPECT_FALSE(game::UIStoreHeroes::IsUnlockingTutorial);

    // Once the strip has paid, the store's heroes tab is free to leave.
    Play(10.0f);
    ASSERT_FALSE(game::VictoriesUI::IsRequiredIdleScreen);
    engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>()->ButtonPressStore(2);
    Step();
    ASSERT_TRUE(Store());
    // The close button and tab 0 are the ones a running tutorial would hide.
    EXPECT_TRUE(Store()->buttonClose->gameObject().activeSelf());
    EXPECT_TRUE(Store()->buttonPanel[0]->gameObject().activeSelf());
}

// The dialog is opened after the popup and so lies above it. Closing whatever layer is on top
// would take away the dialog and leave the popup standing.
TEST_F(UIUnlockCharacterTest, ThePopupsCloseClosesItsOwnLayerNotTheWindowAboveIt) {
    engine::Ref<UIUnlockCharacter> popup = OpenPopup(ArmyType::Heroe, 5);
    ASSERT_TRUE(popup);
    engine::Ref<game::UIGenericDialog> dialog =
        game::UIGenericDialog::CreateGenericDialogCloseable("NORMAL/ok", 300, 200, false);
    Step();
    popup->ButtonPressClose();
    Step();
    EXPECT_FALSE(popup);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->gameObject().activeInHierarchy());
    // The dialog must still be the current layer on the stack, not merely visible.
    EXPECT_EQ(Stack().currentLayer().instance.get(), &dialog->gameObject());
}

TEST_F(UIUnlockCharacterTest, TheAnimationClosesItselfAfter3sOfRealTimeAndLeavesAWindowOpenedMeanwhile) {
    engine::GameObject* window = engine::InstantiatePath(game::AnimationUnlockCharacter::MERCENARY_PATH);
    ASSERT_NE(window, nullptr);
    engine::Ref<game::AnimationUnlockCharacter> animation(
        window->GetComponent<game::AnimationUnlockCharacter>());
    ASSERT_TRUE(animation);
    animation->Initialize(8);
    // Index 8 is named by cart1; here too the term does not follow the index.
    EXPECT_EQ(animation->textName->text(), engine::Translations::Get("MAP/invasion_unit_cart1"));
    // With game time stopped only real time moves, so an animation counting scaled time would
    // never end.
    engine::Time::SetTimeScale(0.0f);
    Step(30);  // 1 s
    // Opened 1 s into the animation and so above it; the animation ending on its own must not
    // close this window in its place.
    engine::Ref<game::UIGenericDialog> dialog =
        game::UIGenericDialog::CreateGenericDialogCloseable("NORMAL/ok", 300, 200, false);
    // 30 and 45 frames make 75, which is 2.5 s at 30 a second; the 20 that follow bring it to 95
    // frames, past the 3 s.
    Step(45);  // 2.5 s
    EXPECT_TRUE(animation);
    Step(20);  // 3.2 s
    EXPECT_FALSE(animation);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->gameObject().activeInHierarchy());
    EXPECT_EQ(Stack().currentLayer().instance.get(), &dialog->gameObject());
}

// On the map the popup leads to the map display's store.
class UIUnlockCharacterMapTest : public battletest::BattleSceneTest {};

// Conquers cities from index 1 until the share is reached; at() throws if the array runs out
// first, so the loop can't go on past its end.
TEST_F(UIUnlockCharacterMapTest,
       AtOnePointSixPercentOfTheEmpireTheMapIntroducesAMercenaryAndLeadsToItsStore) {
    // Colonies until the empire's share reaches the first mercenary's 1.6 %.
    for (std::size_t city = 1; game::PlayerPrefsController::GetEmpireCompleted() < 1.6f; ++city)
        game::PlayerPrefsController::CitiesConquered.at(city) = true;
    ASSERT_GE(game::PlayerPrefsController::GetEmpireCompleted(), 1.6f);
    // The conquests are in place before the scene loads, because the map shows the popup by itself
    // within its first frames.
    engine::SceneManager::LoadScene("MapScene");
    Step(3);
    ASSERT_TRUE(game::ZandoltInjector::the().InjectInstance<game::UIMapController>());
    engine::Ref<UIUnlockCharacter> popup(engine::FindObjectOfType<UIUnlockCharacter>());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->characterType, ArmyType::Mercenary);
    EXPECT_EQ(popup->characterIndex, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorial_mercenary_0", 0), 1);
    // The popup finds the controller of the scene it stands in, here the map's and not the camp's,
    // and the store opens from there.
    EXPECT_TRUE(popup->uiMapController);
    EXPECT_FALSE(popup->uiController);
    popup->ButtonPressStore();
    Step();
    EXPECT_FALSE(popup);
    ASSERT_TRUE(Store());
    EXPECT_EQ(static_cast<int>(Store()->panelSelected), 3);
}

}  // namespace
