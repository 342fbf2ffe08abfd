/*
 * Shows the state of the service components in text rows and forwards button presses to them.
 * Awake looks the services up, writes the first texts and fills the rows through SetStatus; Update
 * then repeats only the two ad readiness rows. A successful video press sets a flag that makes
 * LateUpdate poll the ads component until an outcome arrives. Services and text fields are checked
 * for null before use, so the panel also works in a scene that has only some of them.
 */
#include "game/devtools/ExampleScript.h"

#include <ctime>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineGeoLocation.h"
#include "game/services/ZandoltEngineIAP.h"
#include "game/services/ZandoltEngineLocalNotifications.h"
#include "game/services/ZandoltEngineSocial.h"
#include "game/services/ZandoltEngineTimeRetriever.h"

namespace game {

namespace {

using Position = ZandoltEngineFirebase::AnalyticsAdsPosition;

// "2026-12-18 21:04:05" in universal time.
std::string DateAndTime(ZandoltEngineTimeRetriever::DateTime moment) {
    // to_time_t takes a time point in the system clock's own duration, so a moment of another
    // precision is cast first.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(moment));
    std::tm parts{};
    // Fills the local struct, where plain gmtime would return a pointer to shared static storage.
    gmtime_r(&seconds, &parts);
    // The format yields 19 characters for a four-digit year, 20 with the terminator, so 32 leaves
    // room.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

const char* ExampleScript::StatusName(ComponentStatus status) {
    switch (status) {
        case ComponentStatus::OFF: return "OFF";
        case ComponentStatus::INITIALIZING: return "INITIALIZING";
        case ComponentStatus::INITIALIZED: return "INITIALIZED";
        case ComponentStatus::ERROR: return "ERROR";
        case ComponentStatus::TIME_OUT: return "TIME_OUT";
    }
    // Reached only by a value outside the enumeration. With no default case in the switch, a
    // compiler can still warn when a new status is added and not handled; ColorOf follows the same
    // pattern and must be extended together with this method.
    return "OFF";
}

void ExampleScript::Awake() {
    const ZandoltInjector& injector = ZandoltInjector::the();
    zandoltEngine = injector.InjectInstance<ZandoltEngine>();
    zandoltEngineAds = injector.InjectInstance<ZandoltEngineAds>();
    zandoltEngineGeoLocation = injector.InjectInstance<ZandoltEngineGeoLocation>();
    zandoltEngineSocial = injector.InjectInstance<ZandoltEngineSocial>();
    zandoltEngineLocalNotifications = injector.InjectInstance<ZandoltEngineLocalNotifications>();
    zandoltEngineIAP = injector.InjectInstance<ZandoltEngineIAP>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
    zandoltEngineTimeRetriever = injector.InjectInstance<ZandoltEngineTimeRetriever>();
    // Only the engine object gets a warning. Another missing component shows up merely as OFF in
    // its row, and its buttons do nothing.
    if (!zandoltEngine) engine::Log::Warning("ExampleScript: no engine object is registered; its rows stay OFF");

    if (engine::Text* t = textVideoRewardStatus.get()) t->SetText("VIDEO NOT PLAYING");
    if (engine::Text* t = textCloudStatus.get()) t->SetText("CLOUD IDLE");
    if (engine::Text* t = dataTextVersion.get()) t->SetText(engine::Device::ApplicationVersion());
    // Must come after the lookups above: with the references still empty, every service row would
    // read OFF.
    SetStatus();
}

// Readiness can change from frame to frame as ads load and are used up, so these two rows are
// asked for anew each time.
void ExampleScript::Update() {
    SetStatusAds();
}

// Polls for the end of the video that ButtonShowVideo started. With the status COMPLETED, for
// example, the text becomes "VIDEO COMPLETED" and the flag drops, so the next frame returns at the
// first line and the outcome stays on screen.
void ExampleScript::LateUpdate() {
    if (!isWaitingForVideo) return;
    const ZandoltEngineAds* ads = zandoltEngineAds.get();
    if (!ads) return;
    const char* outcome = nullptr;
    switch (ads->GetVideoRewardStatus()) {
        case ZandoltEngineAds::VideoRewardStatus::SKIPPED: outcome = "VIDEO SKIPPED"; break;
        case ZandoltEngineAds::VideoRewardStatus::COMPLETED: outcome = "VIDEO COMPLETED"; break;
        case ZandoltEngineAds::VideoRewardStatus::FAILED: outcome = "VIDEO FAILED"; break;
        // Any other status means there is no outcome yet: the flag stays set and the next frame
        // asks again.
        default: return;
    }
    // Cleared even when the text field is missing, so the polling ends with the outcome and not
    // with its display.
    isWaitingForVideo = false;
    if (engine::Text* t = textVideoRewardStatus.get()) t->SetText(outcome);
}

engine::Color ExampleScript::ColorOf(ComponentStatus status) const {
    switch (status) {
        case ComponentStatus::OFF: return colorOFF;
        case ComponentStatus::INITIALIZING: return colorINITIALIZING;
        case ComponentStatus::INITIALIZED: return colorINITIALIZED;
        case ComponentStatus::ERROR: return colorERROR;
        case ComponentStatus::TIME_OUT: return colorTIME_OUT;
    }
    return colorOFF;
}

// Sets text and colour together, so a row never keeps the colour of an earlier status.
void ExampleScript::ShowStatus(engine::Text* text, ComponentStatus status) {
    if (!text) return;
    text->SetText(StatusName(status));
    text->SetColor(ColorOf(status));
}

void ExampleScript::ShowStatus(engine::Text* text, const AbstractZandoltEngineComponent* component) {
    // A missing component reads as one that never started.
    ShowStatus(text, component ? component->status() : ComponentStatus::OFF);
}

// Each row first gets its plain status name and colour. The location and time rows then replace
// the name with a real value once their component is INITIALIZED, so the order of the two writes
// matters.
void ExampleScript::SetStatus() {
    const ZandoltEngineGeoLocation* geo = zandoltEngineGeoLocation.get();
    ShowStatus(dataTextGeoLocation.get(), geo);
    // Before initialization the row keeps the status name; afterwards the country code stands in
    // its place, still with the colour chosen for INITIALIZED.
    if (geo && geo->status() == ComponentStatus::INITIALIZED)
        if (engine::Text* t = dataTextGeoLocation.get()) t->SetText(geo->userCountryCode);

    ShowStatus(dataTextNotifications.get(), zandoltEngineLocalNotifications.get());

    const ZandoltEngineTimeRetriever* clock = zandoltEngineTimeRetriever.get();
    ShowStatus(dataTextTimeRetriever.get(), clock);
    // The time stamp is read only from an initialized component; until then the row shows the
    // status name instead of a date.
    if (clock && clock->status() == ComponentStatus::INITIALIZED)
        if (engine::Text* t = dataTextTimeRetriever.get())
            t->SetText(DateAndTime(ZandoltEngineTimeRetriever::UnixTimeStampToDateTime(clock->lastTimeStamp())));

    ShowStatus(dataTextFirebaseAnalytics.get(), zandoltEngineFirebase.get());
    ShowStatus(dataTextIAPS.get(), zandoltEngineIAP.get());
    const ZandoltEngine* host = zandoltEngine.get();
    // This status comes from a getter of the engine object, not from a component of its own, so
    // the missing case is turned into OFF here and not in the pointer overload.
    ShowStatus(dataTextGooglePlay.get(), host ? host->GetStatusGooglePlayGames() : ComponentStatus::OFF);
    ShowStatus(dataTextAds.get(), zandoltEngineAds.get());
    SetStatusAds();
}

// Decides in two steps: a format that is disabled, or an ads component that is missing or not
// INITIALIZED, reads OFF whatever the ready flag says. Otherwise enabled with ready false gives
// "NOT READY" in the error colour, and ready true gives "READY" in the initialized colour.
void ExampleScript::ShowReadiness(engine::Text* text, bool enabled, bool ready) {
    if (!text) return;
    const ZandoltEngineAds* ads = zandoltEngineAds.get();
    if (enabled && ads && ads->status() == ComponentStatus::INITIALIZED) {
        text->SetText(ready ? "READY" : "NOT READY");
        text->SetColor(ready ? colorINITIALIZED : colorERROR);
    } else {
        text->SetText("OFF");
        text->SetColor(colorOFF);
    }
}

void ExampleScript::SetStatusAds() {
    const ZandoltEngineAds* ads = zandoltEngineAds.get();
    // Arguments are evaluated before ShowReadiness can test the component itself, so each one
    // needs its own null check.
    ShowReadiness(dataTextAdsInterstitial.get(), ads && ads->IsEnableInterstitials(),
                  ads && ads->CheckInterstitial());
    ShowReadiness(dataTextAdsVideoReward.get(), ads && ads->IsEnableVideoRewards(), ads && ads->CheckVideoReward());
}

void ExampleScript::ButtonLeaderboard() {
    if (ZandoltEngine* host = zandoltEngine.get()) host->ShowLeaderboard(0, true);
}

void ExampleScript::ButtonAchievements() {
    if (ZandoltEngine* host = zandoltEngine.get()) host->ShowAchievement();
}

void ExampleScript::ButtonGPLogOut() {
    if (ZandoltEngine* host = zandoltEngine.get()) host->GooglePlayGamesLogOut();
}

void ExampleScript::ButtonGPLogIn() {
    if (ZandoltEngine* host = zandoltEngine.get()) host->GameServicesLogIn();
}

void ExampleScript::ButtonFacebookPage() {
    if (const ZandoltEngineSocial* social = zandoltEngineSocial.get()) social->FacebookPage();
}

void ExampleScript::ButtonWebPage() {
    if (const ZandoltEngineSocial* social = zandoltEngineSocial.get()) social->WebPage();
}

void ExampleScript::ButtonShareAllMedia() {
    if (const ZandoltEngineSocial* social = zandoltEngineSocial.get()) social->ShareAllMedia();
}

void ExampleScript::ButtonRateApp() {
    if (const ZandoltEngineSocial* social = zandoltEngineSocial.get()) social->RateApp();
}

void ExampleScript::ButtonMoreGames() {
    if (const ZandoltEngineSocial* social = zandoltEngineSocial.get()) social->MoreGames();
}

void ExampleScript::ButtonShowBanner() {
    if (ZandoltEngineAds* ads = zandoltEngineAds.get()) ads->ShowBanner(Position::Testing, AdsBannerPosition::Bottom);
}

void ExampleScript::ButtonHideBanner() {
    if (ZandoltEngineAds* ads = zandoltEngineAds.get()) ads->HideBanner();
}

void ExampleScript::ButtonShowInterstitial() {
    if (ZandoltEngineAds* ads = zandoltEngineAds.get()) ads->ShowInterstitial(Position::Testing);
}

void ExampleScript::ButtonShowVideo() {
    ZandoltEngineAds* ads = zandoltEngineAds.get();
    // A refused request leaves both flag and text alone, so the outcome of the previous video
    // stays visible.
    if (!ads || !ads->ShowVideoReward(Position::Testing)) return;
    // Starts the polling in LateUpdate; without it the text would stay at "VIDEO PLAYING".
    isWaitingForVideo = true;
    if (engine::Text* t = textVideoRewardStatus.get()) t->SetText("VIDEO PLAYING");
}

void ExampleScript::ButtonSaveGame() {
    if (isWaitingForCloud) return;
    isWaitingForCloud = true;
    if (ZandoltEngine* host = zandoltEngine.get()) host->CloudSaveGame(CLOUD_SAVE_TEXT);
}

void ExampleScript::ButtonLoadGame() {
    if (isWaitingForCloud) return;
    isWaitingForCloud = true;
    if (ZandoltEngine* host = zandoltEngine.get()) host->CloudLoadGame();
}

}  // namespace game
