#include "game/app/ServiceWiring.h"

#include "engine/text/Translations.h"
#include "game/app/ServiceLinks.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineTimeRetriever.h"

#include "game/data/BalancePrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltTimeManager.h"

namespace game {

void WireServices() {
    auto& s = PlayerPrefsController::services;
    s.saveKeyedTimers = [] { ZandoltTimeManager::TrySaveKeyedTimers(); };
    s.initializeBalanceTables = [] { BalancePrefsController::Initialize(); };
    ZandoltTimeManager::checkpointSave = [] { PlayerPrefsController::CheckpointSave(); };
    s.moneyGained = [](float d) { ZandoltEventHandler::onMoneyGained.Dispatch(d); };
    s.moneySpent = [](float d) { ZandoltEventHandler::onMoneySpent.Dispatch(d); };
    s.currencyGained = [](int d) { ZandoltEventHandler::onCurrencyGained.Dispatch(d); };
    s.currencySpent = [](int d) { ZandoltEventHandler::onCurrencySpent.Dispatch(d); };

    ServiceLinks::translate = [](const std::string& term) { return engine::Translations::Get(term); };
    ServiceLinks::timeStamp = [] {
        auto retriever = ZandoltInjector::the().InjectInstance<ZandoltEngineTimeRetriever>();
        return retriever ? retriever->lastTimeStamp() : -1.0;
    };
    ServiceLinks::subscribeTimeSave = [](const engine::Callback<>& cb) {
        if (auto manager = ZandoltInjector::the().InjectInstance<ZandoltTimeManager>())
            manager->onTimeSave.AddCallback(cb);
    };
    ServiceLinks::unsubscribeTimeSave = [](const engine::Callback<>& cb) {
        if (auto manager = ZandoltInjector::the().InjectInstance<ZandoltTimeManager>())
            manager->onTimeSave.RemoveCallback(cb);
    };
    ServiceLinks::subscribeTimeRetrievedOnce = [](const engine::Callback<>& cb) {
        if (auto retriever = ZandoltInjector::the().InjectInstance<ZandoltEngineTimeRetriever>())
            retriever->onTimeRetrieved.AddSingleCallback(cb);
    };
}

}  // namespace game
