#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class WorldCanvasTest : public testsupport::EngineTest {};

// Icons over towers are world-space canvases; without a projector of their own they are seen
// through the main camera.
TEST_F(WorldCanvasTest, SeenThroughTheMainCameraByDefault) {
    NullGraphics g(1280, 720);
    Graphics::SetCurrent(&g);
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->AddComponent<Camera>();
    auto* canvas = GameObject::Create("Icon")->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    Vector2 screen;
    ASSERT_TRUE(canvas->WorldToScreen({0, 0, 10}, screen));
    EXPECT_NEAR(screen.x, 640, 0.5);
    EXPECT_NEAR(screen.y, 360, 0.5);
    EXPECT_FALSE(canvas->WorldToScreen({0, 0, -10}, screen)) << "behind the camera";
    Graphics::SetCurrent(nullptr);
}

}  // namespace
