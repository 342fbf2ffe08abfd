#pragma once
// The tavern's quest conditions, in their fixed order, read from "tavern/conditions" (our data file):
// each entry names its kind, its description terms and the values that replace the class defaults.
// A quest is stored as its position in this list, so the order must not change between versions; the
// first entry is where an older save's quest is migrated to.
//
// Bad entries are refused with a log line (an unknown kind is skipped, a bad value keeps the class
// default, an amount below 1 becomes 1). The kills, coins and wave quests can always be rolled: when
// the file is missing or holds none of them, the built-in list is used, so the pool is never empty.
#include <memory>
#include <string>
#include <vector>

#include "game/challenge/conditions/AbstractChallengeCondition.h"

namespace game {

class ChallengeConditionTable {
  public:
    static constexpr const char* CONDITIONS_PATH = "tavern/conditions";

    using List = std::vector<std::shared_ptr<AbstractChallengeCondition>>;

    // Parses a table; refusals are logged. Empty when nothing usable is in it.
    static List Parse(const std::string& text);
    // The eight kinds with their class defaults, kills first.
    static List BuiltIn();
    // The file's list, or the built-in one when the file gives no condition that can always be rolled.
    static List Load();
};

}  // namespace game
