#pragma once
// The rectangle of an interface object, laid out against its parent's rectangle. It rides on the
// object's Transform: the hierarchy, sibling order (first sibling draws first, i.e. behind), rotation
// and scale are the Transform's; this component adds anchors, pivot and size.
//
// The numbers follow the usual canvas semantics, per axis:
//   anchor reference = parentRect.min + (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize
//   localPosition    = anchor reference + anchoredPosition
//   size             = sizeDelta + (anchorMax - anchorMin) * parentSize
//   offsetMin        = anchoredPosition - sizeDelta * pivot
//   offsetMax        = anchoredPosition + sizeDelta * (1 - pivot)
// The anchored position is kept when the parent's rectangle changes, and when the object is moved
// under another parent keeping its local pose (SetParent(p, false), Instantiate under a parent).
// Moving the Transform directly (or re-parenting keeping the world pose) is read back as a new
// anchored position.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Pool.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectMask2D;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // The object's rectangle, added when missing.
    static RectTransform& Of(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis keeping the anchors (sizeDelta takes up the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own space: its corner at -pivot * size.
    Rect rect() const;
    Vector2 size() const;

    // Shorthands for laying windows out in code.
    // Anchors and pivot at `anchor` of the parent, at `position` from it, of `size`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Fills the parent's rectangle, inset by the offsets (left-bottom, right-top; positive is inward).
    void Stretch(Vector2 insetMin = {}, Vector2 insetMax = {});

    // The world-space corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The parent's rectangle, when the parent has one.
    RectTransform* parentRect() const;

    // Brings the Transform's local position up to date with the layout (after a re-parenting);
    // every getter and setter does this, and so does the interface before it draws.
    void Sync() const;

    // The same against a known parent rectangle (the interface's walk passes it down).
    void SyncTo(const RectTransform* parent, Vector2 parentSize) const;
    Vector2 SizeIn(Vector2 parentSize) const;

    // What the interface draws and obeys on this object, registered as the components wake. The list's
    // room comes from the pool: windows made and dropped in a battle reach no heap for it.
    using GraphicList = std::vector<Ref<Graphic>, pool::Allocator<Ref<Graphic>>>;
    const GraphicList& graphics() const { return graphics_; }
    CanvasGroup* canvasGroup() const { return group_.get(); }
    RectMask2D* mask() const { return mask_.get(); }

  private:
    friend class CanvasGroup;
    friend class Graphic;
    friend class RectMask2D;
    Vector2 AnchorReference(const RectTransform* parent, Vector2 parentSize) const;
    void Reapply();
    void LayoutChildren();

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // The anchored position and what it was laid out against; mutable since reading brings it
    // up to date with a Transform that was moved directly.
    mutable Vector2 anchored_{}, anchorRef_{}, appliedLocal_{};
    mutable uint64_t parentKey_ = 0;
    mutable bool synced_ = false;
    GraphicList graphics_;
    Ref<CanvasGroup> group_;
    Ref<RectMask2D> mask_;
};

}  // namespace engine
