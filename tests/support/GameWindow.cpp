/*
 * Runs the game in an offscreen SDL window and lets a test act as its player. Open prepares the
 * backend, the text measurer and the overlay that draws the interface; the input methods queue SDL
 * events, which the next Frame polls before it steps the engine and presents the picture. The free
 * functions at the end inspect the live interface and return one line of text per problem, so an
 * empty list means that none was found. StartToCamp takes its frame and press steps as callbacks
 * and so does not need a GameWindow itself.
 */
#include "support/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSystem.h"
#include "game/services/ZandoltEngine.h"
#include "support/KeepShot.h"

namespace testsupport {

namespace {

// Finds the window by trying the ids from 1 to 63 and taking the first that exists, which presumes
// a single window. With none open it gives null, and width() and height() then report 0.
SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

void Push(SDL_Event e) {
    // SDL returns 1 for a queued event, 0 for one a filter dropped and a negative number on error,
    // so anything but 1 fails the test.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Puts each ancestor's name in front while climbing to the root: an Icon in a Panel in a Canvas
// gives Canvas/Panel/Icon.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

bool GameWindow::Open(int width, int height) {
    // SDL picks its drivers when its subsystems start, so both variables have to be set before the
    // backend opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The mouse is the finger: SDL must not send the same press again as a touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!backend_.Open("Castra", width, height)) return false;
    // As the host sets the interface up: measured with the real fonts, drawn over the world.
    engine::TextMeasurer::SetCurrent(std::make_shared<engine::FontTextMeasurer>());
    // The interface is drawn by the overlay that DrawInterface adds, which is what lets a test
    // hide it and show it again.
    engine::UiSystem::Install()->SetAutoDraw(false);
    open_ = true;
    DrawInterface(true);
    return true;
}

void GameWindow::DrawInterface(bool drawn) {
    // The overlay's id doubles as the on/off state, with 0 for hidden, so asking for the present
    // state changes nothing and adds no second overlay.
    if (!open_ || drawn == (overlay_ != 0)) return;
    if (drawn) {
        overlay_ = engine::RenderSystem::Get().AddOverlay(
            100, [](engine::Graphics& g) { engine::UiSystem::Draw(g); });
    } else {
        engine::RenderSystem::Get().RemoveOverlay(overlay_);
        overlay_ = 0;
    }
}

// Undoes Open in reverse order, with the backend last. A second call returns at once.
void GameWindow::Close() {
    if (!open_) return;
    // Has to come while open_ is still true: DrawInterface does nothing on a closed window, and
    // the overlay would stay registered.
    DrawInterface(false);
    open_ = false;
    engine::UiSystem::Install()->SetAutoDraw(true);
    engine::TextMeasurer::SetCurrent(nullptr);
    backend_.Close();
}

bool GameWindow::Frame(float dt) {
    // Polling first lets input queued before this call reach the engine in this very frame. On
    // false the engine does not step and no picture is presented.
    if (!backend_.PollEvents()) return false;
    engine::Engine::Get().Frame(dt);
    backend_.Present();
    return true;
}

bool GameWindow::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        if (!Frame(dt)) return false;
    return true;
}

// The condition is tested before each frame and once more after the last, so a condition that the
// final frame fulfils still counts. A limit of 0 runs no frame and just tests it.
bool GameWindow::FramesUntil(const std::function<bool()>& done, int limit, float dt) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (!Frame(dt)) return false;
    }
    return done();
}

namespace {

void Mouse(Uint32 type, engine::Vector2 at, int windowHeight) {
    SDL_Event e{};
    e.type = type;
    // Positions here count y up from the bottom, SDL counts down from the top: in a window 720
    // high, y 100 is sent as 620. Fractions of a pixel are cut off.
    const int x = static_cast<int>(at.x), y = windowHeight - static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // The motion is marked as made with the left button held, which makes it a drag and not a
        // hover.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    Push(e);
}

}  // namespace

void GameWindow::Press(engine::Vector2 at) {
    Mouse(SDL_MOUSEBUTTONDOWN, at, height());
}

void GameWindow::Drag(engine::Vector2 to) {
    Mouse(SDL_MOUSEMOTION, to, height());
}

