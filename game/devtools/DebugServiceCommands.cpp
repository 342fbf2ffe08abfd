// The tabs bound to services and controllers: advertising, notifications, the tavern's quests and
// the timed offer.
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/data/PlayerPrefsController.h"
#include "game/devtools/DebugCommandHolders.h"
#include "game/devtools/DebugCommandSupport.h"
#include "game/framework/ZandoltTimer.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineLocalNotifications.h"

namespace game {

using namespace debugcommands;
using Position = ZandoltEngineFirebase::AnalyticsAdsPosition;

namespace {

// Spells a flag as a word for the log lines below, where a bool could not be joined to a string.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The switch has no default, so a compiler can warn when a new status is added without a name. The
// last return covers a value outside the listed ones.
const char* StatusName(AbstractZandoltEngineComponent::ComponentStatus status) {
    using S = AbstractZandoltEngineComponent::ComponentStatus;
    switch (status) {
        case S::OFF: return "OFF";
        case S::INITIALIZING: return "INITIALIZING";
        case S::INITIALIZED: return "INITIALIZED";
        case S::ERROR: return "ERROR";
        case S::TIME_OUT: return "TIME_OUT";
    }
    return "OFF";
}

}  // namespace

// Advertising ------------------------------------------------------------------------------------

void DebugAdsCommand::Init() {
    // The lambda keeps a bare pointer to this holder, so the holder must still exist whenever the
    // injector calls it. Until SetAds has run, the commands have no component to work on.
    ZandoltInjector::the().TryOrDelegateInjection<ZandoltEngineAds>(
        DelegatedCallback<ZandoltEngineAds>::Lambda([this](const engine::Ref<ZandoltEngineAds>& ads) { SetAds(ads); }));
}

void DebugAdsCommand::Commands(CommandTable& reg) {
    using A = DebugAdsCommand;
    reg.add("CMD_CheckAdsEnabled", &A::CMD_CheckAdsEnabled);
    reg.add("CMD_CheckInterestial", &A::CMD_CheckInterestial);
    reg.add("CMD_CheckVideoReward", &A::CMD_CheckVideoReward);
    reg.add("CMD_ShowInterstitial", &A::CMD_ShowInterstitial);
    reg.add("CMD_ShowVideoReward", &A::CMD_ShowVideoReward);
    reg.add("CMD_ShowBannerTop", &A::CMD_ShowBannerTop);
    reg.add("CMD_ShowBannerBottom", &A::CMD_ShowBannerBottom);
    reg.add("CMD_SetPlayerVIP", &A::CMD_SetPlayerVIP);
    reg.add("CMD_RemovePlayerVIP", &A::CMD_RemovePlayerVIP);
}

// The one way the commands here reach the component, so a missing one is handled in the same
// manner and under the same name for each of them.
ZandoltEngineAds& DebugAdsCommand::Ads() const { return Need(zandoltEngineAds, "The advertising component"); }

void DebugAdsCommand::CMD_CheckAdsEnabled() {
    ZandoltEngineAds& ads = Ads();
    // The first literal is wrapped in std::string because two plain character pointers cannot be
    // joined with a plus sign.
    engine::Log::Info(std::string("Banners: ") + TrueFalse(ads.IsEnableBanners()) + "Interestials: " +
                      TrueFalse(ads.IsEnableInterstitials()) + "VideoRewards: " +
                      TrueFalse(ads.IsEnableVideoRewards()));
}
void DebugAdsCommand::CMD_CheckInterestial() {
    // Only asks and logs the answer; no advertisement is shown.
    engine::Log::Info(std::string("Interestial check: ") + TrueFalse(Ads().CheckInterstitial()));
}
void DebugAdsCommand::CMD_CheckVideoReward() {
    engine::Log::Info(std::string("Video reward check: ") + TrueFalse(Ads().CheckVideoReward()));
}
// The log line comes before the component is fetched, so the attempt is on record even if there is
// none. The show commands all use the Select_Character position, whichever screen the console is
// open on.
void DebugAdsCommand::CMD_ShowInterstitial() {
    engine::Log::Info("Running an interestial");
    Ads().ShowInterstitial(Position::Select_Character);
}
// Asks for the video directly, without calling CheckVideoReward first; CMD_CheckVideoReward makes
// that query on its own.
void DebugAdsCommand::CMD_ShowVideoReward() {
    engine::Log::Info("Running a video reward");
    Ads().ShowVideoReward(Position::Select_Character);
}
void DebugAdsCommand::CMD_ShowBannerTop() {
    engine::Log::Info("Showing a banner on the top");
    Ads().ShowBanner(Position::Select_Character, AdsBannerPosition::Top);
}
void DebugAdsCommand::CMD_ShowBannerBottom() {
    engine::Log::Info("Showing a banner on the bottom");
    Ads().ShowBanner(Position::Select_Character, AdsBannerPosition::Bottom);
}
// Writes only the stored flag, 1 here and 0 in the command below; the advertising component is not
// called. Neither command needs that component to be present.
void DebugAdsCommand::CMD_SetPlayerVIP() { engine::PlayerPrefs::SetInt(vipKey, 1); }
void DebugAdsCommand::CMD_RemovePlayerVIP() { engine::PlayerPrefs::SetInt(vipKey, 0); }

// Notifications ----------------------------------------------------------------------------------

void DebugNotificationsCommand::Init() {
    // Same pattern as the advertising tab: the injector passes the component to the setter, and
    // the captured holder must outlive the registration.
    ZandoltInjector::the().TryOrDelegateInjection<ZandoltEngineLocalNotifications>(
        DelegatedCallback<ZandoltEngineLocalNotifications>::Lambda(
            [this](const engine::Ref<ZandoltEngineLocalNotifications>& n) { SetNotificationEngine(n); }));
}

void DebugNotificationsCommand::Commands(CommandTable& reg) {
    using N = DebugNotificationsCommand;
    reg.add("CMD_CheckNotificationStatus", &N::CMD_CheckNotificationStatus);
    reg.add("CMD_TestNotification1Second", &N::CMD_TestNotification1Second);
    reg.add("CMD_TestNotificationXSecond", &N::CMD_TestNotificationXSecond);
}

// Const because it only reads the stored reference, although the component it returns can be
// changed by the caller.
ZandoltEngineLocalNotifications& DebugNotificationsCommand::Notifications() const {
    return Need(zandoltEngineLocalNotifications, "The notification component");
}

void DebugNotificationsCommand::CMD_CheckNotificationStatus() {
    // Reads the status at the moment of the press, so press again to follow a component that is
    // still initializing.
    engine::Log::Info(std::string("Notification Status: ") + StatusName(Notifications().status()));
}
void DebugNotificationsCommand::CMD_TestNotification1Second() {
    Notifications().SetNotification(1, "Test Notification", "This took 1 second", 0);
}
// The number serves both as the time handed to the component and as part of the text: 30 produces
// "This took 30 second". It is passed on without a range check.
void DebugNotificationsCommand::CMD_TestNotificationXSecond(std::int32_t seconds) {
    Notifications().SetNotification(seconds, "Test Notification", "This took " + std::to_string(seconds) + " second",
                                    0);
}

// Tavern quests ----------------------------------------------------------------------------------

void DebugDailiesCommand::Init() {
    // Standing: the tavern is rebuilt at every load of the camp, and the tab follows the new one.
    ZandoltInjector::the().LiveReferenceDelegation<TavernController>(DelegatedCallback<TavernController>::Lambda(
        [this](const engine::Ref<TavernController>& tavern) { SetTavernController(tavern); }));
}

void DebugDailiesCommand::Commands(CommandTable& reg) {
    using D = DebugDailiesCommand;
    reg.add("CMD_WinChallenge", &D::CMD_WinChallenge);
    reg.add("CMD_SetDailiesCompleted", &D::CMD_SetDailiesCompleted);
    reg.add("CMD_SetChallengesCompleted", &D::CMD_SetChallengesCompleted);
    reg.add("CMD_SetWeekliesCompleted", &D::CMD_SetWeekliesCompleted);
    reg.add("CMD_CompleteDaily", &D::CMD_CompleteDaily);
    reg.add("CMD_DailyAndChallengeComplete", &D::CMD_DailyAndChallengeComplete);
    reg.add("CMD_RewardClaimed", &D::CMD_RewardClaimed);
    reg.add("CMD_SetTimer", &D::CMD_SetTimer);
    reg.add("CMD_RerollChallenge", &D::CMD_RerollChallenge);
    reg.add("CMD_GoToChallengeState", &D::CMD_GoToChallengeState);
    reg.add("CMD_ResetChallengeTutorial", &D::CMD_ResetChallengeTutorial);
    reg.add("CMD_SkipChallengeTutorial", &D::CMD_SkipChallengeTutorial);
}

// Used in two ways below: CMD_RerollChallenge works on the returned tavern, while the other
// callers drop the result and want only the test that one is bound.
TavernController& DebugDailiesCommand::Tavern() const { return Need(tavernController, "The tavern"); }

// Works on the mini-game's own manager, not on the tavern, so it is meant for use while the
// mini-game is running.
void DebugDailiesCommand::CMD_WinChallenge() {
    Registered<ChallengeGameManager>("The archery mini-game").SetVictory();
}
void DebugDailiesCommand::CMD_SetDailiesCompleted(std::int32_t value) {
    // The result is dropped on purpose: the call requires a bound tavern, while the value itself
    // goes through a static setter. The same first line opens the commands below that write the
    // tavern's static state.
    Tavern();
    TavernController::dailiesCompleted(value);
}
void DebugDailiesCommand::CMD_SetChallengesCompleted(std::int32_t value) {
    Tavern();
    TavernController::challengesCompleted(value);
}
void DebugDailiesCommand::CMD_SetWeekliesCompleted(std::int32_t value) {
    Tavern();
    TavernController::weekliesCompleted(value);
}
void DebugDailiesCommand::CMD_CompleteDaily() {
    Tavern();
    // The flag is passed as an integer, 1 for won.
    TavernController::hasWonDaily(1);
}
void DebugDailiesCommand::CMD_DailyAndChallengeComplete() {
    Tavern();
    TavernController::hasWonDaily(1);
    // Sets the challenge count from the daily count instead of raising it by one: with 4 dailies
    // completed it becomes 5, whatever it was before.
    TavernController::challengesCompleted(TavernController::dailiesCompleted() + 1);
}
void DebugDailiesCommand::CMD_RewardClaimed() {
    Tavern();
    TavernController::hasClaimedReward(1);
}
void DebugDailiesCommand::CMD_SetTimer(float timeInSeconds) {
    Tavern();
    // The timer is reached through a static accessor, so it is not tied to one tavern object. The
    // value is in seconds.
    TavernController::DailyTimer()->SetCurrentValue(timeInSeconds);
}
// Needs the tavern object itself, since SetNewChallenge is called on the instance.
void DebugDailiesCommand::CMD_RerollChallenge() { Tavern().SetNewChallenge(); }
// Needs no tavern: it only loads the scene named by dailyMisionScene.
void DebugDailiesCommand::CMD_GoToChallengeState() { engine::SceneManager::LoadScene(dailyMisionScene); }
// Both tutorial commands write the same key, 0 for not done and 1 for done, so the last one
// pressed wins.
void DebugDailiesCommand::CMD_ResetChallengeTutorial() { engine::PlayerPrefs::SetInt("ChallengeTutorialDone", 0); }
void DebugDailiesCommand::CMD_SkipChallengeTutorial() { engine::PlayerPrefs::SetInt("ChallengeTutorialDone", 1); }

// Timed offer ------------------------------------------------------------------------------------

void DebugOfferCommand::Init() {
    // A standing registration like the tavern's, so the tab moves to a new OfferController when
    // one replaces the old. The captured holder must outlive it.
    ZandoltInjector::the().LiveReferenceDelegation<OfferController>(DelegatedCallback<OfferController>::Lambda(
        [this](const engine::Ref<OfferController>& offer) { SetOfferController(offer); }));
}

void DebugOfferCommand::Commands(CommandTable& reg) {
    using O = DebugOfferCommand;
    reg.add("CMD_SetOfferTime", &O::CMD_SetOfferTime);
    reg.add("CMD_SetOfferWavesCount", &O::CMD_SetOfferWavesCount);
    reg.add("CMD_ForceOffer", &O::CMD_ForceOffer);
}

// Writes straight into the live controller, so an offer must be bound. The value lasts only as
// long as that object unless the controller stores it.
void DebugOfferCommand::CMD_SetOfferTime(float time) { Need(offerController, "The offer").timeLeft = time; }
// Changes only the stored count, so it also works with no offer bound. The key comes from
// PlayerPrefsController rather than being spelled out again here.
void DebugOfferCommand::CMD_SetOfferWavesCount(std::int32_t waves) {
    engine::PlayerPrefs::SetInt(PlayerPrefsController::offerWaveCountKey, waves);
}

}  // namespace game
