#pragma once
// The looping ambient sounds of a scenery (wind over the camp, a torch's crackle), switched with the
// player's sound switch.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class ScenariosSfx : public engine::Behaviour {
  public:
    // The camp's ambience: wind over the field and a torch by the gate.
    static constexpr const char* CAMP_AMBIENCE_PATH = "Scenery/CampAmbience";

    std::vector<engine::Ref<engine::AudioSource>> audioSource;

    // Starts every source that is not playing.
    void TurnOnSfx();
    // Stops every source that is playing.
    void TurnOffSfx();

    static void RegisterTemplates();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
