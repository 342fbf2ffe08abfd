#pragma once
// "Windows/CanvasGPGError": shown when the first sign-in to the games service fails. The player may
// try again or go on without the service.
#include "engine/core/Object.h"
#include "game/ui/UILayerWindow.h"

namespace game {

class ZandoltEngineGPG;

class UIGPGError : public UILayerWindow {
  public:
    engine::Ref<ZandoltEngineGPG> zandoltEngineGPG;

    static void RegisterTemplates();

    void Start() override;

    void RetryConnection();
    // Goes on without the games service, which lets a waiting start-up go on too.
    void ContinueGame();
    void CloseWindow();
};

}  // namespace game
