#pragma once
// Plays the tweens: every frame, after the behaviours' Update, delayed calls and routines, each
// playing tween advances by the frame's game time, or by its real time when it ignores the time
// scale. Tweens made or killed from a callback are safe: new ones play from the next step, killed
// ones are dropped after the step. A reset kills every tween. The system installs itself at start-up.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public EngineSystem {
  public:
    static TweenSystem& Get();

    void Add(std::shared_ptr<Tween> tween);
    // By target identity; tweens nested in sequences are skipped. They return how many tweens they
    // found.
    int Kill(const RefBlock* target, bool complete);
    int Pause(const RefBlock* target);
    int Play(const RefBlock* target);
    int KillAll(bool complete);
    // Tweens alive and not nested, playing or paused.
    size_t activeCount() const;

    void OnUpdate() override;
    void OnReset() override;
    void ReserveForGrowth() override;

  private:
    void Compact();
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> droppedSpare_;  // Compact's list of the killed, its room kept
    bool walking_ = false;                              // OnUpdate's walk over tweens_ by index is under way
};

}  // namespace engine
