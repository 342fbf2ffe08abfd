/*
 * Lists a graphic with its object's RectTransform and multiplies up the colour it is drawn in.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    auto& list = RectTransform::Of(gameObject()).graphics_;
    // Dead entries and this graphic's own are removed first, so a repeated Awake leaves it listed
    // once.
    std::erase_if(list, [this](const Ref<Graphic>& g) { return !g || g.get() == this; });
    list.emplace_back(this);
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
}

}  // namespace engine
