/*
 * Keeps the open windows in an array of slots, switches hidden ones back on and sends the back key
 * to the top one. AddLayer fills the slot above the top, and the closing methods end in CloseSlot,
 * which shifts the entries above down so that the used slots stay contiguous. The signals go out
 * after the array and the top index have changed, so listeners see the new stack. Update reads the
 * key, and LateUpdate drops entries whose window is gone.
 */
#include "game/ui/UILayersController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIBackKeyHandler.h"

namespace game {

void UILayersController::Awake() {
    ZandoltInjector::the().SetObject<UILayersController>(engine::Ref<UILayersController>(this));
}

void UILayersController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) RouteBackKey();
}

void UILayersController::LateUpdate() {
    // Goes down from the top because dropping a slot moves only the entries above it, which are
    // already checked. CloseSlot dispatches signals whose listeners can shorten the stack, hence
    // the test against the current top.
    for (int slot = currentLayerIndex_; slot >= 1; --slot) {
        if (slot > currentLayerIndex_ || layers_[slot].instance) continue;
        engine::Log::Warning("UILayersController: the window of layer " +
                             std::to_string(layers_[slot].index) +
                             " was destroyed without closing its layer; the layer is dropped");
        CloseSlot(slot, false, false);
    }
}

UILayer UILayersController::AddLayer(engine::GameObject* window, bool disableLastLayer) {
    if (!window || window->destroyRequested()) {
        engine::Log::Warning("UILayersController: no window to open; the stack stays as it is");
        return UILayer();
    }
    // With 16 slots and slot 0 kept for the base screen, the last window lands in slot 15 and the
    // next is refused. The test comes before the lower window is switched off, so a refusal hides
    // nothing.
    if (currentLayerIndex_ >= MAX_LAYER_COUNT - 1) {
        engine::Log::Warning("UILayersController: the stack is full; \"" + window->name() +
                             "\" is not added");
        return UILayer();
    }
    if (disableLastLayer) {
        if (engine::GameObject* below = layers_[currentLayerIndex_].instance.get()) below->SetActive(false);
    }
    ++currentLayerIndex_;
    UILayer entry(currentLayerIndex_, window, disableLastLayer);
    layers_[currentLayerIndex_] = entry;
    window->SetActive(true);
    layerOpened.Dispatch(entry);
    return entry;
}

bool UILayersController::CloseLayer(int layerIndex, bool destroyLayer) {
    if (layerIndex <= 0 || layerIndex > currentLayerIndex_) return false;
    return CloseSlot(layerIndex, destroyLayer, true);
}

bool UILayersController::CloseLayer(const UILayer& layer, bool destroyLayer) {
    if (layer.index <= 0 || !layer.instance) return false;
    // Entries above a closed one move down a slot and keep their index, so the entry is looked for
    // rather than taken from the slot its index names.
    int slot = -1;
    if (layer.index <= currentLayerIndex_ && layers_[layer.index] == layer) {
        slot = layer.index;
    } else {
        for (int i = currentLayerIndex_; i >= 1 && slot < 0; --i)
            if (layers_[i] == layer) slot = i;
    }
    if (slot < 0) return false;
    return CloseSlot(slot, destroyLayer, true);
}

bool UILayersController::CloseLastLayer(bool destroyLayer) {
    return CloseLayer(currentLayerIndex_, destroyLayer);
}

void UILayersController::CloseAllLayers(bool destroyLayers) {
    while (currentLayerIndex_ > 0) {
        // A failed close leaves the top index as it was, so going on would loop forever.
        if (!CloseLayer(currentLayerIndex_, destroyLayers)) return;
    }
}

void UILayersController::SetBaseLayer(engine::GameObject* baseObject) {
    layers_.fill(UILayer());
    if (baseObject) baseObject->SetActive(true);
    layers_[0] = UILayer(0, baseObject, false);
    currentLayerIndex_ = 0;
}

bool UILayersController::layerClosedThisFrame() const {
    // closedInFrame_ starts at 0, so without closedAnyLayer_ frame 0 would pass for a frame with a
    // close.
    return closedAnyLayer_ && closedInFrame_ == engine::Time::frameCount();
}

void UILayersController::RouteBackKey() {
    if (layerClosedThisFrame()) return;
    engine::GameObject* top = layers_[currentLayerIndex_].instance.get();
    if (!top || !top->activeInHierarchy()) return;
    for (UIBackKeyHandler* handler : top->GetComponents<UIBackKeyHandler>()) {
        auto* behaviour = dynamic_cast<engine::Behaviour*>(handler);
        // A handler that is not a Behaviour has no enabled state and is called as it is.
        if (behaviour && !behaviour->isActiveAndEnabled()) continue;
        handler->OnBackKey();
        return;
    }
}

bool UILayersController::CloseSlot(int slot, bool destroyLayer, bool byWindow) {
    // A copy, because the shift below overwrites the slot while layerClosed still needs the entry.
    const UILayer closed = layers_[slot];
    engine::GameObject* window = closed.instance.get();
    // An entry dropped by LateUpdate does not count as a close, so it does not hold back the back
    // key in that frame.
    if (byWindow) {
        if (!window) return false;
        closedAnyLayer_ = true;
        closedInFrame_ = engine::Time::frameCount();
    }

    const int oldTop = currentLayerIndex_;
    // With windows A, B and C in slots 1 to 3, closing B moves C to slot 2, its index still 3, and
    // the top becomes 2.
    for (int i = slot; i < oldTop; ++i) layers_[i] = layers_[i + 1];
    layers_[oldTop] = UILayer();
    currentLayerIndex_ = oldTop - 1;

    // The window this one hid comes back, unless the window that now stands on it hides it too.
    int shownSlot = -1;
    if (closed.disableLastLayer) {
        if (slot == oldTop) {
            shownSlot = currentLayerIndex_;
        } else if (!layers_[slot].disableLastLayer) {
            // In that example, if B hid A and C does not hide the window below it, slot 2 - 1 = 1
            // is shown again, which is A.
            shownSlot = slot - 1;
        }
    }
    // Copied before the signal goes out, since its listeners can change the stack.
    const UILayer shown = shownSlot >= 0 ? layers_[shownSlot] : UILayer();

    if (window) {
        if (destroyLayer) {
            engine::Destroy(window);
        } else {
            window->SetActive(false);
        }
    }
    layerClosed.Dispatch(closed);
    if (!shown.IsEmpty()) {
        if (engine::GameObject* object = shown.instance.get()) object->SetActive(true);
        layerOpened.Dispatch(shown);
    }
    return true;
}

}  // namespace game
