/*
 * Runs the cloud save dialogs: a main window, prompts, a progress bar and result windows, all but
 * the bars built from one table and served by one class. A confirmed prompt shows the bar, sets
 * its flag and has the request made through ZandoltEngine; Update then polls the status until it
 * can open a result window. requestSent_ keeps Update from reading the status before the request
 * has gone out. Load and save wait a frame before their request, while reset sends it at once.
 */
#include "game/ui/UIWindowCloud.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineGPG.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// A button of a cloud window: its label's term, what it calls, and whether it is the quiet one.
struct CloudButton {
    const char* name;
    const char* term;
    // Called on the UIWindowCloud that BuildWindow adds to the same root.
    void (UIWindowCloud::*press)();
    bool quiet;
};

// Describes one window. Only the first buttonCount buttons are filled; the rest have null names
// and a null press and must not be read.
struct CloudWindowRow {
    const char* path;
    const char* titleTerm;
    const char* bodyTerm;
    std::array<CloudButton, 4> buttons;
    int buttonCount;
};

using W = UIWindowCloud;
constexpr CloudButton kClose{"ButtonClose", "NORMAL/close", &W::ButtonPressClose, true};
constexpr CloudButton kCancel{"ButtonCancel", "NORMAL/cancel", &W::ButtonPressClose, true};
constexpr CloudButton kRestart{"ButtonRestart", "CLOUD/restart", &W::ButtonPressRestartGame, false};

// RegisterTemplates registers each row, so the array size has to equal the number of rows: a
// larger size would leave a row with a null path. The count at the end of a row has to match its
// buttons.
const std::array<CloudWindowRow, 10> kWindows{{
    {W::WINDOW_PATH,
     "CLOUD/title",
     "CLOUD/body",
     {{{"ButtonLoad", "CLOUD/load", &W::ButtonPressLoadCloud, false},
       {"ButtonSave", "CLOUD/save", &W::ButtonPressSaveCloud, false},
       {"ButtonReset", "CLOUD/reset", &W::ButtonPressReset, false},
       {"ButtonClose", "NORMAL/close", &W::ButtonPressCloseMainMenu, true}}},
     4},
    {W::PROMPT_LOAD_PATH,
     "CLOUD/load",
     "CLOUD/prompt_load",
     {{{"ButtonConfirm", "NORMAL/ok", &W::ConfirmCloudLoad, false}, kCancel}},
     2},
    {W::PROMPT_SAVE_PATH,
     "CLOUD/save",
     "CLOUD/prompt_save",
     {{{"ButtonConfirm", "NORMAL/ok", &W::ConfirmCloudSave, false}, kCancel}},
     2},
    {W::PROMPT_RESET_PATH,
     "CLOUD/reset",
     "CLOUD/prompt_reset",
     {{{"ButtonConfirm", "NORMAL/ok", &W::ButtonPressReset, false}, kCancel}},
     2},
    {W::CONFIRM_RESET_PATH,
     "CLOUD/reset",
     "CLOUD/confirm_reset",
     {{{"ButtonConfirm", "CLOUD/reset", &W::ConfirmReset, false}, kCancel}},
     2},
    {W::RESULT_ERROR_PATH, "CLOUD/title", "CLOUD/result_error", {{kClose}}, 1},
    {W::RESULT_ERROR_EXIST_PATH, "CLOUD/title", "CLOUD/result_error_exist", {{kClose}}, 1},
    {W::RESULT_LOAD_OK_PATH, "CLOUD/title", "CLOUD/result_load_ok", {{kRestart}}, 1},
    {W::RESULT_SAVE_OK_PATH, "CLOUD/title", "CLOUD/result_save_ok", {{kClose}}, 1},
    {W::RESULT_RESET_PATH, "CLOUD/title", "CLOUD/result_reset", {{kRestart}}, 1},
}};

constexpr float kButtonWidth = 170.0f;
constexpr float kButtonGap = 20.0f;
constexpr engine::Color kBarTrack = engine::Color::FromBytes(120, 104, 86);
constexpr engine::Color kBarFill = engine::Color::FromBytes(226, 180, 72);

