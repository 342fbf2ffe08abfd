/*
 * Moves one value towards the end its configuration sets and reports the arrival through two
 * signals. Init or Refresh takes a stored value and decides whether the timer runs; Tick then
 * moves, clamps and tests it, in that order; SaveTimerValue writes it back. StartValue,
 * FinishedValue and finished follow the configured direction.
 */
#include "game/framework/ZandoltTimer.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

ZandoltTimer::ZandoltTimer(std::shared_ptr<ZandoltTimerConfiguration> configuration, std::string prefsKey,
                           bool updateOnLogin)
    : updateOnLogin(updateOnLogin), configuration_(std::move(configuration)), prefsKey_(std::move(prefsKey)) {
    // The other methods read configuration_ without a test, so it must not stay null.
    if (!configuration_) {
        engine::Log::Warning("Timer '" + prefsKey_ + "' has no configuration; it runs with an empty one");
        configuration_ = std::make_shared<ZandoltTimerConfiguration>();
    }
}

void ZandoltTimer::SetPrefsKey(const std::string& key) {
    prefsKey_ = key;
    currentValue_ = StoredValue().value_or(0.0f);
}

bool ZandoltTimer::hasStoredValue() const {
    return !prefsKey_.empty() && engine::PlayerPrefs::HasKey(prefsKey_);
}

bool ZandoltTimer::finished() const {
    return configuration_->countdown ? currentValue_ <= 0.0f : currentValue_ >= configuration_->time;
}

void ZandoltTimer::Init() {
    loopCount_ = 0;
    // For a length of 60 with nothing stored this gives 60 counting up or 0 counting down, and the
    // timer does not run.
    currentValue_ = StoredValue().value_or(FinishedValue());
    running_ = !finished();
}

void ZandoltTimer::Tick(float delta) {
    if (!running_) return;
    const ZandoltTimerConfiguration& c = *configuration_;
    if (c.countdown) {
        currentValue_ -= delta;
    } else {
        currentValue_ += delta;
    }
    // At 58 of 60, a delta of 5 gives 63, clamped to 60. A looping timer then restarts from 0
    // without the excess, and a single tick dispatches at most once, however long it was.
    if (c.clamped) {
        if (currentValue_ < 0.0f) {
            currentValue_ = 0.0f;
        } else if (currentValue_ > c.time) {
            currentValue_ = c.time;
        }
    }
    if (!finished()) return;
    if (c.loop) {
        // The state changes before the dispatch, so a callback that stops or pauses the timer has
        // the last word.
        Restart();
        onLoop.Dispatch();
    } else {
        // Without stopOnFinish the timer keeps running, and onFinish is dispatched again on each
        // later tick that finds it finished.
        if (c.stopOnFinish) running_ = false;
        onFinish.Dispatch();
    }
}

void ZandoltTimer::Stop() {
    currentValue_ = StartValue();
    loopCount_ = 0;
    running_ = false;
}

void ZandoltTimer::Restart() {
    currentValue_ = StartValue();
    loopCount_ = 0;
    running_ = true;
}

void ZandoltTimer::Refresh() {
    std::optional<float> stored = StoredValue();
    if (!stored) return;
    currentValue_ = *stored;
    running_ = !finished();
}

void ZandoltTimer::SaveTimerValue() const {
    if (!prefsKey_.empty()) engine::PlayerPrefs::SetFloat(prefsKey_, currentValue_);
}

float ZandoltTimer::StartValue() const {
    return configuration_->countdown ? configuration_->time : 0.0f;
}

float ZandoltTimer::FinishedValue() const {
    return configuration_->countdown ? 0.0f : configuration_->time;
}

std::optional<float> ZandoltTimer::StoredValue() const {
    if (!hasStoredValue()) return std::nullopt;
    float value = engine::PlayerPrefs::GetFloat(prefsKey_, 0.0f);
    // Comparisons with not-a-number are false, so such a value would never count as finished.
    if (!std::isfinite(value)) {
        engine::Log::Warning("Timer '" + prefsKey_ +
                             "' has a stored value that is not a number; it is ignored");
        return std::nullopt;
    }
    return value;
}

}  // namespace game
