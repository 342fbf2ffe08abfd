/*
 * Shifts the listed rectangles relative to their current place, once at start, passing over empty
 * references.
 */
#include "game/ui/AdaptRectTransforms.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/UIAdapter.h"

namespace game {

void AdaptRectTransforms::Start() {
    if (!UIAdapter::IsIPhoneX()) return;
    for (auto& rect : objectsTransform)
        if (rect) rect->SetAnchoredPosition(rect->anchoredPosition() + anchoredPosition);
}

}  // namespace game