void GameWindow::Release(engine::Vector2 at) {
    Mouse(SDL_MOUSEBUTTONUP, at, height());
}

void GameWindow::Click(engine::Vector2 at) {
    Press(at);
    // Press and release need separate frames to be seen as two states; the two frames after the
    // release give the click's effects time to show.
    Frame();
    Release(at);
    Frames(2);
}

// False means that nothing was pressed: the object is inactive, has no quad on the screen, or has
// its centre outside the window. True says that the click was sent, not that this object received
// it, since another one may lie on top at that point.
bool GameWindow::ClickOn(engine::GameObject& object) {
    engine::ScreenQuad quad{};
    if (!object.activeInHierarchy() ||
        !engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(object), quad))
        return false;
    const engine::Vector2 centre = quad.FromUnit({0.5f, 0.5f});
    // The far edges are excluded: in a window 1280 wide, x 1279 is inside and 1280 is not.
    if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(width()) ||
        centre.y >= static_cast<float>(height()))
        return false;
    Click(centre);
    return true;
}

bool GameWindow::ClickOn(const std::string& objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    return object && ClickOn(*object);
}

void GameWindow::Key(int sdlKey) {
    // Down and up each get a frame, and two more follow, so one key takes four frames.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sdlKey;
        // The scancode is derived from the key, so that code reading either field sees the same
        // key.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
        Push(e);
        Frame();
    }
    Frames(2);
}

void GameWindow::Wheel(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole-number field drops fractions: half a notch is sent as 0 here and as 0.5 in
    // preciseY.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    Push(e);
    Frames(2);
}

void GameWindow::Resize(int w, int h) {
    if (SDL_Window* window = TheWindow()) SDL_SetWindowSize(window, w, h);
    Frames(2);
}

int GameWindow::width() const {
    int w = 0, h = 0;
    if (SDL_Window* window = TheWindow()) SDL_GetWindowSize(window, &w, &h);
    return w;
}

int GameWindow::height() const {
    int w = 0, h = 0;
    if (SDL_Window* window = TheWindow()) SDL_GetWindowSize(window, &w, &h);
    return h;
}

std::string GameWindow::Shot(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(shotsDir_, ec);
    const std::string file = shotsDir_ + "/" + name + ".png";
    // A failed save is recorded as a test failure, but the method goes on and still returns the
    // path.
    EXPECT_TRUE(backend_.SaveScreenshot(file)) << file;
    // The extra copy is a convenience: it is skipped when the variable is unset or empty, and a
    // copy that fails goes into ec without failing the test.
    if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
        fs::create_directories(keep, ec);
        fs::copy_file(file, std::string(keep) + "/" + name + ".png", fs::copy_options::overwrite_existing,
                      ec);
    }
    return file;
}

std::shared_ptr<engine::Texture> GameWindow::ShotPicture(const std::string& name) {
    Shot(name);
    // Read as an asset of the pictures' folder; the game's own assets again afterwards.
    engine::Paths::SetAssetsDirectory(shotsDir_);
    auto picture = engine::Texture::Load(name + ".png");
    engine::Paths::SetAssetsDirectory("");
    return picture;
}

