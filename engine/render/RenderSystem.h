#pragma once
// Draws each frame: clears, draws every enabled camera's visible renderers (cameras in depth order),
// then the overlays (the interface) in their order, all into the current drawing surface.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Graphics;
class Renderer;

class RenderSystem : public EngineSystem {
  public:
    // The system, registered with the engine on first use.
    static RenderSystem& Get();

    // Something drawn over the world each frame, lowest order first; returns an id for RemoveOverlay.
    int AddOverlay(int order, std::function<void(Graphics&)> draw);
    void RemoveOverlay(int id);

    // One frame's drawing into g.
    void Render(Graphics& g);
    // Off, a frame draws no camera's renderers, only the clear and the overlays: for a headless
    // simulation, whose picture nobody sees (the world's drawing changes nothing the game reads).
    void SetDrawsWorld(bool draws) { drawsWorld_ = draws; }
    bool drawsWorld() const { return drawsWorld_; }
    void OnRender() override;
    int order() const override { return 1000; }

    struct Stats {
        int cameras = 0;
        int renderersDrawn = 0;
        int drawCalls = 0;
    };
    const Stats& lastFrame() const { return stats_; }

  private:
    struct Overlay {
        int id, order;
        // Shared, so that a frame holds an overlay alive while it draws without copying it.
        std::shared_ptr<const std::function<void(Graphics&)>> draw;
    };
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    DrawList list_;
    // Gathers this frame's renderers in the order the first camera drew them in the last frame.
    void InLastDrawingOrder(std::vector<Renderer*>& renderers);
    // Gives the renderers the first camera drew their tickets in its drawing order; with countBreaks,
    // counts the places where that order breaks from the last frame's into lastBreaks_.
    void RankDrawn(const std::vector<Renderer*>& renderers, bool countBreaks);
    // The last frame's first ticket and how many it gave: the next frame's start after them.
    uint64_t lastTicket_ = 1, lastTickets_ = 0;
    // How far the last frame's drawing order broke from the frame's before: walked in that order, the
    // draw list's items that came before the one added before them; walked in the enabled order, the
    // drawn renderers that did not follow the one drawn before them in it. More than one in
    // kBreaksForListOrder: a crowd on the move, whose items the draw list sorts byte by byte whatever
    // order they come in, so the walk takes the renderers in their enabled order and spares the
    // gathering by tickets.
    uint64_t lastBreaks_ = 0;
    static constexpr uint64_t kBreaksForListOrder = 8;
    // Frames walked in the enabled order, of which one in kEnabledWalksRanked gives tickets (and counts
    // the breaks) while the crowd moves.
    uint64_t enabledWalks_ = 0;
    static constexpr uint64_t kEnabledWalksRanked = 4;

    std::vector<Camera*> cameras_;  // this frame's, valid only while it is drawn
    std::vector<uint32_t> drawnSources_;
    std::vector<Renderer*> ranked_, unranked_;  // this frame's, emptied before it ends
    Stats stats_;
    bool drawsWorld_ = true;
    // The first camera's view in the last frame drawn, and its number (bumped when the view changes).
    std::optional<CameraView> keptView_;
    uint64_t viewNumber_ = 0;
};

}  // namespace engine
