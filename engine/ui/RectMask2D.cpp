/*
 * Registers the mask with its object's rectangle, adding one when missing.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Awake() {
    RectTransform::Of(gameObject()).mask_ = this;
}

}  // namespace engine
