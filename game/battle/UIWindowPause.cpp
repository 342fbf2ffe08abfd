/*
 * Lays out the pause window from a table of buttons and runs it while the game stands frozen.
 * BuildPause binds each row's handler to the component, and Fill stores the buttons that later
 * code has to reach. Awake freezes the game, chooses the leave buttons by tutorial progress and
 * world screen, fills in the changing labels and registers the window. Update then follows the
 * sign-in state, and resume lifts the freeze and closes the layer. The leave buttons only open a
 * UIWindowExit confirmation over this window; its battle and wave answers set the speed back
 * themselves.
 */
#include "game/battle/UIWindowPause.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/MainController.h"
#include "game/battle/TimeController.h"
#include "game/battle/UIWindowExit.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/YINSIZHENGCEButton.h"
#include "game/services/MusicController.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEnginePrivacy.h"
#include "game/services/ZandoltEngineSocial.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowCloud.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using P = UIWindowPause;

// Which of the window's fields a button fills, when any.
enum class Slot { None, ExitGame, ExitBattle, ExitWave, Language, Achievements, Leaderboard, Services, Reset,
                  Sfx, Music };

// One button of the window. A new button needs a row in the table, and a slot as well if the
// window must later hide, disable, recolour or relabel it.
struct PauseButton {
    const char* name;
    const char* term;
    void (UIWindowPause::*press)();
    Slot slot;
    int group, row;  // the group's column (-1: the resume button above them) and the row in it
};

// Resume stands alone under the title. Below it three groups, each on its own plate: the game's own
// switches with the leave buttons at their foot (only one of those shows on any screen), the game
// services and the saved progress, and the links out of the game.
constexpr std::array<PauseButton, 17> kButtons{{
    {"ButtonResume", "PAUSE/resume", &P::ButtonPressResume, Slot::None, -1, 0},
    {"ButtonSfx", "PAUSE/sfx", &P::ButtonPressSfx, Slot::Sfx, 0, 0},
    {"ButtonMusic", "PAUSE/music", &P::ButtonPressMusic, Slot::Music, 0, 1},
    {"ButtonLanguage", "", &P::ButtonPressLanguage, Slot::Language, 0, 2},
    {"ButtonExitBattle", "PAUSE/exit_battle", &P::ButtonPressExitBattle, Slot::ExitBattle, 0, 4},
    {"ButtonExitWave", "PAUSE/exit_wave", &P::ButtonPressExitWave, Slot::ExitWave, 0, 4},
    {"ButtonExitGame", "PAUSE/exit_game", &P::ButtonPressExitGame, Slot::ExitGame, 0, 4},
    {"ButtonGameServices", "PAUSE/sign_in", &P::ButtonPressLogInOut, Slot::Services, 1, 0},
    {"ButtonCloud", "PAUSE/cloud", &P::ButtonPressCloud, Slot::None, 1, 1},
    {"ButtonLeaderboard", "PAUSE/leaderboard", &P::ButtonPressLeaderboard, Slot::Leaderboard, 1, 2},
    {"ButtonAchievements", "PAUSE/achievements", &P::ButtonPressAchievements, Slot::Achievements, 1, 3},
    {"ButtonReset", "PAUSE/reset", &P::ButtonPressResetStats, Slot::Reset, 1, 4},
    {"ButtonShare", "PAUSE/share", &P::ButtonPressShare, Slot::None, 2, 0},
    {"ButtonMoreGames", "PAUSE/more_games", &P::ButtonPressMoreGames, Slot::None, 2, 1},
    {"ButtonFacebookPage", "PAUSE/facebook", &P::ButtonPressFacebookPage, Slot::None, 2, 2},
    {"ButtonInstagram", "PAUSE/instagram", &P::ButtonPressInstagram, Slot::None, 2, 3},
    {"ButtonPrivacyPolicy", "PAUSE/privacy", &P::ButtonPressPrivacyPolicy, Slot::None, 2, 4},
}};

