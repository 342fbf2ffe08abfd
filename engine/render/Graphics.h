#pragma once
// The drawing surface both the world renderers and the interface draw into, once per frame. The window
// backend draws with SDL2's renderer; headless, the null surface only counts what it is given.
// Coordinates are screen pixels from the bottom-left corner, as touches are.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An image: pixels made at start-up (coloured shapes, simple figures) or read from a PNG in assets/.
// Shared by handle; the backend uploads it on first use.
class Texture {
  public:
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    // A PNG from the assets folder; null with an error line when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& assetPath);
    static std::shared_ptr<Texture> White();  // 1×1 white, for solid fills
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    uint64_t id() const { return id_; }
    // Whether every texel is fully opaque, so that a drawing of it hides what lies under. Found once
    // when the texture is made: its pixels never change after.
    bool opaque() const { return opaque_; }

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
    uint64_t id_ = 0;
    bool opaque_ = false;
};

struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class KeptTextLayout;

struct TextStyle {
    std::string font = "default";  // a font name the text module maps to a file
    int size = 24;                 // pixels
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool bold = false;
};

class Graphics {
  public:
    virtual ~Graphics() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void Clear(Color color) = 0;
    // False for a surface that only counts its calls: the world's renderers then build no vertices
    // for it, and it is handed each of their calls without any (null arrays, counts 0).
    virtual bool takesVertices() const { return true; }
    // Triangles; texture null means solid colour.
    virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) = 0;
    // Text laid out in a box (see engine/text for the layout the interface measures with).
    virtual void DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) = 0;
    // The same, for a text whose caller keeps its layout from frame to frame: a surface that draws
    // the runs itself lays them out in `kept` only when something they depend on changed. By default
    // this is DrawText.
    virtual void DrawKeptText(KeptTextLayout& kept, std::string_view utf8, const TextStyle& style,
                              const Rect& box) {
        (void)kept;
        DrawText(utf8, style, box);
    }
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;

    // Helpers over DrawGeometry.
    void FillRect(const Rect& r, Color c);
    void DrawQuad(const Texture* t, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, Color c,
                  Vector2 uv0 = {0, 1}, Vector2 uv1 = {1, 1}, Vector2 uv2 = {1, 0}, Vector2 uv3 = {0, 0});

    // The surface of the running backend (the null surface until a window exists).
    static Graphics& Current();
    static void SetCurrent(Graphics* g);
};

// Counts draw calls; what headless runs and tests draw into.
class NullGraphics : public Graphics {
  public:
    NullGraphics(int w = 1280, int h = 720) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void SetSize(int w, int h) {
        w_ = w;
        h_ = h;
    }
    bool takesVertices() const override { return false; }
    void Clear(Color) override { geometryCalls = textCalls = 0; }
    void DrawGeometry(const Texture*, const Vertex*, int, const int*, int) override { ++geometryCalls; }
    void DrawText(std::string_view, const TextStyle&, const Rect&) override { ++textCalls; }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    int geometryCalls = 0, textCalls = 0;

  private:
    int w_, h_;
};

}  // namespace engine