void BuildWindow(engine::GameObject& root, const CloudWindowRow& row) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    // Each button but the last brings its gap: four give 4 * 190 - 20 = 740 and a panel 820 wide.
    // Two give 360, where the minimum of 560 applies.
    const float rowWidth = static_cast<float>(row.buttonCount) * (kButtonWidth + kButtonGap) - kButtonGap;
    engine::RectTransform& panel = UIWindowKit::Panel(root, {std::max(560.0f, rowWidth + 80.0f), 320});
    auto* window = root.AddComponent<UIWindowCloud>();
    // True for a window whose single button is the restart, such as the results of a load and a
    // reset. OnBackKey then ignores the key, so the back key cannot bypass the restart.
    window->restartOnly = row.buttonCount == 1 && row.buttons[0].press == &W::ButtonPressRestartGame;
    UIWindowKit::Title(panel.gameObject(), row.titleTerm);
    UIWindowKit::Body(panel.gameObject(), "MiddleText", {36, 100}, {36, 76}, row.bodyTerm);
    for (int i = 0; i < row.buttonCount; ++i) {
        const CloudButton& b = row.buttons[static_cast<std::size_t>(i)];
        // Centres the row on the panel's middle: half the row to the left, then half a button to
        // reach the first centre. Four buttons stand at -285, -95, 95 and 285.
        const float x =
            -rowWidth / 2 + kButtonWidth / 2 + static_cast<float>(i) * (kButtonWidth + kButtonGap);
        engine::Button& button = UIWindowKit::LabelledButton(
            panel.gameObject(), b.name, b.term, {0.5f, 0}, {x, 28}, {kButtonWidth, 56},
            b.quiet ? UIWindowKit::kButtonQuiet : UIWindowKit::kButton);
        button.onClick.AddListener(engine::Callback<>::Bind(window, b.press));
    }
}

// The bar while the cloud component works: a fill sweeping along its track until the bar goes.
class CloudBarSweep : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> fill;
    void Update() override {
        // Unscaled time keeps the bar moving while the game is frozen. PingPong takes the fill
        // from 0 to 1 and back every two seconds.
        if (fill) fill->SetFillAmount(engine::Mathf::PingPong(engine::Time::unscaledTime(), 1.0f));
    }
};

void BuildBar(engine::GameObject& root, const char* term) {
    // Sorted above the cloud windows, so the bar covers the prompt that started it, and a result
    // window too until the bar is destroyed.
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder + 50);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {520, 180});
    UIWindowKit::Body(panel.gameObject(), "BarText", {30, 86}, {30, 24}, term);
    engine::Image& track = engine::UiFactory::CreateImage(panel.gameObject(), "BarTrack", kBarTrack);
    track.rectTransform().Place({0.5f, 0}, {0, 48}, {420, 26});
    engine::Image& fill = engine::UiFactory::CreateImage(track.gameObject(), "BarFill", kBarFill);
    fill.rectTransform().Stretch({3, 3}, {3, 3});
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    root.AddComponent<CloudBarSweep>()->fill = &fill;
}

}  // namespace

void UIWindowCloud::RegisterTemplates() {
    for (const CloudWindowRow& row : kWindows) {
        // The builder keeps a reference to the row, which stays valid because kWindows lives as
        // long as the program.
        engine::Resources::RegisterTemplate(row.path,
                                            [&row](engine::GameObject& root) { BuildWindow(root, row); });
    }
    engine::Resources::RegisterTemplate(
        BAR_LOADING_PATH, [](engine::GameObject& root) { BuildBar(root, "CLOUD/bar_loading"); });
    engine::Resources::RegisterTemplate(BAR_SAVING_PATH,
                                        [](engine::GameObject& root) { BuildBar(root, "CLOUD/bar_saving"); });
}

engine::Ref<UIWindowCloud> UIWindowCloud::Open(const std::string& path) {
    return InstantiateWindow<UIWindowCloud>(path, "UIWindowCloud");
}

void UIWindowCloud::Awake() {
    zandoltEngine = ZandoltInjector::the().InjectInstance<ZandoltEngine>();
    zandoltEngineFirebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();
    FindServices();
    OpenLayer(false);
}

void UIWindowCloud::OpenChild(const std::string& path) {
    // A window that could not be made comes back as null, and there is nothing to link. The save
    // branch of Update uses the link to close the parent along with the prompt.
    if (engine::Ref<UIWindowCloud> child = Open(path)) child->uiWindowParent = this;
}

void UIWindowCloud::ShowBar(const std::string& path) {
    // The bar is not a layer on the window stack, so this reference is what Finish and FinishLoad
    // use to remove it.
    loadingBarObject = engine::InstantiatePath(path);
}

void UIWindowCloud::ButtonPressLoadCloud() {
    OpenChild(PROMPT_LOAD_PATH);
}

void UIWindowCloud::ButtonPressSaveCloud() {
    OpenChild(PROMPT_SAVE_PATH);
}

// Unlike load and save, reset replaces the window it was pressed in: the confirmation opens first,
// then this window closes. Cancelling the confirmation therefore does not lead back to it.
void UIWindowCloud::ButtonPressReset() {
    OpenChild(CONFIRM_RESET_PATH);
    ButtonPressClose();
}

void UIWindowCloud::ConfirmCloudLoad() {
    // A second press during a running request would start another one and lose the reference to
    // the first bar.
    if (waiting()) return;
    ShowBar(BAR_LOADING_PATH);
    isLoading = true;
    // Holds Update back until LoadStep has made its call; otherwise it could take the status of an
    // earlier request for the answer to this one.
    requestSent_ = false;
    StartCoroutine(LoadStep());
}

void UIWindowCloud::ConfirmCloudSave() {
    if (waiting()) return;
    ShowBar(BAR_SAVING_PATH);
    isSaving = true;
    requestSent_ = false;
    StartCoroutine(SaveStep());
}

