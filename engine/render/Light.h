#pragma once
// A directional light: shapes are shaded by how squarely they face along its forward. Only the first
// enabled light counts; without one, a light from above and behind the viewer's left stands in.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Behaviour {
  public:
    Color color = Color::white();
    float intensity = 1.0f;

    // The direction light travels in and its colour × intensity, from the first enabled light.
    static Vector3 MainDirection();
    static Color MainColor();

    void OnEnable() override;
    void OnDisable() override;

  private:
    static auto& List();
    static Light* First();
    int slot_ = -1;
};

}  // namespace engine
