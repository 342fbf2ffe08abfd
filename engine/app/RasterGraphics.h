#pragma once
// A drawing surface rasterised on the CPU into a frame of 32-bit pixels: what the window backend draws
// with when SDL only has its software renderer, whose own triangle drawing is far too slow for a
// battlefield. Triangles are filled span by span with the top-left rule (shared edges are not drawn
// twice), textures sampled nearest, colours blended over what is there; text comes from SDL_ttf.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/TextRunKey.h"
#include "engine/render/Graphics.h"
#include "engine/text/TextLayout.h"

namespace engine {

class RasterGraphics : public Graphics {
  public:
    // A box of pixels, half-open, rows from the top.
    struct Box {
        int x0, y0, x1, y1;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };

    // `pixels`, when given, is w×h pixels of memory to draw the frame in (the window's own frame
    // texture), which must stay until the next SetSize or the surface's end: the frame is then held
    // once, not once here and again in the texture it is copied to. Null draws into memory of its own.
    void SetSize(int w, int h, uint32_t* pixels = nullptr);
    // Limits every clear, draw and text to a box of the frame, so that a frame redrawn over the last
    // one repaints only where it changed. Each pixel inside comes out exactly as a drawing of the whole
    // frame makes it: spans are cut, never started anew. What the drawing before asked for is painted
    // first. The whole frame again with ResetScissor (and SetSize).
    void SetScissor(const Box& box);
    void ResetScissor() { SetScissor({0, 0, w_, h_}); }
    // The pixels a text would paint (as DrawText lays it out), empty when none.
    Box TextBounds(std::string_view utf8, const TextStyle& style, const Rect& box);
    int width() const override { return w_; }
    int height() const override { return h_; }
    void Clear(Color color) override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) override;
    void DrawKeptText(KeptTextLayout& kept, std::string_view utf8, const TextStyle& style,
                      const Rect& box) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

    // Ages the caches once a frame.
    void EndFrame();
    // 0xAARRGGBB pixels, rows from the top.
    const uint32_t* pixels() const {
        Settle();
        return frame_.data();
    }
    // The frame as RGBA bytes, rows from the top.
    void ReadRgba(std::vector<uint8_t>& out) const;

    struct Image {
        // A texture's own RGBA bytes, read where they are: a copy would hold every picture twice.
        // Set for the one draw that was handed the texture, never kept.
        const uint8_t* rgba = nullptr;
        std::vector<uint8_t> alpha;  // text: coverage only
        int w = 0, h = 0;
        bool opaque = false;  // a texture without a translucent texel
        uint64_t lastUsed = 0;
    };

  private:
    // What the draw needs of a texture; its pixels are the texture's for as long as the call lasts.
    Image TextureImage(const Texture& t);
    const Image* RunImage(const SizedFont* font, std::string_view text);
    void DrawRuns(const std::vector<DrawnRun>& runs, Color color);
    template <bool Textured, bool Varying>
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Image* tex);
    // A quad (a, b, c) + (a, c, d) of one colour whose sides run along the rows and columns, filled
    // row by row with exactly the pixels its two triangles would cover; false for any other quad.
    bool SolidRect(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // Whether the quad's two triangles would paint every pixel of the frame opaquely.
    bool CoversFrameOpaquely(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d,
                             const Image* tex) const;
    // Paints the clear asked for, unless nothing has been drawn since (see Clear).
    void Settle() const;
    void Blit(const Image& mask, int x, int y, Color color);
    // The clips pushed (within the frame), without the scissor: where a span starts.
    Box BaseClip() const { return clips_.empty() ? Box{0, 0, w_, h_} : clips_.back(); }
    // Where pixels may be painted: the clips and the scissor.
    Box Clip() const {
        const Box b = BaseClip();
        return {std::max(b.x0, scissor_.x0), std::max(b.y0, scissor_.y0), std::min(b.x1, scissor_.x1),
                std::min(b.y1, scissor_.y1)};
    }

    int w_ = 1, h_ = 1;
    // A clear is painted only when the first drawing after it needs what lies under it: a frame whose
    // first quad is an opaque picture over all of it (a menu's background) is not painted twice.
    std::vector<uint32_t> own_ = std::vector<uint32_t>(1);
    mutable std::span<uint32_t> frame_{own_};  // own_, or the memory SetSize was given
    mutable bool clearPending_ = false;
    uint32_t clearColor_ = 0xFF000000u;
    std::vector<Box> clips_;
    Box scissor_{0, 0, 1, 1};
    uint64_t frameNo_ = 0;
    // Rendered runs by font and text. Each picture's bytes hold its coverage (w × h) and after it the
    // text its key views, so a picture is one block of memory. A new text takes the room of a picture
    // not drawn in this frame that fits it (the closest fit), and new room is made with slack: a banner
    // that grows through its sizes, or a counter, renders into what its own earlier pictures had.
    std::unordered_map<TextRunKey, Image, TextRunKeyHash> runs_;
    std::vector<std::pair<uint64_t, const TextRunKey*>> byAge_;  // scratch of EndFrame's trimming
    std::string textScratch_;
};

}  // namespace engine
