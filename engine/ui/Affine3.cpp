/*
 * Builds affine matrices from positions, rotations and scales, and composes them up the parent
 * chain.
 */
#include "engine/ui/Affine3.h"

#include "engine/core/Transform.h"

namespace engine {

Affine3 Affine3::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Affine3 m;
    m.t = position;
    if (rotation == Quaternion::identity()) {  // the common case in an interface
        m.c0 = {scale.x, 0, 0};
        m.c1 = {0, scale.y, 0};
        m.c2 = {0, 0, scale.z};
        return m;
    }
    m.c0 = rotation * Vector3::right() * scale.x;
    m.c1 = rotation * Vector3::up() * scale.y;
    m.c2 = rotation * Vector3::forward() * scale.z;
    return m;
}

Affine3 Affine3::Local(const Transform& transform) {
    return TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
}

Affine3 Affine3::World(const Transform& transform) {
    Affine3 m = Local(transform);
    // A parent's pose applies after the child's, so it multiplies on the left: a child at x 3
    // under a parent at x 10 with scale 2 lands at 16.
    for (const Transform* p = transform.parent(); p; p = p->parent()) m = Local(*p) * m;
    return m;
}

Affine3 Affine3::operator*(const Affine3& o) const {
    Affine3 r;
    // Columns are directions and skip the translation; only o's origin is mapped as a point.
    r.c0 = MultiplyVector(o.c0);
    r.c1 = MultiplyVector(o.c1);
    r.c2 = MultiplyVector(o.c2);
    r.t = MultiplyPoint(o.t);
    return r;
}

}  // namespace engine
