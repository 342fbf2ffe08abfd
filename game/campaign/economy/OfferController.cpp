/*
 * Runs a timed special offer whose state is kept in the player preferences, so that it survives a
 * restart. Awake restores the remaining time, Update counts it down and EndOffer clears it, while
 * CreateOfferInstance starts an offer or shows the running one again. offerActive gates the
 * countdown and tells CalculateOfferRewards whether to keep the stored ratio or draw a new one, so
 * it has to be right before that call. A separate wave counter spaces the offers.
 */
#include "game/campaign/economy/OfferController.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "game/app/ServiceLinks.h"
#include "game/battle/MainController.h"
#include "game/campaign/economy/UIOfferMenuController.h"
#include "game/campaign/economy/UIShowOfferController.h"
#include "game/data/BalanceMath.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineIAP.h"

namespace game {

using engine::PlayerPrefs;

int OfferController::currentOfferIndex() {
    return PlayerPrefs::GetInt(iapIndexKey, 0);
}

// The order matters: timeLeft decides offerActive, which CalculateOfferRewards reads to keep a
// running offer's ratio. The controller is registered last, with its offer state complete.
void OfferController::Awake() {
    auto& injector = ZandoltInjector::the();
    zandoltEngine = injector.InjectInstance<ZandoltEngine>();
    zandoltEngineIAP = injector.InjectInstance<ZandoltEngineIAP>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
    timeLeft = PlayerPrefs::GetFloat(offerTimeLeftKey, 0.0f);
    offerActive = timeLeft > 0.0f;
    CalculateOfferRewards();
    ZandoltInjector::the().SetObject<OfferController>(engine::Ref<OfferController>(this));
}

void OfferController::Update() {
    UpdateOffer();
}

// Unscaled time keeps the offer running while the game is paused. Only frames that run take time
// off: an offer stored with 400 s left resumes at 400 s, however long the application was closed.
void OfferController::UpdateOffer() {
    if (!offerActive) return;
    timeLeft -= engine::Engine::Get().unscaledDeltaTime();
    PlayerPrefs::SetFloat(offerTimeLeftKey, timeLeft);
    if (timeLeft <= 0.0f) EndOffer();
}

void OfferController::EndOffer() {
    // A wave counter that has run out is set to offerWaveFlag for the next wait; one still above 0
    // keeps its value.
    if (PlayerPrefs::GetInt(offerWaveKey, ConfigPrefsController::offerMinWave) <= 0)
        PlayerPrefs::SetInt(offerWaveKey, ConfigPrefsController::offerWaveFlag);
    if (timeLeft >= 0.0f)
        if (UIOfferMenuController* menu = offerMenu.get()) menu->Close();
    timeLeft = 0.0f;
    PlayerPrefs::SetFloat(offerTimeLeftKey, 0.0f);
    PlayerPrefs::SetInt(openedOfferKey, 0);
    PlayerPrefsController::CheckpointSave();
    isShowing = false;
    offerActive = false;
    // offerActive is already false here, so a later UnhidePopup cannot bring the button back.
    HidePopup();
}

void OfferController::ResetStatics() {
#if CASTRA_DEV_TOOLS
    showOfferSwitch = false;
#endif
}

void OfferController::TryShowOffer() {
#if CASTRA_DEV_TOOLS
    if (showOfferSwitch && !offerUI) CreateOfferInstance();
#endif
}

// A wave counter that was never stored counts as offerMinWave, so with a positive offerMinWave the
// first offer also waits for UpdateOfferCounter to bring it down to 0.
bool OfferController::IsAvailable() const {
    if (isShowing || isShowingRate) return false;
    if (PlayerPrefs::GetInt(PlayerPrefsController::playerWaveKey, 0) < ConfigPrefsController::offerMinWave ||
        PlayerPrefs::GetInt(offerWaveKey, ConfigPrefsController::offerMinWave) > 0)
        return false;
    if (engine::SceneManager::GetActiveScene().name != "MapScene" &&
        MainController::worldScreen != WorldScreen::Upgrade)
        return false;
    return ZandoltEngineIAP::offersExist;
}

// A running offer keeps its kind, time and ratio and gets a new button. A new offer stores its
// product index and wave first, because CalculateOfferRewards reads both, and offerActive stays
// false until after that call so that a fresh ratio is drawn.
void OfferController::CreateOfferInstance() {
    if (offerActive) {
        offerToShow = PlayerPrefs::GetInt(lastOfferKey, 0);
    } else {
        PlayerPrefs::SetFloat(offerTimeLeftKey, ConfigPrefsController::offerDuration);
        const std::string wave = std::to_string(PlayerPrefsController::playerWave());
        const std::string product = zandoltEngineIAP ? zandoltEngineIAP->GetOfferID(currentOfferIndex()) : "";
        if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get())
            analytics->SendCustomAnalitic("displayOffer", {"currentWave", "iapID"}, {wave, product});
        PlayerPrefs::SetInt(offerIndexKey, currentOfferIndex());
        PlayerPrefs::SetInt(currentOfferWaveKey, PlayerPrefsController::playerWave());
        // The kinds take turns; experience points stop being offered near the top level.
        const int last = PlayerPrefs::GetInt(lastOfferKey, 0);
        // After kind 0, level 164 leads to kind 1; at level 165 neither branch applies and
        // offerToShow keeps its value. After kind 1 comes kind 0 at any level.
        if (last == 0 && PlayerPrefsController::playerLevel < 165) {
            offerToShow = 1;
        } else if (last == 1) {
            offerToShow = 0;
        }
        if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get())
            analytics->SendAnalyticOfferDesignEvent("OfferShow", 0.0f);
    }
    CalculateOfferRewards();
    DestroyPopup();
    if (engine::GameObject* button = engine::InstantiatePath(UIShowOfferController::TEMPLATE_PATH)) {
        offerPopup = button;
        offerUI = button->GetComponent<UIShowOfferController>();
        if (UIShowOfferController* ui = offerUI.get()) {
            ui->offerController = engine::Ref<OfferController>(this);
            ui->Initialize(offerToShow);
        }
    }
    PlayerPrefs::SetInt(lastOfferKey, offerToShow);
    PlayerPrefsController::CheckpointSave();
    isShowing = true;
    offerActive = true;
    timeLeft = PlayerPrefs::GetFloat(offerTimeLeftKey, ConfigPrefsController::offerDuration);
}

