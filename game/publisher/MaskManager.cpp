/*
 * Keeps one mask object alive across scenes; showing it writes a log line and hiding it does
 * nothing.
 */
#include "game/publisher/MaskManager.h"

#include "engine/platform/Log.h"

namespace game {

void MaskManager::ShowMask() {
    engine::Log::Info(">>>>>>>>>>>>>>>>");
}

void MaskManager::HideMask() {}

void MaskManager::Awake() {
    // A later copy returns here and is neither registered nor kept across scenes.
    if (_Instance) return;
    _Instance = this;
    gameObject().DontDestroyOnLoad();
}

engine::GameObject* MaskManager::Create() {
    engine::GameObject* root = engine::GameObject::Create("MaskManager");
    engine::GameObject* panel = engine::GameObject::Create("Mask", &root->transform());
    panel->SetActive(false);
    root->AddComponent<MaskManager>()->mask = panel;
    return root;
}

void MaskManager::ResetStatics() {
    _Instance.reset();
}

}  // namespace game
