#include "game/ui/LogoPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"

namespace game {

namespace {

struct Rgb {
    float r, g, b;
};
const Rgb kGold{0.93f, 0.74f, 0.32f};
const Rgb kGoldDark{0.62f, 0.44f, 0.16f};
const Rgb kRed{0.58f, 0.11f, 0.08f};
const Rgb kSteel{0.86f, 0.86f, 0.82f};
const Rgb kDark{0.15f, 0.06f, 0.03f};

// The colour at a point of the unit square (y up, centre at 0.5, 0.5), or nothing.
bool Shade(float x, float y, Rgb& out) {
    const float cx = x - 0.5f, cy = y - 0.5f;
    const float r = std::sqrt(cx * cx + cy * cy);
    // The sword over the roundel.
    // The blade narrows to its point over its last 0.05.
    const float halfBlade = cy > 0.2f ? 0.028f * (0.25f - cy) / 0.05f : 0.028f;
    if (std::fabs(cx) < halfBlade && cy > -0.2f && cy < 0.25f) {
        out = std::fabs(cx) < 0.008f ? kDark : kSteel;
        return true;
    }
    if (std::fabs(cx) < 0.1f && cy > -0.23f && cy < -0.2f) {  // guard
        out = kGold;
        return true;
    }
    if (std::fabs(cx) < 0.022f && cy > -0.33f && cy <= -0.23f) {  // grip
        out = kGoldDark;
        return true;
    }
    if ((cx * cx + (cy + 0.35f) * (cy + 0.35f)) < 0.035f * 0.035f) {  // pommel
        out = kGold;
        return true;
    }
    if (r < 0.29f) {
        out = kRed;
        return true;
    }
    if (r < 0.32f) {
        out = kGold;
        return true;
    }
    if (r < 0.335f) {
        out = kDark;
        return true;
    }
    // The wreath: leaves along two arcs, open at the top.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 9; ++i) {
            const float a = (-80.0f + 18.0f * i) * engine::Mathf::Deg2Rad;  // from the bottom upwards
            const float lx = side * 0.41f * std::cos(a), ly = 0.41f * std::sin(a);
            // The leaf lies along the arc, tilted outwards.
            const float tx = -side * std::sin(a), ty = std::cos(a);
            const float dx = cx - lx, dy = cy - ly;
            const float along = dx * tx + dy * ty, across = dx * ty - dy * tx;
            if ((along * along) / (0.055f * 0.055f) + (across * across) / (0.024f * 0.024f) < 1.0f) {
                out = across * side > 0 ? kGold : kGoldDark;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<engine::Texture> DrawLogoPicture(int size) {
    size = std::max(8, size);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Four samples a pixel smooth the edges.
            float r = 0, g = 0, b = 0, cover = 0;
            for (int s = 0; s < 4; ++s) {
                const float x = (px + 0.25f + 0.5f * (s % 2)) / size;
                const float y = 1.0f - (py + 0.25f + 0.5f * (s / 2)) / size;
                Rgb c;
                if (!Shade(x, y, c)) continue;
                r += c.r;
                g += c.g;
                b += c.b;
                cover += 1;
            }
            if (cover == 0) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(py) * size + px) * 4];
            p[0] = static_cast<uint8_t>(std::lround(255 * r / cover));
            p[1] = static_cast<uint8_t>(std::lround(255 * g / cover));
            p[2] = static_cast<uint8_t>(std::lround(255 * b / cover));
            p[3] = static_cast<uint8_t>(std::lround(255 * cover / 4));
        }
    }
    return engine::Texture::FromPixels(size, size, std::move(rgba));
}

}  // namespace game
