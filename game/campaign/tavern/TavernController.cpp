/*
 * Runs the cycle in which a quest is handed out, met, claimed and followed by a day's wait, with
 * its progress held in the preference store. The daily timer's finish signal leads through
 * OnFinish to AssignChallenge, which refreshes the pool and then restores the stored quest or
 * rolls a new one. The chosen condition reports back through CompletedHandler; the win itself is
 * read from the hasWonDaily flag, and ClaimReward pays, counts and restarts the timer. Timer,
 * conditions and pool are shared by the process, so a controller must take its handlers off them
 * when it is destroyed.
 */
#include "game/campaign/tavern/TavernController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/ServiceLinks.h"
#include "game/campaign/tavern/TavernUIIcon.h"
#include "game/challenge/conditions/AbstractChallengeCondition.h"
#include "game/challenge/conditions/ChallengeConditionTable.h"
#include "game/data/BalanceMath.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/ZandoltEngineFirebase.h"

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

const std::vector<std::shared_ptr<AbstractChallengeCondition>>& TavernController::Challenges() {
    if (!challenges_)
        challenges_ = std::make_unique<std::vector<std::shared_ptr<AbstractChallengeCondition>>>(
            ChallengeConditionTable::Load());
    return *challenges_;
}

std::vector<std::shared_ptr<AbstractChallengeCondition>>& TavernController::availableChallenges() {
    return availableChallenges_;
}

// Controllers copy the condition list and the timer pointer when they are made, so one that is
// still alive keeps the old objects after this; later calls of DailyTimer and Challenges build new
// ones.
void TavernController::ResetStatics() {
    dailyTimer_.reset();
    availableChallenges_.clear();
    if (challenges_) {
        // The event hub's signals outlive the conditions: take every handler off before they go.
        for (const auto& condition : *challenges_) {
            condition->ConditionCompleted();
            condition->onCompleted.RemoveAllCallbacks();
        }
        challenges_.reset();
    }
}

// Binds the same object and method each time, so the handler added in TryRestoreChallenge can be
// found and removed again by an equal one.
ZandoltSignal::SignalCallback TavernController::CompletedHandler() {
    return SignalCallback::Bind(this, &TavernController::OnChallengeCompleted);
}

// Hooks the signals before the cycle starts, since a timer found finished while being listed calls
// OnFinish at once. Without a timer or a time manager the controller still lives, but no cycle
// starts.
void TavernController::Awake() {
    // Listed first: a quest restored as met during the start below clears the active flag through it.
    ZandoltInjector::the().SetObject<TavernController>(engine::Ref<TavernController>(this));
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
}

