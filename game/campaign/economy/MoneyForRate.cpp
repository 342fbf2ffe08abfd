#include "game/campaign/economy/MoneyForRate.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "game/app/ServiceLinks.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"

namespace game {

void MoneyForRate::TryRestoreRateMoney() {
    if (engine::PlayerPrefs::GetInt(GAME_RATED, 0) == 1 &&
        engine::PlayerPrefs::GetInt(REWARD_PENDING, 0) == 1)
        GivePlayerMoney();
}

void MoneyForRate::GivePlayerMoney() {
    const int amount = ConfigPrefsController::GetRateIncome(PlayerPrefsController::playerWave());
    engine::PlayerPrefs::SetInt(REWARD_PENDING, 0);
    PlayerPrefsController::playerMoney(PlayerPrefsController::playerMoney() + static_cast<float>(amount));
    PlayerPrefsController::CheckpointSave();
    ServiceLinks::SendCustomAnalitic("earnSoft", {"softEarnSource", "currentWave", "amountRangeSoft"},
                                     {"Rate", std::to_string(PlayerPrefsController::playerWave()),
                                      ServiceLinks::GetRangeSoft(static_cast<float>(amount))});
    ServiceLinks::ShowReward("Canvas/CanvasMoneyReward", engine::FormatNumber(amount, "###,###,##0"));
}

}  // namespace game
