/*
 * Keeps the pressed state in step with down and up, changing it before listeners run so that they
 * read the new value.
 */
#include "engine/ui/PointerSurface.h"

namespace engine {

void PointerSurface::OnPointerDown(const PointerEventData& e) {
    pressed_ = true;
    onDown.Invoke(e.position);
}

void PointerSurface::OnPointerUp(const PointerEventData& e) {
    pressed_ = false;
    onUp.Invoke(e.position);
}

void PointerSurface::OnPointerClick(const PointerEventData& e) {
    onClick.Invoke(e.position);
}

}  // namespace engine
