#include "SdlSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace battletest {

void SdlSceneTest::SetUp() {
    BattleSceneTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlSceneTest::TearDown() {
    if (overlay_) engine::RenderSystem::Get().RemoveOverlay(overlay_);
    backend.Close();
    BattleSceneTest::TearDown();
}

bool SdlSceneTest::Open(const char* title) {
    if (!backend.Open(title, 1280, 720)) return false;
    engine::UiSystem::Install()->SetAutoDraw(false);
    overlay_ =
        engine::RenderSystem::Get().AddOverlay(0, [](engine::Graphics& g) { engine::UiSystem::Draw(g); });
    return true;
}

void SdlSceneTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(backend.PollEvents());
        Step(1, dt);
        backend.Present();
    }
}

void SdlSceneTest::Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void SdlSceneTest::Click(float x, float y) {
    Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(x), static_cast<int>(720 - y));
    Frames(1);
    Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(x), static_cast<int>(720 - y));
    Frames(2);
}

void SdlSceneTest::Click(const engine::Button& button) {
    ASSERT_TRUE(button.gameObject().activeInHierarchy()) << button.gameObject().name() << " is not shown";
    engine::Vector3 corners[4];
    engine::RectTransform::Of(const_cast<engine::GameObject&>(button.gameObject())).GetWorldCorners(corners);
    Click((corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f);
}

}  // namespace battletest
