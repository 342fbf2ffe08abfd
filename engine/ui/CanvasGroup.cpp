/*
 * Stores the group in its object's RectTransform when it awakes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
    RectTransform::Of(gameObject()).group_ = this;
}

}  // namespace engine
