#pragma once
// The interface's place in the frame: pointer events right after input (before the behaviours'
// Update, so the world sees IsPointerOverGameObject for this frame), and drawing after the world.
#include <memory>

#include "engine/core/EngineSystem.h"

namespace engine {

class Graphics;

class UiSystem : public EngineSystem {
  public:
    // Registers the system with the engine once; later calls return the same one.
    static std::shared_ptr<UiSystem> Install();

    // Draws every active canvas, back to front, into the surface.
    static void Draw(Graphics& graphics);

    // Whether OnRender draws into Graphics::Current() by itself (off once a renderer draws the
    // interface as an overlay through Draw).
    bool autoDraw() const { return autoDraw_; }
    void SetAutoDraw(bool on) { autoDraw_ = on; }

    void OnFrameBegin() override;
    void OnRender() override;
    void OnReset() override;
    int order() const override { return 1000; }

  private:
    bool autoDraw_ = true;
};

}  // namespace engine
