#include "game/art/PixelCanvas.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/render/Graphics.h"

namespace game::art {

PixelCanvas::PixelCanvas(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), px_(static_cast<size_t>(w_ * h_ * 4), 0) {}

void PixelCanvas::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Put(x, y, c);
}

void PixelCanvas::Blend(int x, int y, Rgba c) {
    // Outside the picture a blend has nothing under it and nowhere to go.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    BlendAt(x, y, c);
}

namespace {

// std::lround of a value from 0 to 255, without a library call per pixel: the truncation is the floor
// for a value that is not negative, and the part it drops is exact, so halves go up as lround's do.
uint8_t CanvasRound(float v) {
    const int whole = static_cast<int>(v);
    return static_cast<uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

// The centres' x of the four pixels from column i, as `i + 0.5f` gives each: a shape's pixels are
// tested four at a time, each lane by the very sums a pixel's own test would do.
__m128 CanvasCentresX(int i) {
    return _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(i), _mm_set_epi32(3, 2, 1, 0))),
                      _mm_set1_ps(0.5f));
}

// The lanes of columns i to i + 3 that are at most `to`.
int CanvasLanesUpTo(int i, int to) {
    const int n = to - i + 1;
    return n >= 4 ? 0xF : (1 << n) - 1;
}

}  // namespace

void PixelCanvas::BlendAt(int x, int y, Rgba c) {
    if (c.a == 255) return Put(x, y, c);
    const Rgba d = Take(x, y);
    float a = c.a / 255.0f, da = d.a / 255.0f;
    float oa = a + da * (1 - a);
    if (oa <= 0) return;
    // Each share is at least 0 and the sum over oa at most 255 (up to rounding, which stays far below 256).
    auto mix = [&](uint8_t s, uint8_t t) { return CanvasRound((s * a + t * da * (1 - a)) / oa); };
    Put(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), CanvasRound(oa * 255)});
}

void PixelCanvas::Fill(Rgba c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) Put(x, y, c);
}

void PixelCanvas::Rect(float x, float y, float w, float h, Rgba c) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    int x1 = static_cast<int>(std::ceil(x + w)), y1 = static_cast<int>(std::ceil(y + h));
    const int iFrom = std::max(0, x0), iTo = std::min(w_, x1);
    for (int j = std::max(0, y0); j < std::min(h_, y1); ++j)
        for (int i = iFrom; i < iTo; ++i) BlendAt(i, j, c);
}

void PixelCanvas::Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    const int iFrom = std::max(0, x0), iTo = std::min(w_ - 1, x1);
    const __m128 vcx = _mm_set1_ps(cx), vrx = _mm_set1_ps(rx);
    for (int j = std::max(0, y0); j <= std::min(h_ - 1, y1); ++j) {
        const float dy = (j + 0.5f - cy) / ry, dy2 = dy * dy;
        // Four pixels at a time, each lane by the sums of a pixel's own test.
        for (int i = iFrom; i <= iTo; i += 4) {
            const __m128 dx = _mm_div_ps(_mm_sub_ps(CanvasCentresX(i), vcx), vrx);
            const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_set1_ps(dy2));
            PaintLanes(i, j, _mm_movemask_ps(_mm_cmple_ps(d2, _mm_set1_ps(1.0f))) & CanvasLanesUpTo(i, iTo),
                       c);
        }
    }
}

