/*
 * Makes textures from raw RGBA bytes, turns rectangles and quads into DrawGeometry calls, and
 * holds the one current surface that callers draw into.
 */
#include "engine/render/Graphics.h"

#include <atomic>

namespace engine {
namespace {
// Starts at 1, since 0 is the id of a Texture not made by FromPixels.
std::atomic<uint64_t> g_nextTextureId{1};
Graphics* g_current = nullptr;
}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    // The cast makes the product size_t, not int; a 2×3 image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return nullptr;
    auto t = std::make_shared<Texture>();
    t->width_ = width;
    t->height_ = height;
    t->rgba_ = std::move(rgba);
    t->id_ = g_nextTextureId++;
    t->opaque_ = true;
    // Alpha sits at bytes 3, 7, 11 and so on; the first below 255 ends the scan.
    for (size_t i = 3; i < t->rgba_.size() && t->opaque_; i += 4) t->opaque_ = t->rgba_[i] == 255;
    return t;
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = FromPixels(1, 1, {255, 255, 255, 255});
    return white;
}

void Graphics::FillRect(const Rect& r, Color c) {
    DrawQuad(nullptr, {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height},
             {r.x, r.y + r.height}, c);
}

void Graphics::DrawQuad(const Texture* t, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, Color c,
                        Vector2 uv0, Vector2 uv1, Vector2 uv2, Vector2 uv3) {
    Vertex v[4] = {{p0, c, uv0}, {p1, c, uv1}, {p2, c, uv2}, {p3, c, uv3}};
    // Corners must run round the quad, as both triangles share the p0–p2 diagonal.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(t, v, 4, idx, 6);
}

Graphics& Graphics::Current() {
    static NullGraphics nullGraphics;
    return g_current ? *g_current : nullGraphics;
}

// Not owned: g must outlive its use here; null brings back the null surface.
void Graphics::SetCurrent(Graphics* g) {
    g_current = g;
}

}  // namespace engine