void OfferController::HidePopup() {
    if (UIShowOfferController* ui = offerUI.get()) ui->HideButton();
}

void OfferController::UnhidePopup() {
    if (UIShowOfferController* ui = offerUI.get(); ui && offerActive) ui->UnhideButton();
}

void OfferController::DestroyPopup() {
    if (engine::GameObject* popup = offerPopup.get()) engine::Destroy(popup);
    offerPopup = {};
    offerUI = {};
}

// Clearing offerActive also stops the countdown, so no later frame writes the old time back.
void OfferController::ForgetOffer() {
    timeLeft = 0.0f;
    offerActive = false;
    isShowing = false;
}

// Stops at 0, the value at which IsAvailable no longer holds an offer back: 2 becomes 1, then 0,
// and stays there.
void OfferController::UpdateOfferCounter() {
    const int waves = PlayerPrefs::GetInt(offerWaveKey, ConfigPrefsController::offerMinWave);
    if (waves >= 1) PlayerPrefs::SetInt(offerWaveKey, waves - 1);
    ServiceLinks::PostDebugInfo(
        "WAVES UNTIL OFFER: " +
        std::to_string(PlayerPrefs::GetInt(offerWaveKey, ConfigPrefsController::offerMinWave)));
}

// The ratio is a percentage of the gems. For example, ratio 50, 200 gems, goldMagicNumber 3, wave
// 10 and gemsToXP 8 give a share of 100, 100 * 30 = 3000 gold and 12.5 experience, rounded up to
// 13. Storing the ratio at the end keeps a running offer's amounts the same after a restart.
void OfferController::CalculateOfferRewards() {
    int ratio = 0;
    if (offerActive && PlayerPrefs::HasKey(currentOfferRatioKey)) {
        ratio = PlayerPrefs::GetInt(currentOfferRatioKey, 0);
    } else {
        ratio =
            engine::Random::Range(ConfigPrefsController::offerRatioMin, ConfigPrefsController::offerRatioMax);
    }
    int index = PlayerPrefs::GetInt(offerIndexKey, 0);
    const int products = static_cast<int>(ConfigPrefsController::offerGemsReward.size());
    if (index < 0 || index >= products) {
        engine::Log::Error("OfferController: stored offer index " + std::to_string(index) +
                           " is not a product; the first product is used");
        index = 0;
    }
    gemsToGive = ConfigPrefsController::offerGemsReward[static_cast<size_t>(index)];
    const int wave = PlayerPrefs::GetInt(currentOfferWaveKey, 0);
    const float share = static_cast<float>(ratio) / 100.0f * static_cast<float>(gemsToGive);
    // A stored wave too large for the coins saturates instead of overflowing.
    const auto waveFactor =
        static_cast<float>(static_cast<std::int64_t>(ConfigPrefsController::goldMagicNumber) * wave);
    goldToGive = TruncateToInt(std::ceil(share * waveFactor));
    xpToGive = TruncateToInt(std::ceil(share / static_cast<float>(ConfigPrefsController::gemsToXP)));
    PlayerPrefs::SetInt(currentOfferRatioKey, ratio);
}

// Rounds to milliseconds, then drops the part of a second: 65.4 s gives 00:01:05, and 599.9996 s
// becomes 600000 ms and gives 00:10:00. A negative time shows as zero, and the hours wrap at 24.
std::string OfferController::FormatTimer() const {
    const long long milliseconds = timeLeft > 0.0f ? std::llround(static_cast<double>(timeLeft) * 1000.0) : 0;
    const long long seconds = milliseconds / 1000;
    return engine::FormatComposite("{0:D2}:{1:D2}:{2:D2}", (seconds / 3600) % 24, (seconds / 60) % 60,
                                   seconds % 60);
}

}  // namespace game
