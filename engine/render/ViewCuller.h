#pragma once
// Culls many spheres against one camera's view: CameraView::SphereVisible with what depends on the view
// alone (the side planes' normals) worked out once, so a frame's walk over the renderers does not.
#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

struct ViewCuller {
    explicit ViewCuller(const CameraView& v)
        : orthographic(v.orthographic),
          nearClip(v.nearClip),
          farClip(v.farClip),
          halfWidth(v.orthographicSize * v.aspect),
          halfHeight(v.orthographicSize),
          tx(v.tanHalfFov * v.aspect),
          ty(v.tanHalfFov),
          nx(1.0f / std::sqrt(1 + tx * tx)),
          ny(1.0f / std::sqrt(1 + ty * ty)) {}

    // Whether a sphere (centre in view space) reaches into the view.
    bool SphereVisible(Vector3 c, float r) const {
        if (c.z + r < nearClip || c.z - r > farClip) return false;
        if (orthographic) return std::fabs(c.x) - r <= halfWidth && std::fabs(c.y) - r <= halfHeight;
        // Distances to the four side planes through the eye.
        if ((std::fabs(c.x) - c.z * tx) * nx > r) return false;
        if ((std::fabs(c.y) - c.z * ty) * ny > r) return false;
        return true;
    }

    bool orthographic;
    float nearClip, farClip;
    float halfWidth, halfHeight;  // orthographic
    float tx, ty, nx, ny;         // perspective: the side planes' slopes and their normals' scale
};

}  // namespace engine
