#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

float Snap(float v) {
    return std::fabs(v) < 1e-6f ? 0.0f : v;
}

// Where a ray from `from` (inside or on the unit square) at `degrees` leaves the square.
Vector2 Exit(Vector2 from, float degrees) {
    Vector2 d{Snap(std::cos(degrees * Mathf::Deg2Rad)), Snap(std::sin(degrees * Mathf::Deg2Rad))};
    float t = 1e9f;
    if (d.x > 0) t = std::min(t, (1 - from.x) / d.x);
    if (d.x < 0) t = std::min(t, -from.x / d.x);
    if (d.y > 0) t = std::min(t, (1 - from.y) / d.y);
    if (d.y < 0) t = std::min(t, -from.y / d.y);
    Vector2 p = from + d * t;
    return {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
}

// A wedge about `pivot` from `start` through `sweep` degrees (negative: clockwise), cut to the square.
std::vector<Vector2> Wedge(Vector2 pivot, float start, float sweep) {
    std::vector<Vector2> poly{pivot, Exit(pivot, start)};
    float span = std::fabs(sweep), dir = sweep < 0 ? -1.0f : 1.0f;
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 c : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 v = c - pivot;
        if (v.sqrMagnitude() < 1e-12f) continue;
        float angle = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
        float progress = Mathf::Repeat((angle - start) * dir, 360.0f);
        if (progress > 1e-3f && progress < span - 1e-3f) corners.emplace_back(progress, c);
    }
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& c : corners) poly.push_back(c.second);
    poly.push_back(Exit(pivot, start + sweep));
    if (dir < 0) std::reverse(poly.begin() + 1, poly.end());  // keep the fan counter-clockwise
    return poly;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Texture> t, Rect uvRect) {
    sprite_ = std::move(t);
    uvRect_ = uvRect;
}

void Image::SetNativeSize() {
    const auto& t = override_ ? override_ : sprite_;
    if (!t) return;
    rectTransform().SetSizeDelta({t->width() * uvRect_.width, t->height() * uvRect_.height});
}

std::vector<Vector2> Image::FilledPolygon() const {
    const std::vector<Vector2> full{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (type_ == Type::Simple) return full;
    float f = fillAmount_;
    if (f <= 0.0f) return {};
    if (fillMethod_ == FillMethod::Horizontal) {
        float x0 = fillOrigin_ == Right ? 1 - f : 0, x1 = fillOrigin_ == Right ? 1 : f;
        return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    }
    if (fillMethod_ == FillMethod::Vertical) {
        float y0 = fillOrigin_ == Top ? 1 - f : 0, y1 = fillOrigin_ == Top ? 1 : f;
        return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
    }
    if (f >= 1.0f) return full;
    Vector2 pivot;
    float cwStart = 0, span = 0;
    int o = std::clamp(fillOrigin_, 0, 3);
    switch (fillMethod_) {
        case FillMethod::Radial90: {
            static const Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float starts[4] = {90, 0, -90, 180};
            pivot = pivots[o];
            cwStart = starts[o];
            span = 90;
            break;
        }
        case FillMethod::Radial180: {
            static const Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float starts[4] = {180, 90, 0, -90};
            pivot = pivots[o];
            cwStart = starts[o];
            span = 180;
            break;
        }
        default: {
            static const float starts[4] = {-90, 0, 90, 180};
            pivot = {0.5f, 0.5f};
            cwStart = starts[o];
            span = 360;
            break;
        }
    }
    // Counter-clockwise fills start where the clockwise ones end and run the other way.
    if (fillClockwise_) return Wedge(pivot, cwStart, -span * f);
    return Wedge(pivot, cwStart - span, span * f);
}

Rect Image::DrawingRect() const {
    Rect r = rectTransform().rect();
    const auto& t = override_ ? override_ : sprite_;
    if (!preserveAspect_ || !t || r.width <= 0 || r.height <= 0) return r;
    float sw = t->width() * uvRect_.width, sh = t->height() * uvRect_.height;
    if (sw <= 0 || sh <= 0) return r;
    float spriteRatio = sw / sh, rectRatio = r.width / r.height;
    Vector2 pivot = rectTransform().pivot();
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::Populate(const CanvasWalker::Node& node, UiDrawList& out) {
    Color c = DrawColor(node.alpha);
    if (c.a <= 0.0f) return;
    std::vector<Vector2> poly = FilledPolygon();
    if (poly.size() < 3) return;
    Rect r = DrawingRect();
    const Texture* tex = (override_ ? override_ : sprite_).get();
    Vertex v[16];
    int n = 0;
    for (Vector2 u : poly) {
        if (n == 16) break;
        Vertex& vx = v[n++];
        if (!node.ToScreen({r.x + u.x * r.width, r.y + u.y * r.height}, vx.position)) return;
        vx.color = c;
        vx.uv = {uvRect_.x + u.x * uvRect_.width, uvRect_.y + (1 - u.y) * uvRect_.height};
    }
    if (out.clipped()) {
        const Rect& clip = out.clip();
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, v[i].position.x);
            x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y);
            y1 = std::max(y1, v[i].position.y);
        }
        if (x1 < clip.x || x0 > clip.x + clip.width || y1 < clip.y || y0 > clip.y + clip.height) return;
    }
    out.AddFan(tex, v, n);
}

}  // namespace engine
