/*
 * Drives the camp and map tutorial as a numbered sequence: ActivateStep usually records the step
 * before as done in the static array Player::tutorialSteps, then shows or hides buttons, puts up a
 * canvas and lights glows. GetActualIndex reads the position back from that array, so progress
 * belongs to no single controller and the controllers of different scenes share it. Start launches
 * only step 0; later steps come from callers. The button and glow references that BindCamp fills
 * may be empty, and the helpers then do nothing. Several steps undo what an earlier one set up,
 * such as the freeze, locked buttons and hidden close buttons, so they have to run in order.
 */
#include "game/battle/TutorialController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/MainController.h"
#include "game/battle/TimeController.h"
#include "game/battle/Touch_Battle.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/campaign/army/UIUnitsUpgrade.h"
#include "game/campaign/upgrades/UIGeneralTechnology.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/TranslationsController.h"

namespace game {
namespace {

using Player = PlayerPrefsController;
constexpr engine::Color kTinted{0.4f, 0.4f, 0.4f, 1.0f};
// Differs from white only in alpha, so the pulse fades between full and quarter opacity without
// changing the tint.
constexpr engine::Color kGlowLow{1.0f, 1.0f, 1.0f, 0.25f};
// Length of one half of the pulse in seconds; fading out and back in takes 0.8.
constexpr float kGlowPulse = 0.4f;
constexpr int kShow = 1;
constexpr int kHide = 0;
constexpr int kKeep = -1;

// Takes a state and not a bool so that ShowButtons can leave one button alone: kKeep skips the
// call, kShow activates, and another value deactivates.
void Show(const engine::Ref<engine::GameObject>& object, int state) {
    if (object && state != kKeep) object->SetActive(state == kShow);
}

// Blocks the press and greys the picture together; the two references are tested separately, so a
// button without an image is still locked. Calling it with false restores plain white, not an
// earlier colour.
void Lock(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Image>& image, bool locked) {
    if (button) button->SetInteractable(!locked);
    if (image) image->SetColor(locked ? kTinted : engine::Color::white());
}

// The troop window's glows are objects carrying their image.
engine::Image* ImageOf(const engine::Ref<engine::GameObject>& glow) {
    return glow ? glow->GetComponent<engine::Image>() : nullptr;
}

engine::Ref<engine::Button> ButtonOf(const engine::Ref<engine::GameObject>& object) {
    return engine::Ref<engine::Button>(object ? object->GetComponent<engine::Button>() : nullptr);
}

// Changes only whether the button can be pressed. Unlike Lock it leaves the colour alone.
void Interactable(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}

}  // namespace

void TutorialController::Awake() {
    ZandoltInjector::the().SetObject<TutorialController>(engine::Ref<TutorialController>(this));
}

void TutorialController::Start() {
    ZandoltInjector& injector = ZandoltInjector::the();
    translationsController = injector.InjectInstance<TranslationsController>();
    uiController = injector.InjectInstance<UIController>();
    timeController = injector.InjectInstance<TimeController>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
    const WorldScreen screen = MainController::worldScreen;
    const bool camp = screen == WorldScreen::Upgrade || screen == WorldScreen::UpgradeStarted;
    // Step 0 starts by itself only in the camp of MainScene and while entry 0 is unset. That entry
    // is set by step 2, so a player who leaves during step 0 or 1 begins again at step 0.
    if (!camp || Player::forceTutorialDone || engine::SceneManager::GetActiveScene().name != "MainScene" ||
        Player::tutorialSteps[0])
        return;
    ActivateStep(0);
    // Without a known phone language and a stored choice the language window sends these itself.
    const bool languageKnown = (translationsController && !translationsController->systemLanguageNotFound) ||
                               engine::PlayerPrefs::HasKey(TranslationsController::SELECTED_LANGUAGE);
    // Entry 26 is set by step 27, so these two events are held back once the tutorial has reached
    // its last step.
    if (languageKnown && !Player::tutorialSteps[26] && zandoltEngineFirebase) {
        zandoltEngineFirebase->SendUniqueAnalitic("TutorialStep_1", 1.0f);
        zandoltEngineFirebase->SendUniqueAnalitic("TutorialStep_2", 1.0f);
    }
}

void TutorialController::OnDestroy() {
    // The controller of another scene may have registered itself before this one is destroyed.
    // Comparing the registered instance with this one keeps the newer entry from being removed.
    if (ZandoltInjector::the().InjectInstance<TutorialController>().get() == this)
        ZandoltInjector::the().RemoveObject<TutorialController>(false);
}

int TutorialController::GetActualIndex() const {
    if (Player::forceTutorialDone) return -1;
    const auto& steps = Player::tutorialSteps;
    // The first unset entry decides, even when later ones are set: with 0 to 8 and 10 set the
    // result is 9. A step that leaves a gap behind it would therefore hold the tutorial at that
    // gap.
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        if (!steps[static_cast<std::size_t>(i)]) return i;
    }
    return kStepsCount;
}

