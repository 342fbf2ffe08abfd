/*
 * Hands queued placement ids to the publisher bridge: AddId pushes onto the registered queue,
 * Update takes one from the back, and CallAds passes it on or drops it when there is no bridge.
 */
#include "game/publisher/CallAdsMgr.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/publisher/VyrelCallSDK.h"

namespace game {

void CallAdsMgr::AddId(const std::string& id) {
    if (CallAdsMgr* queue = _Instance.get()) {
        queue->stackAdsId.push_back(id);
    } else {
        engine::Log::Warning("No advertising queue: interstitial " + id + " dropped");
    }
}

void CallAdsMgr::CallAds(const std::string& id) {
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) sdk->OpenAds(id);
}

void CallAdsMgr::Start() {
    if (_Instance) return;
    _Instance = this;
    gameObject().DontDestroyOnLoad();
}

void CallAdsMgr::Update() {
    if (stackAdsId.empty()) return;
    delayTime += engine::Time::deltaTime();
    // Reset to zero after each hand-over, the delay holds nothing back; a value of -2 would keep
    // ids waiting for two seconds.
    if (delayTime < 0.0f) return;
    delayTime = 0.0f;
    std::string id = stackAdsId.back();
    stackAdsId.pop_back();
    CallAds(id);
}

engine::GameObject* CallAdsMgr::Create() {
    engine::GameObject* root = engine::GameObject::Create("CallAdsMgr");
    root->AddComponent<CallAdsMgr>();
    return root;
}

void CallAdsMgr::ResetStatics() {
    _Instance.reset();
}

}  // namespace game
