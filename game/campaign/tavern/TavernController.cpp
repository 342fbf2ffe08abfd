#include "game/campaign/tavern/TavernController.h"

#include <array>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/ServiceLinks.h"
#include "game/challenge/conditions/AbstractChallengeCondition.h"
#include "game/data/BalanceMath.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {
namespace {

int Read(const std::string& key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

void Write(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}

using SignalCallback = ZandoltSignal::SignalCallback;
using Status = AbstractZandoltEngineComponent::ComponentStatus;

}  // namespace

std::shared_ptr<ZandoltTimer> TavernController::DailyTimer() {
    if (!dailyTimer_) {
        auto configuration = std::make_shared<ZandoltTimerConfiguration>();
        configuration->time = dailyTimerLength;
        configuration->countdown = true;
        configuration->clamped = true;
        configuration->stopOnFinish = true;
        configuration->loop = false;
        dailyTimer_ = std::make_shared<ZandoltTimer>(configuration, timerKey, true);
    }
    return dailyTimer_;
}

void TavernController::ResetStatics() {
    dailyTimer_.reset();
}

void TavernController::Awake() {
    zandoltTimeManager = ZandoltInjector::the().InjectInstance<ZandoltTimeManager>();
    if (tavernTimer) {
        tavernTimer->onFinish.AddCallback(SignalCallback::Bind(this, &TavernController::OnFinish));
    } else {
        engine::Log::Error("TAVERN - The tavern has no timer: no quest is handed out");
    }
    if (zandoltTimeManager) {
        zandoltTimeManager->onTimeSave.AddCallback(
            SignalCallback::Bind(this, &TavernController::SetNotification));
        if (zandoltTimeManager->status() == Status::INITIALIZED) {
            TryInitializeTavern();
        } else {
            zandoltTimeManager->onTimeManagerStart.AddSingleCallback(
                SignalCallback::Bind(this, &TavernController::TryInitializeTavern));
        }
    } else {
        engine::Log::Warning("TAVERN - No time manager: the quest cycle does not start");
    }
    ZandoltInjector::the().SetObject<TavernController>(engine::Ref<TavernController>(this));
}

void TavernController::OnDestroy() {
    if (tavernTimer)
        tavernTimer->onFinish.RemoveCallback(SignalCallback::Bind(this, &TavernController::OnFinish));
    if (zandoltTimeManager) {
        zandoltTimeManager->onTimeSave.RemoveCallback(
            SignalCallback::Bind(this, &TavernController::SetNotification));
        zandoltTimeManager->onTimeManagerStart.RemoveCallback(
            SignalCallback::Bind(this, &TavernController::TryInitializeTavern));
    }
    // A controller of the next scene may have taken the entry already.
    if (ZandoltInjector::the().InjectInstance<TavernController>().get() == this)
        ZandoltInjector::the().RemoveObject<TavernController>(false);
}

void TavernController::TryInitializeTavern() {
    if (initialized || !CheckCondition()) return;
    if (!zandoltTimeManager) zandoltTimeManager = ZandoltInjector::the().InjectInstance<ZandoltTimeManager>();
    if (!zandoltTimeManager || !tavernTimer) {
        engine::Log::Warning("TAVERN - The quest cycle cannot start without its timer and the time manager");
        return;
    }
    // A timer found finished by the catch-up runs OnFinish here.
    zandoltTimeManager->AddExistingTimer(tavernTimer);
    // TODO: assign the current quest (restore the stored one or roll a new one) once the quest
    // conditions exist.
    if (currentChallenge() == -1 && challengeWaveIndex() == 0) {
        // No quest was ever handed out: the countdown ends at its next tick.
        tavernTimer->SetCurrentValue(0.0f);
    }
    initialized = true;
}

void TavernController::OnFinish() {
    hasNewMission(1);
    // TODO: assign the current quest, then refresh the registered TavernUIIcon (UpdateTavernIcon),
    // once the quest conditions and the sign's look exist.
}

void TavernController::SetNotification() {
    ServiceLinks::CancelNotification(TAVERN_NOTIFICATION_ID);
    if (!tavernTimer || !CheckCondition() || CheckChallengeSelected() || tavernNotification() != 1) return;
    const int seconds = TruncateToInt(std::nearbyint(tavernTimer->currentValue()));
    const int repeatSeconds = TruncateToInt(tavernTimer->configuration()->time);
    ServiceLinks::SetRepeatNotification(seconds, repeatSeconds, "TAVERN/notification_title",
                                        "TAVERN/notification_body", TAVERN_NOTIFICATION_ID);
}

int TavernController::challengesCompleted() {
    return Read(challengesCompletedKey, 0);
}
void TavernController::challengesCompleted(int value) {
    Write(challengesCompletedKey, value);
}
int TavernController::challengeActive() {
    return Read(challengeActiveKey, 0);
}
void TavernController::challengeActive(int value) {
    Write(challengeActiveKey, value);
}
int TavernController::currentChallenge() {
    return Read(currentChallengeKey, -1);
}
void TavernController::currentChallenge(int value) {
    Write(currentChallengeKey, value);
}
int TavernController::LEGACY_currentChallenge() {
    return Read(legacyCurrentChallengeKey, -1);
}
void TavernController::LEGACY_currentChallenge(int value) {
    Write(legacyCurrentChallengeKey, value);
}
int TavernController::hasWonDaily() {
    return Read(hasWonDailyKey, 0);
}
void TavernController::hasWonDaily(int value) {
    Write(hasWonDailyKey, value);
}
int TavernController::hasClaimedReward() {
    return Read(hasClaimedRewardKey, 0);
}
void TavernController::hasClaimedReward(int value) {
    Write(hasClaimedRewardKey, value);
}
int TavernController::firstTime() {
    return Read(firstTimeKey, 0);
}
void TavernController::firstTime(int value) {
    Write(firstTimeKey, value);
}
int TavernController::hasNewMission() {
    return Read(hasNewMissionKey, 0);
}
void TavernController::hasNewMission(int value) {
    Write(hasNewMissionKey, value);
}
int TavernController::weekliesCompleted() {
    return Read(weekliesCompletedKey, 0);
}
void TavernController::weekliesCompleted(int value) {
    Write(weekliesCompletedKey, value);
}
int TavernController::dailiesCompleted() {
    return Read(dailiesCompletedKey, 0);
}
void TavernController::dailiesCompleted(int value) {
    Write(dailiesCompletedKey, value);
}
int TavernController::currentChallengeWave() {
    return Read(currentChallengeWaveKey, 0);
}
void TavernController::currentChallengeWave(int value) {
    Write(currentChallengeWaveKey, value);
}
int TavernController::tavernNotification() {
    return Read(tavernNotificationKey, 1);
}
void TavernController::tavernNotification(int value) {
    Write(tavernNotificationKey, value);
}

bool TavernController::moveToIcon() {
    return Read(moveToIconKey, 0) == 1 || (hasWonDaily() == 1 && hasClaimedReward() != 1);
}

void TavernController::moveToIcon(bool value) {
    Write(moveToIconKey, value ? 1 : 0);
}

int TavernController::challengeWaveIndex() {
    return dailiesCompleted() + weekliesCompleted() * ConfigPrefsController::maxAmountOfDailies;
}

bool TavernController::CheckCondition() {
    return PlayerPrefsController::WallLvl >= ConfigPrefsController::tavernWallUnlockCondition[0] - 1 &&
           weekliesCompleted() < ConfigPrefsController::maxAmountOfWeeklies;
}

int TavernController::CalculateGemReward(int day) {
    const auto& base = ConfigPrefsController::dailiesGemBaseReward;
    if (day < 0 || day >= static_cast<int>(base.size())) return 0;
    int gems = base[static_cast<size_t>(day)];
    switch (weekliesCompleted()) {
        case 0:
            break;
        case 1:
            gems += ConfigPrefsController::dailiesGemMinModifier;
            break;
        case 2:
            gems += ConfigPrefsController::dailiesGemMaxModifier;
            break;
        default:
            return 0;  // no quest week
    }
    return gems;
}

int TavernController::GetGemReward() {
    const int claimed = dailiesCompleted();
    if (claimed >= ConfigPrefsController::maxAmountOfDailies) return 0;
    return CalculateGemReward(claimed - 1);
}

int TavernController::UnlockTavernHero() {
    // Vesta, Ripper and Gladiatrix by week, as hero indices (HeroeType value minus one).
    static constexpr std::array<int, 3> kHeroByWeek{5, 6, 4};
    const int week = weekliesCompleted();
    const int hero = week >= 0 && week < 3 ? kHeroByWeek[static_cast<size_t>(week)] : 0;
    PlayerPrefsController::heroeLvl[static_cast<size_t>(hero)] = 1;
    PlayerPrefsController::SaveJustCharacters();
    return hero;
}

}  // namespace game
