#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"
#include "support/ResidentMemory.h"

using namespace engine;

namespace {

const Color kBackground{0.10f, 0.12f, 0.20f, 1};
const Color kPanel{0.95f, 0.92f, 0.80f, 1};

std::shared_ptr<Texture> Checker() {
    std::vector<uint8_t> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool on = ((x / 4) + (y / 4)) % 2 == 0;
            uint8_t* p = &px[(y * 16 + x) * 4];
            p[0] = on ? 230 : 40;
            p[1] = on ? 60 : 40;
            p[2] = on ? 60 : 200;
            p[3] = 255;
        }
    return Texture::FromPixels(16, 16, std::move(px));
}

class SdlSmoke : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (overlay_) RenderSystem::Get().RemoveOverlay(overlay_);
        backend.Close();
        EngineTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(backend.PollEvents());
            Step(1, 1.0f / 60.0f);
            backend.Present();
        }
    }
    // Pixels of a screen rectangle (from the bottom-left) that differ clearly from a colour.
    static int Ink(const Texture& shot, Rect r, Color bg) {
        int ink = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                int row = shot.height() - 1 - y;
                const uint8_t* p = &shot.pixels()[(static_cast<size_t>(row) * shot.width() + x) * 4];
                int d =
                    std::abs(p[0] - bg.r * 255) + std::abs(p[1] - bg.g * 255) + std::abs(p[2] - bg.b * 255);
                if (d > 60) ++ink;
            }
        return ink;
    }
    // A main camera at `from`, looking at the origin.
    static Camera* CameraOnTheOrigin(Vector3 from = {0, 0, -10}) {
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag(Camera::kMainCameraTag);
        camObj->transform().SetPosition(from);
        camObj->transform().LookAt({0, 0, 0});
        auto* cam = camObj->AddComponent<Camera>();
        cam->backgroundColor = kBackground;
        return cam;
    }
    // The backend's window (the only one open).
    static SDL_Window* Window() {
        SDL_Window* window = nullptr;
        for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
        return window;
    }
    SdlBackend backend;
    int overlay_ = 0;
};

// Whatever renderer SDL picks first, and SDL's software renderer (drawn by the engine's rasteriser).
class SdlSmokeRenderers : public SdlSmoke, public ::testing::WithParamInterface<const char*> {};