int TutorialController::CurrentStep() {
    auto tutorial = ZandoltInjector::the().InjectInstance<TutorialController>();
    return tutorial ? tutorial->GetActualIndex() : -1;
}

void TutorialController::SendUniqueStepEvent(const char* event) {
    if (auto firebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>())
        firebase->SendUniqueAnalitic(event, 1.0f);
}

// ---- Glows ----

engine::Image* TutorialController::GlowImage(int glowIndex) const {
    // Numbers 0 to 5 and 10 to 12 are fields of this controller, while 6 to 9 belong to the two
    // upgrade windows. Those are looked up on each call, and an unregistered window gives null,
    // which SetGlow takes as nothing to light. A new number also needs a higher kGlowsCount, or
    // SetGlow rejects it.
    switch (glowIndex) {
        case 0:
            return glowUpgrade_nextWave.get();
        case 1:
            return glowUpgrade_walls.get();
        case 2:
            return glowUpgrade_archers.get();
        case 3:
            return glowUpgrade_units.get();
        case 4:
            return glowUpgrade_map.get();
        case 5:
            return glowUpgrade_general.get();
        case 6:
        case 7: {
            auto window = ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>();
            if (!window) return nullptr;
            return ImageOf(glowIndex == 6 ? window->tutorialGlowUpgrade : window->tutorialGlowClose);
        }
        case 8:
        case 9: {
            auto window = ZandoltInjector::the().InjectInstance<UIGeneralTechnology>();
            if (!window) return nullptr;
            return ImageOf(glowIndex == 8 ? window->tutorialGlowUpgrade : window->tutorialGlowClose);
        }
        case 10:
            return glowSpeed.get();
        case 11:
            return glowSpawnMelee.get();
        case 12:
            return glowTower.get();
        default:
            return nullptr;
    }
}

void TutorialController::SetGlow(int glowIndex) {
    if (glowIndex < 0 || glowIndex >= kGlowsCount) return;
    engine::Image* image = GlowImage(glowIndex);
    if (!image) return;
    engine::Ref<engine::Image> glow(image);
    // A glow may still have its endless pulse from an earlier step. Without this kill a second
    // loop would write to the same colour and the two would fight.
    engine::Tweens::Kill(engine::Ref<engine::Object>(image));
    // Starts from full opacity, because the killed pulse can have stopped at any point of its
    // fade.
    image->SetColor(engine::Color::white());
    image->SetEnabled(true);
    // The pulse runs on real time: several steps light a glow over a frozen game.
    engine::Tweens::ColorTo([glow] { return glow ? glow->color() : engine::Color::white(); },
                            [glow](engine::Color c) {
                                // The closures hold their own Ref and test it on every use, so
                                // they do not depend on this controller or on the image still
                                // being there.
                                if (glow) glow->SetColor(c);
                            },
                            kGlowLow, kGlowPulse, engine::Ref<engine::Object>(image))
        ->SetEase(engine::Ease::InOutSine)
        ->SetLoops(-1, engine::LoopType::Yoyo)
        ->SetUpdate(true);
}