constexpr float kColumnWidth = 236.0f, kColumnGap = 18.0f;
constexpr float kRowHeight = 56.0f;
// Has to exceed the highest row number in kButtons, now 4, or the last buttons hang below their
// plate.
constexpr int kRows = 5;
constexpr float kGroupsTop = -150.0f;  // from the panel's top: under the title and the resume button
// 5 rows of 56 plus 16 of padding give 296. The buttons start 8 below the plate's top, which uses
// half of that padding.
constexpr float kGroupHeight = kRows * kRowHeight + 16.0f;
const engine::Color kGroupPlate = engine::Color::FromBytes(222, 204, 166);
// Leaving a battle costs it: a darker red than the other buttons, at the foot of its group.
const engine::Color kLeave = engine::Color::FromBytes(104, 26, 18);
// The auto-save line's yellow and green are bright: they stand on a dark strip, not on the parchment.
const engine::Color kStatusStrip = engine::Color::FromBytes(52, 30, 18);

// Hands a button, its object, its picture or its label to the field that the slot stands for.
// Fields whose slot is missing from the table stay empty, which is why the window's methods test
// them before use.
void Fill(UIWindowPause& window, Slot slot, engine::Button& button) {
    engine::GameObject* object = &button.gameObject();
    switch (slot) {
        case Slot::ExitGame: window.buttonObjectExitGame = object; break;
        case Slot::ExitBattle: window.buttonObjectExitBattle = object; break;
        case Slot::ExitWave: window.buttonObjectExitWave = object; break;
        case Slot::Language:
            window.buttonObjectLanguage = object;
            window.textLanguage = UIWindowKit::LabelOf(button);
            break;
        case Slot::Achievements: window.buttonAchievements = &button; break;
        case Slot::Leaderboard: window.buttonLeaderboard = &button; break;
        case Slot::Services: window.buttonImageGPG = button.GetComponent<engine::Image>(); break;
        case Slot::Reset: window.buttonReset = &button; break;
        case Slot::Sfx: window.imageSfx = button.GetComponent<engine::Image>(); break;
        case Slot::Music: window.imageMusic = button.GetComponent<engine::Image>(); break;
        case Slot::None: break;
    }
    // The services button fills two fields: its picture in the switch above, which shows the
    // sign-in state, and the button itself here.
    if (slot == Slot::Services) window.buttonGameServices = &button;
}

// Centre of a group's column, measured from the panel's middle. With a step of 236 + 18 = 254,
// groups 0, 1 and 2 stand at -254, 0 and 254.
float ColumnX(int group) { return (static_cast<float>(group) - 1.0f) * (kColumnWidth + kColumnGap); }

