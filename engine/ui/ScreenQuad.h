#pragma once
// A rectangle as it lands on the screen: four corners in pixels from the bottom-left, in the order
// bottom-left, top-left, top-right, bottom-right of the rectangle's own space. Rotated, mirrored or
// seen in perspective, it stays a convex quad; a rectangle seen edge-on has no area and no inside.
#include "engine/core/Math.h"

namespace engine {

struct ScreenQuad {
    Vector2 p[4];

    // Twice the signed area: positive when the rectangle faces the viewer, negative when mirrored.
    float SignedArea2() const;
    bool Contains(Vector2 point) const;
    // The point in the rectangle's unit square (0..1 from its bottom-left corner), through the
    // projective map of the four corners; false when the quad is degenerate.
    bool ToUnit(Vector2 point, Vector2& unit) const;
    // The point of the unit square on the screen.
    Vector2 FromUnit(Vector2 unit) const;
    Rect Bounds() const;
};

}  // namespace engine
