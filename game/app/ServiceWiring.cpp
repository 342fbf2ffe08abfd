/*
 * Connects the game's layers by filling static function slots in the player state, the language
 * window, the service components and ServiceLinks. Most of the lambdas look their service up
 * through ZandoltInjector when they are called, not when they are set, so the wiring can run
 * before those services exist. If the lookup finds nothing, the call is dropped or answered with a
 * neutral value. A few slots are copies of the player state's slots, which therefore have to be
 * filled first.
 */
#include "game/app/ServiceWiring.h"

#include "engine/text/Translations.h"
#include "game/app/ServiceLinks.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/economy/RewardAnimation.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/services/AbstractZandoltEngineComponent.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineLocalNotifications.h"
#include "game/services/ZandoltEngineTimeRetriever.h"
#include "game/ui/UISelectLanguage.h"

namespace game {

void WireServices() {
    // A reference, so the assignments below land in the static slots themselves and not in a local
    // copy.
    auto& s = PlayerPrefsController::services;
    s.saveKeyedTimers = [] { ZandoltTimeManager::TrySaveKeyedTimers(); };
    // The two holders are looked up separately: a missing time manager does not stop the offer
    // from being forgotten.
    s.resetLiveHolders = [] {
        if (auto manager = ZandoltInjector::the().InjectInstance<ZandoltTimeManager>())
            manager->ResetUnstoredTimers();
        if (auto offer = ZandoltInjector::the().InjectInstance<OfferController>()) offer->ForgetOffer();
    };
    s.initializeBalanceTables = [] { BalancePrefsController::Initialize(); };
    // The counterpart of saveKeyedTimers above: there the player state reaches the timers, here
    // the time manager reaches the player state's save.
    ZandoltTimeManager::checkpointSave = [] { PlayerPrefsController::CheckpointSave(); };
    // Money is passed on as a float and currency as an int, each with its own pair of events.
    s.moneyGained = [](float d) { ZandoltEventHandler::onMoneyGained.Dispatch(d); };
    s.moneySpent = [](float d) { ZandoltEventHandler::onMoneySpent.Dispatch(d); };
    s.currencyGained = [](int d) { ZandoltEventHandler::onCurrencyGained.Dispatch(d); };
    s.currencySpent = [](int d) { ZandoltEventHandler::onCurrencySpent.Dispatch(d); };
    // Reads the flag at each call, so switching debug on later takes effect without wiring again.
    s.debugEnabled = [] { return ZandoltEngine::enableDebug; };
    // An event sent while no analytics service is found is lost; it is not queued for later.
    s.sendUniqueAnalytic = [](const std::string& name, float value) {
        if (auto analytics = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>())
            analytics->SendUniqueAnalitic(name, value);
    };
    s.sendCustomAnalytic = [](const std::string& name, const std::vector<std::string>& names,
                              const std::vector<std::string>& values) {
        if (auto analytics = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>())
            analytics->SendCustomAnalitic(name, names, values);
    };
    s.sendSpendHardAnalytic = [](const std::string& source, int amount) {
        AnaliticConstants::SendSpendHardAnalitic(source, amount);
    };

    auto& language = UISelectLanguage::services;
    // Copies the function as it is now, so this line must stay after the slot is filled above, and
    // replacing that slot later would not change this one.
    language.sendUniqueAnalytic = s.sendUniqueAnalytic;
    language.hideBanner = [] {
        if (auto ads = ZandoltInjector::the().InjectInstance<ZandoltEngineAds>()) ads->HideBanner();
    };
    language.playClickDefault = [] {
        if (auto sfx = ZandoltInjector::the().InjectInstance<SfxUIController>())
            sfx->PlaySound(SfxUI::ClickDefault);
    };

    // The service layer's debug log goes through the engine host.
    AbstractZandoltEngineComponent::postDebugInfo = [](const std::string& t) {
        ZandoltEngine::PostDebugInfoOfRegistered(t);
    };
    AbstractZandoltEngineComponent::postDebugError = [](const std::string& t) {
        ZandoltEngine::PostDebugErrorOfRegistered(t);
    };
    ServiceLinks::postDebugInfo = [](const std::string& t) { ZandoltEngine::PostDebugInfoOfRegistered(t); };
    // Also a copy of the slot filled above: placed before that assignment, it would take over
    // whatever the slot held then.
    ServiceLinks::sendCustomAnalitic = s.sendCustomAnalytic;
    ServiceLinks::getRangeSoft = [](float amount) { return AnaliticConstants::GetRangeSoft(amount); };
    ServiceLinks::getRangeHard = [](float amount) { return AnaliticConstants::GetRangeHard(amount); };
    // Title and body arrive here as finished text, since ServiceLinks::SetRepeatNotification has
    // already put the terms through translate. Translating them again here would look up text as
    // if it were a term.
    ServiceLinks::setRepeatNotification = [](int seconds, int repeatSeconds, const std::string& title,
                                             const std::string& body, int id) {
        if (auto notifications = ZandoltInjector::the().InjectInstance<ZandoltEngineLocalNotifications>())
            notifications->SetRepeatNotification(seconds, repeatSeconds, title, body, id);
    };
    ServiceLinks::cancelNotification = [](int id) {
        if (auto notifications = ZandoltInjector::the().InjectInstance<ZandoltEngineLocalNotifications>())
            notifications->CancelNotification(id);
    };

    // May be set after the notification link, because the translator is looked for only when a
    // notification is requested. The text is then settled at that moment, in the language current
    // at the time.
    ServiceLinks::translate = [](const std::string& term) { return engine::Translations::Get(term); };
    ServiceLinks::showReward = [](const std::string& path, const std::string& text) {
        RewardAnimation::Show(path, text);
    };
    // A missing retriever gives the same -1 as an unset link, so callers need only one check for
    // both cases.
    ServiceLinks::timeStamp = [] {
        auto retriever = ZandoltInjector::the().InjectInstance<ZandoltEngineTimeRetriever>();
        return retriever ? retriever->lastTimeStamp() : -1.0;
    };
    // A subscription made while there is no time manager is not remembered, and the caller gets no
    // sign of it. Code that needs the event must subscribe once the manager can be found.
    ServiceLinks::subscribeTimeSave = [](const engine::Callback<>& cb) {
        if (auto manager = ZandoltInjector::the().InjectInstance<ZandoltTimeManager>())
            manager->onTimeSave.AddCallback(cb);
    };
    ServiceLinks::unsubscribeTimeSave = [](const engine::Callback<>& cb) {
        if (auto manager = ZandoltInjector::the().InjectInstance<ZandoltTimeManager>())
            manager->onTimeSave.RemoveCallback(cb);
    };
    // Goes in as a single callback, unlike the time-save one, so there is no matching link to
    // remove it.
    ServiceLinks::subscribeTimeRetrievedOnce = [](const engine::Callback<>& cb) {
        if (auto retriever = ZandoltInjector::the().InjectInstance<ZandoltEngineTimeRetriever>())
            retriever->onTimeRetrieved.AddSingleCallback(cb);
    };
}

}  // namespace game
