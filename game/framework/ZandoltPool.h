#pragma once
// Recycles clones of one template: clones that are switched off return to the pool and are handed
// out again instead of new clones.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

namespace game {

class PoolInstance;

class ZandoltPool : public engine::Behaviour {
  public:
    // The template the pool clones (editor data).
    engine::TemplateRef templateObject;
    // Every clone the pool has made, in order of creation.
    std::vector<engine::Ref<PoolInstance>> poolObjects;
    // The clones that have been switched off, first in first out.
    std::deque<engine::Ref<PoolInstance>> inactiveObjects;
    // The most clones the pool makes; -1 means no limit.
    int maxPoolSize = -1;
    // At the limit with nothing switched off, hand out the clone handed out longest ago.
    bool fifoWhenFull = false;

    void Start() override;

    // A switched-off clone, else a new one below the limit, else (fifoWhenFull) the oldest hand-out,
    // else nothing. Callers test the result.
    engine::Ref<PoolInstance> GetInstance(bool setActive);

  private:
    friend class PoolInstance;
    void Return(PoolInstance& instance);
    engine::Ref<PoolInstance> MakeClone();
};

// Attached to each clone: remembers its pool and when it was last handed out.
class PoolInstance : public engine::Behaviour {
  public:
    engine::Ref<ZandoltPool> pool;
    // Game time of the last hand-out, in seconds.
    float lastInstancedTime = 0.0f;

    void OnDisable() override;
};

}  // namespace game
