#pragma once
// The input mask over an interstitial: told when one is fired and when the SDK reports it closed.
// In this edition it shows nothing and only writes a log line. The first copy registers itself and
// survives scene changes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MaskManager : public engine::Behaviour {
  public:
    static inline engine::Ref<MaskManager> _Instance;

    // The mask panel; not shown in this edition.
    engine::Ref<engine::GameObject> mask;

    static void ShowMask();
    static void HideMask();

    void Awake() override;

    static engine::GameObject* Create();
    static void ResetStatics();
};

}  // namespace game
