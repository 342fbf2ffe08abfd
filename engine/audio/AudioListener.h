#pragma once
// Where the player's ears are: positional sources are quieter the further they are from the first
// enabled listener. The master volume applies to every source.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioListener : public Behaviour {
  public:
    // 0..1 over every sound.
    static float volume;
    // The first enabled listener's position; false when there is none.
    static bool Position(Vector3& out);

    void OnEnable() override;
    void OnDisable() override;

  private:
    static auto& List();
    int slot_ = -1;
};

}  // namespace engine
