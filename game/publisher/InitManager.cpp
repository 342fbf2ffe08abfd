/*
 * Carries the game from launch to scene 1. Awake initialises the bridge and hands it InitSucced as
 * the callback of the Android step; InitSucced then reaches StartGame, at once or after a delay.
 * The startProtection flag on the bridge keeps the scene from being loaded twice.
 */
#include "game/publisher/InitManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/publisher/MessageID.h"
#include "game/publisher/VyrelCallSDK.h"

namespace game {

void InitManager::Awake() {
    engine::Log::Info("开始初始化");
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) sdk->Init();
    StartAndroidInit();
    VyrelCallSDK::VyrCallSDKGameProgress(MessageID::Scene_Stage_JianKuang);
}

void InitManager::Start() {
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) sdk->startProtection = false;
}

void InitManager::StartAndroidInit() {
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance())
        sdk->InitAndroid(VyrelCallSDK::Action::Bind(this, &InitManager::InitSucced));
}

void InitManager::InitSucced() {
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    // The callback does not itself mean success, so the flag decides: success waits 1 s, anything
    // else starts the game immediately.
    if (sdk && sdk->isInitSucced) {
        engine::Log::Info("初始化安卓成功");
        Invoke("StartGame", 1.0f, [this] { StartGame(); });
    } else {
        StartGame();
    }
}

void InitManager::StartGame() {
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    // Once a load has set the flag, further calls, through Func for instance, end here until a
    // Start clears it.
    if (!sdk || sdk->startProtection) return;
    engine::Log::Info("跳转场景");
    engine::SceneManager::LoadScene(1);
    sdk->startProtection = true;
}

void InitManager::Func() {
    StartGame();
}

void InitManager::Test() {
    if (engine::GameObject* loading = _loading.get()) loading->SetActive(true);
}

}  // namespace game
