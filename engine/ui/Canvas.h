#pragma once
// The root of a tree of interface objects. Three ways to show it:
// - ScreenSpaceOverlay: on top of everything, in screen pixels; its rectangle is the screen divided
//   by the scale factor (see CanvasScaler), so children lay out in canvas units.
// - ScreenSpaceCamera: laid out and drawn like an overlay (the camera and plane distance only say
//   where a 3D renderer would put it); such canvases draw below the overlays.
// - WorldSpace: the rectangle lives in the world where its Transform puts it (an icon over a tower);
//   a projector maps world points to the screen (set by whoever owns the camera). These draw first.
// Within each kind, canvases draw in ascending sorting order, and the pointer meets them in reverse.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

class Canvas : public Behaviour {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    // Maps a world point to screen pixels; false when it cannot be seen (behind the camera).
    using Projector = std::function<bool(Vector3 world, Vector2& screen)>;

    RenderMode renderMode() const { return mode_; }
    // Turning a screen canvas into a world canvas puts it back at its parent's origin, unscaled.
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    const Projector& projector() const { return projector_; }
    void SetProjector(Projector p) { projector_ = std::move(p); }
    // A projector through one camera: nothing is seen once the camera is gone or behind it.
    static Projector ThroughCamera(Ref<Camera> camera);

    // Pixels per canvas unit (screen-space canvases; 1 for world space).
    float scaleFactor() const { return scaleFactor_; }
    // True when no canvas above this one; nested canvases draw as part of their root.
    bool isRootCanvas() const;

    // Lays the root rectangle out for the current screen again (screen size or scaler changed).
    void Refresh();
    // The same for a given screen size; does nothing when nothing changed.
    void UpdateScreen(int width, int height);

    // Root canvases that are enabled and active, in drawing order (back to front).
    static std::vector<Canvas*> ActiveRootCanvases();
    // The same into `out` (emptied first), for a caller that keeps the vector's room.
    static void ActiveRootCanvases(std::vector<Canvas*>& out);
    // Maps a point of this canvas's world to the screen.
    bool WorldToScreen(Vector3 world, Vector2& screen) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    float planeDistance_ = 100.0f;
    Projector projector_;
    float scaleFactor_ = 1.0f;
    int laidOutWidth_ = -1, laidOutHeight_ = -1;
    bool dirty_ = true;
};

}  // namespace engine