void TavernController::OnDestroy() {
    if (challengeSelected) challengeSelected->onCompleted.RemoveCallback(CompletedHandler());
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

// Each early return leaves initialized false, so a later call can still start the cycle once the
// wall is high enough or the manager is there.
void TavernController::TryInitializeTavern() {
    if (initialized || !CheckCondition()) return;
    if (!zandoltTimeManager) zandoltTimeManager = ZandoltInjector::the().InjectInstance<ZandoltTimeManager>();
    if (!zandoltTimeManager || !tavernTimer) {
        engine::Log::Warning("TAVERN - The quest cycle cannot start without its timer and the time manager");
        return;
    }
    // A timer found finished by the catch-up runs OnFinish here.
    zandoltTimeManager->AddExistingTimer(tavernTimer);
    // If OnFinish has just handed out a quest above, that quest is stored and hasWonDaily is 0, so
    // this second pass restores it instead of rolling another.
    AssignChallenge();
    if (currentChallenge() == -1 && challengeWaveIndex() == 0) {
        // No quest was ever handed out: the countdown ends at its next tick.
        tavernTimer->SetCurrentValue(0.0f);
    }
    initialized = true;
}

bool TavernController::CheckTimerCompleted() const {
    return tavernTimer && tavernTimer->finished();
}

bool TavernController::CheckChallengeCompleted() const {
    return challengeSelected && challengeSelected->CheckCondition();
}

bool TavernController::CheckChallengeRunning() const {
    return challengeSelected && challengeSelected->running();
}

// The timer is restarted in ClaimReward, not when a quest is handed out, so a scene loaded during
// a quest finds it finished, passes the test and restores the quest.
void TavernController::AssignChallenge() {
    // After the last claim the countdown still ends once; the closed tavern hands out nothing.
    if (!CheckTimerCompleted() || !CheckCondition()) return;
    SetAvailableChallenges();
    TryRestoreChallenge();
}

void TavernController::SetAvailableChallenges() {
    auto& pool = availableChallenges_;
    for (const auto& condition : challenges) {
        if (!condition) continue;
        const auto at = std::find(pool.begin(), pool.end(), condition);
        if (condition->CheckCanBeSet()) {
            // The pool outlives the scene, so a condition already in it is not added twice, which
            // would double its chance in the roll.
            if (at == pool.end()) pool.push_back(condition);
        } else if (at != pool.end() && challengeActive() == 0) {
            // A running quest keeps its place, so a restore still finds it.
            pool.erase(at);
        }
    }
}

// Decides between restore and roll. An old save's key or a known quest not yet both won and
// claimed leads to a restore; no stored quest, an unknown position or a finished wait after a
// claim leads to a roll.
void TavernController::TryRestoreChallenge() {
    // The process keeps the conditions, so the last quest's handlers would stay on it; they go
    // before another quest is selected.
    if (challengeSelected) challengeSelected->onCompleted.RemoveAllCallbacks();
    if (engine::PlayerPrefs::HasKey(legacyCurrentChallengeKey)) {
        hasLegacyIndex = true;
        // Deleting the key makes the migration happen once; hasLegacyIndex carries the fact
        // through the rest of this call.
        engine::PlayerPrefs::DeleteKey(legacyCurrentChallengeKey);
    }
    const bool wonAndClaimed = CheckTimerCompleted() && hasWonDaily() == 1 && hasClaimedReward() == 1;
    const int stored = currentChallenge();
    // With 8 conditions, positions 0 to 7 with a non-null entry are known; -1, the value read when
    // nothing is stored, is not, and it passes without the warning below.
    const bool storedKnown = stored >= 0 && stored < static_cast<int>(challenges.size()) &&
                             challenges[static_cast<size_t>(stored)];
    if (!hasLegacyIndex && stored >= 0 && !storedKnown) {
        // A damaged or foreign save: restoring it would leave the tavern without a quest at every
        // start, so it counts as no quest yet and a new one is rolled.
        engine::Log::Warning("TAVERN - The stored quest " + std::to_string(stored) + " is not one of the " +
                             std::to_string(challenges.size()) + " conditions: a new quest is rolled");
    }
    if (!hasLegacyIndex && (!storedKnown || wonAndClaimed)) {
        // A wait that ended while no tavern was there to hear it (on the map, in the mini-game) hands
        // its quest out here: it is as new to the player as one handed out by the countdown's end.
        if (wonAndClaimed) hasNewMission(1);
        SetNewChallenge();
    } else {
        RestoreChallenge();
    }
    hasLegacyIndex = false;
    // A quest already met when restored gets no handler: it completed inside its Init.
    if (challengeSelected && challengeSelected->running() &&
        !challengeSelected->onCompleted.HasCallback(CompletedHandler()))
        challengeSelected->onCompleted.AddCallback(CompletedHandler());
}

std::shared_ptr<AbstractChallengeCondition> TavernController::ChallengeAt(int position) const {
    if (position >= 0 && position < static_cast<int>(challenges.size()) &&
        challenges[static_cast<size_t>(position)])
        return challenges[static_cast<size_t>(position)];
    engine::Log::Error("TAVERN - The stored quest " + std::to_string(position) + " is not one of the " +
                       std::to_string(challenges.size()) + " conditions: no quest is selected");
    return nullptr;
}

void TavernController::RestoreChallenge() {
    if (!hasLegacyIndex) {
        challengeSelected = ChallengeAt(currentChallenge());
        if (challengeSelected) challengeSelected->Init(false);
        return;
    }
    // An older save kept another index: its quest becomes the first condition, met from the next start.
    currentChallenge(0);
    challengeSelected = ChallengeAt(0);
    if (challengeSelected) challengeSelected->Init(false);
    // One more than the amount needed: a quest asking for 20 stores 21 under both keys. Init has
    // already run by then, so the running condition was not set up from these values.
    const int met = challengeSelected ? challengeSelected->GetValueNeeded() + 1 : 0;
    engine::PlayerPrefs::SetFloat(AbstractChallengeCondition::SAVED_VALUE_KEY, static_cast<float>(met));
    engine::PlayerPrefs::SetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, met);
}

// A failed roll returns before the flags change, so a won and claimed quest stays that way and the
// next assignment rolls again. On success the flags are cleared before the checkpoint, so the new
// quest and its cleared flags are in place when it saves.
void TavernController::SetNewChallenge() {
    // The wave first: the rolled condition sizes its amount on it.
    currentChallengeWave(engine::PlayerPrefs::GetInt(PlayerPrefsController::playerWaveKey, 0));
    if (!RollChallenge()) return;
    hasWonDaily(0);
    hasClaimedReward(0);
    moveToIcon(true);
    PlayerPrefsController::CheckpointSave();
}

