#pragma once
// The float properties of an object's material, and how our interface shader draws them: "_Alpha"
// scales the colour's alpha, "_Intensity" veils the picture in its background colour (1 hides it
// fully, 0 shows it as drawn), "_FadeTime" in [0, 2] fades it in and out. The colour is applied to
// the object's graphic or sprite each frame after the game's updates.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class MaterialProperties : public engine::Behaviour {
  public:
    static constexpr const char* ALPHA = "_Alpha";
    static constexpr const char* INTENSITY = "_Intensity";

    engine::Color baseColor = engine::Color::white();
    engine::Color veilColor = engine::Color::black();

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    // 0 when never set.
    float GetFloat(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return floats_.count(name) != 0; }
    // The colour the properties give now.
    engine::Color Shaded() const;

    void LateUpdate() override;

  private:
    std::map<std::string, float> floats_;
};

}  // namespace game