TEST_P(SdlSmokeRenderers, RendersWorldAndTextIntoAScreenshot) {
    if (*GetParam())
        setenv("SDL_RENDER_DRIVER", GetParam(), 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    bool opened = backend.Open("Smoke test", 640, 360);
    unsetenv("SDL_RENDER_DRIVER");
    if (!opened) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << backend.openError();
    ASSERT_EQ(Graphics::Current().width(), 640);
    ASSERT_EQ(Graphics::Current().height(), 360);
    EXPECT_FALSE(backend.rendererName().empty());
    // SDL falls back to another renderer when the one asked for cannot start (no OpenGL context on this
    // machine): that is the game's own fallback, and the renderer asked for cannot be checked here.
    if (*GetParam() && backend.rendererName() != GetParam())
        GTEST_SKIP() << "SDL could not start the " << GetParam() << " renderer here and chose "
                     << backend.rendererName();

    Camera* cam = CameraOnTheOrigin({0, 4, -10});

    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetEulerAngles({90, 0, 0});
    auto* disc = ground->AddComponent<ShapeRenderer>();
    disc->shape = ShapeKind::Disc;
    disc->size = {12, 12, 0};
    disc->color = {0.3f, 0.6f, 0.3f, 1};

    GameObject* tower = GameObject::Create("Tower");
    tower->transform().SetPosition({-2.5f, 1, 0});
    tower->transform().SetEulerAngles({0, 30, 0});
    auto* box = tower->AddComponent<ShapeRenderer>();
    box->size = {1.5f, 2, 1.5f};
    box->color = {0.8f, 0.7f, 0.5f, 1};

    GameObject* banner = GameObject::Create("Banner");
    banner->transform().SetPosition({2.5f, 1.5f, 0});
    auto* sprite = banner->AddComponent<SpriteRenderer>();
    sprite->sprite = Checker();
    sprite->size = {2, 2};

    GameObject* rope = GameObject::Create("Rope");
    auto* line = rope->AddComponent<LineRenderer>();
    line->SetPositions({{-2.5f, 2, 0}, {0, 3, 0}, {2.5f, 2.5f, 0}});
    line->SetWidth(0.1f);
    line->SetColor(Color::yellow());

    const Rect english{20, 300, 280, 40}, chinese{340, 300, 280, 40};
    overlay_ = RenderSystem::Get().AddOverlay(0, [&](Graphics& g) {
        g.FillRect({10, 290, 620, 60}, kPanel);
        TextStyle style;
        style.size = 24;
        style.color = Color::black();
        g.DrawText("Defend the camp", style, english);
        g.DrawText("守卫营地", style, chinese);
    });

    Frames(3);
    std::string file = dataDir() + "/shots/window-smoke.png";
    ASSERT_TRUE(backend.SaveScreenshot(file));
    // CASTRA_SHOTS_DIR keeps a copy for people to look at.
    if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(
            file, std::string(keep) + "/window-smoke" + (*GetParam() ? "-" : "") + GetParam() + ".png",
            std::filesystem::copy_options::overwrite_existing, ec);
    }

    Paths::SetAssetsDirectory(dataDir());
    auto shot = Texture::Load("shots/window-smoke.png");
    Paths::SetAssetsDirectory("");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 640);
    ASSERT_EQ(shot->height(), 360);

    // Not blank: many colours, and the world's objects where the camera puts them.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < shot->pixels().size(); i += 4 * 7)
        colours.insert(shot->pixels()[i] << 16 | shot->pixels()[i + 1] << 8 | shot->pixels()[i + 2]);
    EXPECT_GT(colours.size(), 20u);
    for (Vector3 at : {tower->transform().position(), banner->transform().position(), Vector3{0, 0, -4}}) {
        Vector3 s = cam->WorldToScreenPoint(at);
        EXPECT_GT(Ink(*shot, {s.x - 3, s.y - 3, 6, 6}, kBackground), 30)
            << "nothing drawn at " << s.x << "," << s.y;
    }
    // Text holds ink in both scripts; the panel around it stays clean.
    EXPECT_GT(Ink(*shot, english, kPanel), 150);
    EXPECT_GT(Ink(*shot, chinese, kPanel), 150);
    EXPECT_EQ(Ink(*shot, {12, 292, 6, 6}, kPanel), 0);
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlSmokeRenderers, ::testing::Values("", "software", "opengl"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "Default"); });

// A world camera keeps its vertical field of view: at any window shape a square in the world stays a
// square of the same share of the window's height, and a wider window shows more on the sides.
TEST_F(SdlSmoke, TheWorldKeepsItsShapeInAResizedWindow) {
    if (!backend.Open("Aspect test", 1280, 720))
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << backend.openError();
    CameraOnTheOrigin();
    auto* square = GameObject::Create("Square")->AddComponent<ShapeRenderer>();
    square->size = {2, 2, 0.02f};
    square->color = kPanel;
    SDL_Window* window = Window();
    ASSERT_NE(window, nullptr);

    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{1440, 720}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(window, w, h);
        Frames(2);
        std::vector<uint8_t> px;
        int fw = 0, fh = 0;
        ASSERT_TRUE(backend.ReadFrame(px, fw, fh));
        ASSERT_EQ(fw, w);
        ASSERT_EQ(fh, h);
        int x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px[(static_cast<size_t>(y) * w + x) * 4] > 128) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, 0) << "the square is not drawn";
        const float side = static_cast<float>(y1 - y0 + 1);
        EXPECT_NEAR(x1 - x0 + 1, side, 2.0f) << "the square is stretched";
        // 2 units at 10 units' distance through a 60° field: 2 / (2 · 10 · tan 30°) of the height.
        EXPECT_NEAR(side / h, 2.0f / (20.0f * std::tan(30.0f * Mathf::Deg2Rad)), 0.01f);
    }
}

