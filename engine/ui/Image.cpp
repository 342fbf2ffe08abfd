/*
 * Draws a sprite, or its override, as one convex fan of vertices. Polygon builds the visible shape
 * in a unit square with y up, from the fill method, origin and amount; Populate then maps it onto
 * the drawing rectangle, projects it to the screen and gives it texture coordinates. Working in
 * the unit square keeps the fill independent of the rectangle's size and aspect.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// The float cosine of 90 degrees comes out tiny instead of 0. Were it negative, a ray straight up
// from (0, 0) would meet the left side at distance 0 and never leave the pivot.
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

// A wedge about `pivot` from `start` through `sweep` degrees (negative: clockwise), cut to the square;
// at most 7 points.
int Wedge(Vector2 pivot, float start, float sweep, Vector2* poly) {
    int n = 0;
    poly[n++] = pivot;
    poly[n++] = Exit(pivot, start);
    float span = std::fabs(sweep), dir = sweep < 0 ? -1.0f : 1.0f;
    std::pair<float, Vector2> corners[4];
    int k = 0;
    for (Vector2 c : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 v = c - pivot;
        if (v.sqrMagnitude() < 1e-12f) continue;
        float angle = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
        // Degrees from the start to this corner, measured in the direction of the sweep. For a
        // sweep of -90 from -90 about the centre, corner (0, 0) at -135 has progress 45 and is
        // kept; (1, 0) at -45 has 315 and is not. Corners at either end are left out, because Exit
        // already supplies those points.
        float progress = Mathf::Repeat((angle - start) * dir, 360.0f);
        if (progress > 1e-3f && progress < span - 1e-3f) corners[k++] = {progress, c};
    }
    for (int i = 1; i < k; ++i)  // insertion sort by progress
        for (int j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
            std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < k; ++i) poly[n++] = corners[i].second;
    poly[n++] = Exit(pivot, start + sweep);
    if (dir < 0) std::reverse(poly + 1, poly + n);  // keep the fan counter-clockwise
    return n;
}

// Corners run counter-clockwise from the lower left, the same winding that Wedge keeps.
int Quad(Vector2* out, float x0, float y0, float x1, float y1) {
    out[0] = {x0, y0};
    out[1] = {x1, y0};
    out[2] = {x1, y1};
    out[3] = {x0, y1};
    return 4;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Texture> t, Rect uvRect) {
    sprite_ = std::move(t);
    uvRect_ = uvRect;
}

void Image::SetNativeSize() {
    // The override wins over the sprite, as it does when drawing. A 256 x 128 texture with a
    // uvRect of 0.5 x 1 gives a size of 128 x 128.
    const auto& t = override_ ? override_ : sprite_;
    if (!t) return;
    rectTransform().SetSizeDelta({t->width() * uvRect_.width, t->height() * uvRect_.height});
}

std::vector<Vector2> Image::FilledPolygon() const {
    Vector2 p[kMaxPolygon];
    int n = Polygon(p);
    return std::vector<Vector2>(p, p + n);
}

int Image::Polygon(Vector2 out[kMaxPolygon]) const {
    if (type_ == Type::Simple) return Quad(out, 0, 0, 1, 1);
    float f = fillAmount_;
    if (f <= 0.0f) return 0;
    if (fillMethod_ == FillMethod::Horizontal)
        return fillOrigin_ == Right ? Quad(out, 1 - f, 0, 1, 1) : Quad(out, 0, 0, f, 1);
    if (fillMethod_ == FillMethod::Vertical)
        return fillOrigin_ == Top ? Quad(out, 0, 1 - f, 1, 1) : Quad(out, 0, 0, 1, f);
    // A full radial fill is the whole square; as a wedge of 360 degrees its first and last edge
    // would coincide.
    if (f >= 1.0f) return Quad(out, 0, 0, 1, 1);
    Vector2 pivot;
    float cwStart = 0, span = 0;
    // Keeps the origin within the four-entry tables below.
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
    if (fillClockwise_) return Wedge(pivot, cwStart, -span * f, out);
    // For Radial90 at origin 0, half filled, the clockwise wedge runs from 90 down to 45 degrees
    // and this one from 0 up to 45.
    return Wedge(pivot, cwStart - span, span * f, out);
}

Rect Image::DrawingRect(Rect r, Vector2 pivot) const {
    const auto& t = override_ ? override_ : sprite_;
    if (!preserveAspect_ || !t || r.width <= 0 || r.height <= 0) return r;
    float sw = t->width() * uvRect_.width, sh = t->height() * uvRect_.height;
    if (sw <= 0 || sh <= 0) return r;
    float spriteRatio = sw / sh, rectRatio = r.width / r.height;
    // Shrinks the side that is too long for the sprite and shares out the spare room by the pivot.
    // A square sprite in a 200 x 100 rectangle at x -100 with pivot 0.5 becomes 100 wide at x -50;
    // pivot 0 would keep the left edge in place.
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
    Vector2 poly[kMaxPolygon];
    int count = Polygon(poly);
    if (count < 3) return;
    if (!node.rect) return;
    Rect r = DrawingRect(node.localRect, node.rect->pivot());
    const Texture* tex = (override_ ? override_ : sprite_).get();
    Vertex v[kMaxPolygon];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        Vector2 u = poly[i];
        Vertex& vx = v[n++];
        // One corner that cannot be projected drops the whole image; nothing has been added to the
        // list yet.
        if (!node.ToScreen({r.x + u.x * r.width, r.y + u.y * r.height}, vx.position)) return;
        vx.color = c;
        // The polygon's y runs up and the texture's v runs down, so the top of the shape (y 1)
        // takes uvRect_.y.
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
        // Compares the bounding box of the projected corners with the clip and drops the image
        // when they are fully apart; one that overlaps in part is still added whole.
        if (x1 < clip.x || x0 > clip.x + clip.width || y1 < clip.y || y0 > clip.y + clip.height) return;
    }
    out.AddFan(tex, v, n);
}

}  // namespace engine
