#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

bool SpriteRenderer::WorldBounds(Vector3& center, float& radius) const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    float w = size.x * s.x, h = size.y * s.y;
    Vector3 local{(0.5f - pivot.x) * w, (0.5f - pivot.y) * h, 0};
    center = t.position() + t.rotation() * local;
    radius = 0.5f * std::sqrt(w * w + h * h);
    return color.a > 0 && radius > 0;
}

void SpriteRenderer::Render(const CameraView& view, DrawList& out) const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    Quaternion q = t.rotation();
    Vector3 p = t.position();
    float w = size.x * s.x, h = size.y * s.y;
    Vector3 ax = q * Vector3{w, 0, 0}, ay = q * Vector3{0, h, 0};
    Vector3 corner = p - ax * pivot.x - ay * pivot.y;
    if (!out.buildsGeometry()) {
        // Counting: whether a corner of the quad below is in front of the near plane, its depths
        // summed as the quad's are.
        out.Begin(sprite);
        const float nearZ = view.nearClip;
        float oz = view.ViewZ(corner);
        float zs = 0, zt = 0;
        bool inFront = oz >= nearZ;
        if (!inFront) {
            zs = oz + (view.ViewZ(corner + ax) - oz);
            zt = view.ViewZ(corner + ay) - oz;
            inFront = zs >= nearZ || zs + zt >= nearZ || oz + zt >= nearZ;
        }
        if (inFront) out.CountPiece();
        return;
    }
    Vector3 o = view.ToView(corner);
    Vector3 es = view.ToView(corner + ax) - o, et = view.ToView(corner + ay) - o;
    Vector2 off = sprite ? uvOffset : Vector2{};
    Vector2 uv0{(flipX ? 1.0f : 0.0f) + off.x, (flipY ? 0.0f : 1.0f) - off.y};
    out.Begin(sprite);
    out.AddTiledQuad(view, o, es, et, color, uv0, {flipX ? -1.0f : 1.0f, 0}, {0, flipY ? 1.0f : -1.0f});
}

}  // namespace engine
