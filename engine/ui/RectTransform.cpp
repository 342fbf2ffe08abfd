/*
 * Translates between anchors, pivot and size on one side and the Transform's local position on the
 * other. Sync first takes in a direct move of the Transform, found by comparing its local position
 * with the one last written, then writes the position the layout asks for. Setters therefore run
 * Sync before they change a layout field, Reapply when the change can shift the object, and
 * LayoutChildren when children depend on it. The final size is not stored but worked out up the
 * parent chain on request.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    RectTransform* p = parentRect();
    return p ? SizeIn(p->size()) : sizeDelta_;
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    // With anchors 0 and 1, a sizeDelta of -20 in a parent 100 wide gives 80.
    return sizeDelta_ + Mul(anchorMax_ - anchorMin_, parentSize);
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference(const RectTransform* p, Vector2 ps) const {
    if (!p) return {};
    // Child positions count from the parent's pivot: a parent 200 wide with pivot 0.5 starts at
    // -100, so anchors at 0.25 give a reference of -50.
    Vector2 parentMin = -Mul(p->pivot_, ps);
    return parentMin + Mul(anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_), ps);
}

void RectTransform::Sync() const {
    RectTransform* p = parentRect();
    SyncTo(p, p ? p->size() : Vector2{});
}

void RectTransform::SyncTo(const RectTransform* parent, Vector2 parentSize) const {
    Transform& t = transform();
    Vector3 lp = t.localPosition();
    Vector2 local{lp.x, lp.y};
    uint64_t key = t.parent() ? t.parent()->instanceId() : 0;
    Vector2 ref = AnchorReference(parent, parentSize);
    if (!synced_) {
        // With no earlier reference to compare against, the local position found is taken as the
        // anchored position.
        anchored_ = local;
    } else if (key != parentKey_) {
        // Re-parented: keeping the local pose keeps the anchored position; keeping the world pose
        // gave a new local position, read against the new parent.
        if (local != appliedLocal_) anchored_ = local - ref;
    } else if (local != appliedLocal_) {
        anchored_ = local - anchorRef_;  // the Transform was moved directly
    }
    // Replaced only now, since the direct-move branch needs the reference the old position was
    // laid out against.
    anchorRef_ = ref;
    parentKey_ = key;
    synced_ = true;
    Vector2 target = ref + anchored_;
    if (target != local) t.SetLocalPosition({target.x, target.y, lp.z});
    // Keeping what was written lets the next sync tell a direct move from its own.
    appliedLocal_ = target;
}

// Has no check for direct moves, so the caller must run Sync first or such a move would be
// overwritten.
void RectTransform::Reapply() {
    RectTransform* p = parentRect();
    anchorRef_ = AnchorReference(p, p ? p->size() : Vector2{});
    Vector2 target = anchorRef_ + anchored_;
    Vector3 lp = transform().localPosition();
    if (target.x != lp.x || target.y != lp.y) transform().SetLocalPosition({target.x, target.y, lp.z});
    appliedLocal_ = target;
}

void RectTransform::LayoutChildren() {
    Vector2 s = size();
    for (Transform* c : transform().children()) {
        auto* r = c->gameObject().GetComponent<RectTransform>();
        if (!r) continue;
        r->SyncTo(this, s);
        // Only a child whose size follows ours passes the change on.
        if (r->anchorMin_ != r->anchorMax_) r->LayoutChildren();
    }
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchored_ = v;
    Reapply();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Sync();
    return {anchored_.x, anchored_.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Sync();
    Vector3 lp = transform().localPosition();
    // Changes z alone: a new x or y written here would be read back as a direct move by the next
    // Sync.
    if (lp.z != v.z) transform().SetLocalPosition({lp.x, lp.y, v.z});
    SetAnchoredPosition({v.x, v.y});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Reapply();
    LayoutChildren();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Reapply();
    LayoutChildren();
}

// Needs no Reapply, because the anchor reference does not depend on the object's own size.
void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    LayoutChildren();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Sync();
    // Moves the lower corner and leaves the upper one: with size 100, pivot 0.5 and position 0,
    // going from -50 to -30 gives size 80 and position 10, so the upper offset stays 50.
    Vector2 offset = v - (anchored_ - Mul(sizeDelta_, pivot_));
    sizeDelta_ -= offset;
    anchored_ += Mul(offset, Vector2::one() - pivot_);
    Reapply();
    LayoutChildren();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Sync();
    Vector2 offset = v - (anchored_ + Mul(sizeDelta_, Vector2::one() - pivot_));
    sizeDelta_ += offset;
    anchored_ += Mul(offset, pivot_);
    Reapply();
    LayoutChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    RectTransform* p = parentRect();
    Vector2 ps = p ? p->size() : Vector2{};
    // For a size of 300 in a parent of 400 with anchors 0.5 apart, sizeDelta becomes 300 - 200 =
    // 100.
    Vector2 d = sizeDelta_;
    if (axis == Axis::Horizontal)
        d.x = s - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        d.y = s - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(d);
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 s) {
    Sync();
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    sizeDelta_ = s;
    anchored_ = position;
    Reapply();
    LayoutChildren();
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    Sync();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // offsetMin = insetMin, offsetMax = -insetMax
    sizeDelta_ = -insetMax - insetMin;
    // Solves the offsetMin formula for the position: insets 10 and 30 with pivot 0.5 give
    // sizeDelta -40 and position -10, hence offsets 10 and -30.
    anchored_ = insetMin + Mul(sizeDelta_, pivot_);
    Reapply();
    LayoutChildren();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // Updates this object's own position only; its ancestors are used where they stand.
    Sync();
    Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

}  // namespace engine
