/*
 * Puts a window's object on the window stack, takes that same entry off again and can hold the
 * game frozen in between. OpenLayer keeps the entry that AddLayer returns, and CloseOwnLayer hands
 * it back to the stack. closed_ lets a close happen once per opening, and froze_ pairs a freeze
 * with one unfreeze. CloseOwnLayer does not unfreeze, so a freezing window has to call
 * TryRestoreTimeScale as well, as CloseDialog does.
 */
#include "game/ui/UILayerWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/battle/TimeController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltSignal.h"
#include "game/ui/UILayersController.h"

namespace game {

void UILayerWindow::FindServices() {
    timeController = ZandoltInjector::the().InjectInstance<TimeController>();
    uiLayersController = ZandoltInjector::the().InjectInstance<UILayersController>();
}

void UILayerWindow::OpenLayer(bool disableLastLayer) {
    closed_ = false;
    if (!uiLayersController) FindServices();
    if (!uiLayersController) {
        engine::Log::Error("UILayerWindow: no UILayersController in the scene; \"" + gameObject().name() +
                           "\" opens outside the window stack");
        return;
    }
    layer = uiLayersController->AddLayer(&gameObject(), disableLastLayer);
}

void UILayerWindow::FreezeIfAsked() {
    if (!freezeGame || closed_ || froze_) return;
    if (!timeController) timeController = ZandoltInjector::the().InjectInstance<TimeController>();
    if (!timeController) {
        engine::Log::Warning("UILayerWindow: no TimeController; \"" + gameObject().name() +
                             "\" cannot freeze the game");
        return;
    }
    timeController->FreezeGame();
    froze_ = true;
}

void UILayerWindow::TryRestoreTimeScale() {
    if (!freezeGame || !froze_) return;
    // Cleared first, so a second call cannot unfreeze twice.
    froze_ = false;
    if (timeController) timeController->UnfreezeGame();
}

bool UILayerWindow::CloseOwnLayer(bool destroyLayer) {
    if (closed_) return false;
    // Set before the stack is told, because layerClosed listeners run inside CloseLayer and may
    // try to close this window again.
    closed_ = true;
    if (uiLayersController && uiLayersController->CloseLayer(layer, destroyLayer)) return true;
    if (destroyLayer) {
        engine::Destroy(&gameObject());
    } else {
        gameObject().SetActive(false);
    }
    return true;
}

void UILayerWindow::CloseDialog(ZandoltSignal& answer) {
    if (!CloseOwnLayer(false)) return;
    // Listeners run while the dialog still exists, switched off but not yet destroyed.
    answer.Dispatch();
    TryRestoreTimeScale();
    engine::Destroy(&gameObject());
}

}  // namespace game