void TutorialController::ClearGlow() {
    // Only disables the images and leaves their tweens alone; SetGlow kills the old one before it
    // starts a new pulse.
    for (const engine::Ref<engine::Image>* glow :
         {&glowUpgrade_nextWave, &glowUpgrade_walls, &glowUpgrade_archers, &glowUpgrade_units,
          &glowUpgrade_map, &glowUpgrade_general, &glowSpeed, &glowSpawnMelee, &glowTower}) {
        if (*glow) (*glow)->SetEnabled(false);
    }
    // The windows' glows can be reached only while their window is registered, so each pair is
    // skipped when the lookup finds nothing.
    if (auto units = ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>()) {
        for (const auto* glow : {&units->tutorialGlowUpgrade, &units->tutorialGlowClose})
            if (engine::Image* image = ImageOf(*glow)) image->SetEnabled(false);
    }
    if (auto general = ZandoltInjector::the().InjectInstance<UIGeneralTechnology>()) {
        for (const auto* glow : {&general->tutorialGlowUpgrade, &general->tutorialGlowClose})
            if (engine::Image* image = ImageOf(*glow)) image->SetEnabled(false);
    }
}

// ---- Helpers of the steps ----

void TutorialController::ShowCanvas(int step, bool keep) {
    engine::GameObject* canvas = engine::InstantiatePath(pathTutorials + std::to_string(step));
    // With keep false no reference is stored, so DropCanvas cannot remove that canvas later. With
    // keep true the new reference overwrites the old one without destroying its canvas, so
    // DropCanvas has to come first when the old canvas must go.
    if (keep) objectTutorial = engine::Ref<engine::GameObject>(canvas);
}

void TutorialController::DropCanvas() {
    if (objectTutorial) engine::Destroy(objectTutorial.get());
    // Clearing the reference makes a second call harmless, which matters because several steps
    // drop a canvas without knowing whether one is held.
    objectTutorial = {};
}

void TutorialController::Freeze() {
    // Looks the controller up again when Start found none or has not run yet.
    if (!timeController) timeController = ZandoltInjector::the().InjectInstance<TimeController>();
    if (timeController) timeController->FreezeGame();
}

void TutorialController::Unfreeze() {
    if (!timeController) timeController = ZandoltInjector::the().InjectInstance<TimeController>();
    if (timeController) timeController->UnfreezeGame();
}

void TutorialController::ShowButtons(int general, int map, int tech, int wave, int upgrades) {
    Show(butttonGeneral, general);
    Show(butttonMap, map);
    Show(butttonTech, tech);
    Show(butttonWave, wave);
    Show(menuUpgrades, upgrades);
}

void TutorialController::HideTowersAndCatapults() {
    Show(buttonUpgradesTowers, kHide);
    Show(buttonUpgradesCatapults, kHide);
}

void TutorialController::StopPulse(engine::GameObject* object) {
    if (!object) return;
    // The kill goes by target, so it must be given the transform, the object whose scale is being
    // animated.
    engine::Tweens::Kill(engine::Ref<engine::Object>(&object->transform()));
    // A killed tween leaves the scale wherever it was, so the button would otherwise stay slightly
    // too large or small.
    object->transform().SetLocalScale({1, 1, 1});
}

void TutorialController::SetCoins(float coins) {
    Player::playerMoney(coins);
}

void TutorialController::RefreshCampPanel() {
    // The camp panel is a component on the same object as the UIController, so it is reached
    // through that and not through the injector.
    if (!uiController) uiController = ZandoltInjector::the().InjectInstance<UIController>();
    if (UICampPanel* panel = uiController ? uiController->GetComponent<UICampPanel>() : nullptr)
        panel->UpdateUIUpgrade();
}

void TutorialController::Mark(int step) {
    // Changes only the array in memory; steps 23 and 27 call SaveTutorial. The index is not
    // checked, so callers must pass a valid entry.
    Player::tutorialSteps[static_cast<std::size_t>(step)] = true;
}

// ---- The steps ----

