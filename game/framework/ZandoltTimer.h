#pragma once
// A timer asset that counts up or down, loops or stops, and can persist its value as a float in the
// preference store under its key. Timer assets are shared: every holder sees the same timer.
//
// A timer without a stored value starts finished: at its length when counting up, at 0 when
// counting down.
#include <memory>
#include <optional>
#include <string>

#include "engine/resources/Resources.h"
#include "game/framework/ZandoltSignal.h"
#include "game/framework/ZandoltTimerConfiguration.h"

namespace game {

class ZandoltTimer : public engine::Asset {
  public:
    // What an editor sets: the configuration, the key (empty for a timer that does not persist) and
    // whether the timer catches up on the time spent offline.
    explicit ZandoltTimer(std::shared_ptr<ZandoltTimerConfiguration> configuration = nullptr,
                          std::string prefsKey = "", bool updateOnLogin = false);

    // Takes part in the offline catch-up and, each frame, ticks only once the catch-up is computed.
    bool updateOnLogin = false;
    // Dispatched when a timer that does not loop is found finished.
    ZandoltSignal onFinish;
    // Dispatched each time a looping timer restarts.
    ZandoltSignal onLoop;

    const std::shared_ptr<ZandoltTimerConfiguration>& configuration() const { return configuration_; }

    float currentValue() const { return currentValue_; }
    void SetCurrentValue(float value) { currentValue_ = value; }
    const std::string& prefsKey() const { return prefsKey_; }
    // Sets the key and loads the value stored under it (0 when none); `running` stays as it is.
    void SetPrefsKey(const std::string& key);
    int loopCount() const { return loopCount_; }
    bool running() const { return running_; }
    // The key is set and the store holds a value under it.
    bool hasStoredValue() const;
    // At or below 0 when counting down, at or above the length when counting up.
    bool finished() const;

    // Loads the stored value, or the finished end when there is none, and runs unless finished.
    void Init();
    // Moves the value by `delta` seconds while running, then checks for the end.
    void Tick(float delta);
    void Start() { running_ = true; }
    void Pause() { running_ = false; }
    // Back to the start value, not running.
    void Stop();
    // Back to the start value, running.
    void Restart();
    // Takes the stored value again, when there is one, and runs unless finished.
    void Refresh();
    // Stores the value under the key, when the timer has one.
    void SaveTimerValue() const;

  private:
    float StartValue() const;
    float FinishedValue() const;
    // The stored value, or nothing when there is none or it is not a usable number.
    std::optional<float> StoredValue() const;

    std::shared_ptr<ZandoltTimerConfiguration> configuration_;
    float currentValue_ = 0.0f;
    int loopCount_ = 0;
    bool running_ = true;
    std::string prefsKey_;
};

}  // namespace game
