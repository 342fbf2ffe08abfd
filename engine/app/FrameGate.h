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
//
// Over the engine's rasteriser a changed frame is redrawn only where it changed: the commands that
// differ from the last frame's are found, the pixels they cover in the old frame and the new are
// gathered in a few boxes, and the whole frame is replayed with the rasteriser cut to each box. The
// rest of the picture is the last frame's, which is what the new one draws there. The idle camp's
// river and the figures by its wall change every frame; the rest of the camp no longer is repainted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/RasterGraphics.h"
#include "engine/render/Graphics.h"

namespace engine {

class FrameGate : public Graphics {
  public:
    // `target` is the surface that draws for real; it must outlive the gate.
    explicit FrameGate(Graphics& target) : target_(&target) {}
    // Over the rasteriser a frame is redrawn only where it changed; `target` must outlive the gate.
    explicit FrameGate(RasterGraphics& target) : target_(&target), raster_(&target) {}
    using Box = RasterGraphics::Box;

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
    // Whether a frame was drawn since the last call: the backend presents only then. `region`, when
    // given, receives the boxes of pixels painted since (the whole frame when it was redrawn whole).
    bool TakeDrawnFrame(std::vector<Box>* region = nullptr) {
        const bool drawn = unpresented_;
        unpresented_ = false;
        if (region) region->swap(unpresentedRegion_);
        unpresentedRegion_.clear();
        return drawn;
    }
    // How many frames have been drawn.
    long framesDrawn() const { return framesDrawn_; }
    // How many pixels the frames drawn covered (a frame redrawn in a few boxes counts their area).
    long long pixelsDrawn() const { return pixelsDrawn_; }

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
    static bool SameCommand(const Recording& ra, const Command& a, const Recording& rb, const Command& b);
    void Replay(const Recording& r);
    // Whether the changed boxes are worth drawing one by one rather than the whole frame at once.
    static bool SmallEnough(const std::vector<Box>& boxes, const Box& whole);
    // The boxes where the current frame's pixels may differ from the last's; false when the whole
    // frame must be drawn (its clears or clips changed, a command's place is unknown, or the boxes
    // grew past what SmallEnough allows).
    bool ChangedBoxes(std::vector<Box>& boxes);
    // Adds the pixels a command of `r` may paint; false when they cannot be told.
    bool AddBounds(const Recording& r, const Command& c, std::vector<Box>& boxes);
    void AddRegion(const Box& box);

    Graphics* target_;
    RasterGraphics* raster_ = nullptr;  // the same surface as target_, when it is the rasteriser
    Recording current_, last_;
    bool invalid_ = true;  // nothing is on the screen before the first frame
    // The surface holds exactly what last_ draws over a clear (it began with one and was drawn).
    bool lastWhole_ = false;
    bool unpresented_ = false;
    std::vector<Box> unpresentedRegion_, changed_;
    long framesDrawn_ = 0;
    long long pixelsDrawn_ = 0;
};

}  // namespace engine