void PixelCanvas::Line(float x0, float y0, float x1, float y1, float thickness, Rgba c) {
    float r = std::max(0.5f, thickness * 0.5f);
    int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - r)), bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + r));
    int by0 = static_cast<int>(std::floor(std::min(y0, y1) - r)), by1 = static_cast<int>(std::ceil(std::max(y0, y1) + r));
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    const int iFrom = std::max(0, bx0), iTo = std::min(w_ - 1, bx1);
    // A slanted stroke crosses a row over a short stretch of its box: only the pixels there are
    // tested. The stretch reaches a pixel farther each way than the stroke can, so it holds every
    // pixel the stroke covers whatever the rounding.
    const float reach = r + 1.0f;
    const __m128 vx0 = _mm_set1_ps(x0), vdx = _mm_set1_ps(dx), vdy = _mm_set1_ps(dy),
                 vlen2 = _mm_set1_ps(len2);
    const __m128 vr2 = _mm_set1_ps(r * r);
    for (int j = std::max(0, by0); j <= std::min(h_ - 1, by1); ++j) {
        int from = iFrom, to = iTo;
        if (dy != 0) {
            const float rowY = j + 0.5f;
            const float ta = std::clamp((rowY - reach - y0) / dy, 0.0f, 1.0f);
            const float tb = std::clamp((rowY + reach - y0) / dy, 0.0f, 1.0f);
            float xa = x0 + ta * dx, xb = x0 + tb * dx;
            if (xa > xb) std::swap(xa, xb);
            from = std::max(from, static_cast<int>(std::floor(xa - reach)));
            to = std::min(to, static_cast<int>(std::ceil(xb + reach)));
        }
        // Each pixel's test as `px`, `py`, `t`, `ex` and `ey` of its own would make it, four pixels at a
        // time: the same sums in each lane, so the same pixels pass. The clamp to 0..1 keeps a -0 as
        // std::clamp does; a NaN cannot arise from a stroke of some length.
        const float py = j + 0.5f - y0;
        const __m128 vpy = _mm_set1_ps(py), pyDy = _mm_set1_ps(py * dy);
        for (int i = from; i <= to; i += 4) {
            const __m128 px = _mm_sub_ps(CanvasCentresX(i), vx0);
            __m128 t = _mm_setzero_ps();
            if (len2 > 0) {
                t = _mm_div_ps(_mm_add_ps(_mm_mul_ps(px, vdx), pyDy), vlen2);
                t = _mm_max_ps(_mm_setzero_ps(), _mm_min_ps(t, _mm_set1_ps(1.0f)));
            }
            const __m128 ex = _mm_sub_ps(px, _mm_mul_ps(t, vdx)), ey = _mm_sub_ps(vpy, _mm_mul_ps(t, vdy));
            const __m128 d2 = _mm_add_ps(_mm_mul_ps(ex, ex), _mm_mul_ps(ey, ey));
            PaintLanes(i, j, _mm_movemask_ps(_mm_cmple_ps(d2, vr2)) & CanvasLanesUpTo(i, to), c);
        }
    }
}

void PixelCanvas::Triangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c) {
    int bx0 = static_cast<int>(std::floor(std::min({x0, x1, x2}))), bx1 = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
    int by0 = static_cast<int>(std::floor(std::min({y0, y1, y2}))), by1 = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
    auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    float area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    // A pixel is inside when its three edge values over the area are all at least 0, that is when
    // each has the area's sign or is 0: the signs are compared, without the three divisions.
    const bool up = area > 0;
    const int iFrom = std::max(0, bx0), iTo = std::min(w_ - 1, bx1);
    // Only the stretch of a row the triangle can reach is tested: where its edges cross the band a
    // pixel deep either side of the row's centres, a pixel wider each way, so rounding loses nothing.
    const float xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
    for (int j = std::max(0, by0); j <= std::min(h_ - 1, by1); ++j) {
        const float lo = j - 0.5f, hi = j + 1.5f;
        float left = std::numeric_limits<float>::infinity(), right = -left;
        for (int e = 0; e < 3; ++e) {
            const float ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 3], by = ys[(e + 1) % 3];
            float ta = 0, tb = 1;
            if (ay != by) {
                ta = std::clamp((lo - ay) / (by - ay), 0.0f, 1.0f);
                tb = std::clamp((hi - ay) / (by - ay), 0.0f, 1.0f);
                if (ta > tb) std::swap(ta, tb);
                const float yA = ay + ta * (by - ay), yB = ay + tb * (by - ay);
                // Clamped to an end outside the band: the edge does not cross it.
                if (std::max(yA, yB) < lo - 0.5f || std::min(yA, yB) > hi + 0.5f) continue;
            } else if (ay < lo || ay > hi) {
                continue;
            }
            const float xa = ax + ta * (bx - ax), xb = ax + tb * (bx - ax);
            left = std::min({left, xa, xb});
            right = std::max({right, xa, xb});
        }
        if (left > right) continue;
        const int from = std::max(iFrom, static_cast<int>(std::floor(left - 1.0f)));
        const int to = std::min(iTo, static_cast<int>(std::ceil(right + 1.0f)));
        // The three edge values of four pixels at a time, each lane by the sums `edge` makes for its
        // pixel, so the same pixels are inside.
        const float py = j + 0.5f;
        const auto edgeLanes = [py](float ax, float ay, float bx, float by, __m128 px) {
            return _mm_sub_ps(_mm_set1_ps((bx - ax) * (py - ay)),
                              _mm_mul_ps(_mm_set1_ps(by - ay), _mm_sub_ps(px, _mm_set1_ps(ax))));
        };
        const auto insideLanes = [up](__m128 e) {
            return up ? _mm_cmpge_ps(e, _mm_setzero_ps()) : _mm_cmple_ps(e, _mm_setzero_ps());
        };
        for (int i = from; i <= to; i += 4) {
            const __m128 px = CanvasCentresX(i);
            const __m128 in = _mm_and_ps(_mm_and_ps(insideLanes(edgeLanes(x1, y1, x2, y2, px)),
                                                    insideLanes(edgeLanes(x2, y2, x0, y0, px))),
                                         insideLanes(edgeLanes(x0, y0, x1, y1, px)));
            PaintLanes(i, j, _mm_movemask_ps(in) & CanvasLanesUpTo(i, to), c);
        }
    }
}

