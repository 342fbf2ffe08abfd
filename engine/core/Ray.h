#pragma once
// A half-line from an origin along a direction: what cameras cast through a screen point and the physics
// layer tests against colliders.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;
    // The point at distance d along the ray.
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

}  // namespace engine
