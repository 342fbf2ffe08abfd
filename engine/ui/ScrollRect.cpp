/*
 * Scrolls a content rectangle within a view by changing the content's anchored position. Decisions
 * rest on two boxes in the view's own space, one for the view and one for the content;
 * UpdateBounds computes them and must run before CalculateOffset reads them. A drag places the
 * content from positions recorded at its start, while the wheel moves it step by step. LateUpdate
 * does what takes time, namely the elastic return, inertia and the speed estimate during a drag,
 * then compares with the previous frame's data to report a change.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Turns an overshoot into the smaller one shown: in a view of 100, a pull of 100 shows as about
// 35.5, and the result stays below the view's size however long the pull.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           Mathf::Sign(overStretching);
}

// Moves current towards target like a damped spring; velocity is carried between calls, so the
// caller has to store it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for x from 0 up, so a long frame cannot make
    // the motion grow.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // A step that would pass the target stops on it, with no velocity left.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0 ? (output - originalTo) / dt : 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    RectTransform* content = content_.get();
    if (!view) return;
    Rect vr = view->rect();
    view_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    if (!content) {
        contentBounds_ = {};
        return;
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 mx{-mn.x, -mn.y};
    // Going through world corners takes the content's scale and rotation into account; the box
    // encloses all four.
    for (auto& c : corners) {
        Vector3 l = view->transform().InverseTransformPoint(c);
        mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
        mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
    }
    // Content smaller than the view is padded to the view's size about the content's pivot.
    Vector2 size = mx - mn, center = (mn + mx) * 0.5f;
    Vector2 pivot = content->pivot();
    Vector2 excess = view_.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (At(excess, a) > 0) {
            // In a view from 0 to 100, content from 60 to 100 with pivot 1 has its center moved
            // from 80 to 50, so the box becomes 0 to 100 and content resting at the top counts as
            // in place.
            At(center, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            At(size, a) = At(view_.size(), a);
        }
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction needed if the content moved by delta: with the view at 0 to 100 and the
// content at 10 to 210, x gets -10 to close the gap. Axes that do not scroll get 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
    if (horizontal) {
        float maxOffset = view_.max.x - mx.x, minOffset = view_.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = view_.max.y - mx.y, minOffset = view_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* content = content_.get();
    if (!content) return;
    Vector2 cur = content->anchoredPosition();
    // An axis that does not scroll keeps its current position, whatever the caller worked out.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

// Maps through the view's quad on the screen, so a rotated view works too; on false the drag
// handlers ignore the event.
bool ScrollRect::ScreenToView(Vector2 screen, Vector2& local) const {
    RectTransform* view = viewRect();
    ScreenQuad q;
    Vector2 unit;
    if (!view || !CanvasWalker::ScreenQuadOf(*view, q) || !q.ToUnit(screen, unit)) return false;
    Rect r = view->rect();
    local = {r.x + unit.x * r.width, r.y + unit.y * r.height};
    return true;
}

void ScrollRect::OnEnable() {
    // Makes the first LateUpdate after enabling record its data without reporting a change.
    hasPrev_ = false;
    velocity_ = {};
}

void ScrollRect::OnDisable() {
    dragging_ = scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press halts content still gliding, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    if (!ScreenToView(e.position, pointerStartLocal_)) return;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!ScreenToView(e.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so the shortening below
    // does not accumulate.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This puts the content back at the edge; the elastic case then lets part of the pull through.
    // An offset of -100 in a view of 100 leaves it about 35.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // Wheel up shows what lies above: the content moves down.
    delta.y *= -1;
    if (vertical && !horizontal) {
        // A view scrolling one way follows the stronger wheel axis, so a sideways wheel moves a
        // vertical list as well.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
    // Triples the smoothing time of the elastic return in the next LateUpdate, which clears the
    // flag.
    scrolling_ = true;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2{};
    prevView_ = view_;
    prevContent_ = contentBounds_;
    hasPrev_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    if (!content) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
        Vector2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // Each axis is handled alone: one can spring back while the other still glides.
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(velocity_, a);
                float smooth = scrolling_ ? elasticity * 3.0f : elasticity;
                float cur = At(content->anchoredPosition(), a);
                At(position, a) = SmoothDamp(cur, cur + At(offset, a), speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, a) = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second: at 0.25, half a second
                // leaves half the speed, whatever the frame rate.
                At(velocity_, a) *= std::pow(decelerationRate, dt);
                // Without this cut the speed would only shrink towards 0, and the content would
                // keep creeping.
                if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                At(position, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
        // Blends in a part of the new speed, a fifth for a frame of 0.02 seconds, so one uneven
        // frame does not decide the glide after release.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    scrolling_ = false;
    bool changed =
        view_ != prevView_ || contentBounds_ != prevContent_ || content->anchoredPosition() != prevPosition_;
    bool first = !hasPrev_;
    UpdatePrevData();
    if (changed && !first) onValueChanged.Invoke(normalizedPosition());  // last: a listener may destroy us
}

float ScrollRect::GetNormalized(int axis) const {
    UpdateBounds();
    float cs = At(contentBounds_.size(), axis), vs = At(view_.size(), axis);
    // Nothing is hidden here, so there is no range to divide by and the answer is one end or the
    // other.
    if (cs <= vs || Mathf::Approximately(cs, vs))
        return At(view_.min, axis) > At(contentBounds_.min, axis) ? 1.0f : 0.0f;
    // With the view at 0 to 100 and the content at -50 to 250, this is 50 / 200 = 0.25.
    return (At(view_.min, axis) - At(contentBounds_.min, axis)) / (cs - vs);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = content_.get();
    if (!content) return;
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(view_.size(), axis);
    // The reverse of GetNormalized: 0.25 with 200 hidden puts the content's lower edge 50 below
    // the view's. Values outside 0 to 1 are not clamped here.
    float contentMin = At(view_.min, axis) - value * hidden;
    Vector2 p = content->anchoredPosition();
    float target = At(p, axis) + contentMin - At(contentBounds_.min, axis);
    if (std::fabs(At(p, axis) - target) > 0.01f) {
        At(p, axis) = target;
        // Written directly, not through SetContentAnchoredPosition, so it also works on an axis
        // whose scrolling is off.
        content->SetAnchoredPosition(p);
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    return {GetNormalized(0), GetNormalized(1)};
}
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalized(v.x, 0);
    // Reads the anchored position afresh, so the move just made on the other axis is kept.
    SetNormalized(v.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return GetNormalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(v, 0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return GetNormalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(v, 1);
}

}  // namespace engine