float Hash01(uint32_t seed, int x, int y) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / 16777215.0f;
}

void PixelCanvas::Grain(uint32_t seed, float amount) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Rgba c = Take(x, y);
            if (c.a == 0) continue;
            Put(x, y, c.Shade(1.0f + (Hash01(seed, x, y) - 0.5f) * 2.0f * amount));
        }
}

void PixelCanvas::Outline() {
    // Which pixels are solid, a bit each, taken before any ink goes down (the ring is one pixel wide).
    // Bit i of a row stands for pixel i - 1: the clear bits either side, and the clear rows above and
    // below, let the edge's pixels look at their neighbours as the others do. A row's ring is then
    // worked out 64 pixels at a time, and only its own pixels are visited.
    const int words = (w_ + 2 + 63) / 64;
    std::vector<uint64_t> solid(static_cast<size_t>(words * (h_ + 2)), 0);
    for (int y = 0; y < h_; ++y) {
        uint64_t* row = &solid[static_cast<size_t>((y + 1) * words)];
        const uint8_t* pixel = At(0, y);
        // Four pixels at a time: an alpha above 127 is the sign bit of its pixel's four bytes read as a
        // float. Pixel x goes to bit x + 1; a group may run into the next word.
        int x = 0;
        for (; x + 4 <= w_; x += 4) {
            const auto four = static_cast<uint64_t>(_mm_movemask_ps(
                _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + x * 4)))));
            const int at = x + 1, word = at >> 6, bit = at & 63;
            row[word] |= four << bit;
            if (bit > 60) row[word + 1] |= four >> (64 - bit);
        }
        for (; x < w_; ++x) {
            const int at = x + 1;
            row[at >> 6] |= static_cast<uint64_t>(pixel[x * 4 + 3] > 127) << (at & 63);
        }
    }
    for (int y = 0; y < h_; ++y) {
        const uint64_t* above = &solid[static_cast<size_t>(y * words)];
        const uint64_t* row = above + words;
        const uint64_t* below = row + words;
        for (int k = 0; k < words; ++k) {
            const uint64_t left = (row[k] << 1) | (k > 0 ? row[k - 1] >> 63 : 0);
            const uint64_t right = (row[k] >> 1) | (k + 1 < words ? row[k + 1] << 63 : 0);
            uint64_t ring = ~row[k] & (left | right | above[k] | below[k]);
            while (ring) {
                const int x = k * 64 + std::countr_zero(ring) - 1;
                ring &= ring - 1;
                // The clear bits either side are no pixels of the picture.
                if (x >= 0 && x < w_) Put(x, y, pal::Ink);
            }
        }
    }
}

