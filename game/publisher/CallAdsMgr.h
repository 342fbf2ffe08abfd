#pragma once
// The interstitial queue: windows queue placement ids, and one id per frame, the newest first, is
// handed to the publisher bridge, which fires it when the SDK reports it available. The first copy
// registers itself at its start and survives scene changes; a later copy stays inert.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CallAdsMgr : public engine::Behaviour {
  public:
    static inline engine::Ref<CallAdsMgr> _Instance;

    // Last in, first out.
    std::vector<std::string> stackAdsId;
    // Seconds since the last hand-over while ids wait.
    float delayTime = 0.0f;

    // Queues an id on the registered queue; without one the id is dropped with a log line.
    static void AddId(const std::string& id);
    void CallAds(const std::string& id);

    void Start() override;
    void Update() override;

    static engine::GameObject* Create();
    static void ResetStatics();
};

}  // namespace game
