/*
 * Turns the time between two stamps into coins the player can collect. Initialize loads the
 * pending reward and makes the first check; after that Update runs CheckStatus at a fixed
 * interval. While the static rewardCalculated is false, a check computes the time away from the
 * last stamp; once it is true, a check just writes a new stamp. The computation therefore has to
 * come before the first new stamp, which overwrites the old one. PayReward moves the pending coins
 * to the player's money and checks again.
 */
#include "game/campaign/economy/BankController.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "game/app/ServiceLinks.h"
#include "game/data/BalanceMath.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

// The two offsets add up: with devClockOffsetSeconds at 30 and 10 minutes in the variable, the
// bank reads a time 630 seconds ahead. A negative time is passed on without any offset.
double BankController::Now() {
    const double now = ServiceLinks::CurrentTimeStamp();
#if CASTRA_DEV_TOOLS
    // A tester moves the bank's clock forward to see the time away accrue without waiting.
    if (now >= 0.0) {
        if (const char* minutes = std::getenv("CASTRA_BANK_CLOCK_OFFSET_MINUTES"))
            return now + (devClockOffsetSeconds + std::atof(minutes) * 60.0);
        return now + devClockOffsetSeconds;
    }
#endif
    return now;
}

using engine::PlayerPrefs;

namespace {

// Unix seconds as a date: whole milliseconds.
double ToMilliseconds(double unixSeconds) {
    return std::round(unixSeconds * 1000.0);
}

// Accepts the text only as a whole: an empty string or one with trailing characters, such as 12x,
// gives nullopt. from_chars ignores the locale and also reads inf and nan, so the result must be
// checked for being finite.
std::optional<double> ParseTimeStamp(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool ValidLevel(int level) {
    return level >= 0 && level < static_cast<int>(ConfigPrefsController::bankMultiplier.size());
}

}  // namespace

int BankController::bankLevel() {
    return PlayerPrefs::GetInt(BANK_LEVEL_KEY, -1);
}

void BankController::bankLevel(int value) {
    PlayerPrefs::SetInt(BANK_LEVEL_KEY, value);
}

// The flag is static and outlives a single controller: a new controller that finds it set stamps
// at once and adds nothing. Clearing it makes the next check compute the time away again.
void BankController::ResetStatics() {
    rewardCalculated = false;
#if CASTRA_DEV_TOOLS
    devClockOffsetSeconds = 0.0;
#endif
}

void BankController::Initialize() {
    isInitialized = true;
    // Has to come before CheckStatus, which may add the time away to this value and cap the sum.
    PlayerPrefsController::pendingBankReward(
        TruncateToInt(std::floor(PlayerPrefs::GetFloat(keyPendingReward, 0.0f))));
    ServiceLinks::SubscribeTimeSave(engine::Callback<>::Bind(this, &BankController::SetNotification));
    ServiceLinks::SubscribeTimeRetrievedOnce(engine::Callback<>::Bind(this, &BankController::CheckStatus));
    CheckStatus();
    ZandoltInjector::the().SetObject<BankController>(engine::Ref<BankController>(this));
}

void BankController::Update() {
    if (!isInitialized) return;
    timeToCheckStatus += engine::Engine::Get().deltaTime();
    if (timeToCheckStatus >= timeToCheckStatusFlag) CheckStatus();
}

void BankController::OnDestroy() {
    ServiceLinks::UnsubscribeTimeSave(engine::Callback<>::Bind(this, &BankController::SetNotification));
    ZandoltInjector::the().RemoveObject<BankController>(false);
}

void BankController::CheckStatus() {
    timeToCheckStatus = 0.0f;
    if (!isInitialized) return;
    if (rewardCalculated) {
        SaveTimeStamp();
    } else {
        CalculateTimeAway();
    }
}

void BankController::SaveTimeStamp() {
    PlayerPrefs::SetString(keyTimeStamp, engine::FormatNumber(Now(), "R"));
    // Level and income are stored with the time, so the time away is paid at the values of the
    // last stamp, not at those found on return. A level of -1 is stored too and makes
    // CalculateTimeAway add nothing.
    PlayerPrefs::SetInt(keyBankCheckLevel, bankLevel());
    PlayerPrefs::SetFloat(keyMoneyPerMinute, static_cast<float>(ConfigPrefsController::GetColoniesIncome()));
    PlayerPrefs::Save();
}

void BankController::CalculateTimeAway() {
    const int stampedLevel = PlayerPrefs::GetInt(keyBankCheckLevel, 0);
    if (PlayerPrefs::HasKey(keyTimeStamp) && stampedLevel >= 0) {
        const std::string text = PlayerPrefs::GetString(keyTimeStamp, "");
        const std::optional<double> stamp = ParseTimeStamp(text);
        if (!stamp) {
            engine::Log::Error("BankController: the stored time stamp '" + text +
                               "' is not a number; no time away is counted");
        } else if (!ValidLevel(stampedLevel)) {
            engine::Log::Error("BankController: the stamped bank level " + std::to_string(stampedLevel) +
                               " is out of range; no time away is counted");
        } else {
            const double now = Now();
            // A stamp of 1000 s read at 1090 s gives 90000 ms, or 1.5 minutes. The clamp turns a
            // clock set back into 0 minutes and a long absence into bankMinutesFull; exactly
            // minimumMinutesNeeded still adds nothing, because the test below is strict.
            double minutes = (ToMilliseconds(now) - ToMilliseconds(*stamp)) / 60000.0;
            minutes = std::clamp(minutes, 0.0, static_cast<double>(ConfigPrefsController::bankMinutesFull));
            if (minutes > static_cast<double>(minimumMinutesNeeded)) {
                const float income = std::max(0.0f, PlayerPrefs::GetFloat(keyMoneyPerMinute, 0.0f));
                const float perMinute =
                    income * ConfigPrefsController::bankMultiplier[static_cast<size_t>(stampedLevel)];
                const double added = std::max(0.0, minutes * static_cast<double>(perMinute));
                const int pending = std::max(PlayerPrefsController::pendingBankReward(), 0);
                // A stored income too large for the coins fills the bank to its cap.
                const std::int64_t total =
                    static_cast<std::int64_t>(pending) +
                    static_cast<std::int64_t>(std::min(added, double{std::numeric_limits<int>::max()}));
                // The cap uses the colonies' current income, while the added coins use the stamped
                // one. With an income of 100 in both, a multiplier of 0.5 and 360 minutes, the cap
                // is 18000: 17000 pending plus 30 minutes at 50 makes 18500 and is stored as
                // 18000.
                PlayerPrefsController::pendingBankReward(
                    static_cast<int>(std::min<std::int64_t>(total, GetMaxReward(stampedLevel))));
                PlayerPrefsController::CheckpointSave();
            }
        }
    }
    // Set after a rejected stamp as well, so the call below takes the stamping branch: it replaces
    // the unusable stamp, and the recursion ends there.
    rewardCalculated = true;
    CheckStatus();
}

int BankController::GetRewardAccumulated() const {
    if (!rewardCalculated || PlayerPrefsController::pendingBankReward() <= 0) return -1;
    return PlayerPrefsController::pendingBankReward();
}

float BankController::GetRewardPerMinute(int level) {
    if (!ValidLevel(level)) {
        engine::Log::Error("BankController: no bank level " + std::to_string(level));
        return 0.0f;
    }
    return ConfigPrefsController::bankMultiplier[static_cast<size_t>(level)] *
           static_cast<float>(ConfigPrefsController::GetColoniesIncome());
}

int BankController::GetMaxReward(int level) {
    if (level == -1) level = PlayerPrefs::GetInt(keyBankCheckLevel, 0);
    return TruncateToInt(GetRewardPerMinute(level) *
                         static_cast<float>(ConfigPrefsController::bankMinutesFull));
}

void BankController::PayReward(bool giveExtra) {
    const int pending = PlayerPrefsController::pendingBankReward();
    if (pending > 0 && rewardCalculated) {
        // With a multiplier of 0.25, 100 pending coins pay 100 + 25 = 125 with the extra. The sum
        // is made in 64 bits and clamped, since adding two large ints could overflow.
        int reward = pending;
        if (giveExtra)
            reward = ClampToInt(
                static_cast<std::int64_t>(reward) +
                TruncateToInt(ConfigPrefsController::bankExtraMultiplier * static_cast<float>(reward)));
        ServiceLinks::ShowReward("Canvas/CanvasMoneyReward", engine::FormatNumber(reward, "###,###,##0"));
        // Money and pending reward both change before the checkpoint, so that the save does not
        // hold the coins in both places or in neither.
        PlayerPrefsController::playerMoney(PlayerPrefsController::playerMoney() + static_cast<float>(reward));
        PlayerPrefsController::pendingBankReward(0);
        PlayerPrefsController::CheckpointSave();
        ServiceLinks::SendCustomAnalitic("earnSoft", {"softEarnSource", "currentWave", "amountRangeSoft"},
                                         {"Bank", std::to_string(PlayerPrefsController::playerWave()),
                                          ServiceLinks::GetRangeSoft(static_cast<float>(reward))});
        ServiceLinks::RefreshCampUpgrades();
    }
    CheckStatus();
}

void BankController::SetNotification() {
    if (PlayerPrefs::GetInt(keyNotification, 0) != 1 || bankLevel() < 0) return;
    // The old reminder with this id is cancelled before the new one is set, so repeated saves do
    // not pile up reminders. Minutes become seconds: 360 gives 21600.
    ServiceLinks::CancelNotification(BANK_NOTIFICATION_ID);
    ServiceLinks::SetRepeatNotification(
        ConfigPrefsController::bankMinutesFull * 60, ConfigPrefsController::bankMinutesFullRepeat * 60,
        "BANK/notification_title", "BANK/notification_body", BANK_NOTIFICATION_ID);
}

}  // namespace game
