#pragma once
// A 3D affine transform (linear part as three columns plus a translation), used to place interface
// rectangles without walking the transform chain once per vertex.
#include "engine/core/Math.h"

namespace engine {

class Transform;

struct Affine3 {
    Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t{};

    static Affine3 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // The transform's local pose.
    static Affine3 Local(const Transform& transform);
    // The transform's pose in the world, through all of its parents.
    static Affine3 World(const Transform& transform);

    // (a * b) applies b first, then a.
    Affine3 operator*(const Affine3& o) const;
    Vector3 MultiplyPoint(Vector3 p) const { return c0 * p.x + c1 * p.y + c2 * p.z + t; }
    Vector3 MultiplyVector(Vector3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
};

}  // namespace engine
