/*
 * Keeps the engine's global time scale for the game: a scale of 0 means frozen, and the queries
 * read the clock itself rather than a flag. FreezeGame stores the running scale in
 * freezedTimescale and UnfreezeGame puts it back. SetGameSpeed writes to that same field while the
 * clock stands still, so both paths meet in the next unfreeze.
 */
#include "game/battle/TimeController.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void TimeController::Awake() {
    ZandoltInjector::the().SetObject<TimeController>(engine::Ref<TimeController>(this));
}

void TimeController::FreezeGame() {
    float scale = engine::Time::timeScale();
    // A second freeze would otherwise save 0 over the running scale: from 1, two freezes and one
    // unfreeze still give 1.
    if (scale == 0.0f) return;
    freezedTimescale = scale;
    engine::Time::SetTimeScale(0.0f);
}

void TimeController::UnfreezeGame() {
    // Restoring the 0 held before any freeze would stop the game for good.
    if (freezedTimescale == 0.0f) {
        engine::Log::Warning("TimeController: unfreeze without an earlier freeze; the time scale stays at " +
                             std::to_string(engine::Time::timeScale()));
        return;
    }
    engine::Time::SetTimeScale(freezedTimescale);
}

void TimeController::SetGameSpeed(WorldScreen worldScreen) {
    bool battleRunning = worldScreen == WorldScreen::UpgradeStarted ||
                         worldScreen == WorldScreen::AttackStarted ||
                         worldScreen == WorldScreen::DefendStarted;
    const float speed = PlayerPrefsController::isFastForward && battleRunning ? ConfigPrefsController::speedFast
                                                                              : ConfigPrefsController::speedNormal;
    // A window holds the game: the new speed waits for its unfreeze instead of starting the clock
    // under it.
    if (gameFrezed()) {
        freezedTimescale = speed;
        return;
    }
    engine::Time::SetTimeScale(speed);
}

void TimeController::SetNormalSpeed() {
    // Writes to the clock without the frozen check of SetGameSpeed, so a call under a freeze
    // starts the game again.
    engine::Time::SetTimeScale(ConfigPrefsController::speedNormal);
}

void TimeController::SetFastSpeed() {
    engine::Time::SetTimeScale(ConfigPrefsController::speedFast);
}

bool TimeController::gameFrezed() const {
    return engine::Time::timeScale() == 0.0f;
}

bool TimeController::gameRunning() const {
    return engine::Time::timeScale() != 0.0f;
}

bool TimeController::gameFastSpeed() const {
    // Exact comparison: it relies on the clock returning the very value set from speedFast.
    return engine::Time::timeScale() == ConfigPrefsController::speedFast;
}

float TimeController::currentTimescale() const {
    return engine::Time::timeScale();
}

}  // namespace game