// Builds the window's template: the panel first, then the plates, then the buttons that lie on
// them, and the status strip at the foot. The component is added before the buttons, since their
// callbacks and Fill need it.
void BuildPause(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kWindowSortingOrder);
    // Three columns, two gaps and 60 for the side margins: 708 + 36 + 60 = 804.
    const float width = 3 * kColumnWidth + 2 * kColumnGap + 60;
    // Adds up from the top: 150 down to the groups, 296 for the groups and 84 for the status strip
    // below, 530 in all.
    const float height = -kGroupsTop + kGroupHeight + 84;
    engine::RectTransform& panel = UIWindowKit::Panel(root, {width, height});
    auto* window = root.AddComponent<UIWindowPause>();
    UIWindowKit::Title(panel.gameObject(), "PAUSE/title");
    for (int group = 0; group < 3; ++group) {
        engine::Image& plate =
            engine::UiFactory::CreateImage(panel.gameObject(), "Group" + std::to_string(group), kGroupPlate);
        plate.rectTransform().Place({0.5f, 1.0f}, {ColumnX(group), kGroupsTop}, {kColumnWidth, kGroupHeight});
        // The plate is only a background and must not take part in pointer hits meant for the
        // controls.
        plate.SetRaycastTarget(false);
    }
    // Positions come from group and row alone. ButtonCloud, in group 1 and row 1, lands at x 0 and
    // y -150 - 8 - 56 = -214; at 46 high it leaves 10 free before the next row. Two rows with the
    // same group and row number would cover each other.
    for (const PauseButton& b : kButtons) {
        const bool resume = b.group < 0;
        const float x = resume ? 0.0f : ColumnX(b.group);
        // Buttons hang from their top edge.
        const float y = resume ? -86.0f : kGroupsTop - 8 - static_cast<float>(b.row) * kRowHeight;
        // The leave buttons all sit in group 0, row 4, on top of one another. This works only
        // because Awake leaves at most one of them active.
        const bool leave = b.slot == Slot::ExitBattle || b.slot == Slot::ExitWave || b.slot == Slot::ExitGame;
        const engine::Color color = leave ? kLeave : b.group == 2 ? UIWindowKit::kButtonQuiet : UIWindowKit::kButton;
        const engine::Vector2 size = resume ? engine::Vector2{320, 56} : engine::Vector2{kColumnWidth - 20, kRowHeight - 10};
        engine::Button& button =
            UIWindowKit::LabelledButton(panel.gameObject(), b.name, b.term, {0.5f, 1.0f}, {x, y}, size, color);
        if (engine::Text* label = UIWindowKit::LabelOf(button)) {
            // A long label (English runs longer than Chinese) shrinks onto one line instead of spilling out.
            label->SetWrapping(false);
            label->SetBestFit(true, 12, resume ? 30 : 26);
        }
        button.onClick.AddListener(engine::Callback<>::Bind(window, b.press));
        // Must run for each row, since Awake can only hide or show what was stored here.
        Fill(*window, b.slot, button);
        // The edition's privacy button, mirrored in an invasion as the publisher asks.
        if (b.press == &P::ButtonPressPrivacyPolicy) YINSIZHENGCEButton::Mount(button);
    }
    engine::Image& strip = engine::UiFactory::CreateImage(panel.gameObject(), "StatusStrip", kStatusStrip);
    // Anchored to the panel's bottom edge, 36 above it, and 744 wide, which leaves a margin of 30
    // on either side.
    strip.rectTransform().Place({0.5f, 0.0f}, {0, 36}, {width - 60, 40});
    strip.SetRaycastTarget(false);
    engine::Text& autosave = UIWindowKit::Body(strip.gameObject(), "TextAutosave", {16, 0}, {140, 0});
    autosave.SetAlignment(engine::TextAnchor::MiddleLeft);
    window->textAutosave = &autosave;
    engine::Text& version = UIWindowKit::Body(strip.gameObject(), "TextVersion", {0, 0}, {16, 0});
    version.rectTransform().Place({1.0f, 0.5f}, {-76, 0}, {120, 30});
    version.SetColor(UIWindowKit::kButtonLabel);
    window->textVersion = &version;
}

}  // namespace

void UIWindowPause::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, BuildPause);
}

engine::Ref<UIWindowPause> UIWindowPause::Open() {
    return InstantiateWindow<UIWindowPause>(WINDOW_PATH, "UIWindowPause");
}

