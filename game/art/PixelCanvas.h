#pragma once
// A small RGBA picture that the painters draw into with a few primitives, row 0 at the top. Every
// picture gets the same dark outline (Outline) before it becomes a texture: that line is what keeps
// figures, scenery and icons in one hand.
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/art/Palette.h"

namespace engine {
class Texture;
}

namespace game::art {

class PixelCanvas {
  public:
    PixelCanvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    Rgba Get(int x, int y) const {  // outside the picture: clear
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return pal::Clear;
        return Take(x, y);
    }
    void Set(int x, int y, Rgba c);  // outside the picture: ignored
    void Fill(Rgba c);
    void Rect(float x, float y, float w, float h, Rgba c);
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c);
    void Disc(float cx, float cy, float r, Rgba c) { Ellipse(cx, cy, r, r, c); }
    // A stroke of the given thickness with round ends.
    void Line(float x0, float y0, float x1, float y1, float thickness, Rgba c);
    void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c);
    // Blends a colour over what is there by its alpha.
    void Blend(int x, int y, Rgba c);
    // Darkens or lightens pixels at random (seeded, so the same picture comes out every time):
    // the grain of stone, wood and ground.
    void Grain(uint32_t seed, float amount);
    // Rings every drawn shape with the ink line, one pixel wide, outside it.
    void Outline();
    // The smallest rectangle holding every drawn pixel (all zero for an empty picture), and a copy of it.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Box DrawnBox() const;
    PixelCanvas Cropped(const Box& box) const;

    std::shared_ptr<engine::Texture> ToTexture() const&;
    // A picture about to go hands its pixels over instead of copying them.
    std::shared_ptr<engine::Texture> ToTexture() &&;

  private:
    // The primitives clip their loops to the picture once, so their pixels are read and written unchecked.
    uint8_t* At(int x, int y) { return &px_[static_cast<size_t>((y * w_ + x) * 4)]; }
    const uint8_t* At(int x, int y) const { return &px_[static_cast<size_t>((y * w_ + x) * 4)]; }
    Rgba Take(int x, int y) const {
        const uint8_t* p = At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    void Put(int x, int y, Rgba c) {
        uint8_t* p = At(x, y);
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    void BlendAt(int x, int y, Rgba c);
    // BlendAt with an opaque colour's plain write in line: the shapes' loops put most of their pixels so.
    void PaintAt(int x, int y, Rgba c) {
        if (c.a == 255)
            Put(x, y, c);
        else
            BlendAt(x, y, c);
    }
    // PaintAt for each pixel of columns x to x + 3 whose bit is set in `lanes`, from the left.
    void PaintLanes(int x, int y, int lanes, Rgba c) {
        for (auto bits = static_cast<unsigned>(lanes); bits; bits &= bits - 1)
            PaintAt(x + std::countr_zero(bits), y, c);
    }

    int w_, h_;
    std::vector<uint8_t> px_;
};

// A deterministic hash of a seed and two coordinates, 0..1.
float Hash01(uint32_t seed, int x, int y);

// Painted pictures are kept by a key for the rest of the run: a battle paints each figure frame once.
class ArtCache {
  public:
    static std::shared_ptr<engine::Texture> Get(const std::string& key,
                                                const std::function<std::shared_ptr<engine::Texture>()>& paint);
    // Where a picture cropped from a larger one sat in it: a sprite showing it keeps its feet in place.
    struct Crop {
        PixelCanvas::Box box;
        int fullWidth = 0, fullHeight = 0;
    };
    static void SetCrop(const engine::Texture* t, Crop crop);
    static const Crop* CropOf(const engine::Texture* t);
    // Paints through `paint` and keeps the picture cropped to what it shows.
    static std::shared_ptr<engine::Texture> GetCropped(const std::string& key, const std::function<PixelCanvas()>& paint);
    // The size and pivot that show a cropped picture where the whole one would stand (the whole one
    // `fullSize` world units large, standing on `fullPivot`); a picture kept whole keeps both.
    static void Place(const engine::Texture* t, float fullWidth, float fullHeight, float& width, float& height,
                      float& pivotX, float& pivotY);
    static size_t size();
    static void ResetStatics();
};

}  // namespace game::art
