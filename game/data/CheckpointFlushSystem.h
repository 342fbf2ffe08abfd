#pragma once

#include "engine/core/EngineSystem.h"

namespace game {
// Flushes the preference store once at the end of a frame in which a checkpoint was skipped, so
// that writes made after the frame's first checkpoint are not left waiting for a later one.
class CheckpointFlushSystem final : public engine::EngineSystem {
  public:
    // Marks the store to be flushed at the end of the current frame; adds the system on first use.
    static void FlushAtEndOfFrame();
    // Nothing is pending any more: the store has just been flushed.
    static void Cancel();
    static bool IsPending();

    void OnEndOfFrame() override;
    void OnReset() override { pending_ = false; }

  private:
    bool pending_ = false;
};
}  // namespace game