// Prepares the window in a fixed order: services first, then the freeze, the buttons' visibility
// and the labels, and last the layer and the registration. The services may be missing, so later
// uses test them.
void UIWindowPause::Awake() {
    ZandoltInjector& injector = ZandoltInjector::the();
    sfxUiController = injector.InjectInstance<SfxUIController>();
    musicController = injector.InjectInstance<MusicController>();
    translationController = injector.InjectInstance<TranslationsController>();
    zandoltEngine = injector.InjectInstance<ZandoltEngine>();
    FindServices();
    // Lifted again by ButtonPressResume; the battle and wave confirmations call SetNormalSpeed
    // instead. OnDestroy does not lift it, so another way of closing this window would have to do
    // so itself.
    if (timeController) timeController->FreezeGame();

    // The leave buttons only once the camp's tutorial is through; then by the screen: a running home
    // wave can be abandoned and a map battle left, never the other way round.
    const bool tutorialDone = PlayerPrefsController::tutorialSteps[26];
    const WorldScreen screen = MainController::worldScreen;
    // Tolerates a button that was not built, so the rules below need no checks of their own.
    auto show = [](const engine::Ref<engine::GameObject>& object, bool on) {
        if (object) object->SetActive(on);
    };
    show(buttonObjectExitBattle, tutorialDone);
    show(buttonObjectExitWave, tutorialDone);
    // Changing the language is offered in the camp only, not during a wave or on another screen,
    // and not before tutorial step 26 is done.
    show(buttonObjectLanguage, tutorialDone && screen == WorldScreen::Upgrade);
    // Each branch only takes buttons away from what the tutorial allowed. With the tutorial done,
    // UpgradeStarted keeps the wave button, Upgrade keeps neither, and any other screen keeps the
    // battle button. With it unfinished, none shows.
    if (screen == WorldScreen::Upgrade) {
        show(buttonObjectExitBattle, false);
        show(buttonObjectExitWave, false);
    } else if (screen == WorldScreen::UpgradeStarted) {
        show(buttonObjectExitGame, false);
        show(buttonObjectExitBattle, false);
    } else {
        show(buttonObjectExitGame, false);
        show(buttonObjectExitWave, false);
    }

    // Also records the sign-in state in gpgEnabled, which gives Update a correct value to compare
    // with from its first run.
    UpdateGameServices();
    UpdateLanguageName();
    SetVersionText();
    SetButtonsImage();

    OpenLayer(false);
    // From here the wave confirmation can find this window and destroy it. OnDestroy takes the
    // entry out again.
    ZandoltInjector::the().SetObject<UIWindowPause>(engine::Ref<UIWindowPause>(this));
    // The quit button belongs to another platform's edition.
    show(buttonObjectExitGame, false);
}

// Shows the pause banner to players whose VIP key reads 0, the default when nothing was saved.
// Resuming hides it, and so does a confirmation opened on top.
void UIWindowPause::Start() {
    if (engine::PlayerPrefs::GetInt(PlayerPrefsController::vipUserKey, 0) == 0 && zandoltEngine &&
        zandoltEngine->zandoltEngineAds)
        zandoltEngine->zandoltEngineAds->ShowBanner(ZandoltEngineFirebase::AnalyticsAdsPosition::Pause,
                                                    AdsBannerPosition::Bottom);
    if (buttonObjectExitGame) buttonObjectExitGame->SetActive(false);
}

void UIWindowPause::Update() {
    // Sign-in and sign-out can finish at any time after the button press, so the state is polled.
    // The controls are touched only in the frame where it differs from the last one seen.
    if (signedIn() != gpgEnabled) UpdateGameServices();
}

void UIWindowPause::OnDestroy() {
    // Another pause window may have registered in the meantime. Comparing the entry with this one
    // keeps a late destruction from removing the newer window's registration.
    if (ZandoltInjector::the().InjectInstance<UIWindowPause>().get() == this)
        ZandoltInjector::the().RemoveObject<UIWindowPause>(false);
}

// A missing engine counts as signed out, so the controls that depend on the services are disabled
// rather than failing.
bool UIWindowPause::signedIn() const {
    return zandoltEngine && zandoltEngine->GameServicesIsLogged();
}

void UIWindowPause::PlaySound(int sound) {
    if (sfxUiController) sfxUiController->PlaySound(static_cast<SfxUI>(sound));
}

void UIWindowPause::HideBanner() {
    if (zandoltEngine && zandoltEngine->zandoltEngineAds) zandoltEngine->zandoltEngineAds->HideBanner();
}

