#pragma once
// A scroll view: its content rectangle moves inside a viewport as the pointer drags it, keeps moving
// with inertia and slows down after a release, springs back into range (elastic) or stops at the
// edges (clamped), and follows the mouse wheel. The content's size is set from code; the normalised
// position is 0 at the left/bottom and 1 at the right/top of the range.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Called with the normalised position whenever the content or the view moved or changed size.
    UiEvent<Vector2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    // The visible area; the scroll view's own rectangle when unset.
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* r) { viewport_ = r; }

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 30.0f;  // canvas units per wheel step

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

  private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* viewRect() const;
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalized(float value, int axis);
    float GetNormalized(int axis) const;
    bool ScreenToView(Vector2 screen, Vector2& local) const;
    void UpdatePrevData();

    Ref<RectTransform> content_, viewport_;
    Vector2 velocity_{};
    bool dragging_ = false, scrolling_ = false;
    Vector2 pointerStartLocal_{}, contentStartPosition_{};
    mutable Bounds view_{}, contentBounds_{};
    Bounds prevView_{}, prevContent_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
};

}  // namespace engine
