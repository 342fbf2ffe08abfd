/*
 * Freezes the game while a supply panel is open and gives control back when it closes. OnEnable
 * restarts the timer and isShow, Update reveals the buttons and calls OfferInterstitial once, and
 * derived panels call Resume and Hide themselves after paying.
 */
#include "game/publisher/SupplyPanel.h"

#include "engine/time/Time.h"
#include "game/battle/UIController.h"
#include "game/publisher/PlayerPrefsManager.h"

namespace game {

void SupplyPanel::OnEnable() {
    if (closeButton) closeButton->SetActive(false);
    if (shaohoulingqu) shaohoulingqu->SetActive(false);
    engine::Time::SetTimeScale(0.0f);
    PlayerPrefsManager::isPause = true;
    // Real time, as scaled time stands still at time scale 0.
    timer = engine::Time::realtimeSinceStartup();
    isShow = false;
}

void SupplyPanel::Update() {
    const float open = engine::Time::realtimeSinceStartup() - timer;
    if (open > kCloseDelay) {
        if (closeButton && !closeButton->activeSelf()) closeButton->SetActive(true);
        if (shaohoulingqu && !shaohoulingqu->activeSelf()) shaohoulingqu->SetActive(true);
    }
    if (open > kInterstitialDelay && !isShow) {
        // Set before the offer, so one opening offers once.
        isShow = true;
        OfferInterstitial();
    }
}

void SupplyPanel::Resume() {
    engine::Time::SetTimeScale(1.0f);
    if (engine::Ref<UIController> display = Display()) {
        display->ButtonPressSpeed();
        display->ButtonPressSpeed();
    }
    PlayerPrefsManager::isPause = false;
}

void SupplyPanel::Hide() {
    gameObject().SetActive(false);
}

void SupplyPanel::BackButtonClicked() {
    Resume();
    Hide();
}

}  // namespace game