void UIWindowPause::ButtonPressResume() {
    // The back key comes here too. Without this test a second press while the window closes would
    // show the offer and unfreeze the game again.
    if (closed()) return;
    PlaySound(static_cast<int>(SfxUI::ClickClose));
    // In the camp, leaving the pause is also a moment for an offer. It is requested before the
    // game is unfrozen and this layer closes.
    if (MainController::worldScreen == WorldScreen::Upgrade) {
        if (auto main = ZandoltInjector::the().InjectInstance<MainController>()) main->ShowOffer();
    }
    if (timeController) timeController->UnfreezeGame();
    HideBanner();
    // Our own entry, not whatever lies on top: a window opened from here may still be above.
    CloseOwnLayer(true);
}

// Opens the confirmation and nothing more: the pause window stays open underneath and the game
// stays frozen until the player answers. The battle and wave buttons work the same way.
void UIWindowPause::ButtonPressExitGame() {
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    UIWindowExit::Open(UIWindowExit::GAME_PATH);
}

void UIWindowPause::ButtonPressResetStats() {
    UIWindowCloud::Open(UIWindowCloud::PROMPT_RESET_PATH);
}

void UIWindowPause::ButtonPressExitBattle() {
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    UIWindowExit::Open(UIWindowExit::BATTLE_PATH);
}

void UIWindowPause::ButtonPressExitWave() {
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    UIWindowExit::Open(UIWindowExit::WAVE_PATH);
}

void UIWindowPause::ButtonPressSfx() {
    // The flag flips first because the steps below read it: the reported property, the saved
    // setting and the button's colour.
    PlayerPrefsController::isSfx = !PlayerPrefsController::isSfx;
    if (zandoltEngine && zandoltEngine->zandoltEngineFirebase)
        zandoltEngine->zandoltEngineFirebase->SetUserProp("SFX_Enable", PlayerPrefsController::isSfx ? "ON" : "OFF");
    PlayerPrefsController::SaveSoundPrefs();
    SetButtonsImage();
    // After the switch, so that the click is heard when the sound comes back on.
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    if (sfxUiController) sfxUiController->CheckScenarioSfx();
}

void UIWindowPause::ButtonPressMusic() {
    // Unlike the sound switch, the click needs no particular place here, as it does not depend on
    // isMusic.
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    PlayerPrefsController::isMusic = !PlayerPrefsController::isMusic;
    if (zandoltEngine && zandoltEngine->zandoltEngineFirebase)
        zandoltEngine->zandoltEngineFirebase->SetUserProp("Music_Enable",
                                                          PlayerPrefsController::isMusic ? "ON" : "OFF");
    PlayerPrefsController::SaveSoundPrefs();
    // Comes after the flip, so that the music controller is told only once the new setting is in
    // place.
    if (musicController) musicController->SetStatus(true, false);
    SetButtonsImage();
}

void UIWindowPause::ButtonPressMoreGames() {
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    if (zandoltEngine && zandoltEngine->zandoltEngineSocial) zandoltEngine->zandoltEngineSocial->MoreGames();
}

void UIWindowPause::ButtonPressShare() {
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    // Without the engine the press ends with the click. With it, analytics and the social service
    // are tested separately, so the share goes ahead even when analytics is absent.
    if (!zandoltEngine) return;
    if (zandoltEngine->zandoltEngineFirebase)
        zandoltEngine->zandoltEngineFirebase->SendCustomAnalitic(
            "shareWave", {"currentWave"}, {std::to_string(PlayerPrefsController::playerWave())});
    if (zandoltEngine->zandoltEngineSocial) zandoltEngine->zandoltEngineSocial->ShareAllMedia();
    engine::Log::Info("UIWindowPause: share wave " + std::to_string(PlayerPrefsController::playerWave()));
}

// Only starts the change. The button's colour, the auto-save line and the dependent buttons follow
// through Update once the state has really switched.
void UIWindowPause::ButtonPressLogInOut() {
    if (zandoltEngine) zandoltEngine->GooglePlayGamesLogInOut();
}