void TutorialController::ActivateStep(int stepIndex) {
    // The range is checked, but stepIndex is not compared with GetActualIndex. Callers have to do
    // that, since running a step twice repeats its effects: step 8, for example, would set the
    // coins again.
    if (Player::forceTutorialDone || stepIndex < 0 || stepIndex >= kStepsCount) return;
    engine::Log::Info("TutorialController: step " + std::to_string(stepIndex));
    // Clears before lighting, so the glows left on are just those listed: {1, 2} leaves the walls
    // and the archers lit.
    auto glows = [this](std::initializer_list<int> lit) {
        ClearGlow();
        for (int g : lit) SetGlow(g);
    };
    switch (stepIndex) {
        case 0:
            ShowButtons(kHide, kHide, kHide, kHide, kHide);
            ShowCanvas(0, false);
            break;
        // Marks nothing, so GetActualIndex still returns 0 while this step is on screen. Step 2
        // then sets entries 0 and 1 together.
        case 1:
            Show(butttonWave, kShow);
            ShowCanvas(1, true);
            glows({0});
            break;
        case 2:
            Mark(0);
            Mark(1);
            DropCanvas();
            // The first wave waits until the player has spawned the first cohort.
            Freeze();
            ShowCanvas(2, true);
            glows({11});
            break;
        // Counterpart of step 2: this is the only step that lifts its freeze, so skipping it would
        // leave the game stopped.
        case 3:
            Mark(2);
            Unfreeze();
            DropCanvas();
            ClearGlow();
            break;
        case 4:
            Mark(3);
            ShowButtons(kHide, kHide, kHide, kHide, kHide);
            ShowCanvas(4, false);
            break;
        // Showing the upgrade menu does not hide its tower and catapult entries, so they are
        // switched off separately and only walls and archers remain to choose from.
        case 5:
            Mark(4);
            ShowButtons(kHide, kHide, kHide, kHide, kShow);
            HideTowersAndCatapults();
            ShowCanvas(5, true);
            glows({1, 2});
            break;
        case 6:
            Mark(5);
            DropCanvas();
            ShowButtons(kHide, kHide, kHide, kShow, kShow);
            HideTowersAndCatapults();
            glows({0});
            break;
        // Leaves the troop technology button as the only one of the five on show, so the player
        // can only go to the window that step 8 prepares.
        case 7:
            Mark(6);
            StopPulse(butttonWave.get());
            ShowButtons(kHide, kHide, kShow, kHide, kHide);
            HideTowersAndCatapults();
            ShowCanvas(7, true);
            glows({3});
            break;
        case 8:
            Mark(7);
            DropCanvas();
            // Exactly the first sword upgrade, whatever the player had: the window's one choice.
            if (!BalancePrefsController::price_Soldiers_Melee.empty())
                SetCoins(static_cast<float>(BalancePrefsController::price_Soldiers_Melee[0]));
            // The coins are set before this refresh so that the window is updated with the new
            // amount. Its close button stays hidden until step 9, which keeps the player in the
            // window until the upgrade is made.
            if (auto units = ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>()) {
                units->UpdateWindowExternal();
                Show(units->tutorialButtonClose, kHide);
            }
            ShowCanvas(8, true);
            glows({6});
            break;
        // Sets two entries, so GetActualIndex goes from 8 straight to 10 while the close button is
        // glowing. Code that waits for that button to be pressed must therefore expect 10, not 9.
        case 9:
            Mark(8);
            Mark(9);
            DropCanvas();
            if (auto units = ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>())
                Show(units->tutorialButtonClose, kShow);
            glows({7});
            break;
        case 10:
            // Its entry was marked by step 9; the message it shows moves on to step 11.
            Show(menuUpgrades, kHide);
            Show(butttonTech, kHide);
            Show(butttonWave, kHide);
            if (auto units = ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>())
                StopPulse(units->tutorialButtonClose.get());
            ClearGlow();
            ShowCanvas(10, false);
            break;
        // Brings back the menu and the technology and wave buttons that step 10 hid, then
        // refreshes the panel because coins were spent in the troop window since step 8.
        case 11:
            Mark(10);
            ShowButtons(kHide, kHide, kShow, kShow, kShow);
            HideTowersAndCatapults();
            RefreshCampPanel();
            glows({0});
            break;
        // Only the general's button stays visible, which leads the player to the window that step
        // 13 restricts.
        case 12:
            Mark(11);
            StopPulse(butttonWave.get());
            ShowButtons(kShow, kHide, kHide, kHide, kHide);
            ShowCanvas(12, true);
            glows({5});
            break;
        case 13:
            Mark(12);
            // Disables and greys the listed buttons and pictures of the general's window, leaving
            // the glowing upgrade as the way forward. Step 14 restores the same two arrays, so
            // both loops must cover the same items.
            if (auto general = ZandoltInjector::the().InjectInstance<UIGeneralTechnology>()) {
                for (const auto& button : general->tutorialButtonsArray) Interactable(ButtonOf(button), false);
                for (const auto& image : general->tutorialImagesArray)
                    if (engine::Image* picture = ImageOf(image)) picture->SetColor(kTinted);
            }
            DropCanvas();
            // Without a close button the window cannot be left through it before step 14 shows it
            // again.
            if (auto general = ZandoltInjector::the().InjectInstance<UIGeneralTechnology>())
                Show(general->tutorialButtonClose, kHide);
            ShowCanvas(13, true);
            glows({8});
            break;
        case 14:
            Mark(13);
            if (auto general = ZandoltInjector::the().InjectInstance<UIGeneralTechnology>()) {
                for (const auto& button : general->tutorialButtonsArray) Interactable(ButtonOf(button), true);
                for (const auto& image : general->tutorialImagesArray)
                    if (engine::Image* picture = ImageOf(image)) picture->SetColor(engine::Color::white());
            }
            DropCanvas();
            if (auto general = ZandoltInjector::the().InjectInstance<UIGeneralTechnology>())
                Show(general->tutorialButtonClose, kShow);
            glows({9});
            break;
        case 15: {
            Mark(14);
            Show(menuUpgrades, kShow);
            // The archers and the general could both draw the player away from the wall, so both
            // are blocked here. Step 16 releases them.
            Lock(buttonButtonUpgradesArcher, buttonImageUpgradesArcher, true);
            Interactable(buttonButtonGeneral, false);
            if (auto general = ZandoltInjector::the().InjectInstance<UIGeneralTechnology>())
                StopPulse(general->tutorialButtonClose.get());
            const auto& walls = BalancePrefsController::price_Walls;
            // Entry 0 is skipped because the wall already stands at level 1. With prices {50, 100,
            // 150} the coins become 100 + 150 = 250; a list too short for an entry counts it as 0.
            const int first = walls.size() > 1 ? walls[1] : 0;
            const int second = walls.size() > 2 ? walls[2] : 0;
            engine::Log::Info(">>>>>>>>>>>>>>>>" + std::to_string(first) + "<<<<<<<<<<<<<<<<<<<<" +
                              std::to_string(second));
            // Two wall levels from level 1, and nothing to spare for the archers.
            SetCoins(static_cast<float>(first + second));
            // The wall's button was last refreshed with the coins before these: without a refresh a
            // player who had less could never press it, and the tutorial would stop here.
            RefreshCampPanel();
            ShowCanvas(15, true);
            glows({1});
            break;
        }
        // Undoes the locks of step 15 first and then hides all five camp buttons, so that the
        // tower's icon is the thing left to press.
        case 16:
            Mark(15);
            Lock(buttonButtonUpgradesArcher, buttonImageUpgradesArcher, false);
            Interactable(buttonButtonGeneral, true);
            DropCanvas();
            ShowButtons(kHide, kHide, kHide, kHide, kHide);
            ShowCanvas(16, true);
            glows({12});
            // The tower's icon stands over the tower, behind the wall: the camera goes to it.
            if (auto touch = ZandoltInjector::the().InjectInstance<Touch_Battle>()) touch->MoveCameraToTowers();
            break;
        // Ends the tower lesson: the pulse is stopped by its target, the icon's transform, and no
        // new canvas or glow is put up until step 18.
        case 17:
            Mark(16);
            DropCanvas();
            if (buttonAmmoTower)
                engine::Tweens::Kill(engine::Ref<engine::Object>(&buttonAmmoTower->transform()));
            ClearGlow();
            break;
        // Refreshes the panel before the menu comes back, so its buttons match the current coins.
        // The map button stays hidden until step 19.
        case 18:
            Mark(17);
            RefreshCampPanel();
            ShowButtons(kShow, kHide, kShow, kShow, kShow);
            glows({0});
            break;
        case 19:
            Mark(18);
            ShowButtons(kShow, kShow, kShow, kShow, kShow);
            // Only the map can be chosen now.
            Lock(buttonButtonUpgradesWall, buttonImageUpgradesWall, true);
            // Walls, archers and towers are greyed as well as blocked, while general, technology
            // and wave below are only blocked. No later step lifts these locks.
            Lock(buttonButtonUpgradesArcher, buttonImageUpgradesArcher, true);
            Lock(buttonButtonUpgradesTower, buttonImageUpgradesTower, true);
            Interactable(buttonButtonGeneral, false);
            Interactable(buttonButtonTech, false);
            Interactable(buttonButtonUpgradesWave, false);
            StopPulse(butttonWave.get());
            ShowCanvas(19, true);
            glows({4});
            break;
        // From here on the steps work with the map scene's objects. Hiding the back button keeps
        // the player on the map until step 27 shows it again.
        case 20:
            Mark(19);
            Show(buttonBackMap, kHide);
            ShowCanvas(20, true);
            break;
        // With the cancel button gone, the attack window offers no way back through it, so the
        // player goes on to the attack.
        case 21:
            Mark(20);
            Show(buttonCancelAttackWindow, kHide);
            DropCanvas();
            ShowCanvas(21, true);
            break;
        case 22:
            Mark(21);
            DropCanvas();
            break;
        // Shows nothing. It is a save point, writing the progress so far, entries 0 to 22, before
        // the second part on the map.
        case 23:
            Mark(22);
            Player::SaveTutorial();
            break;
        // Hides the back button again, because a newly loaded map scene starts with its own button
        // and not with the state step 20 left.
        case 24:
            Mark(23);
            Show(buttonBackMap, kHide);
            ShowCanvas(24, true);
            break;
        case 25:
            Mark(24);
            ShowCanvas(25, true);
            break;
        case 26:
            Mark(25);
            DropCanvas();
            break;
        // The last step sets entry 26 and leaves 27 alone, so GetActualIndex returns 27 from here
        // unless other code sets that entry.
        case 27:
            Mark(26);
            // Comes after Mark, so that the saved array already includes entry 26.
            Player::SaveTutorial();
            Show(buttonBackMap, kShow);
            engine::PlayerPrefs::SetInt(FINISH_TUTORIAL_KEY, 1);
            ShowCanvas(27, true);
            break;
        default:
            break;
    }
}

