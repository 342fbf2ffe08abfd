#pragma once
// The base of what the interface draws (images, texts): a colour, whether the pointer can hit it,
// and the tint a button's transition lays over it. The rectangle is the object's RectTransform.
// A graphic makes itself known to its rectangle when it wakes: a subclass that overrides Awake calls
// Graphic::Awake.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasWalker.h"

namespace engine {

class RectTransform;
class UiDrawList;

class Graphic : public Behaviour {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Receives the pointer (even when fully transparent); off lets the pointer through.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // A colour multiplied in when drawing, owned by a selectable's transition or a toggle's mark.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform& rectTransform() const;
    // The colour drawn: colour x tint x the canvas groups' alpha.
    Color DrawColor(float groupAlpha) const;

    // Adds this graphic's geometry for the node it sits on.
    virtual void Populate(const CanvasWalker::Node& node, UiDrawList& out) = 0;

    void Awake() override;

  private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
