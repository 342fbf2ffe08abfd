#include "engine/app/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/app/FrameGate.h"
#include "engine/app/FramePacer.h"
#include "engine/app/RasterGraphics.h"
#include "engine/app/Screenshot.h"
#include "engine/app/SdlGraphics.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

constexpr float kSideBySide = 70.0f;  // pixels between the simulated fingers of a swipe

// SDL picks the offscreen or dummy driver by itself when no display can be reached: a window nobody
// sees. Those drivers are for runs that ask for them by name (tests, screenshots).
bool InvisibleDriverNotAskedFor() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || !std::strstr(asked, driver);
}

// The OpenGL implementation behind the renderer, when it is one ("llvmpipe (LLVM 15.0.6, 256 bits)").
std::string GlRendererText() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Without a GPU device node, OpenGL can only be drawn on the CPU. Known before any OpenGL library is
// loaded: once loaded, a software OpenGL keeps its threads and memory after its renderer is gone.
bool NoGpuDevice() {
#if defined(__linux__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

// OpenGL drawn on the CPU: every frame costs more than the engine's own rasteriser, which draws only
// what the game needs, and it spins a thread per core.
bool IsSoftwareGl(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;  // the frame drawn; Present copies it to the window
    // With a hardware renderer SDL draws into the frame texture. With SDL's software renderer our own
    // rasteriser draws straight into the window's pixels where it can take them as they are, or else
    // into the frame texture's memory (or its own, uploaded to the texture once a frame).
    std::unique_ptr<SdlGraphics> graphics;
    std::unique_ptr<RasterGraphics> raster;
    Graphics* surface() const {
        return raster ? static_cast<Graphics*>(raster.get()) : static_cast<Graphics*>(graphics.get());
    }
    // What the frame's drawing goes into: the surface, drawn only when the frame changed.
    std::shared_ptr<FrameGate> gate;
    std::vector<FrameGate::Box> region;  // the boxes of the frame drawn since the last present
    uint32_t* framePixels = nullptr;      // the frame texture's memory, when the rasteriser draws in it
    // The window's own pixels, when the rasteriser draws in them: no frame texture is then made, and
    // the picture is held once, where the window shows it from. SDL owns it and makes it anew when
    // the window's size changes.
    SDL_Surface* windowPixels = nullptr;
    std::vector<SDL_Rect> rects;  // the boxes told to the window at a present, kept for the next
    int w = 0, h = 0;
    bool minimised = false;
    bool videoStarted = false;
    // Simulated fingers of the current mouse press: 0 none, 2 mirrored, 3 side by side.
    int mouseFingers = 0;
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;  // real touch screen fingers → touch ids
    FramePacer pacer;
    std::string error;

    Vector2 FromWindow(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = static_cast<float>(w) / std::max(1, ww), sy = static_cast<float>(h) / std::max(1, wh);
        return {x * sx, h - y * sy};
    }
    void Resize() {
        // With the frame texture as the target SDL reports the texture's size, not the window's: a
        // resized window would get the old frame stretched over it.
        SDL_SetRenderTarget(renderer, nullptr);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        ow = std::max(1, ow);
        oh = std::max(1, oh);
        if (raster) {
            if (SDL_Surface* pixels = WindowPixels(ow, oh)) {
                if (pixels == windowPixels && ow == w && oh == h) return;
                if (frame) SDL_DestroyTexture(frame);
                frame = nullptr;
                framePixels = nullptr;
                windowPixels = pixels;
                w = ow;
                h = oh;
                if (gate) gate->Invalidate();
                raster->SetSize(w, h, static_cast<uint32_t*>(pixels->pixels));
                return;
            }
            windowPixels = nullptr;
        }
        if (frame && ow == w && oh == h) {
            if (!raster) SDL_SetRenderTarget(renderer, frame);
            return;
        }
        if (frame) SDL_DestroyTexture(frame);
        frame =
            raster
                ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ow, oh)
                : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, ow, oh);
        if (!frame) Log::Error(std::string("The frame texture could not be made: ") + SDL_GetError());
        w = ow;
        h = oh;
        if (gate) gate->Invalidate();
        if (raster) {
            raster->SetSize(w, h, FramePixels());
        } else {
            graphics->SetSize(w, h);
            SDL_SetRenderTarget(renderer, frame);
        }
    }
    // The window's surface, for the rasteriser to draw in, when it is 32-bit pixels of our layout
    // (0xAARRGGBB or 0x..RRGGBB, the top byte unread by the window), w pixels a row, at the size the
    // renderer draws: null otherwise.
    SDL_Surface* WindowPixels(int ow, int oh) const {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (!s || !s->pixels || SDL_MUSTLOCK(s) || s->w != ow || s->h != oh || s->pitch != ow * 4)
            return nullptr;
        const Uint32 format = s->format ? s->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
        return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? s : nullptr;
    }
    bool HasFrame() const { return frame || windowPixels; }
    // The frame texture's own memory, for the rasteriser to draw in, when SDL's software renderer
    // gives the same memory at every lock with rows w pixels apart: the picture is then held once.
    // Null otherwise, and the rasteriser's frame is uploaded at each present.
    uint32_t* FramePixels() {
        framePixels = nullptr;
        void* first = nullptr;
        void* again = nullptr;
        int pitch = 0, pitchAgain = 0;
        if (!frame || SDL_LockTexture(frame, nullptr, &first, &pitch) != 0) return nullptr;
        SDL_UnlockTexture(frame);
        if (SDL_LockTexture(frame, nullptr, &again, &pitchAgain) != 0) return nullptr;
        SDL_UnlockTexture(frame);
        if (first && first == again && pitch == w * 4 && pitchAgain == pitch)
            framePixels = static_cast<uint32_t*>(first);
        return framePixels;
    }
    void PushFingers(TouchPhase phase, Vector2 p) {
        Input::PushTouch(0, phase, p);
        if (mouseFingers == 2) {
            Input::PushTouch(1, phase, {static_cast<float>(w) - p.x, static_cast<float>(h) - p.y});
        } else if (mouseFingers == 3) {
            Input::PushTouch(1, phase, {p.x + kSideBySide, p.y});
            Input::PushTouch(2, phase, {p.x + 2 * kSideBySide, p.y});
        }
    }
    int FreeFingerId() const {
        for (int id = 1;; ++id) {
            bool used =
                std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; });
            if (!used) return id;
        }
    }
    void Handle(const SDL_Event& e, bool& open) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The frame texture's picture may be gone: the next frame is drawn anew.
                if (gate) gate->Invalidate();
                break;
            case SDL_WINDOWEVENT:
                // Shown, uncovered, resized, restored: the window may need its picture again, whether
                // or not the game's frame changed.
                if (gate) gate->Invalidate();
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::SendFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Application::SendFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!minimised) Application::SendPause(true);
                        minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (minimised) Application::SendPause(false);
                        minimised = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Resize();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!e.key.repeat) {
                    KeyCode k = MapKey(e.key.keysym.sym);
                    if (k != KeyCode::None) Input::PushKey(k, e.type == SDL_KEYDOWN);
                }
                break;
            case SDL_TEXTINPUT:
                Input::PushText(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown)
                    break;
                {
                    SDL_Keymod mod = SDL_GetModState();
                    mouseFingers = (mod & KMOD_CTRL) ? ((mod & KMOD_SHIFT) ? 3 : 2) : 0;
                    mouseDown = true;
                    PushFingers(TouchPhase::Began, FromWindow(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown)
                    break;
                mouseDown = false;
                PushFingers(TouchPhase::Ended, FromWindow(e.button.x, e.button.y));
                mouseFingers = 0;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::PushMouseMove(FromWindow(e.motion.x, e.motion.y));
                if (mouseDown) PushFingers(TouchPhase::Moved, FromWindow(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::PushScroll({e.wheel.preciseX * sign, e.wheel.preciseY * sign});
                break;
            }
            case SDL_FINGERDOWN: {
                int id = FreeFingerId();
                fingers[e.tfinger.fingerId] = id;
                Input::PushTouch(id, TouchPhase::Began, {e.tfinger.x * w, (1.0f - e.tfinger.y) * h});
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto it = fingers.find(e.tfinger.fingerId);
                if (it == fingers.end()) break;
                bool up = e.type == SDL_FINGERUP;
                Input::PushTouch(it->second, up ? TouchPhase::Ended : TouchPhase::Moved,
                                 {e.tfinger.x * w, (1.0f - e.tfinger.y) * h});
                if (up) fingers.erase(it);
                break;
            }
            default:
                break;
        }
    }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::Open(const std::string& title, int width, int height) {
    Close();
    Impl& m = *impl_;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // With the software renderer the window's pixels go straight to it, not through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m.error.clear();
    auto fail = [&](const std::string& why) {
        m.error = why;
        Close();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("the window system could not start (") + SDL_GetError() + ")");
    m.videoStarted = true;
    if (InvisibleDriverNotAskedFor())
        return fail("no display was found (DISPLAY and WAYLAND_DISPLAY are unset or cannot be reached)");
    m.window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, width),
                         std::max(1, height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) return fail(std::string("the window could not be made (") + SDL_GetError() + ")");
    SDL_SetWindowMinimumSize(m.window, 320, 180);
    const bool driverAskedFor = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!driverAskedFor && NoGpuDevice())
        Log::Info("No graphics device: the engine's rasteriser draws the window");
    else
        m.renderer =
            SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (m.renderer && rendererName().rfind("opengl", 0) == 0 && !driverAskedFor) {
        const std::string gl = GlRendererText();
        if (IsSoftwareGl(gl)) {
            Log::Info("OpenGL is drawn in software here (" + gl + "): the engine's rasteriser draws instead");
            SDL_DestroyRenderer(m.renderer);
            m.renderer = nullptr;
        }
    }
    if (!m.renderer)
        m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!m.renderer) return fail(std::string("no renderer for the window (") + SDL_GetError() + ")");
    if (rendererName() == "software")
        m.raster = std::make_unique<RasterGraphics>();
    else
        m.graphics = std::make_unique<SdlGraphics>(m.renderer);
    m.Resize();
    if (!m.HasFrame()) return fail(std::string("the frame texture could not be made (") + SDL_GetError() + ")");
    m.gate = m.raster ? std::make_shared<FrameGate>(*m.raster) : std::make_shared<FrameGate>(*m.surface());
    FrameGate::Activate(m.gate);
    SDL_StartTextInput();
    Log::Info("Window " + std::to_string(m.w) + "x" + std::to_string(m.h) + " with the " + rendererName() +
              " renderer" + (m.raster ? ", drawn by the engine's rasteriser" : ""));
    RenderSystem::Get();
    AudioSystem::Get().UseMixer();
    m.pacer.Reset();
    return true;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return {};
    return info.name ? info.name : "";
}