// Resolves the buttons first and then builds a halo for each, because the halos are made from the
// references collected above them. Each call creates new halo images, so a second call on the same
// display would leave the first set behind.
void TutorialController::BindCamp(UIController& display, UICampPanel& panel) {
    butttonWave = display.buttonNextWave;
    if (butttonWave) buttonButtonUpgradesWave = butttonWave->GetComponent<engine::Button>();
    menuUpgrades = panel.menuUpgrades;
    buttonUpgradesTowers = panel.subCanvasTowers;
    buttonUpgradesCatapults = panel.subCanvasCatapults;
    buttonButtonUpgradesWall = panel.upgradeButtons[UICampPanel::Wall];
    buttonButtonUpgradesArcher = panel.upgradeButtons[UICampPanel::Archers];
    buttonButtonUpgradesTower = panel.upgradeButtons[UICampPanel::Towers];
    auto image = [](const engine::Ref<engine::Button>& b) -> engine::Ref<engine::Image> {
        return b ? b->GetComponent<engine::Image>() : nullptr;
    };
    buttonImageUpgradesWall = image(buttonButtonUpgradesWall);
    buttonImageUpgradesArcher = image(buttonButtonUpgradesArcher);
    buttonImageUpgradesTower = image(buttonButtonUpgradesTower);
    butttonMap = panel.buttonMap;
    // The panel holds this as a Button while the steps show and hide whole objects, so the object
    // is stored here and its Button is fetched again below for blocking presses.
    if (engine::Button* general = panel.buttonGeneral.get()) butttonGeneral = &general->gameObject();
    if (engine::Button* units = panel.buttonUnits.get()) butttonTech = &units->gameObject();
    if (butttonGeneral) buttonButtonGeneral = butttonGeneral->GetComponent<engine::Button>();
    // Step 16 points at the first tower slot's ammunition icon.
    if (engine::Button* tower = panel.buttonUpgradeTower[0].get()) buttonAmmoTower = &tower->gameObject();
    if (butttonTech) buttonButtonTech = butttonTech->GetComponent<engine::Button>();

    auto glowOf = [](engine::GameObject* target) -> engine::Ref<engine::Image> {
        return target ? MakeGlow(*target) : nullptr;
    };
    auto buttonObject = [](const engine::Ref<engine::Button>& b) { return b ? &b->gameObject() : nullptr; };
    glowUpgrade_nextWave = glowOf(butttonWave.get());
    glowUpgrade_walls = glowOf(buttonObject(buttonButtonUpgradesWall));
    glowUpgrade_archers = glowOf(buttonObject(buttonButtonUpgradesArcher));
    glowUpgrade_units = glowOf(butttonTech.get());
    glowUpgrade_map = glowOf(butttonMap.get());
    glowUpgrade_general = glowOf(butttonGeneral.get());
    glowSpeed = glowOf(buttonObject(display.buttonSpeed));
    // Defence unit 0 is the sword cohort that step 2 asks the player to spawn, lit as glow 11.
    glowSpawnMelee = glowOf(buttonObject(display.buttonDefenceUnits[0]));
    glowTower = glowOf(buttonAmmoTower.get());
}

