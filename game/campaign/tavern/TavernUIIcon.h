#pragma once
// The camp's tavern sign, registered in the locator at creation; it may be absent.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class TavernUIIcon : public engine::Behaviour {
  public:
    // The sign's object, which the camp builder shows or hides.
    engine::Ref<engine::GameObject> tavernIcon;
    bool isInitialized = false;

    void Awake() override;

    // Refreshes the sign: waiting, quest running or reward to claim. Built with the sign.
    void UpdateTavernIcon();
    // Moves the camp camera to the sign. Built with the sign.
    void TryMoveToIcon();
};

}  // namespace game