void UIWindowCloud::ConfirmReset() {
    if (waiting()) return;
    // Sent before DeleteSave, so the wave and the VIP flag are read before the reset is requested.
    if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get()) {
        analytics->SendCustomAnalitic(RESET_EVENT, {"currentWave", "isVipUser"},
                                      {std::to_string(PlayerPrefsController::playerWave()),
                                       PlayerPrefsController::vipUser() ? "1" : "0"});
    }
    if (ZandoltEngine* host = zandoltEngine.get()) host->DeleteSave();
    isReseting = true;
    // The request went out in this same call, with no coroutine in between, so Update may read the
    // status from its next run.
    requestSent_ = true;
    ShowBar(BAR_SAVING_PATH);
}

engine::Routine UIWindowCloud::LoadStep() {
    // Gives the bar a frame to appear before the call is made.
    co_await engine::NextFrame();
    if (ZandoltEngine* host = zandoltEngine.get()) host->CloudLoadGame();
    // Set even when there is no engine: Update then reads ERROR and ends the wait instead of
    // leaving the bar up.
    requestSent_ = true;
}

engine::Routine UIWindowCloud::SaveStep() {
    co_await engine::NextFrame();
    // The document is written after the wait, so it holds the state at the moment of sending and
    // not at the press.
    const std::string document = PlayerPrefsController::CloudSaveWrite();
    if (ZandoltEngine* host = zandoltEngine.get()) host->CloudSaveGame(document);
    requestSent_ = true;
}

void UIWindowCloud::ButtonPressClose() {
    CloseOwnLayer(true);
}

void UIWindowCloud::ButtonPressCloseMainMenu() {
    if (uiLayersController) uiLayersController->CloseLastLayer(false);
    ButtonPressClose();
}

void UIWindowCloud::ButtonPressRestartGame() {
    // Quits the application; nothing here starts it again.
    engine::Application::Quit();
}

void UIWindowCloud::OnBackKey() {
    // Closing during a request would destroy the window whose Update is to receive the answer and
    // remove the bar.
    if (!waiting() && !restartOnly) ButtonPressClose();
}

// Ends a request with a result window. The caller clears its flag first, so Update cannot finish
// the same request twice. The result opens before this window closes, and the bar is removed in
// between.
void UIWindowCloud::Finish(const std::string& resultPath) {
    Open(resultPath);
    if (engine::GameObject* bar = loadingBarObject.get()) engine::Destroy(bar);
    ButtonPressClose();
}

void UIWindowCloud::FinishLoad() {
    // Cleared at the start, so the next Update does not read the same save in again.
    isLoading = false;
    // Without an engine the text is empty, and the reader's return value decides which result is
    // shown.
    const std::string text = zandoltEngine ? zandoltEngine->GetCloudText() : std::string();
    // The component fell back to the older save file when there was no current one.
    const bool restored = ZandoltEngineGPG::cloudLegacyTry ? PlayerPrefsController::CloudSaveRead_Legacy(text)
                                                           : PlayerPrefsController::CloudSaveRead(text, true);
    if (!restored) {
        Finish(RESULT_ERROR_PATH);
        return;
    }
    // The prompt stays open under the result: the only way on is the result's restart.
    Open(RESULT_LOAD_OK_PATH);
    if (engine::GameObject* bar = loadingBarObject.get()) engine::Destroy(bar);
}

void UIWindowCloud::Update() {
    if (!waiting() || !requestSent_) return;
    // A missing engine counts as ERROR, so the wait ends in the error window.
    const CloudStatus status = zandoltEngine ? zandoltEngine->GetCloudStatus() : CloudStatus::ERROR;
    if (isLoading) {
        if (status == CloudStatus::ERROR) {
            isLoading = false;
            Finish(RESULT_ERROR_PATH);
        } else if (status == CloudStatus::NO_SAVE_GAME) {
            // A load has its own result for a cloud without a save, apart from the general error.
            isLoading = false;
            Finish(RESULT_ERROR_EXIST_PATH);
        } else if (status == CloudStatus::SUCCESS) {
            FinishLoad();
        }
    } else if (isSaving) {
        if (status == CloudStatus::ERROR) {
            isSaving = false;
            Finish(RESULT_ERROR_PATH);
        } else if (status == CloudStatus::SUCCESS) {
            isSaving = false;
            // After a successful save the window behind the prompt closes too, before the result
            // opens. After an error it stays, so the save can be tried again from there. The
            // parent may already be gone, hence the null test.
            if (UIWindowCloud* parent = uiWindowParent.get()) parent->ButtonPressClose();
            Finish(RESULT_SAVE_OK_PATH);
        }
    } else if (isReseting && (status == CloudStatus::ERROR || status == CloudStatus::SUCCESS)) {
        isReseting = false;
        // Success leads to the result whose only button is the restart, an error to the one that
        // can simply be closed.
        Finish(status == CloudStatus::SUCCESS ? RESULT_RESET_PATH : RESULT_ERROR_PATH);
    }
}

}  // namespace game