// Looks at the texts that are active, enabled and not empty, and reports those larger than their
// own box. An entry reads like Canvas/Panel/Label "Start" 130x20 in 100x24, measured size first
// and box second.
std::vector<std::string> OverflowingTexts() {
    std::vector<std::string> overflowing;
    for (engine::Text* text : engine::Engine::Get().FindObjectsOfType<engine::Text>()) {
        engine::GameObject& object = text->gameObject();
        if (!object.activeInHierarchy() || !text->enabled() || text->text().empty()) continue;
        engine::ScreenQuad quad{};
        if (!engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(object), quad)) continue;
        const engine::Vector2 box = engine::RectTransform::Of(object).size();
        // Measured at the size drawn (a best-fit text shrinks to its box). Half a unit of slack for
        // rounding; a wrapped text's last line may reach a quarter of a line past the box, its glyphs
        // stay inside the line's spacing.
        const engine::TextStyle style = text->style();
        const engine::TextMetrics size =
            engine::TextMeasurer::Current().Measure(text->text(), style, text->wrapping() ? box.x : 0.0f);
        // For a wrapped text of size 20 in a box 40 high the slack is a quarter of 20, so a height
        // of 45 fits and 46 does not. Without wrapping the limit would be 40.5.
        const bool fits =
            size.width <= box.x + 0.5f &&
            size.height <= box.y + (text->wrapping() ? 0.25f * static_cast<float>(style.size) : 0.5f);
        // A wrapped text may not break a word of Latin letters in two ("Swor" above "d"); texts in
        // Chinese break between any two characters.
        std::string brokenWord;
        if (text->wrapping()) {
            std::istringstream words(text->text());
            for (std::string word; words >> word;) {
                // A single byte of 0x80 or above exempts the whole word, so in UTF-8 a word with
                // one accented letter is not checked either.
                const bool latin = std::all_of(word.begin(), word.end(),
                                               [](char c) { return static_cast<unsigned char>(c) < 0x80; });
                // Each word is measured alone with no wrapping width, since one wider than the box
                // cannot stay on a line. If several are too wide, the last one is named.
                if (latin && engine::TextMeasurer::Current().Measure(word, style, 0.0f).width > box.x + 0.5f)
                    brokenWord = word;
            }
        }
        if (fits && brokenWord.empty()) continue;
        char sizes[96];
        std::snprintf(sizes, sizeof sizes, " %.0fx%.0f in %.0fx%.0f", size.width, size.height, box.x, box.y);
        overflowing.push_back(PathOf(object) + " \"" + text->text() + "\"" + sizes +
                              (brokenWord.empty() ? "" : " (breaks \"" + brokenWord + "\")"));
    }
    return overflowing;
}

// Compares every pair of shown buttons once and reports those that cover part of each other on the
// same sorting order.
std::vector<std::string> OverlappingButtons() {
    struct Shown {
        engine::GameObject* object;
        engine::Rect on;
        int order;
    };
    std::vector<Shown> shown;
    for (engine::Button* button : engine::Engine::Get().FindObjectsOfType<engine::Button>()) {
        engine::GameObject& object = button->gameObject();
        if (!object.activeInHierarchy() || !button->enabled()) continue;
        engine::ScreenQuad quad{};
        if (!engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(object), quad)) continue;
        int order = 0;
        // The nearest canvas decides, starting with the button's own object; without a canvas the
        // order stays 0.
        for (engine::Transform* t = &object.transform(); t; t = t->parent())
            if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) {
                order = canvas->sortingOrder();
                break;
            }
        shown.push_back({&object, quad.Bounds(), order});
    }
    auto within = [](const engine::GameObject& inner, const engine::GameObject& outer) {
        for (const engine::Transform* t = inner.transform().parent(); t; t = t->parent())
            if (&t->gameObject() == &outer) return true;
        return false;
    };
    std::vector<std::string> overlapping;
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            // Different orders are left out because one layer then lies over the other, like a
            // window over the screen below; a button inside another overlaps it by its nature.
            if (a.order != b.order || within(*a.object, *b.object) || within(*b.object, *a.object)) continue;
            // The overlap is the smaller right edge minus the larger left edge: spans 0 to 100 and
            // 90 to 150 give 10, while 0 to 100 and 120 to 150 give -20, which means a gap.
            const float w = std::min(a.on.x + a.on.width, b.on.x + b.on.width) - std::max(a.on.x, b.on.x);
            const float h = std::min(a.on.y + a.on.height, b.on.y + b.on.height) - std::max(a.on.y, b.on.y);
            // Both directions must exceed 2 pixels, so a shared strip of 10 by 1 is not reported.
            if (w > 2.0f && h > 2.0f)
                overlapping.push_back(PathOf(*a.object) + " and " + PathOf(*b.object) + " overlap by " +
                                      std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)));
        }
    return overlapping;
}

