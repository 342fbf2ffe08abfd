#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/framework/ZandoltTypedSignal.h"
#include "game/ui/UILayer.h"

namespace game {
// The stack of open windows of a scene: slot 0 holds the scene's base screen, slots 1 to 15 the
// windows above it. A window puts itself on the stack when it opens and takes its entry off when it
// closes; a window may switch the one below off while it is open, and the stack switches it on again.
//
// The back key: each press goes to the top entry only. Its object's first enabled UIBackKeyHandler
// is called, and not at all when a layer was already closed in that frame, so one press never closes
// two windows. Windows do not poll the key themselves.
//
// An entry whose window was destroyed without closing cannot be closed; the stack drops it at the
// end of the frame (with a warning), so that it does not stay on top for the rest of the scene.
//
// Registered in ZandoltInjector at creation; the next scene's stack replaces the entry.
class UILayersController : public engine::Behaviour {
  public:
    static constexpr int MAX_LAYER_COUNT = 16;

    ZandoltTypedSignal<UILayer> layerOpened;
    ZandoltTypedSignal<UILayer> layerClosed;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Puts a window on the stack and switches it on; with disableLastLayer, switches the top window
    // off first. A full stack (or no window) refuses with the empty layer and changes nothing.
    UILayer AddLayer(engine::GameObject* window, bool disableLastLayer);
    // Closes the entry in a slot: false for the base screen, a slot above the top, or a window that
    // was destroyed without closing.
    bool CloseLayer(int layerIndex, bool destroyLayer);
    // Closes the given entry wherever it stands in the stack; false when it is not on the stack
    // (already closed, refused, forgotten by SetBaseLayer) or its window was destroyed.
    bool CloseLayer(const UILayer& layer, bool destroyLayer);
    bool CloseLastLayer(bool destroyLayer);
    // Closes from the top down to the base screen; stops at the first entry that cannot be closed.
    void CloseAllLayers(bool destroyLayers);
    // Forgets every entry (their windows stay as they are) and makes `baseObject` the base screen.
    void SetBaseLayer(engine::GameObject* baseObject);

    UILayer currentLayer() const { return layers_[currentLayerIndex_]; }
    int currentLayerIndex() const { return currentLayerIndex_; }
    bool onBaseLayer() const { return currentLayerIndex_ == 0; }
    // True from a successful close to the end of that frame.
    bool layerClosedThisFrame() const;
    const std::array<UILayer, MAX_LAYER_COUNT>& layers() const { return layers_; }

    // Hands the back key to the top window, as a press in this frame does.
    void RouteBackKey();

  private:
    bool CloseSlot(int slot, bool destroyLayer, bool byWindow);

    std::array<UILayer, MAX_LAYER_COUNT> layers_{};
    int currentLayerIndex_ = 0;
    bool closedAnyLayer_ = false;
    std::uint64_t closedInFrame_ = 0;
};
}  // namespace game
