/*
 * Turns a polyline into camera-facing quads in screen space. Emit moves the points into view space
 * and walks the segments, gathering what lies beyond the near plane into runs; a segment crossing
 * the plane is cut there, which ends one run or starts the next. EmitRun then gives each run point
 * two vertices, one on either side, and joins neighbouring pairs with two triangles.
 */
#include "engine/render/LineStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

struct RunPoint {
    Vector2 screen;
    float halfWidth;
    Color color;
    float along;  // 0..1 along the whole line, for the texture
};

RunPoint Make(const CameraView& view, Vector3 v, float width, Color c, float along) {
    // At least half a pixel to each side, so a distant or very thin line stays about a pixel wide
    // instead of vanishing.
    float hw = std::max(0.5f, width * 0.5f * view.PixelsPerUnit(v.z));
    return {view.Project(v), hw, c, along};
}

void EmitRun(const std::vector<RunPoint>& run, DrawList& out) {
    size_t m = run.size();
    if (m < 2) return;
    Vector2 lastTangent{1, 0};
    int prevA = -1, prevB = -1;
    for (size_t k = 0; k < m; ++k) {
        // The tangent runs from the previous point to the next; at the two ends the point itself
        // stands in for the missing neighbour.
        Vector2 a = run[k > 0 ? k - 1 : 0].screen, b = run[k + 1 < m ? k + 1 : m - 1].screen;
        Vector2 t = b - a;
        float len = t.magnitude();
        // Points that fall together on the screen give no direction, so the last good one is kept
        // rather than dividing by almost zero.
        t = len > 1e-4f ? t / len : lastTangent;
        lastTangent = t;
        Vector2 n{-t.y, t.x};
        float scale = 1.0f;
        if (k > 0 && k + 1 < m) {
            Vector2 seg = run[k].screen - run[k - 1].screen;
            float sl = seg.magnitude();
            if (sl > 1e-4f) {
                Vector2 sn{-seg.y / sl, seg.x / sl};
                // Widens the joint so the segments keep their width round a bend: at a right angle
                // between equal segments the dot is about 0.71 and the scale 1.41. The floor of
                // 0.35 limits the spike of a sharp turn to about 2.9 times the half width.
                scale = 1.0f / std::max(0.35f, Vector2::Dot(n, sn));
            }
        }
        Vector2 off = n * (run[k].halfWidth * scale);
        int va = out.AddVertex(run[k].screen + off, run[k].color, {run[k].along, 0});
        int vb = out.AddVertex(run[k].screen - off, run[k].color, {run[k].along, 1});
        if (prevA >= 0) {
            out.AddTriangle(prevA, prevB, va);
            out.AddTriangle(va, prevB, vb);
        }
        prevA = va;
        prevB = vb;
    }
}

}  // namespace

void LineStrip::Emit(const CameraView& view, const std::vector<StripPoint>& pts, DrawList& out) {
    size_t n = pts.size();
    if (n < 2) return;
    if (!out.buildsGeometry()) {
        // Counting: a point in front starts or ends a run of at least two, which is drawn.
        for (const StripPoint& p : pts)
            if (view.ViewZ(p.world) >= view.nearClip) {
                out.CountPiece();
                return;
            }
        return;
    }
    // Scratch kept between calls (drawing runs on the main thread only): no allocation per strip.
    static std::vector<Vector3> v;
    static std::vector<RunPoint> run;
    v.resize(n);
    for (size_t i = 0; i < n; ++i) v[i] = view.ToView(pts[i].world);
    float nearZ = view.nearClip;
    float total = static_cast<float>(n - 1);
    run.clear();
    run.reserve(n);
    for (size_t i = 0; i + 1 < n; ++i) {
        bool ain = v[i].z >= nearZ, bin = v[i + 1].z >= nearZ;
        auto cut = [&]() {
            // The ends lie on opposite sides of the plane, so the divisor is not zero. With the
            // plane at 0.3 and depths 0.1 and 0.5, t is 0.5.
            float t = (nearZ - v[i].z) / (v[i + 1].z - v[i].z);
            return Make(view, Vector3::LerpUnclamped(v[i], v[i + 1], t),
                        pts[i].width + (pts[i + 1].width - pts[i].width) * t,
                        Color::Lerp(pts[i].color, pts[i + 1].color, t), (i + t) / total);
        };
        // Only the line's first point enters here; a later point in front was already added as the
        // end of the segment before.
        if (ain && run.empty()) run.push_back(Make(view, v[i], pts[i].width, pts[i].color, i / total));
        if (ain && bin) {
            run.push_back(Make(view, v[i + 1], pts[i + 1].width, pts[i + 1].color, (i + 1) / total));
        } else if (ain) {
            run.push_back(cut());
            EmitRun(run, out);
            run.clear();
        } else if (bin) {
            run.clear();
            run.push_back(cut());
            run.push_back(Make(view, v[i + 1], pts[i + 1].width, pts[i + 1].color, (i + 1) / total));
        }
    }
    // Draws the run still open at the last point; an empty one is ignored by EmitRun.
    EmitRun(run, out);
}

// The sphere reaches half the box's diagonal plus half the widest width: points 10 apart with
// width 2 give a radius of 6.
bool LineStrip::Bounds(const std::vector<StripPoint>& pts, Vector3& center, float& radius) {
    if (pts.empty()) return false;
    Vector3 lo = pts[0].world, hi = pts[0].world;
    float w = 0;
    for (const StripPoint& p : pts) {
        lo = Vector3::Min(lo, p.world);
        hi = Vector3::Max(hi, p.world);
        w = std::max(w, p.width);
    }
    center = (lo + hi) * 0.5f;
    radius = (hi - lo).magnitude() * 0.5f + w * 0.5f;
    return true;
}

}  // namespace engine
