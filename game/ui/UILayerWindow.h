#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/ui/UIBackKeyHandler.h"
#include "game/ui/UILayer.h"

namespace game {
class TimeController;
class UILayersController;
class ZandoltSignal;

// The base of a window on the window stack: it opens its own object as a layer, closes its own entry
// (not whatever lies on top at that moment) and can freeze the game while it is open. The back key
// reaches OnBackKey only while the window is the top layer.
class UILayerWindow : public engine::Behaviour, public UIBackKeyHandler {
  public:
    // Freezes the game from the window's start until it closes.
    bool freezeGame = false;
    engine::Ref<TimeController> timeController;
    engine::Ref<UILayersController> uiLayersController;
    // The entry the stack gave this window (the empty layer when it refused it).
    UILayer layer;

    void OnBackKey() override {}
    // Unfreezes the game when this window froze it.
    void TryRestoreTimeScale();
    bool closed() const { return closed_; }

    // Makes a window from its resource; null (with an error line) when the resource is unknown or
    // holds no window of class W.
    template <class W>
    static engine::Ref<W> InstantiateWindow(const std::string& path, const std::string& windowClass) {
        engine::GameObject* root = engine::InstantiatePath(path);
        if (!root) return {};
        W* window = root->GetComponent<W>();
        if (!window) {
            engine::Log::Error("The resource " + path + " holds no " + windowClass);
            engine::Destroy(root);
        }
        return engine::Ref<W>(window);
    }

  protected:
    // Looks the stack and the time controller up in ZandoltInjector.
    void FindServices();
    // Puts this window's object on the stack (looking the services up first when needed).
    void OpenLayer(bool disableLastLayer);
    // Freezes the game when freezeGame is set; the start step of a freezing window calls it.
    void FreezeIfAsked();
    // Takes this window's entry off the stack, destroying or switching off its object; a window the
    // stack does not hold is destroyed or switched off all the same. False when it was closed before.
    bool CloseOwnLayer(bool destroyLayer);
    // How a dialog closes: its own layer is switched off, `answer` is dispatched, the game unfreezes
    // when the dialog froze it, and the dialog is destroyed. Once only.
    void CloseDialog(ZandoltSignal& answer);

  private:
    bool closed_ = false;
    bool froze_ = false;
};
}  // namespace game