void UIWindowPause::ButtonPressLeaderboard() {
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    if (zandoltEngine) zandoltEngine->ShowLeaderboard(0, true);
}

void UIWindowPause::ButtonPressAchievements() {
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    if (zandoltEngine) zandoltEngine->ShowAchievement();
}

void UIWindowPause::ButtonPressCloud() {
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    // The cloud window is opened only for a signed-in player. Anyone else gets the sign-in started
    // instead of the window.
    if (signedIn()) {
        UIWindowCloud::Open(UIWindowCloud::WINDOW_PATH);
    } else if (zandoltEngine) {
        zandoltEngine->GameServicesLogIn();
    }
}

void UIWindowPause::ButtonPressFacebookPage() {
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    if (zandoltEngine && zandoltEngine->zandoltEngineSocial) zandoltEngine->zandoltEngineSocial->FacebookPage();
}

void UIWindowPause::ButtonPressPrivacyPolicy() {
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    if (zandoltEngine && zandoltEngine->zandoltEnginePrivacy)
        zandoltEngine->zandoltEnginePrivacy->ShowPostAgreement();
}

void UIWindowPause::ButtonPressLanguage() {
    HideBanner();
    TranslationsController::CreateLanguageSelectionInstance();
}

void UIWindowPause::ButtonPressInstagram() {
    engine::Device::OpenURL(instagramURL);
}

void UIWindowPause::ButtonPressFacebook() {
    engine::Device::OpenURL(facebookURL);
}

// Brings everything that depends on the sign-in into line with the current state. Called once from
// Awake and then from Update on a change; storing gpgEnabled first is what stops Update from
// calling again in the next frame.
void UIWindowPause::UpdateGameServices() {
    gpgEnabled = signedIn();
    if (buttonAchievements) buttonAchievements->SetInteractable(gpgEnabled);
    if (buttonLeaderboard) buttonLeaderboard->SetInteractable(gpgEnabled);
    // Entry 0 is the signed-in colour and entry 1 the signed-out one, hence the reversed index.
    if (buttonImageGPG) buttonImageGPG->SetColor(spritesGPG[gpgEnabled ? 0 : 1]);
    if (textAutosave) {
        textAutosave->SetText(engine::Translations::Get(gpgEnabled ? autosaveOnKey : autosaveOffKey));
        textAutosave->SetColor(gpgEnabled ? autosaveOnColorValue : autosaveOffColorValue);
    }
    UpdateResetAvailability();
}

void UIWindowPause::UpdateResetAvailability() {
    // Resetting needs both the finished tutorial step and a sign-in. It reads gpgEnabled, so it
    // has to run after that field is refreshed, as UpdateGameServices does.
    if (buttonReset) buttonReset->SetInteractable(PlayerPrefsController::tutorialSteps[26] && gpgEnabled);
}

void UIWindowPause::UpdateLanguageName() {
    if (!textLanguage) return;
    // Tries the lookup again in case the controller was not registered yet when Awake ran. If
    // there is still no controller or no current language, the label keeps its text.
    if (!translationController) translationController = ZandoltInjector::the().InjectInstance<TranslationsController>();
    if (translationController && translationController->currentLanguage)
        textLanguage->SetText(translationController->currentLanguage->flagLabel);
}

void UIWindowPause::SetVersionText() {
    if (textVersion) textVersion->SetText("");
}

// Colours both switches from the saved flags, entry 0 for on and entry 1 for off. It has to be
// called after a flag changes, as both switch handlers do, or the button shows the old state.
void UIWindowPause::SetButtonsImage() {
    if (imageMusic) imageMusic->SetColor(spriteMusic[PlayerPrefsController::isMusic ? 0 : 1]);
    if (imageSfx) imageSfx->SetColor(spriteSfx[PlayerPrefsController::isSfx ? 0 : 1]);
}

}  // namespace game
