#pragma once
// The window backend over SDL2: a resizable landscape window (1280×720 by default), SDL's renderer
// (accelerated where there is one; where OpenGL itself is drawn on the CPU, or there is no accelerated
// renderer, SDL's software renderer with the engine's own rasteriser; vsync off), events turned into Input and the
// application's focus and pause calls, frames paced to the target frame rate, PNG screenshots.
// It runs with SDL_VIDEODRIVER=offscreen (or dummy) and SDL_AUDIODRIVER=dummy too, so frames render
// without a display; without a display and without that request it refuses to open.
//
// Touches on a desktop: the left mouse button is touch 0. Holding Ctrl while pressing adds touch 1
// mirrored about the window's centre (two-finger hold and pinch); Ctrl+Shift instead adds touches 1
// and 2 beside the mouse, moving with it (three-finger swipe). The mouse wheel scrolls (zooms where a
// pinch would). Real touch screens give fingers 1, 2, ... Escape is the phone's back key.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Backend.h"

namespace engine {

class Graphics;

class SdlBackend : public Backend {
  public:
    SdlBackend();
    ~SdlBackend() override;
    bool Open(const std::string& title, int width, int height) override;
    bool PollEvents() override;
    void Present() override;
    void WaitForNextFrame(int targetFrameRate) override;
    bool SaveScreenshot(const std::string& pngPath) override;
    bool headless() const override { return false; }
    void Close() override;
    std::string openError() const override;
    long framesDrawn() const override;
    long long pixelsDrawn() const override;

    // The frame drawn last (or being drawn), RGBA rows from the top; false before Open.
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    // The renderer SDL chose ("software", "opengl", ...); empty before Open.
    std::string rendererName() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Makes the host open SDL windows (the game's main calls this before Host::Run).
void UseSdlBackend();

}  // namespace engine
