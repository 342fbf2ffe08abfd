/*
 * Pays a tenth of the player's coins and gems for a rewarded video. OnEnable shows both amounts,
 * and the SDK's answer computes them again from the balance at that moment, so both steps go
 * through OfferedCoins and OfferedGems.
 */
#include "game/publisher/LiangCaoXianXing.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/battle/UIController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/VyrelCallSDK.h"

namespace game {

using Player = PlayerPrefsController;

// 25 995 coins give 2599; 9000 coins give a tenth of 900 and so the minimum of 1000.
int LiangCaoXianXing::OfferedCoins(float coins) {
    const float tenth = std::floor(coins * 0.1f);
    return tenth > 1000.0f ? static_cast<int>(tenth) : 1000;
}

// The cast drops the fraction: 259 gems give 25, while 40 gems give the minimum of 10.
int LiangCaoXianXing::OfferedGems(int gems) {
    const int tenth = static_cast<int>(static_cast<float>(gems) * 0.1f);
    return tenth > 10 ? tenth : 10;
}

void LiangCaoXianXing::OnEnable() {
    SupplyPanel::OnEnable();
    uIController = ZandoltInjector::the().InjectInstance<UIController>();
    if (goldText) goldText->SetText(std::to_string(OfferedCoins(Player::playerMoney())));
    if (gemText) gemText->SetText(std::to_string(OfferedGems(Player::playerGems())));
}

void LiangCaoXianXing::GetAssetButtonClicked() {
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) {
        engine::Log::Warning("LiangCaoXianXing: no publisher bridge for the supplies video");
        return;
    }
    // Bound to the panel: an answer after the panel is gone pays nothing.
    sdk->Video_LiangCao(VyrelCallSDK::Action::Lambda([this] { GetAssetButtonClickedCallBack(); }, this));
}

void LiangCaoXianXing::GetAssetButtonClickedCallBack() {
    // A hidden panel (closed, or paid already) pays nothing more.
    if (!gameObject().activeInHierarchy()) return;
    // Time and the speed choice are restored before paying; Hide comes last and makes a repeated
    // answer fail the check above.
    Resume();
    Player::playerMoney(Player::playerMoney() + static_cast<float>(OfferedCoins(Player::playerMoney())));
    Player::playerGems(Player::playerGems() + OfferedGems(Player::playerGems()));
    if (uIController) uIController->UpdateUIGems();
    Hide();
}

void LiangCaoXianXing::OfferInterstitial() {
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) sdk->LiangCao();
}

}  // namespace game