engine::Image* TutorialController::MakeGlow(engine::GameObject& target) {
    // The halo becomes a sibling of the button, not a child, so that it can be drawn behind it.
    // Without a parent or a RectTransform there is nothing to align with, and the null result
    // leaves that glow unlit.
    engine::Transform* parent = target.transform().parent();
    auto* rect = target.GetComponent<engine::RectTransform>();
    if (!parent || !rect) return nullptr;
    constexpr float kMargin = 10.0f;
    engine::Image& glow = engine::UiFactory::CreateImage(parent->gameObject(), target.name() + "Glow");
    // The halo reaches past the button's edges and must not catch touches meant for what lies
    // there.
    glow.SetRaycastTarget(false);
    auto& halo = engine::RectTransform::Of(glow.gameObject());
    // Anchors are copied first because size and position are measured from them; with the same
    // anchors the button's own values can be reused.
    halo.SetAnchors(rect->anchorMin(), rect->anchorMax());
    halo.SetPivot(rect->pivot());
    const engine::Vector2 pivot = rect->pivot();
    halo.SetSizeDelta({rect->sizeDelta().x + 2 * kMargin, rect->sizeDelta().y + 2 * kMargin});
    // The extra size spreads around the pivot, so an off-centre pivot needs a shift to keep the
    // margin even. With pivot x = 0 the 20 added units all go right, and the shift of -(0.5 - 0) *
    // 20 = -10 leaves 10 on each side. A pivot of 0.5 gives no shift.
    halo.SetAnchoredPosition({rect->anchoredPosition().x - (0.5f - pivot.x) * 2 * kMargin,
                              rect->anchoredPosition().y - (0.5f - pivot.y) * 2 * kMargin});
    // Behind everything beside its button (the row's price and titles too), so that only the halo
    // around the button shows and no text beside it is covered.
    glow.transform().SetAsFirstSibling();
    // Stays off until SetGlow enables it.
    glow.SetEnabled(false);
    return &glow;
}

}  // namespace game
