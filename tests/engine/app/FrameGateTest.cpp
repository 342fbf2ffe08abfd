// The window draws a frame only when something on it changed: what changes a picture draws it, what
// leaves it as it is draws nothing, and a screenshot still shows the frame the game is at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineTest.h"
#include "support/GameWindow.h"

using namespace engine;

namespace {

const Color kGateField{0.10f, 0.12f, 0.20f, 1};

// A small screen as the game has one: a camera on a field with a post, a wave counter and a button.
struct GateScreen {
    GameObject* post = nullptr;
    Text* counter = nullptr;
    Button* button = nullptr;
    Image* badge = nullptr;
};

class FrameGateTest : public testsupport::WithGameWindow<testsupport::EngineTest> {
  protected:
    void SetUp() override {
        WithGameWindow::SetUp();
        // SDL's software renderer: the engine's rasteriser draws, as on a machine without a GPU.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        opened_ = gameWindow->Open(640, 360);
        unsetenv("SDL_RENDER_DRIVER");
        if (!opened_) return;
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag(Camera::kMainCameraTag);
        camObj->transform().SetPosition({0, 4, -10});
        camObj->transform().LookAt({0, 0, 0});
        camObj->AddComponent<Camera>()->backgroundColor = kGateField;
        screen.post = GameObject::Create("Post");
        auto* box = screen.post->AddComponent<ShapeRenderer>();
        box->size = {1, 2, 1};
        box->color = {0.8f, 0.7f, 0.5f, 1};

        Canvas& canvas = UiFactory::CreateCanvas("Canvas");
        screen.counter = &UiFactory::CreateText(canvas.gameObject(), "Counter", "Wave 1");
        RectTransform::Of(screen.counter->gameObject()).SetAnchoredPosition({0, 250});
        screen.button = &UiFactory::CreateButton(canvas.gameObject(), "Next", "Next wave");
        RectTransform::Of(screen.button->gameObject()).SetAnchoredPosition({400, -250});
        screen.badge = &UiFactory::CreateImage(canvas.gameObject(), "Badge", Color::white());
        RectTransform::Of(screen.badge->gameObject()).SetAnchoredPosition({-500, -250});
        // The first frames draw: the window has no picture yet, and the interface lays itself out.
        gameWindow->Frames(10);
    }
    void TearDown() override {
        unsetenv("SDL_RENDER_DRIVER");
        WithGameWindow::TearDown();
    }
    long Drawn() { return gameWindow->backend().framesDrawn(); }
    // Frames drawn in each of `n` frames, as a string of 1 (drawn) and 0.
    std::string DrawnIn(int n) {
        std::string drawn;
        for (int i = 0; i < n; ++i) {
            const long before = Drawn();
            gameWindow->Frame();
            drawn += Drawn() > before ? '1' : '0';
        }
        return drawn;
    }
    bool opened_ = false;
    GateScreen screen;
};

enum class Redraws { Nothing, OnceThenStill, EveryFrame };

struct GateChange {
    const char* name;
    std::function<void(testsupport::GameWindow&, GateScreen&)> change;
    Redraws expect;
};

void PrintTo(const GateChange& c, std::ostream* os) {
    *os << c.name;
}

class FrameGateChanges : public FrameGateTest, public ::testing::WithParamInterface<GateChange> {};

TEST_P(FrameGateChanges, DrawOnlyWhatChangedThePicture) {
    if (!opened_) GTEST_SKIP() << "SDL cannot open the offscreen window: " << gameWindow->openError();
    ASSERT_EQ(DrawnIn(5), "00000") << "a still screen is drawn again";
    GetParam().change(*gameWindow, screen);
    const std::string drawn = DrawnIn(12);
    switch (GetParam().expect) {
        case Redraws::Nothing:
            EXPECT_EQ(drawn, "000000000000");
            break;
        case Redraws::OnceThenStill:
            // Drawn as it changes (a highlight fades in over a few frames; a destroyed object goes at
            // the end of the frame, after its drawing), then no more.
            EXPECT_NE(drawn.substr(0, 2), "00") << drawn;
            EXPECT_EQ(drawn.substr(8), "0000") << drawn;
            break;
        case Redraws::EveryFrame:
            EXPECT_EQ(drawn, "111111111111");
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameGateChanges,
    ::testing::Values(
        GateChange{"NothingHappens", [](auto&, GateScreen&) {}, Redraws::Nothing},
        GateChange{"MouseMovesOverNothing", [](testsupport::GameWindow& w, GateScreen&) { w.Drag({320, 180}); },
                   Redraws::Nothing},
        GateChange{"TextSet", [](auto&, GateScreen& s) { s.counter->SetText("Wave 2"); }, Redraws::OnceThenStill},
        GateChange{"SameTextSetAgain", [](auto&, GateScreen& s) { s.counter->SetText("Wave 1"); }, Redraws::Nothing},
        GateChange{"ColourChanged", [](auto&, GateScreen& s) { s.badge->SetColor(Color::red()); },
                   Redraws::OnceThenStill},
        GateChange{"HoverUnderAMouseMove",
                   [](testsupport::GameWindow& w, GateScreen& s) {
                       // Moved, not pressed: the button lights up under the pointer.
                       ScreenQuad quad{};
                       ASSERT_TRUE(CanvasWalker::ScreenQuadOf(RectTransform::Of(s.button->gameObject()), quad));
                       w.Drag(quad.FromUnit({0.5f, 0.5f}));
                   },
                   Redraws::OnceThenStill},
        GateChange{"TweenRunning",
                   [](auto&, GateScreen& s) { Tweens::Move(s.post->transform(), {3, 0, 0}, 2.0f); },
                   Redraws::EveryFrame},
        GateChange{"ObjectAppears",
                   [](auto&, GateScreen&) {
                       GameObject* stone = GameObject::Create("Stone");
                       stone->transform().SetPosition({2, 0, 0});
                       stone->AddComponent<ShapeRenderer>()->size = {1, 1, 1};
                   },
                   Redraws::OnceThenStill},
        GateChange{"ObjectVanishes", [](auto&, GateScreen& s) { Destroy(s.post); }, Redraws::OnceThenStill}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame redrawn for something else hands each unchanged label's kept layout on to the rasteriser,
// which then draws it without laying it out again.
TEST_F(FrameGateTest, ARedrawnFrameKeepsTheLayoutOfALabelThatDidNotChange) {
    if (!opened_) GTEST_SKIP() << "SDL cannot open the offscreen window: " << gameWindow->openError();
    const int laidOut = screen.counter->keptLayout().layouts();
    ASSERT_GT(laidOut, 0) << "the rasteriser lays its labels out in the layout they keep";
    for (int i = 0; i < 5; ++i) {
        screen.post->transform().SetPosition({0.1f * static_cast<float>(i + 1), 0, 0});
        const long before = Drawn();
        gameWindow->Frame();
        ASSERT_GT(Drawn(), before) << "the post moved: the frame is drawn";
    }
    EXPECT_EQ(screen.counter->keptLayout().layouts(), laidOut);
    screen.counter->SetText("Wave 2");
    gameWindow->Frame();
    EXPECT_EQ(screen.counter->keptLayout().layouts(), laidOut + 1);
}

// A window resized, shown again or uncovered needs its picture whatever the game draws.
TEST_F(FrameGateTest, AResizedWindowIsDrawnAgain) {
    if (!opened_) GTEST_SKIP() << "SDL cannot open the offscreen window: " << gameWindow->openError();
    ASSERT_EQ(DrawnIn(3), "000");
    const long before = Drawn();
    gameWindow->Resize(800, 450);
    EXPECT_GT(Drawn(), before);
    EXPECT_EQ(DrawnIn(4), "0000");
}

// A picture taken while nothing changes is the frame the game is at, and one taken after a change
// shows the change.
TEST_F(FrameGateTest, TheScreenshotShowsTheCurrentFrame) {
    if (!opened_) GTEST_SKIP() << "SDL cannot open the offscreen window: " << gameWindow->openError();
    auto still = gameWindow->ShotPicture("frame-gate-still");
    ASSERT_TRUE(still);
    ScreenQuad quad{};
    ASSERT_TRUE(CanvasWalker::ScreenQuadOf(RectTransform::Of(screen.badge->gameObject()), quad));
    const Vector2 centre = quad.FromUnit({0.5f, 0.5f});
    auto pixel = [&](const Texture& t) {
        const int row = t.height() - 1 - static_cast<int>(centre.y);
        const uint8_t* p = &t.pixels()[(static_cast<size_t>(row) * t.width() + static_cast<int>(centre.x)) * 4];
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    };
    EXPECT_EQ(pixel(*still), "255,255,255");

    gameWindow->Frames(3);
    auto again = gameWindow->ShotPicture("frame-gate-still-again");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels(), still->pixels());

    screen.badge->SetColor(Color::red());
    gameWindow->Frame();
    auto changed = gameWindow->ShotPicture("frame-gate-changed");
    ASSERT_TRUE(changed);
    EXPECT_EQ(pixel(*changed), "255,0,0");
}

// A frame that changed in a few places is repainted only there, and every pixel comes out as a
// drawing of the whole frame makes it, on the surface and in the window.
struct PartialStep {
    const char* name;
    std::function<void(GateScreen&, Image& river, Image& veil)> change;
};

// A texture with translucent texels and no two rows alike, so a texel read from the wrong place shows.
std::shared_ptr<Texture> StripedTexture() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool stripe = (x + 2 * y) % 5 < 2;
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16),
                                     static_cast<uint8_t>(stripe ? 220 : 40), static_cast<uint8_t>(stripe ? 255 : 130)});
        }
    return Texture::FromPixels(16, 16, std::move(rgba));
}

