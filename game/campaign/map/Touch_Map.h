#pragma once
// The map camera. Its position is kept for the whole run so that the map reopens where it was left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Touch_Map : public engine::Behaviour {
  public:
    // The camera position applied when the map is created.
    static inline engine::Vector3 LastPositionCamera{0.0f, 0.0f, 0.0f};
    static inline const engine::Vector3 InitialCameraPosition{10.0f, 1.0f, -100.0f};

    // Back to the initial position; the camp's map button calls it before the map is loaded.
    static void ResetCameraPosition();
    // Keeps the camera's current position (a city tap calls it).
    void SaveCameraPosition();

    void Awake() override;
    void OnDestroy() override;

    static void ResetStatics();
};

}  // namespace game
