/*
 * Drives the interface system with scripted touches and keeps what it draws, so tests run without
 * a window. Each finger helper queues one touch and then steps a frame, so its effect can be
 * checked as soon as it returns; taps and drags are built from these. A drawn frame replaces the
 * previous recording, so a reference to an earlier one must not be kept.
 */
#include "UiFixture.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace uitest {

// Sums half the absolute cross product of each index triple, so winding does not matter and
// overlapping triangles count twice. For (0,0), (10,0), (0,4) that is |10 * 4 - 0 * 0| * 0.5 = 20.
float RecordingGraphics::Geometry::Area() const {
    float a = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 p = vertices[indices[i]].position, q = vertices[indices[i + 1]].position,
                r = vertices[indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
}

Rect RecordingGraphics::Geometry::Bounds() const {
    ScreenQuad q;
    // The corners start inverted so that the first vertex replaces all four; with no vertices the
    // width and height come out negative.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RecordingGraphics::DrawGeometry(const Texture* t, const Vertex* v, int n, const int* idx, int m) {
    geometry.push_back({t, std::vector<Vertex>(v, v + n), std::vector<int>(idx, idx + m)});
    order.push_back('g');
}

void RecordingGraphics::DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    texts.push_back({std::string(utf8), style, box});
    order.push_back('t');
}

void UiTest::SetUp() {
    EngineTest::SetUp();
    TextMeasurer::SetCurrent(nullptr);
    Graphics::SetCurrent(&screen);
    UiSystem::Install();
}

void UiTest::TearDown() {
    EngineTest::TearDown();
    // The current graphics points at a member of this fixture, so it is cleared before the fixture
    // is destroyed.
    Graphics::SetCurrent(nullptr);
}

void UiTest::SetScreen(int w, int h) {
    screen.SetSize(w, h);
}

void UiTest::Press(Vector2 p, int finger) {
    Input::PushTouch(finger, TouchPhase::Began, p);
    Step();
}

void UiTest::Move(Vector2 p, int finger) {
    Input::PushTouch(finger, TouchPhase::Moved, p);
    Step();
}

void UiTest::Release(Vector2 p, int finger) {
    Input::PushTouch(finger, TouchPhase::Ended, p);
    Step();
}

void UiTest::Tap(Vector2 p) {
    Press(p);
    Release(p);
}

void UiTest::DragPath(Vector2 from, Vector2 to, int steps) {
    Press(from);
    // Starts at 1 because the press already stands at the start: four steps land on 1/4, 1/2, 3/4
    // and the end.
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (float(i) / steps));
    Release(to);
}

RecordingGraphics& UiTest::DrawFrame() {
    recording = std::make_unique<RecordingGraphics>(screen.width(), screen.height());
    UiSystem::Draw(*recording);
    return *recording;
}

ScreenQuad UiTest::QuadOf(const RectTransform& r) {
    ScreenQuad q{};
    EXPECT_TRUE(CanvasWalker::ScreenQuadOf(r, q));
    return q;
}

Vector2 UiTest::Center(const RectTransform& r) {
    return QuadOf(r).FromUnit({0.5f, 0.5f});
}

}  // namespace uitest
