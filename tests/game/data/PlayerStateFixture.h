#pragma once
// Game tests of the saved player state: records what player state reports to its services.
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltTypedSignal.h"
#include "support/GameTest.h"

namespace testsupport {

class PlayerStateTest : public GameTest {
  protected:
    struct Event {
        std::string name;
        std::vector<std::string> valueNames;
        std::vector<std::string> values;
    };

    void SetUp() override;

    // Drops what is not flushed and reads the store back from its file, as a new process would.
    static void ReopenStore();
    // Runs every group saver.
    static void SaveEveryGroup();
    // The events sent to analytics: custom ones by name and parameters, once-only ones by name.
    const Event* FindEvent(const std::string& name) const;

    // The currency signals that player state dispatches on, with what each carried.
    game::ZandoltTypedSignal<float> onMoneyGained, onMoneySpent;
    game::ZandoltTypedSignal<int> onCurrencyGained, onCurrencySpent;
    std::vector<float> moneyGained, moneySpent;
    std::vector<int> currencyGained, currencySpent;
    std::vector<Event> events;
    std::vector<std::string> uniqueEvents;
    int balanceTablesBuilt = 0;
    int timerSaves = 0;
};

}  // namespace testsupport
