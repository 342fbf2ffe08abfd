#pragma once
// Draws a window's frame only when it differs from the one on the screen. A frame's drawing is kept
// as it is handed over (clears, triangles with their textures, texts with their styles and boxes,
// clips) and compared with the last frame drawn; only a frame that differs, or one after the window
// lost or resized its picture, is rasterised and presented. A camp that waits for the player draws
// the same picture thirty times a second, and rasterising and presenting it cost nearly all of the
// processor time it took. The game's frames still run as before: only the drawing is skipped.
//
// The gate stands between the frame's drawing and the backend's surface: the backend makes it the
// current surface, and it replays a changed frame into the real one at the end of the frame's
// drawing, while every texture it was handed is still alive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

class FrameGate : public Graphics {
  public:
    // `target` is the surface that draws for real; it must outlive the gate.
    explicit FrameGate(Graphics& target) : target_(&target) {}

    // Makes this gate the current surface and the one whose frames end after the world and the
    // interface are drawn. Null detaches whichever is active (the window closes).
    static void Activate(const std::shared_ptr<FrameGate>& gate);

    int width() const override { return target_->width(); }
    int height() const override { return target_->height(); }
    bool takesVertices() const override { return target_->takesVertices(); }
    void Clear(Color color) override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) override;
    void DrawKeptText(KeptTextLayout& kept, std::string_view utf8, const TextStyle& style,
                      const Rect& box) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

    // Ends the frame's drawing: draws it into the target when it differs from the last one drawn (or
    // the gate was invalidated), and starts keeping the next. True when it was drawn.
    bool EndFrame();
    // The next frame is drawn whatever it holds: the window's picture was lost, resized or covered.
    void Invalidate() { invalid_ = true; }
    // Whether a frame was drawn since the last call: the backend presents only then.
    bool TakeDrawnFrame() {
        const bool drawn = unpresented_;
        unpresented_ = false;
        return drawn;
    }
    // How many frames have been drawn.
    long framesDrawn() const { return framesDrawn_; }

  private:
    enum class Kind : uint8_t { Clear, Geometry, Text, PushClip, PopClip };
    struct Command {
        Kind kind;
        uint64_t textureId;  // compared: an address can be reused by a new texture, an id is not
        const Texture* texture;
        uint32_t first, count;            // vertices, or the text's bytes
        uint32_t firstIndex, indexCount;  // indices, or the text's style
        Color color;
        Rect rect;
        // A label's kept layout, handed on when the frame is replayed so that the target lays it out
        // only when it changed. Not compared (the text, style and box decide the picture) and used
        // only while the frame that recorded it is drawn, before any object of the frame is destroyed.
        KeptTextLayout* kept = nullptr;
    };
    // One frame's drawing as it was handed over.
    struct Recording {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::string text;
        std::vector<TextStyle> styles;  // grown only, so a style's font name keeps its storage
        uint32_t styleCount = 0;
        unsigned fontGeneration = 0;
        int width = 0, height = 0;
        void Reset();
    };
    static bool Same(const Recording& a, const Recording& b);
    void Replay(const Recording& r);

    Graphics* target_;
    Recording current_, last_;
    bool invalid_ = true;  // nothing is on the screen before the first frame
    bool unpresented_ = false;
    long framesDrawn_ = 0;
};

}  // namespace engine
