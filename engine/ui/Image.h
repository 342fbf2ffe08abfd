#pragma once
// A picture (or a solid colour without one) filling its rectangle. Filled images show only a part of
// themselves: a horizontal or vertical bar, or a radial wedge about a corner (90), an edge (180) or
// the centre (360), growing from the chosen origin — loading bars, reload clocks, health bars.
#include <memory>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Values of fillOrigin, by fill method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    // The picture: a texture and the part of it shown (normalised, from its top-left corner).
    const std::shared_ptr<Texture>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Texture> t, Rect uvRect = {0, 0, 1, 1});
    Rect uvRect() const { return uvRect_; }
    // Shown in place of the sprite while set (a button's pressed picture).
    const std::shared_ptr<Texture>& overrideSprite() const { return override_; }
    void SetOverrideSprite(std::shared_ptr<Texture> t) { override_ = std::move(t); }

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Sizes the rectangle to the picture's pixels.
    void SetNativeSize();

    // The part of the unit square shown, as a convex polygon (counter-clockwise, empty for none).
    std::vector<Vector2> FilledPolygon() const;
    static constexpr int kMaxPolygon = 8;

    void Populate(const CanvasWalker::Node& node, UiDrawList& out) override;

  private:
    int Polygon(Vector2 out[kMaxPolygon]) const;
    Rect DrawingRect(Rect r, Vector2 pivot) const;
    std::shared_ptr<Texture> sprite_, override_;
    Rect uvRect_{0, 0, 1, 1};
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