// The window's own picture as RGB bytes, rows from the top, where the window has 32-bit pixels.
std::vector<uint8_t> WindowShows(SDL_Window* window) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    std::vector<uint8_t> rgb;
    if (!s || s->format->BytesPerPixel != 4) return rgb;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[static_cast<size_t>(y) * s->pitch / 4 + x], s->format,
                       &r, &g, &b);
            rgb.insert(rgb.end(), {r, g, b});
        }
    return rgb;
}

std::vector<uint8_t> WithoutAlpha(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

// With SDL's software renderer the rasteriser's frame is the window's own picture, held once: the
// window shows every frame as drawn, and a window resized and made its old size again, its picture
// made anew, shows what it showed before.
TEST_F(SdlSmoke, TheSoftwareWindowShowsTheFrameHeldOnceThroughAResize) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    const long before = testsupport::ResidentKb();
    const bool opened = backend.Open("Frame test", 2560, 1440);
    unsetenv("SDL_RENDER_DRIVER");
    if (!opened) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << backend.openError();
    if (backend.rendererName() != "software") GTEST_SKIP() << "SDL chose " << backend.rendererName();
    // 2560×1440 pixels of 4 bytes are 14 MB: a second copy of the frame would be 28.
    EXPECT_LT(testsupport::ResidentKb() - before, 22 * 1024);
    CameraOnTheOrigin();
    auto* banner = GameObject::Create("Banner")->AddComponent<SpriteRenderer>();
    banner->sprite = Checker();
    banner->size = {3, 2};
    SDL_Window* window = Window();
    ASSERT_NE(window, nullptr);

    std::vector<uint8_t> first;
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{640, 480}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(window, w, h);
        Frames(2);
        // The banner moves a little: a frame drawn over the last one in boxes reaches the window too.
        banner->transform().SetPosition({0.5f, 0, 0});
        Frames(1);
        std::vector<uint8_t> px;
        int fw = 0, fh = 0;
        ASSERT_TRUE(backend.ReadFrame(px, fw, fh));
        ASSERT_EQ(fw, w);
        ASSERT_EQ(fh, h);
        EXPECT_EQ(WindowShows(window), WithoutAlpha(px));
        // The full-size window before and after the smaller one shows the same frame.
        if (w == 1280) {
            if (first.empty())
                first = px;
            else
                EXPECT_EQ(px, first);
        }
        banner->transform().SetPosition({0, 0, 0});
    }
}

class PauseRecorder : public Behaviour {
  public:
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
    void OnApplicationFocus(bool f) override { focus.push_back(f); }
    std::vector<bool> pauses, focus;
};

TEST_F(SdlSmoke, WindowEventsBecomeTouchesKeysAndPauses) {
    if (!backend.Open("Input test", 320, 180))
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << backend.openError();
    auto* rec = GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
    Frames(1);
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    };
    // Ctrl held at the press: a second finger mirrored about the centre.
    SDL_SetModState(KMOD_LCTRL);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 30);
    Frames(1);
    SDL_SetModState(KMOD_NONE);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 150}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{220, 30}));
    mouse(SDL_MOUSEMOTION, 110, 30);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{210, 30}));
    mouse(SDL_MOUSEBUTTONUP, 110, 30);
    Frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
    // Ctrl+Shift: three fingers side by side.
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LSHIFT));
    mouse(SDL_MOUSEBUTTONDOWN, 50, 90);
    Frames(1);
    SDL_SetModState(KMOD_NONE);
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(2).position.y, Input::GetTouch(0).position.y);
    EXPECT_GT(Input::GetTouch(2).position.x, Input::GetTouch(1).position.x);
    mouse(SDL_MOUSEBUTTONUP, 50, 90);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    push(wheel);
    SDL_Event min{};
    min.type = SDL_WINDOWEVENT;
    min.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(min);
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    SDL_Event restore = min;
    restore.window.event = SDL_WINDOWEVENT_RESTORED;
    push(restore);
    SDL_Event blur = min;
    blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(blur);
    Frames(1);
    EXPECT_EQ(rec->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(rec->focus, (std::vector<bool>{false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(backend.PollEvents());
}

}  // namespace
