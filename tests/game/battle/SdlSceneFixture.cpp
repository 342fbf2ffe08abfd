/*
 * Passes the fixture's calls on to the offscreen game window, and turns a button into the screen
 * point at its middle before clicking there.
 */
#include "SdlSceneFixture.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"

namespace battletest {

bool SdlSceneTest::Open() {
    return gameWindow->Open();
}

void SdlSceneTest::Frames(int n, float dt) {
    // A failed assertion returns from this helper alone; the calling test runs on unless it checks
    // for the failure.
    ASSERT_TRUE(gameWindow->Frames(n, dt));
}

void SdlSceneTest::Click(float x, float y) {
    gameWindow->Click({x, y});
}

void SdlSceneTest::Click(const engine::Button& button) {
    engine::GameObject& object = const_cast<engine::GameObject&>(button.gameObject());
    ASSERT_TRUE(object.activeInHierarchy()) << object.name() << " is not shown";
    engine::ScreenQuad quad{};
    ASSERT_TRUE(engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(object), quad)) << object.name();
    // Unit coordinates run from 0 to 1 across the quad, so 0.5 on both axes is its centre.
    gameWindow->Click(quad.FromUnit({0.5f, 0.5f}));
}

}  // namespace battletest