bool SdlBackend::PollEvents() {
    Impl& m = *impl_;
    if (!m.window) return false;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.Handle(e, open);
    if (m.frame && !m.raster) SDL_SetRenderTarget(m.renderer, m.frame);
    return open;
}

void SdlBackend::Present() {
    Impl& m = *impl_;
    if (!m.renderer || !m.HasFrame()) return;
    // The window still shows the frame presented last, which is the one the game would draw now.
    if (m.gate && !m.gate->TakeDrawnFrame(&m.region)) return;
    if (m.windowPixels) {
        // The rasteriser painted its boxes in the window's own pixels: the window is only told where.
        (void)m.raster->pixels();  // a clear still pending is painted first
        m.rects.clear();
        for (const FrameGate::Box& b : m.region) m.rects.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
        if (!m.rects.empty())
            SDL_UpdateWindowSurfaceRects(m.window, m.rects.data(), static_cast<int>(m.rects.size()));
        m.raster->EndFrame();
        return;
    }
    SDL_RenderSetClipRect(m.renderer, nullptr);
    if (m.raster) {
        // Only the boxes the rasteriser painted are uploaded and copied to the window: the rest of
        // both still holds the frame before, which this one leaves as it was.
        const uint32_t* pixels = m.raster->pixels();
        for (const FrameGate::Box& b : m.region) {
            const SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
            if (!m.framePixels)
                SDL_UpdateTexture(m.frame, &r, pixels + static_cast<size_t>(b.y0) * m.w + b.x0, m.w * 4);
            SDL_RenderCopy(m.renderer, m.frame, &r, &r);
        }
    } else {
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_RenderCopy(m.renderer, m.frame, nullptr, nullptr);
    }
    SDL_RenderPresent(m.renderer);
    if (m.raster) {
        m.raster->EndFrame();
    } else {
        SDL_SetRenderTarget(m.renderer, m.frame);
        m.graphics->EndFrame();
    }
}

