#pragma once
// The game drawn in a real SDL window (offscreen in CI) and played with SDL's own mouse and key events,
// as a player at a desktop does; texts are measured with the fonts the game ships. Pictures are saved
// in the test's folder and kept in CASTRA_SHOTS_DIR when it is set.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/SdlBackend.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace testsupport {

class GameWindow {
  public:
    explicit GameWindow(std::string shotsDir) : shotsDir_(std::move(shotsDir)) {}
    ~GameWindow() { Close(); }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False when SDL cannot open the offscreen window (the test should skip, saying openError()).
    bool Open(int width = 1280, int height = 720);
    std::string openError() const { return backend_.openError(); }
    void Close();
    // Whether the interface is drawn over the world, as it is from Open on; pictures of the scenery
    // alone leave it out.
    void DrawInterface(bool drawn);

    // One frame as the host runs it: the window's events, the engine's frame, the picture. False once
    // the window has been closed.
    bool Frame(float dt = 1.0f / 30.0f);
    bool Frames(int n, float dt = 1.0f / 30.0f);
    // Frames until the condition holds, at most `limit` of them.
    bool FramesUntil(const std::function<bool()>& done, int limit, float dt = 1.0f / 30.0f);

    // The left button at a screen point given from the bottom-left, as the layout places things.
    void Press(engine::Vector2 at);
    void Drag(engine::Vector2 to);
    void Release(engine::Vector2 at);
    // A press and release with the frames a player's click spans.
    void Click(engine::Vector2 at);
    // A click at the centre of an interface object as drawn; false when it is not on the screen.
    bool ClickOn(engine::GameObject& object);
    bool ClickOn(const std::string& objectName);
    // A key pressed and released (SDL key code), e.g. Escape, the phone's back key.
    void Key(int sdlKey);
    // The mouse wheel turned by `notches` (positive: away from the player), and the frames that follow.
    void Wheel(float notches);
    // Resizes the window as a player dragging its border does, and runs the frames that follow it.
    void Resize(int width, int height);
    int width() const;
    int height() const;

    // Saves the frame as <name>.png; the path of the file.
    std::string Shot(const std::string& name);
    // The same, and the picture read back for its pixels (null when it cannot be read).
    std::shared_ptr<engine::Texture> ShotPicture(const std::string& name);

    engine::SdlBackend& backend() { return backend_; }

  private:
    engine::SdlBackend backend_;
    std::string shotsDir_;
    int overlay_ = 0;
    bool open_ = false;
};

// A test fixture (an EngineTest or one built on it) with a game window: made for each test with the
// test's folder for its pictures, opened by the test (it may skip when SDL cannot), and closed before
// the engine is reset.
template <class Fixture>
class WithGameWindow : public Fixture {
  protected:
    void SetUp() override {
        Fixture::SetUp();
        gameWindow.emplace(this->dataDir());
    }
    void TearDown() override {
        gameWindow.reset();
        Fixture::TearDown();
    }

    std::optional<GameWindow> gameWindow;
};

// Every shown text of the interface that runs past its rectangle: the object's path, the text and the
// sizes, one a line; empty when all fit. Texts that wrap are held to their box's height, the others to
// its width.
std::vector<std::string> OverflowingTexts();

// Every pair of shown buttons on canvases of one sorting order whose screen rectangles overlap by more
// than two pixels each way (a button inside another is not a pair), one a line; empty when none do.
// A window of its own order drawn over the screen is not compared with the screen below it.
std::vector<std::string> OverlappingButtons();

// Every overlap of one of `icons` (shown buttons' objects) with another of them or with any other shown
// button of the interface, and every icon that reaches past the screen: the two paths and the screen
// rectangles, one a line; empty when each icon stands clear.
std::vector<std::string> CoveredIcons(const std::vector<engine::GameObject*>& icons);

// From a start-up or splash scene that is loading: frames until the splash's start button shows, then
// `press` on it, then frames until the camp's scene has started. `frame` runs one frame (false stops).
::testing::AssertionResult StartToCamp(const std::function<bool()>& frame,
                                       const std::function<void(engine::GameObject& startButton)>& press);
// The start button pressed through its component (tests that have no window to click in).
void PressButton(engine::GameObject& button);

}  // namespace testsupport
