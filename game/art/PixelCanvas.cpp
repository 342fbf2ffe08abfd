#include "game/art/PixelCanvas.h"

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
    for (int j = std::max(0, y0); j <= std::min(h_ - 1, y1); ++j) {
        const float dy = (j + 0.5f - cy) / ry, dy2 = dy * dy;
        for (int i = iFrom; i <= iTo; ++i) {
            float dx = (i + 0.5f - cx) / rx;
            if (dx * dx + dy2 <= 1.0f) BlendAt(i, j, c);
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
        for (int i = from; i <= to; ++i) {
            float px = i + 0.5f - x0, py = j + 0.5f - y0;
            float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
            float ex = px - t * dx, ey = py - t * dy;
            if (ex * ex + ey * ey <= r * r) BlendAt(i, j, c);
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
    auto inside = [up](float e) { return up ? e >= 0 : e <= 0; };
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
        for (int i = from; i <= to; ++i) {
            float px = i + 0.5f, py = j + 0.5f;
            if (inside(edge(x1, y1, x2, y2, px, py)) && inside(edge(x2, y2, x0, y0, px, py)) &&
                inside(edge(x0, y0, x1, y1, px, py)))
                BlendAt(i, j, c);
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
        const uint8_t* alpha = At(0, y) + 3;
        // Gathered in a register and stored a word at a time.
        uint64_t bits = 0;
        int word = 0, bit = 1;
        for (int x = 0; x < w_; ++x) {
            bits |= static_cast<uint64_t>(alpha[x * 4] > 127) << bit;
            if (++bit == 64) {
                row[word++] = bits;
                bits = 0;
                bit = 0;
            }
        }
        if (bit > 0) row[word] = bits;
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
    for (int y = 0; y < h_; ++y) {
        const uint8_t* alpha = At(0, y) + 3;
        int first = 0;
        while (first < w_ && !alpha[first * 4]) ++first;
        if (first == w_) continue;
        int last = w_ - 1;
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
