#include "game/campaign/tavern/TavernController.h"

#include <array>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"

namespace game {
namespace {

int Read(const std::string& key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

void Write(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}

}  // namespace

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
