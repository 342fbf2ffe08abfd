#pragma once
// Ticks the game's timers on real time, keeps the last-login time stamp in the preference store,
// lets timers catch up on the time spent offline, and stores the keyed timers at every checkpoint.
// It lives on the engine host's object and is registered in the service locator by the host.
//
// The last-login stamp is stored as the invariant shortest round-trip text of the seconds since
// 1970. A stored stamp that cannot be read counts as absent, and so does the current time while the
// time retriever is missing or disabled: then nothing is caught up and the stored stamp is kept.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/ZandoltSignal.h"
#include "game/framework/ZandoltTimer.h"
#include "game/services/AbstractZandoltEngineComponent.h"
#include "game/services/ZandoltEngineTimeRetriever.h"

namespace game {

class ZandoltTimeManager : public AbstractZandoltEngineComponent {
  public:
    using Duration = std::chrono::milliseconds;

    static constexpr const char* LAST_LOGIN_TIMESTAMP = "ZandoltTimeManagerLastLoginTimestamp";

    // The auto-save timer, editor-set; may be absent.
    std::shared_ptr<ZandoltTimer> saveTimer;
    // The ticked timers, filled at run time.
    std::vector<std::shared_ptr<ZandoltTimer>> timers;
    // True once the offline difference has been computed.
    bool timeRetrieved = false;
    // From the stored last-login stamp to the current stamp, computed at initialisation.
    Duration lastLoginDifference{0};
    // Dispatched at every keyed save.
    ZandoltSignal onTimeSave;
    // Dispatched once the timers are initialised.
    ZandoltSignal onTimeManagerStart;
    engine::Ref<ZandoltEngineTimeRetriever> zandoltEngineTimeRetriever;

    // The player state's checkpoint save (saves the keyed timers, the play time and flushes the
    // store). Wiring, not state: the game sets it once at start-up.
    static inline std::function<void()> checkpointSave;

    // Sets up the save timer, initialises every listed timer and catches up on the offline time. The
    // debug flag is not used.
    void Initialize(engine::Ref<ZandoltEngine> engine, bool debug);
    // False when the timer is already listed; otherwise initialises it, catches it up and lists it.
    bool AddExistingTimer(const std::shared_ptr<ZandoltTimer>& timer);
    // A listed timer with a configuration of its own; an initial value of -1 starts it at `time`.
    std::shared_ptr<ZandoltTimer> CreateNewTimer(float time, float initialValue, bool running, bool loop,
                                                 const std::string& prefsKey);
    // Saves the keyed timers of the registered time manager, when there is one.
    static void TrySaveKeyedTimers();
    // Stores the last-login stamp, dispatches onTimeSave and stores every keyed timer. The flush is
    // the checkpoint's business.
    void SaveKeyedTimers();
    // Stores the current stamp under the key once the offline difference has been computed.
    void SaveTimestamp(const std::string& key);
    // The current stamp minus the stamp stored under the key; zero when either is unknown.
    Duration GetTimestampDifference(const std::string& key) const;
    // Sends every keyed timer whose stored value is gone back to the state of a timer never stored,
    // so that the next save does not write the old value back (after a progress reset).
    void ResetUnstoredTimers();
    // Empties the timer list and turns the manager off.
    void StopSystem();
    // Takes the stored values of the listed timers again.
    void RefreshSystem();
    void CalculateTimeDifference();

    // The stamp stored under the key, when there is a readable one; the text form that saves use.
    static std::optional<double> ReadTimestamp(const std::string& key);
    static std::string TimestampText(double seconds);

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

  private:
    static void CheckpointSave();
    // The retriever's stamp, or nothing while it is missing or disabled.
    std::optional<double> CurrentTimestamp() const;
};

}  // namespace game
