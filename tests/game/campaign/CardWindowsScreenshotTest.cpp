// The card windows, a fusion at its flash, a chest with one card turned, each store tab and the three
// purchase windows, opened by their buttons over the camp and drawn offscreen in both languages.
#include <gtest/gtest.h>

#include <string>

#include "CardWindowsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/cards/CardUI.h"
#include "game/campaign/cards/CardsMixAnimation.h"
#include "game/campaign/cards/ChestUI.h"
#include "game/campaign/cards/UIInventoryMenu.h"
#include "game/campaign/cards/UIStoreChests.h"
#include "game/campaign/cards/UIStoreHeroes.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/cards/UIStoreMercenaries.h"
#include "game/campaign/cards/UIWindowStoreChest.h"
#include "game/campaign/cards/UIWindowStoreHero.h"
#include "game/campaign/cards/UIWindowStoreMercenary.h"
#include "game/data/PlayerPrefsController.h"
#include "game/ui/TranslationsController.h"

namespace {

using game::CardEffect;
using game::CardGrade;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

// Adds a translations component to the window fixture, so that one test can walk the same windows
// in two languages, and a lookup that fails loudly when an expected window is absent.
class CardWindowsScreenshotTest : public cardstest::CardWindowsTest {
  protected:
    void SetUp() override {
        CardWindowsTest::SetUp();
        // The test uses this pointer again in its second pass, after the main scene has been
        // loaded another time, so the object has to outlive a scene load.
        translations = engine::GameObject::Create("TranslationsController")
                           ->AddComponent<game::TranslationsController>();
    }
    template <class T>
    static T& Window() {
        T* window = engine::FindObjectOfType<T>();
        // An ASSERT cannot be used in a function that returns a value, so a missing window throws,
        // which ends the test before a null pointer is dereferenced.
        if (!window) throw std::runtime_error("a window did not open");
        return *window;
    }

    game::TranslationsController* translations = nullptr;
};

// Each pass sets the language, loads the scene, resets the player's data and then visits the
// windows in a fixed order. The frame counts assume 30 frames a second and give each animation
// time to reach the state the picture should show.
TEST_F(CardWindowsScreenshotTest, CardStoreAndChestWindowsInChineseAndEnglish) {
    if (!Open(true))
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    // Naming the type std::string matters: with auto the elements would be character pointers, and
    // the comparison with "en" below would compare addresses instead of text.
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";
        translations->ChangeLanguageByKey(language);
        LoadMainScene(WorldScreen::Upgrade);
        Player::tutorialSteps[26] = true;
        Frames(32);
        // The fusion and the chest of the first pass leave cards in these static arrays. Emptying
        // them gives both languages the same inventory.
        Player::cardEffectArray.clear();
        Player::cardGradeArray.clear();
        Own(CardEffect::TowerDamage, CardGrade::Bronze, 5);
        Own(CardEffect::ArcherDamage, CardGrade::Bronze, 1);
        Own(CardEffect::MeleeDamage, CardGrade::Bronze, 2);
        Own(CardEffect::HeroesDamage, CardGrade::Silver, 1);
        Player::playerGemsDirect(260);
        Player::heroeLvl.fill(0);
        Player::heroeLvl[2] = 1;
        // The first pass hires mercenary 0. Without this reset the check near the end of the
        // second pass could succeed with no hire at all.
        Player::UnitsTechMercenary.fill(false);
        engine::GameObject& root = *engine::GameObject::Find("MainController");

        Press(root, "ButtonInventory");
        Frames(3);
        Shot("inventory-" + tag);
        game::UIInventoryMenu& inventory = Window<game::UIInventoryMenu>();
        // The fusion uses up three Bronze cards for one Silver, so the five TowerDamage cards are
        // enough for it and leave two over.
        Press(inventory.cardsScriptArray.at(0)->gameObject(), "ButtonUpgrade");
        Frames(78);  // 2.6 s: the flash is up
        Shot("fusion-" + tag);
        // Together with the 78 frames above this makes 162 frames, or 5.4 s, by which time the
        // fusion is over and the Silver cards can be pictured.
        Frames(84);
        Shot("inventory-silver-" + tag);
        inventory.ButtonClose();
        // Window looks up by type alone, so the closed inventory must be gone before the battle
        // version of the same class is opened and fetched.
        Frames(2);

        // The card window is opened over the camp scene as if before a battle. The screen value is
        // put back after closing, before the store is visited.
        game::MainController::worldScreen = WorldScreen::Attack;
        root.GetComponent<game::UICampPanel>()->ButtonPressCardsActivation();
        Frames(2);
        game::UIInventoryMenu& battle = Window<game::UIInventoryMenu>();
        // The card has to be selected first, since ButtonSlot is told only the slot and not which
        // card to put there.
        battle.SelectCard(CardEffect::MeleeDamage, CardGrade::Bronze);
        battle.ButtonSlot(0);
        Frames(3);
        Shot("cards-apply-" + tag);
        battle.ButtonClose();
        game::MainController::worldScreen = WorldScreen::Upgrade;
        Frames(2);

        Press(root, "ButtonStore");
        Frames(3);
        game::UIStoreMenu& store = Window<game::UIStoreMenu>();
        Shot("store-chests-" + tag);
        Press(store.gameObject(), "Chest1");
        Frames(3);
        Shot("buy-chest-" + tag);
        Press(Window<game::UIWindowStoreChest>().gameObject(), "ButtonOk");
        // The reward window appears about 1.6 s after the chest starts to open, so 60 frames, or 2
        // s, must pass before it can be found.
        Frames(60);
        game::ChestUI& chest = Window<game::ChestUI>();
        Frames(60);
        // Searching below the left card picks its own background, even if the right card has a
        // child of the same name.
        Press(chest.transformCardLeft->gameObject(), "ImageBackgroundCard");
        // The turn takes less than 22 frames, so after 40 the left card lies open beside the
        // closed right one. The right card can then be turned too, as a press during the first
        // turn would be ignored.
        Frames(40);
        Shot("chest-" + tag);
        chest.PressCardFlip(1);
        // The chest closes 4 s after the second card is pressed; 150 frames are 5 s, so the store
        // is uncovered again.
        Frames(150);
        Press(store.gameObject(), "ButtonPanel2");
        Frames(3);
        Shot("store-heroes-" + tag);
        Press(store.gameObject(), "Hero2");
        Frames(3);
        Shot("buy-hero-" + tag);
        Press(Window<game::UIWindowStoreHero>().gameObject(), "ButtonCancel");
        // The stars raise the player's share of the empire far enough for the first mercenary, and
        // are set before the tab is opened so that it shows the offer as available.
        Player::CitiesConquered[1] = true;
        Player::CitiesStars[1] = 3;
        Player::CitiesStars[0] = 3;
        Press(store.gameObject(), "ButtonPanel3");
        Frames(3);
        Shot("store-mercenaries-" + tag);
        Press(store.gameObject(), "Mercenary0");
        Frames(3);
        Shot("buy-mercenary-" + tag);
        Press(Window<game::UIWindowStoreMercenary>().gameObject(), "ButtonOk");
        Frames(3);
        EXPECT_TRUE(Player::UnitsTechMercenary[0]);
        Press(store.gameObject(), "ButtonPanel0");
        Frames(3);
        Shot("store-gems-" + tag);
        store.ButtonClose();
        Frames(2);
    }
}

}  // namespace
