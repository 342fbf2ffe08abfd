/*
 * Converts between a number in a range and a position along a track. Value changes pass through
 * Set, which limits the number, ignores it if nothing changed, moves the fill and handle, and then
 * notifies if asked. Pointer input goes the other way, from a screen point to a fraction of the
 * track to a value. A press sets offset_, which the drags after it subtract.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::Clamped(float v) const {
    v = Mathf::Clamp(v, min_, max_);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float nv = Clamped(v);
    // Compared after limiting: at a maximum of 1, setting 5 on a value of 1 raises no event.
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // Set returns early when the value still fits, yet its place has moved: 5 in 0 to 10 sits at
    // 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    UpdateVisuals();
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    UpdateVisuals();
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(min_, max_, v));
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without an event; the visuals are updated separately
    // because Set skips them for an unchanged value.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int a = axis();
    float nv = normalizedValue();
    if (RectTransform* f = fill_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        auto* img = f->gameObject().GetComponent<Image>();
        if (img && img->type() == Image::Type::Filled) {
            // A filled image keeps full anchors and changes its amount. Other fills are stretched:
            // 0.3 covers 0 to 0.3, or 0.7 to 1 when reversed.
            img->SetFillAmount(nv);
        } else if (reversed()) {
            (a == 0 ? amin.x : amin.y) = 1 - nv;
        } else {
            (a == 0 ? amax.x : amax.y) = nv;
        }
        f->SetAnchors(amin, amax);
    }
    if (RectTransform* h = handle_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float at = reversed() ? 1 - nv : nv;
        (a == 0 ? amin.x : amin.y) = at;
        (a == 0 ? amax.x : amax.y) = at;
        h->SetAnchors(amin, amax);
    }
}

bool Slider::MayDrag() const {
    return isActiveAndEnabled() && IsInteractable();
}

void Slider::UpdateDrag(Vector2 screen) {
    // Anchors are fractions of the parent, so the parent serves as the track. With neither handle
    // nor fill, dragging does nothing.
    RectTransform* track = handle_ ? handle_->parentRect() : fill_ ? fill_->parentRect() : nullptr;
    ScreenQuad q;
    Vector2 unit;
    if (!track || !CanvasWalker::ScreenQuadOf(*track, q) || !q.ToUnit(screen, unit)) return;
    // Gripping the handle 0.02 past its pivot and dragging to 0.72 gives 0.70.
    float v = Mathf::Clamp01((axis() == 0 ? unit.x : unit.y) - offset_);
    SetNormalizedValue(reversed() ? 1 - v : v);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!MayDrag()) return;
    // Cleared so that a press beside the handle jumps straight to the pointer, without the grip of
    // an earlier drag.
    offset_ = 0;
    ScreenQuad hq, tq;
    RectTransform* h = handle_.get();
    RectTransform* track = h ? h->parentRect() : nullptr;
    if (h && track && CanvasWalker::ScreenQuadOf(*h, hq) && hq.Contains(e.position) &&
        CanvasWalker::ScreenQuadOf(*track, tq)) {
        // Pressed on the handle: keep the point under the finger where it is.
        Vector2 pivotScreen = hq.FromUnit(h->pivot());
        Vector2 press, pivot;
        if (tq.ToUnit(e.position, press) && tq.ToUnit(pivotScreen, pivot))
            offset_ = axis() == 0 ? press.x - pivot.x : press.y - pivot.y;
        return;
    }
    UpdateDrag(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (MayDrag()) UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace engine
