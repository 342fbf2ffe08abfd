/*
 * Connects the game's service callbacks to records that a test can read back. A gain or loss of
 * money or currency enters through a service, is dispatched on a signal and ends in a vector, so
 * the signal path is exercised too, while analytics go straight into their lists. Each callback
 * holds the fixture by pointer, so none may run once the test object is gone.
 */
#include "game/data/PlayerStateFixture.h"

namespace testsupport {

using game::PlayerPrefsController;

void PlayerStateTest::SetUp() {
    GameTest::SetUp();
    auto& s = PlayerPrefsController::services;
    s.moneyGained = [this](float d) { onMoneyGained.Dispatch(d); };
    s.moneySpent = [this](float d) { onMoneySpent.Dispatch(d); };
    s.currencyGained = [this](int d) { onCurrencyGained.Dispatch(d); };
    s.currencySpent = [this](int d) { onCurrencySpent.Dispatch(d); };
    using FloatCallback = game::ZandoltTypedSignal<float>::SignalTypedCallback;
    using IntCallback = game::ZandoltTypedSignal<int>::SignalTypedCallback;
    onMoneyGained.AddCallback(FloatCallback::Lambda([this](float d) { moneyGained.push_back(d); }));
    onMoneySpent.AddCallback(FloatCallback::Lambda([this](float d) { moneySpent.push_back(d); }));
    onCurrencyGained.AddCallback(IntCallback::Lambda([this](int d) { currencyGained.push_back(d); }));
    onCurrencySpent.AddCallback(IntCallback::Lambda([this](int d) { currencySpent.push_back(d); }));
    s.sendCustomAnalytic = [this](const std::string& name, const std::vector<std::string>& names,
                                  const std::vector<std::string>& values) {
        events.push_back({name, names, values});
    };
    s.sendUniqueAnalytic = [this](const std::string& name, float) { uniqueEvents.push_back(name); };
    // Reshapes the spend into an ordinary event with the amount as text, so FindEvent can look it
    // up under "spentHard" like a custom one.
    s.sendSpendHardAnalytic = [this](const std::string& source, int amount) {
        events.push_back({"spentHard", {"hardSpendSource", "amount"}, {source, std::to_string(amount)}});
    };
    s.initializeBalanceTables = [this] { ++balanceTablesBuilt; };
    s.saveKeyedTimers = [this] { ++timerSaves; };
}

void PlayerStateTest::ReopenStore() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenDefault();
}

void PlayerStateTest::SaveEveryGroup() {
    using P = PlayerPrefsController;
    P::SavePlayerStats();
    P::SaveDefenceStats();
    P::SaveGeneralBonus();
    P::SaveUnitsTech();
    P::SaveMap();
    P::SaveCharacters();
    P::SaveJustTutorial();
    P::SaveAudio();
    P::SaveSpeed();
    P::SaveJustCards();
}

// The first match wins. The pointer reaches into events, so it must be read before the vector is
// cleared or grows.
const PlayerStateTest::Event* PlayerStateTest::FindEvent(const std::string& name) const {
    for (const Event& e : events)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace testsupport
