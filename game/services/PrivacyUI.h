#pragma once
// The privacy windows: "CanvasPrivacy" (the agreement: accept, refuse, the policy page) and
// "CanvasPrivacyPost" (after agreement: the policy page, revoke, close). Refusing or revoking first
// shows an explanation panel; only its definitive button stores the refusal and quits the game.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/UILayerWindow.h"

namespace game {

class ZandoltEngine;
class ZandoltEngineFirebase;
class ZandoltEnginePrivacy;

class PrivacyUI : public UILayerWindow {
  public:
    // The panel that explains refusal or revocation; hidden until asked for.
    engine::Ref<engine::GameObject> windowInfo;
    engine::Ref<ZandoltEngine> zandoltEngine;
    engine::Ref<ZandoltEnginePrivacy> zandoltEnginePrivacy;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;

    static void RegisterTemplates();

    void Start() override;

    void ButtonAccept();
    void ButtonClose();
    void ButtonDoNotAccept();
    void ButtonRevoke();
    void ButtonCloseInfo();
    void ShowPrivacy();
    void ButtonRevokeDefinitive();
};

}  // namespace game