PixelCanvas::Box PixelCanvas::DrawnBox() const {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    // Whether each of four pixels has some alpha, a bit each.
    const auto drawnLanes = [](const uint8_t* pixels) {
        const __m128i alpha = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)),
                                            _mm_set1_epi32(static_cast<int>(0xFF000000u)));
        return ~_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()))) & 0xF;
    };
    for (int y = 0; y < h_; ++y) {
        const uint8_t* row = At(0, y);
        const uint8_t* alpha = row + 3;
        // Four pixels at a time from either end, then the pixels of the group found.
        int first = 0;
        while (first + 4 <= w_ && !drawnLanes(row + first * 4)) first += 4;
        while (first < w_ && !alpha[first * 4]) ++first;
        if (first == w_) continue;
        int last = w_ - 1;
        while (last - 3 > first && !drawnLanes(row + (last - 3) * 4)) last -= 4;
        while (!alpha[last * 4]) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

PixelCanvas PixelCanvas::Cropped(const Box& box) const {
    PixelCanvas out(box.width, box.height);
    // The box's columns inside this picture, a row at a time; what lies outside stays clear.
    const int fromX = std::max(0, box.x), toX = std::min(w_, box.x + out.w_);
    if (fromX >= toX) return out;
    for (int y = 0; y < out.h_; ++y) {
        const int sy = box.y + y;
        if (sy < 0 || sy >= h_) continue;
        std::memcpy(out.At(fromX - box.x, y), At(fromX, sy), static_cast<size_t>(toX - fromX) * 4);
    }
    return out;
}

std::shared_ptr<engine::Texture> PixelCanvas::ToTexture() const& {
    return engine::Texture::FromPixels(w_, h_, px_);
}

std::shared_ptr<engine::Texture> PixelCanvas::ToTexture() && {
    return engine::Texture::FromPixels(w_, h_, std::move(px_));
}

namespace {
std::unordered_map<std::string, std::shared_ptr<engine::Texture>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<engine::Texture>> cache;
    return cache;
}
// Keyed by the pictures the cache holds, so an entry never outlives its picture.
std::unordered_map<const engine::Texture*, ArtCache::Crop>& Crops() {
    static std::unordered_map<const engine::Texture*, ArtCache::Crop> crops;
    return crops;
}
}  // namespace

void ArtCache::SetCrop(const engine::Texture* t, Crop crop) { Crops()[t] = crop; }

std::shared_ptr<engine::Texture> ArtCache::GetCropped(const std::string& key, const std::function<PixelCanvas()>& paint) {
    return Get(key, [&] {
        PixelCanvas c = paint();
        PixelCanvas::Box box = c.DrawnBox();
        if (box.width == 0) box = {0, 0, 1, 1};
        auto t = c.Cropped(box).ToTexture();
        SetCrop(t.get(), {box, c.width(), c.height()});
        return t;
    });
}

void ArtCache::Place(const engine::Texture* t, float fullWidth, float fullHeight, float& width, float& height,
                     float& pivotX, float& pivotY) {
    const Crop* crop = t ? CropOf(t) : nullptr;
    if (!crop) return;
    const auto& b = crop->box;
    const float fw = static_cast<float>(crop->fullWidth), fh = static_cast<float>(crop->fullHeight);
    // The pivot as a picture point, counted from the whole picture's top-left.
    const float px = pivotX * fw, py = (1.0f - pivotY) * fh;
    width = fullWidth * static_cast<float>(b.width) / fw;
    height = fullHeight * static_cast<float>(b.height) / fh;
    pivotX = (px - static_cast<float>(b.x)) / static_cast<float>(b.width);
    pivotY = (static_cast<float>(b.y + b.height) - py) / static_cast<float>(b.height);
}

const ArtCache::Crop* ArtCache::CropOf(const engine::Texture* t) {
    auto it = Crops().find(t);
    return it == Crops().end() ? nullptr : &it->second;
}

std::shared_ptr<engine::Texture> ArtCache::Get(const std::string& key,
                                               const std::function<std::shared_ptr<engine::Texture>()>& paint) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto t = paint();
    cache.emplace(key, t);
    return t;
}

size_t ArtCache::size() { return Cache().size(); }

void ArtCache::ResetStatics() {
    Crops().clear();
    Cache().clear();
}

}  // namespace game::art
