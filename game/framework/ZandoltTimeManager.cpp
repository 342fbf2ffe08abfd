/*
 * Drives a list of shared timers from frame to frame and bridges the gap between sessions with a
 * stored time stamp. Initialize loads the timers, CalculateTimeDifference measures the gap and
 * ticks the timers marked updateOnLogin by it, and Update then ticks by the frame's time. Lost
 * focus, quitting and the save timer's loop call checkpointSave, while SaveKeyedTimers writes the
 * stamp first and the timer values after it.
 */
#include "game/framework/ZandoltTimeManager.h"

#include <charconv>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void ZandoltTimeManager::Initialize(engine::Ref<ZandoltEngine> engine, bool debug) {
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    if (saveTimer) {
        saveTimer->onLoop.AddCallback(ZandoltSignal::SignalCallback::Of(&ZandoltTimeManager::CheckpointSave));
        timers.push_back(saveTimer);
    }
    zandoltEngineTimeRetriever = ZandoltInjector::the().InjectInstance<ZandoltEngineTimeRetriever>();
    if (!zandoltEngineTimeRetriever)
        engine::Log::Warning("TIME MANAGER - No time retriever: offline time is not caught up");
    // Stored values must be loaded before the catch-up: Init overwrites the current value, so in
    // the other order the offline seconds would be lost.
    for (const auto& timer : timers) timer->Init();
    CalculateTimeDifference();
    onTimeManagerStart.Dispatch();
    SetStatus(ComponentStatus::INITIALIZED);
}

bool ZandoltTimeManager::AddExistingTimer(const std::shared_ptr<ZandoltTimer>& timer) {
    if (!timer) return false;
    for (const auto& listed : timers)
        if (listed == timer) return false;
    timer->Init();
    timer->Tick(std::chrono::duration<float>(lastLoginDifference).count());
    timers.push_back(timer);
    return true;
}

std::shared_ptr<ZandoltTimer> ZandoltTimeManager::CreateNewTimer(float time, float initialValue, bool running,
                                                                 bool loop, const std::string& prefsKey) {
    auto configuration = std::make_shared<ZandoltTimerConfiguration>();
    configuration->time = time;
    configuration->loop = loop;
    auto timer = std::make_shared<ZandoltTimer>(configuration, prefsKey);
    // Init is not called, so a value stored under prefsKey is not loaded here. With a time of 30,
    // an initial value of -1 gives 30 and 0 gives 0.
    timer->SetCurrentValue(initialValue == -1.0f ? time : initialValue);
    if (running) {
        timer->Start();
    } else {
        timer->Pause();
    }
    timers.push_back(timer);
    return timer;
}

void ZandoltTimeManager::TrySaveKeyedTimers() {
    engine::Ref<ZandoltTimeManager> manager = ZandoltInjector::the().InjectInstance<ZandoltTimeManager>();
    if (manager) manager->SaveKeyedTimers();
}

void ZandoltTimeManager::SaveKeyedTimers() {
    SaveTimestamp(LAST_LOGIN_TIMESTAMP);
    onTimeSave.Dispatch();
    for (size_t i = 0; i < timers.size(); ++i) {
        std::shared_ptr<ZandoltTimer> timer = timers[i];
        timer->SaveTimerValue();
    }
}

void ZandoltTimeManager::ResetUnstoredTimers() {
    for (const auto& timer : timers) {
        // With nothing stored, Init falls back to the finished end. Timers without a key keep
        // their value.
        if (!timer->prefsKey().empty() && !timer->hasStoredValue()) timer->Init();
    }
}

void ZandoltTimeManager::SaveTimestamp(const std::string& key) {
    // The host gives its engine before the difference is computed, so `timeRetrieved` implies it.
    if (!timeRetrieved) return;
    std::optional<double> now = CurrentTimestamp();
    // With no current time the older stamp stays, so the span since then can still be measured
    // later.
    if (!now) return;
    engine::PlayerPrefs::SetString(key, TimestampText(*now));
}

ZandoltTimeManager::Duration ZandoltTimeManager::GetTimestampDifference(const std::string& key) const {
    std::optional<double> now = CurrentTimestamp();
    std::optional<double> stored = ReadTimestamp(key);
    if (!now || !stored) return Duration(0);
    return ZandoltEngineTimeRetriever::UnixTimeStampToDateTime(*now) -
           ZandoltEngineTimeRetriever::UnixTimeStampToDateTime(*stored);
}

void ZandoltTimeManager::StopSystem() {
    timers.clear();
    SetStatus(ComponentStatus::OFF);
}

void ZandoltTimeManager::RefreshSystem() {
    for (size_t i = 0; i < timers.size(); ++i) {
        std::shared_ptr<ZandoltTimer> timer = timers[i];
        timer->Refresh();
    }
}

void ZandoltTimeManager::CalculateTimeDifference() {
    // Set first, because SaveTimestamp at the end does nothing while this is false.
    timeRetrieved = true;
    // Computed before the timers tick: a callback fired below may save and so replace the stored
    // stamp.
    lastLoginDifference = engine::PlayerPrefs::HasKey(LAST_LOGIN_TIMESTAMP)
                              ? GetTimestampDifference(LAST_LOGIN_TIMESTAMP)
                              : Duration(0);
    const float seconds = std::chrono::duration<float>(lastLoginDifference).count();
    for (size_t i = 0; i < timers.size(); ++i) {
        std::shared_ptr<ZandoltTimer> timer = timers[i];
        if (timer->updateOnLogin) timer->Tick(seconds);
    }
    // Moves the stamp to now, so that the next start does not count this offline span again.
    SaveTimestamp(LAST_LOGIN_TIMESTAMP);
}

std::optional<double> ZandoltTimeManager::ReadTimestamp(const std::string& key) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(key);
    double seconds = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, seconds);
    // from_chars accepts a valid beginning, and also inf and nan, so the stopping place and the
    // value are tested too: "12x" stops at the x and is refused.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0.0) {
        engine::Log::Warning("The time stamp stored under '" + key + "' cannot be read (\"" + text +
                             "\"); it counts as absent");
        return std::nullopt;
    }
    return seconds;
}

std::string ZandoltTimeManager::TimestampText(double seconds) {
    return engine::FormatNumber(seconds, "R");
}

void ZandoltTimeManager::Update() {
    const float delta = engine::Time::unscaledDeltaTime();
    // Tick can run callbacks that add timers or empty the list. The index is checked against the
    // current size each round and the copied pointer keeps the timer alive, where an iterator
    // could dangle.
    for (size_t i = 0; i < timers.size(); ++i) {
        std::shared_ptr<ZandoltTimer> timer = timers[i];
        if (!timer->updateOnLogin || timeRetrieved) timer->Tick(delta);
    }
}

void ZandoltTimeManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) CheckpointSave();
}

void ZandoltTimeManager::OnApplicationQuit() {
    CheckpointSave();
}

void ZandoltTimeManager::CheckpointSave() {
    // Calling an empty std::function throws, so nothing is saved until the game has set one.
    if (checkpointSave) checkpointSave();
}

std::optional<double> ZandoltTimeManager::CurrentTimestamp() const {
    if (!zandoltEngineTimeRetriever) return std::nullopt;
    double now = zandoltEngineTimeRetriever->lastTimeStamp();
    // A negative stamp is taken as no known time.
    if (now < 0.0) return std::nullopt;
    return now;
}

}  // namespace game
