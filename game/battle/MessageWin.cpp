/*
 * Builds the win window as a template and drives it with one unscaled clock. Start picks the mode
 * once from the saved tutorial flag, and from then on Update branches on isPause. Update never
 * removes a paused window; that is left to Close, the button's listener.
 */
#include "game/battle/MessageWin.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/ui/UIWindowKit.h"

namespace game {

void MessageWin::Start() {
    PlayerPrefsManager::isFighting = false;
    if (closeButton) closeButton->SetActive(false);
    // A missing key reads as 0, so a new player gets the banner and the game keeps running.
    if (engine::PlayerPrefs::GetInt(IS_OVER_TUTORIAL_KEY, 0) == 1) {
        engine::Time::SetTimeScale(0.0f);
        isPause = true;
    }
}

void MessageWin::Update() {
    // Scaled time would stand still at time scale 0, and the close button would then never appear.
    timer_ += engine::Time::unscaledDeltaTime();
    if (!isPause) {
        if (timer_ > BANNER_TIME) engine::Destroy(&gameObject());
        return;
    }
    if (timer_ > CLOSE_BUTTON_DELAY && closeButton) closeButton->SetActive(true);
    if (timer_ > INTERSTITIAL_DELAY && !isShow) {
        // Set before the SDK is looked up, so there is a single attempt even when Instance()
        // returns null.
        isShow = true;
        if (auto sdk = VyrelCallSDK::Instance()) sdk->GameSuccesed();
    }
}

void MessageWin::Close() {
    // The time scale is global and outlives this window, so it has to be restored here.
    engine::Time::SetTimeScale(1.0f);
    isPause = false;
    engine::Destroy(&gameObject());
}

static void BuildMessageWin(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    auto* window = root.AddComponent<MessageWin>();
    engine::RectTransform& panel = UIWindowKit::Panel(root, {520, 260});
    UIWindowKit::Title(panel.gameObject(), "NORMAL/victory");
    engine::Button& close = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonClose", "NORMAL/close",
                                                        {0.5f, 0.0f}, {0, 70}, {220, 70});
    close.onClick.AddListener([window] { window->Close(); }, window);
    window->closeButton = engine::Ref<engine::GameObject>(&close.gameObject());
}

void MessageWin::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, BuildMessageWin);
}

}  // namespace game
