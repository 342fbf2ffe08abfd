#pragma once
// Headless interface tests: the interface system installed, a screen of a chosen size, helpers to
// press, move and release fingers, and a drawing surface that keeps what it was given.
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/ui/ScreenQuad.h"
#include "support/EngineTest.h"

namespace engine {
class RectTransform;
}

namespace uitest {

// Keeps every triangle and text it is asked to draw.
class RecordingGraphics : public engine::Graphics {
  public:
    struct Geometry {
        const engine::Texture* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        float Area() const;  // of the triangles, in pixels
        engine::Rect Bounds() const;
    };
    struct TextCall {
        std::string text;
        engine::TextStyle style;
        engine::Rect box;
    };
    RecordingGraphics(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void Clear(engine::Color) override {
        geometry.clear();
        texts.clear();
        order.clear();
    }
    void DrawGeometry(const engine::Texture* t, const engine::Vertex* v, int n, const int* idx,
                      int m) override;
    void DrawText(std::string_view utf8, const engine::TextStyle& style, const engine::Rect& box) override;
    void PushClip(const engine::Rect& r) override { clips.push_back(r); }
    void PopClip() override { ++pops; }

    std::vector<Geometry> geometry;
    std::vector<TextCall> texts;
    std::vector<char> order;  // 'g' or 't' per call
    std::vector<engine::Rect> clips;
    int pops = 0;

  private:
    int w_, h_;
};

class UiTest : public testsupport::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    void SetScreen(int w, int h);

    // Finger input, applied in the next frame (each helper runs that frame).
    void Press(engine::Vector2 p, int finger = 0);
    void Move(engine::Vector2 p, int finger = 0);
    void Release(engine::Vector2 p, int finger = 0);
    void Tap(engine::Vector2 p);
    // Press at `from`, move in `steps` equal steps to `to` (one frame each), release there.
    void DragPath(engine::Vector2 from, engine::Vector2 to, int steps);
    // Draws the interface into a fresh recording surface of the screen's size.
    RecordingGraphics& DrawFrame();

    static engine::ScreenQuad QuadOf(const engine::RectTransform& r);
    static engine::Vector2 Center(const engine::RectTransform& r);

    engine::NullGraphics screen{1280, 720};
    std::unique_ptr<RecordingGraphics> recording;
};

}  // namespace uitest