bool TavernController::RollChallenge() {
    const auto& pool = availableChallenges_;
    if (pool.empty()) {
        // Nothing to hand out: the tavern keeps waiting and tries again at the next assignment.
        engine::Log::Error("TAVERN - No quest can be rolled now: the pool is empty");
        // No quest may stay selected from before, or CheckChallengeSelected would hold back the
        // notification for the next one.
        challengeSelected.reset();
        return false;
    }
    // Range has to leave out its upper bound here: with 4 conditions in the pool the index runs
    // from 0 to 3.
    const auto picked = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    // Quests are stored by position in challenges, not in the pool, whose order and size change: a
    // condition second in the pool but sixth in challenges is stored as 5.
    const auto at = std::find(challenges.begin(), challenges.end(), picked);
    const int position = at == challenges.end() ? 0 : static_cast<int>(at - challenges.begin());
    challengeSelected = picked;
    challengeSelected->Init(true);
    challengeActive(1);
    currentChallenge(position);
    return true;
}

void TavernController::OnFinish() {
    hasNewMission(1);
    AssignChallenge();
    if (auto icon = ZandoltInjector::the().InjectInstance<TavernUIIcon>()) icon->UpdateTavernIcon();
}

// Reports that the condition is met; it does not set hasWonDaily, which the claim depends on.
// moveToIcon is stored before the dispatch, so a listener that reads it already gets true.
void TavernController::OnChallengeCompleted() {
    if (auto analytics = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>())
        analytics->SendCustomAnalitic(
            "questCompleted", {"questNumber", "currentWave"},
            {std::to_string(challengeWaveIndex() + 1), std::to_string(PlayerPrefsController::playerWave())});
    moveToIcon(true);
    challengeCompleted.Dispatch();
}

// Expects a quest that is won and not yet claimed; TavernUIController::ClaimRewardButton checks
// this. The order matters: the number is read before the count rises, the gems after it, and the
// week closes last.
TavernController::ClaimResult TavernController::ClaimReward() {
    ClaimResult result;
    // With 2 quests claimed in the first week the index is 2 and this quest is number 3; read
    // after the count rose it would be 4.
    result.questNumber = challengeWaveIndex() + 1;
    hasClaimedReward(1);
    dailiesCompleted(dailiesCompleted() + 1);
    result.dailiesAfterClaim = dailiesCompleted();
    if (tavernTimer) tavernTimer->Restart();
    result.gems = GetGemReward();
    if (result.gems > 0) {
        PlayerPrefsController::playerGems(PlayerPrefsController::playerGems() + result.gems);
        if (auto analytics = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>())
            analytics->SendCustomAnalitic("earnHard", {"hardEarnSource", "currentWave", "amountRangeHard"},
                                          {"Daily Quest", std::to_string(PlayerPrefsController::playerWave()),
                                           AnaliticConstants::GetRangeHard(static_cast<float>(result.gems))});
    } else {
        // GetGemReward gives 0 on the week's last quest, which pays a hero instead. The week count
        // must not have risen yet, as it picks the hero.
        result.heroIndex = UnlockTavernHero();
    }
    // With five quests a week, the fifth claim of week 0 takes the daily and weekly counts from 5
    // and 0 to 0 and 1, so challengeWaveIndex is 5, one above the 4 of the quest just claimed.
    if (dailiesCompleted() >= ConfigPrefsController::maxAmountOfDailies) {
        weekliesCompleted(weekliesCompleted() + 1);
        dailiesCompleted(0);
        challengesCompleted(0);
    }
    return result;
}

void TavernController::FinishClaim(const ClaimResult& result) {
    if (auto analytics = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>())
        analytics->SendCustomAnalitic(
            "claimReward", {"lastQuestNumber", "currentWave"},
            {std::to_string(result.questNumber), std::to_string(PlayerPrefsController::playerWave())});
    PlayerPrefsController::CheckpointSave();
}

// The cancel comes before the tests, so a notification set earlier goes even when none is to
// follow.
void TavernController::SetNotification() {
    ServiceLinks::CancelNotification(TAVERN_NOTIFICATION_ID);
    if (!tavernTimer || !CheckCondition() || CheckChallengeSelected() || tavernNotification() != 1) return;
    // Rounded to whole seconds first: 59.6 s left gives 60, where truncation alone would give 59.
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
// The default of -1 tells no quest yet from position 0, a valid quest.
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

// The reward part is derived, so storing false cannot clear it; that takes the claim.
bool TavernController::moveToIcon() {
    return Read(moveToIconKey, 0) == 1 || (hasWonDaily() == 1 && hasClaimedReward() != 1);
}

void TavernController::moveToIcon(bool value) {
    Write(moveToIconKey, value ? 1 : 0);
}

// With five quests a week, 2 claimed in the second week gives 2 + 1 x 5 = 7.
int TavernController::challengeWaveIndex() {
    return dailiesCompleted() + weekliesCompleted() * ConfigPrefsController::maxAmountOfDailies;
}

// The wall level is compared with the unlock level minus one: an unlock level of 11 is reached at
// WallLvl 10.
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

// Goes by the count after the claim, so it has to run after dailiesCompleted rises and before the
// week closes: with five quests a week, a third claim reads 3 and takes day 2, while a fifth gives
// 0.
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