void SdlBackend::WaitForNextFrame(int targetFrameRate) {
    // With no target set the game runs at 60 frames a second rather than spinning.
    impl_->pacer.Wait(1.0 / (targetFrameRate > 0 ? targetFrameRate : 60));
}

std::string SdlBackend::openError() const {
    return impl_->error;
}

bool SdlBackend::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& m = *impl_;
    if (!m.renderer || !m.HasFrame()) return false;
    width = m.w;
    height = m.h;
    if (m.raster) {
        m.raster->ReadRgba(rgba);
        return true;
    }
    SDL_SetRenderTarget(m.renderer, m.frame);
    rgba.assign(static_cast<size_t>(m.w) * m.h * 4, 0);
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), m.w * 4) != 0) {
        Log::Error(std::string("The frame could not be read: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlBackend::SaveScreenshot(const std::string& pngPath) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    return !pngPath.empty() && ReadFrame(px, w, h) && SavePng(px, w, h, pngPath);
}

long SdlBackend::framesDrawn() const {
    return impl_->gate ? impl_->gate->framesDrawn() : 0;
}

long long SdlBackend::pixelsDrawn() const {
    return impl_->gate ? impl_->gate->pixelsDrawn() : 0;
}

void SdlBackend::Close() {
    Impl& m = *impl_;
    if (m.gate) FrameGate::Activate(nullptr);
    m.gate.reset();
    if (m.surface() && &Graphics::Current() == m.surface()) Graphics::SetCurrent(nullptr);
    if (m.renderer) AudioSystem::Get().UseNull();
    m.graphics.reset();
    m.raster.reset();
    m.framePixels = nullptr;
    m.windowPixels = nullptr;
    if (m.frame) SDL_DestroyTexture(m.frame);
    m.frame = nullptr;
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    m.renderer = nullptr;
    if (m.window) SDL_DestroyWindow(m.window);
    m.window = nullptr;
    if (m.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m.videoStarted = false;
    m.fingers.clear();
    m.mouseDown = false;
    m.mouseFingers = 0;
    m.w = m.h = 0;
}

void UseSdlBackend() {
    SetWindowBackendFactory([]() -> std::unique_ptr<Backend> { return std::make_unique<SdlBackend>(); });
}

}  // namespace engine