SDL_Window* GateTestWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

class FrameGatePartial : public FrameGateTest {
  protected:
    void SetUp() override {
        FrameGateTest::SetUp();
        if (!opened_) return;
        Canvas& canvas = *Engine::Get().FindObjectsOfType<Canvas>().front();
        // A river whose picture scrolls across the width, and a veil over the counter's text.
        river_ = &UiFactory::CreateImage(canvas.gameObject(), "River", Color::white());
        river_->SetSprite(StripedTexture(), {0, 0, 3, 1});
        auto& riverRect = RectTransform::Of(river_->gameObject());
        riverRect.SetAnchoredPosition({0, -120});
        riverRect.SetSizeDelta({1100, 60});
        // The veil is a tinted picture wider than the text: a change of the text cuts its rows.
        veil_ = &UiFactory::CreateImage(canvas.gameObject(), "Veil", Color{0.6f, 0.9f, 0.6f, 0.5f});
        veil_->SetSprite(StripedTexture(), {0.1f, 0, 2.3f, 1.7f});
        auto& veilRect = RectTransform::Of(veil_->gameObject());
        veilRect.SetAnchoredPosition({0, 250});
        veilRect.SetSizeDelta({430, 70});
        gameWindow->Frames(5);
    }
    // The pixels of the frame on the surface, and those in the window.
    std::vector<uint8_t> FramePixels(int& w, int& h) {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(gameWindow->backend().ReadFrame(rgba, w, h));
        return rgba;
    }
    std::vector<uint8_t> WindowPixels() {
        std::vector<uint8_t> rgba;
        SDL_Window* window = GateTestWindow();
        SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
        if (!surface) return rgba;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                Uint32 p = 0;
                std::memcpy(&p, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
                Uint8 r, g, b;
                SDL_GetRGB(p, surface->format, &r, &g, &b);
                rgba.insert(rgba.end(), {r, g, b, 255});
            }
        SDL_UnlockSurface(surface);
        return rgba;
    }
    // The window's picture lost: the next frame is drawn whole.
    void Expose() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        e.window.windowID = SDL_GetWindowID(GateTestWindow());
        SDL_PushEvent(&e);
    }
    Image* river_ = nullptr;
    Image* veil_ = nullptr;
};

