/*
 * Builds and drives a toast: Create makes the canvas with its panel hidden, ShowDialog fills and
 * shows the panel, and a delayed DelayHide puts it away. Waking and starting also send calls to
 * the publisher bridge, which has nothing to do with showing text.
 */
#include "game/publisher/DialogManager.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/publisher/ADsID.h"
#include "game/publisher/MessageID.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/ui/GameCanvas.h"

namespace game {

void DialogManager::Awake() {
    // A later copy stops here without persisting or touching the bridge's timer, but its object
    // stays and its Start still runs.
    if (_Instance) return;
    _Instance = this;
    gameObject().DontDestroyOnLoad();
    VyrelCallSDK::VyrCallSDK(ADsID::GetSth);
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) {
        sdk->lastInterval = engine::Time::realtimeSinceStartup();
        sdk->index = 0;
    }
}

void DialogManager::Start() {
    VyrelCallSDK::VyrCallSDKGameProgress(MessageID::Scene_Stage_GameMain);
}

void DialogManager::ShowDialog(const std::string& info) {
    if (engine::GameObject* panel = dialog.get()) panel->SetActive(true);
    if (engine::Text* text = infoText.get()) text->SetText(info);
    // A new text gets its full 2 s: the hide of an earlier toast would cut it short.
    CancelInvoke("DelayHide");
    // The name has to match the one cancelled above. A toast at 0 s followed by another at 1.5 s
    // stays up until 3.5 s, not 2 s.
    Invoke("DelayHide", 2.0f, [this] { DelayHide(); });
}

void DialogManager::DelayHide() {
    if (engine::GameObject* panel = dialog.get()) panel->SetActive(false);
}

engine::GameObject* DialogManager::Create() {
    engine::Canvas& canvas = CreateGameCanvas("DialogManager", 900);
    engine::GameObject& root = canvas.gameObject();
    engine::Image& panel = engine::UiFactory::CreateImage(root, "Dialog", {0.05f, 0.04f, 0.03f, 0.85f});
    engine::RectTransform::Of(panel.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {520, 90});
    engine::Text& text = engine::UiFactory::CreateText(panel.gameObject(), "InfoText", "", 30);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::RectTransform::Of(text.gameObject()).Stretch({16, 8}, {16, 8});
    panel.SetRaycastTarget(false);
    text.SetRaycastTarget(false);
    // Only the panel is hidden; the root stays active for the component added to it next.
    panel.gameObject().SetActive(false);
    auto* toast = root.AddComponent<DialogManager>();
    // Awake uses neither reference, so both can be filled in after the component is added.
    toast->dialog = &panel.gameObject();
    toast->infoText = &text;
    return &root;
}

void DialogManager::ResetStatics() {
    _Instance.reset();
}

}  // namespace game
