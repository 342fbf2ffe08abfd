/*
 * Keeps named floats and turns them into one colour, which LateUpdate writes to the object's
 * graphic and sprite, where present.
 */
#include "game/ui/MaterialProperties.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/ui/FakeFadeBehaviour.h"

namespace game {

float MaterialProperties::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

engine::Color MaterialProperties::Shaded() const {
    engine::Color c = baseColor;
    // Each property is looked up before use because GetFloat gives 0 for one never set, and an
    // unset ALPHA would then hide the picture. A veil of 0.25 over black takes a red of 1 to 0.75.
    if (HasProperty(INTENSITY)) {
        const float veil = std::clamp(GetFloat(INTENSITY), 0.0f, 1.0f);
        c.r += (veilColor.r - c.r) * veil;
        c.g += (veilColor.g - c.g) * veil;
        c.b += (veilColor.b - c.b) * veil;
    }
    if (HasProperty(ALPHA)) c.a *= std::clamp(GetFloat(ALPHA), 0.0f, 1.0f);
    if (HasProperty(FakeFadeBehaviour::FADE_TIME))
        c.a *= std::clamp(GetFloat(FakeFadeBehaviour::FADE_TIME) / 2.0f, 0.0f, 1.0f);
    return c;
}

void MaterialProperties::LateUpdate() {
    const engine::Color c = Shaded();
    if (auto* graphic = gameObject().GetComponent<engine::Graphic>()) graphic->SetColor(c);
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->color = c;
}

}  // namespace game