TEST_F(FrameGatePartial, EachChangeRepaintsOnlyAroundItAndMatchesAWholeDrawing) {
    if (!opened_) GTEST_SKIP() << "SDL cannot open the offscreen window: " << gameWindow->openError();
    ASSERT_NE(GateTestWindow(), nullptr);
    const std::vector<PartialStep> steps = {
        {"TextChangesUnderTheVeil", [](GateScreen& s, Image&, Image&) { s.counter->SetText("Wave 12"); }},
        {"RiverScrolls", [](GateScreen&, Image& river, Image&) { river.SetSprite(river.sprite(), {0.37f, 0, 3, 1}); }},
        {"RiverScrollsAndTextChanges",
         [](GateScreen& s, Image& river, Image&) {
             river.SetSprite(river.sprite(), {0.81f, 0, 3, 1});
             s.counter->SetText("Wave 3");
         }},
        {"PostMovesLeavingItsPlace", [](GateScreen& s, Image&, Image&) { s.post->transform().SetPosition({1.5f, 0, 0}); }},
        {"VeilFades", [](GateScreen&, Image&, Image& veil) { veil.SetColor({0.6f, 0.9f, 0.6f, 0.2f}); }},
        {"SpriteAppears",
         [](GateScreen&, Image& river, Image&) {
             GameObject* flag = GameObject::Create("Flag");
             flag->transform().SetPosition({-2, 1, 0});
             flag->AddComponent<SpriteRenderer>()->sprite = river.sprite();
         }},
        {"PostVanishes", [](GateScreen& s, Image&, Image&) { Destroy(s.post); }},
    };
    int w = 0, h = 0;
    FramePixels(w, h);
    const long long whole = static_cast<long long>(w) * h;
    for (const PartialStep& step : steps) {
        SCOPED_TRACE(step.name);
        const long long before = gameWindow->backend().pixelsDrawn();
        step.change(screen, *river_, *veil_);
        // A destroyed object goes at the end of its last drawn frame: the next one draws without it.
        gameWindow->Frames(2);
        const long long painted = gameWindow->backend().pixelsDrawn() - before;
        EXPECT_GT(painted, 0);
        EXPECT_LT(painted, whole / 2) << "repainted more than the change";
        const std::vector<uint8_t> partial = FramePixels(w, h);
        EXPECT_TRUE(WindowPixels() == partial) << "the window does not show the frame drawn";

        Expose();
        const long long beforeWhole = gameWindow->backend().pixelsDrawn();
        gameWindow->Frame();
        ASSERT_EQ(gameWindow->backend().pixelsDrawn() - beforeWhole, whole) << "not drawn whole";
        const std::vector<uint8_t> full = FramePixels(w, h);
        size_t differing = 0;
        for (size_t i = 0; i < full.size(); ++i) differing += full[i] != partial[i];
        EXPECT_EQ(differing, 0u) << "bytes unlike a whole drawing";
    }
    gameWindow->Shot("frame-gate-partial");
}

}  // namespace