// Each icon must be shown, lie within the screen and touch no other active, enabled button,
// whether that button is in the list or not. Unlike OverlappingButtons, this ignores sorting
// orders and nesting, so a button inside an icon is reported as well.
std::vector<std::string> CoveredIcons(const std::vector<engine::GameObject*>& icons) {
    auto rectOf = [](engine::GameObject& object, engine::Rect& r) {
        engine::ScreenQuad quad{};
        if (!engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(object), quad)) return false;
        r = quad.Bounds();
        return true;
    };
    auto text = [](const engine::GameObject& object, const engine::Rect& r) {
        char at[80];
        std::snprintf(at, sizeof at, " [%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
        return PathOf(object) + at;
    };
    // Half a pixel of slack: neighbours that only touch do not cover each other.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        // With one span from 10 to 20, a neighbour starting at 19.6 passes, since 20.1 is not
        // below 20; one starting at 19 overlaps.
        return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width && a.y + 0.5f < b.y + b.height &&
               b.y + 0.5f < a.y + a.height;
    };
    const engine::Graphics& graphics = engine::Graphics::Current();
    const engine::Vector2 screen{static_cast<float>(graphics.width()), static_cast<float>(graphics.height())};
    std::vector<std::string> covered;
    std::vector<engine::GameObject*> others;
    for (engine::Button* b : engine::Engine::Get().FindObjectsOfType<engine::Button>())
        if (b->gameObject().activeInHierarchy() && b->enabled()) others.push_back(&b->gameObject());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        engine::Rect r{};
        if (!icons[i]->activeInHierarchy() || !rectOf(*icons[i], r)) {
            covered.push_back(PathOf(*icons[i]) + " is not shown");
            continue;
        }
        if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > screen.x + 0.5f || r.y + r.height > screen.y + 0.5f)
            covered.push_back(text(*icons[i], r) + " reaches past the screen");
        for (engine::GameObject* other : others) {
            const auto at = std::find(icons.begin(), icons.end(), other);
            // Skips the icon itself and icons earlier in the list, so a pair of icons is reported
            // once: icons 0 and 2 are compared at 0 and not again at 2.
            if (other == icons[i] || (at != icons.end() && at <= icons.begin() + static_cast<long>(i))) continue;
            engine::Rect o{};
            if (rectOf(*other, o) && overlap(r, o)) covered.push_back(text(*icons[i], r) + " under " + text(*other, o));
        }
    }
    return covered;
}

::testing::AssertionResult StartToCamp(const std::function<bool()>& frame,
                                       const std::function<void(engine::GameObject&)>& press) {
    // The location service times out after 10 s when the web is silent, and the logo and the
    // health notice come first: a minute of frames of 0.125 s is ample.
    engine::GameObject* button = nullptr;
    // The button is looked for before each frame, so no frame runs between finding it and pressing
    // it.
    for (int i = 0; i < 480 && !button; ++i) {
        engine::GameObject* host = engine::GameObject::Find("ZandoltEngine");
        auto* engineHost = host ? host->GetComponent<game::ZandoltEngine>() : nullptr;
        if (engineHost && engineHost->startButton && engineHost->startButton->activeInHierarchy())
            button = engineHost->startButton.get();
        else if (!frame())
            return ::testing::AssertionFailure() << "the window closed before the start button showed";
    }
    if (!button) return ::testing::AssertionFailure() << "the start button never showed";
    press(*button);
    for (int i = 0; i < 480; ++i) {
        if (engine::SceneManager::GetActiveScene().name == "MainScene" &&
            engine::GameObject::Find("MainController"))
            break;
        if (!frame()) return ::testing::AssertionFailure() << "the window closed on the way to the camp";
    }
    if (engine::SceneManager::GetActiveScene().name != "MainScene")
        return ::testing::AssertionFailure()
               << "the start button led to \"" << engine::SceneManager::GetActiveScene().name
               << "\", not the camp";
    // Its objects have started.
    for (int i = 0; i < 2; ++i) frame();
    return ::testing::AssertionSuccess();
}

// Calls the button directly, without a pointer event, so it works even where something covers the
// button. An object without a Button component is left alone.
void PressButton(engine::GameObject& button) {
    if (auto* b = button.GetComponent<engine::Button>()) b->Press();
}

}  // namespace testsupport
