/*
 * Turns the JSON text of the condition table into condition objects, driven by one static table
 * that ties each type name to a factory, a description term and the fields an entry may set. Load
 * reads the resource, hands it to Parse and swaps in BuiltIn when the result has no kills, coins
 * or wave condition. Parse and BuiltIn walk the same table of kinds, so the accepted names and the
 * built-in list stay in step.
 */
#include "game/challenge/conditions/ChallengeConditionTable.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/Log.h"
#include "game/challenge/conditions/ConquerCityChallengeCondition.h"
#include "game/challenge/conditions/EnemyKillsChallengeCondition.h"
#include "game/challenge/conditions/KillElephantChallengeCondition.h"
#include "game/challenge/conditions/MoneyGainedChallengeCondition.h"
#include "game/challenge/conditions/UpgradeColonyChallengeCondition.h"
#include "game/challenge/conditions/UpgradeWallArcherChallengeCondition.h"
#include "game/challenge/conditions/UpgradeWallChallengeCondition.h"
#include "game/challenge/conditions/WinWaveChallengeCondition.h"

namespace game {
namespace {

using Json = nlohmann::json;

// One editor value of a kind: its field in the file and where it goes.
struct Field {
    const char* name;
    // Takes every value as a double; the setter casts it to the member's own type.
    std::function<void(AbstractChallengeCondition&, double)> set;
    // When set, Parse refuses numbers with a fraction: 3.0 passes, 2.5 does not.
    bool integer;
};

// The setter downcasts to C without a check, so a field may only be applied to an object made by
// the kind that lists it. For an amount declared in the counting base class, C is that base, which
// is why those entries name CountedChallengeCondition.
template <class C>
Field IntField(const char* name, int C::*member) {
    return {name,
            [member](AbstractChallengeCondition& c, double v) {
                // The cast stays in int range because Parse has already refused magnitudes of 1e9
                // and above.
                static_cast<C&>(c).*member = static_cast<int>(v);
            },
            true};
}

template <class C>
Field FloatField(const char* name, float C::*member) {
    return {name,
            [member](AbstractChallengeCondition& c, double v) {
                static_cast<C&>(c).*member = static_cast<float>(v);
            },
            false};
}

struct Kind {
    const char* type;
    // The description term of the built-in list; the singular term adds "_one".
    const char* term;
    // Makes a new object on each call, so two entries of one type can carry different values.
    std::function<std::shared_ptr<AbstractChallengeCondition>()> make;
    std::vector<Field> fields;
    bool alwaysRollable;
};

const std::vector<Kind>& Kinds() {
    using Kills = EnemyKillsChallengeCondition;
    using Money = MoneyGainedChallengeCondition;
    using Wave = WinWaveChallengeCondition;
    using City = ConquerCityChallengeCondition;
    using Colony = UpgradeColonyChallengeCondition;
    using Archer = UpgradeWallArcherChallengeCondition;
    using Wall = UpgradeWallChallengeCondition;
    using Elephant = KillElephantChallengeCondition;
    // Built on the first call and shared from then on. The order here is the order of the built-in
    // list, and quests are stored by position, so moving a row would point a stored quest at
    // another condition. Kills and coins list only a multiplier, because their Init works out the
    // amount needed from it each time and would overwrite one read from the file.
    static const std::vector<Kind> kinds{
        {"EnemyKills",
         "TAVERN/quest_kills",
         [] { return std::make_shared<Kills>(); },
         {FloatField("multiplier", &Kills::multiplier)},
         true},
        {"MoneyGained",
         "TAVERN/quest_coins",
         [] { return std::make_shared<Money>(); },
         {FloatField("multiplier", &Money::multiplier)},
         true},
        {"WinWave",
         "TAVERN/quest_waves",
         [] { return std::make_shared<Wave>(); },
         {IntField<CountedChallengeCondition>("valueNeeded", &Wave::valueNeeded)},
         true},
        {"ConquerCity",
         "TAVERN/quest_cities",
         [] { return std::make_shared<City>(); },
         {IntField<CountedChallengeCondition>("valueNeeded", &City::valueNeeded),
          IntField("minCitiesConqueredReq", &City::minCitiesConqueredReq),
          IntField("maxCitiesConqueredReq", &City::maxCitiesConqueredReq)},
         false},
        {"UpgradeColony",
         "TAVERN/quest_colonies",
         [] { return std::make_shared<Colony>(); },
         {IntField<CountedChallengeCondition>("valueNeeded", &Colony::valueNeeded),
          IntField("maxCitiesPossible", &Colony::maxCitiesPossible)},
         false},
        {"UpgradeWallArcher",
         "TAVERN/quest_archers",
         [] { return std::make_shared<Archer>(); },
         {IntField<CountedChallengeCondition>("valueNeeded", &Archer::valueNeeded),
          IntField("minLvlReq", &Archer::minLvlReq), IntField("maxLvlReq", &Archer::maxLvlReq)},
         false},
        {"UpgradeWall",
         "TAVERN/quest_wall",
         [] { return std::make_shared<Wall>(); },
         {IntField<CountedChallengeCondition>("valueNeeded", &Wall::valueNeeded),
          IntField("minLvlReq", &Wall::minLvlReq), IntField("maxLvlReq", &Wall::maxLvlReq)},
         false},
        {"KillElephant",
         "TAVERN/quest_elephants",
         [] { return std::make_shared<Elephant>(); },
         {IntField<CountedChallengeCondition>("valueNeeded", &Elephant::valueNeeded),
          IntField("dailiesRequirement", &Elephant::dailiesRequirement),
          IntField("minWaveReq", &Elephant::minWaveReq)},
         false},
    };
    return kinds;
}

// The index is the entry's position in the file, counted from 0; it differs from the position in
// the resulting list once an earlier entry has been skipped.
void Refuse(size_t index, const std::string& why) {
    engine::Log::Error("CHALLENGE - Condition " + std::to_string(index) + " of " +
                       ChallengeConditionTable::CONDITIONS_PATH + " refused: " + why);
}

// Tests the concrete classes, and gives false for an empty list, so a missing or unreadable file
// leads to the built-in list as well.
bool AnyAlwaysRollable(const ChallengeConditionTable::List& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& c) {
        return dynamic_cast<EnemyKillsChallengeCondition*>(c.get()) ||
               dynamic_cast<MoneyGainedChallengeCondition*>(c.get()) ||
               dynamic_cast<WinWaveChallengeCondition*>(c.get());
    });
}

}  // namespace

ChallengeConditionTable::List ChallengeConditionTable::Parse(const std::string& text) {
    List list;
    // Exceptions are switched off here: malformed text gives a discarded value, which the next
    // test turns into an empty list.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("conditions") || !j["conditions"].is_array()) {
        engine::Log::Error(std::string("CHALLENGE - ") + CONDITIONS_PATH + " holds no \"conditions\" list");
        return list;
    }
    const Json& entries = j["conditions"];
    for (size_t i = 0; i < entries.size(); ++i) {
        const Json& e = entries[i];
        if (!e.is_object() || !e.contains("type") || !e["type"].is_string()) {
            Refuse(i, "no type");
            continue;
        }
        const std::string type = e["type"].get<std::string>();
        const auto& kinds = Kinds();
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return type == k.type; });
        if (kind == kinds.end()) {
            Refuse(i, "unknown type \"" + type + "\"");
            continue;
        }
        auto condition = kind->make();
        for (const Field& field : kind->fields) {
            if (!e.contains(field.name)) continue;
            const Json& v = e[field.name];
            // The type test must come first, since get<double> throws on a value that is not a
            // number. For an integer field, 4 and 4.0 pass, while 4.5, "4" and 1e9 are refused; a
            // multiplier of 4.5 is accepted.
            const bool ok = v.is_number() && std::isfinite(v.get<double>()) &&
                            (!field.integer || std::trunc(v.get<double>()) == v.get<double>()) &&
                            std::abs(v.get<double>()) < 1e9;
            if (!ok) {
                Refuse(i, std::string(field.name) + " is not a usable number; the default stays");
                continue;
            }
            double value = v.get<double>();
            // Only the amount is raised, so 0 or -3 becomes 1 while the level and city limits may
            // be 0 or negative. The string_view makes this a comparison of characters, not of
            // pointers.
            if (std::string_view(field.name) == "valueNeeded" && value < 1) {
                Refuse(i, "valueNeeded below 1; 1 is used");
                value = 1;
            }
            field.set(*condition, value);
        }
        // A missing or non-string term is passed over without a log line. Without a singular term,
        // Describe uses the plural one even when exactly one unit remains.
        for (auto [key, target] : {std::pair{"description", &condition->conditionDescriptionKey},
                                   std::pair{"singular", &condition->singularDescriptionKey}})
            if (e.contains(key) && e[key].is_string()) *target = e[key].get<std::string>();
        list.push_back(std::move(condition));
    }
    return list;
}

ChallengeConditionTable::List ChallengeConditionTable::BuiltIn() {
    List list;
    for (const Kind& kind : Kinds()) {
        auto condition = kind.make();
        condition->conditionDescriptionKey = kind.term;
        // The coins condition never allows the singular in its description, so it gets no such
        // term; kills, for example, get "TAVERN/quest_kills_one".
        if (!dynamic_cast<MoneyGainedChallengeCondition*>(condition.get()))
            condition->singularDescriptionKey = std::string(kind.term) + "_one";
        list.push_back(std::move(condition));
    }
    return list;
}

ChallengeConditionTable::List ChallengeConditionTable::Load() {
    List list;
    if (auto text = engine::Resources::LoadText(CONDITIONS_PATH)) {
        list = Parse(*text);
    } else {
        engine::Log::Error(std::string("CHALLENGE - ") + CONDITIONS_PATH + " is missing");
    }
    // The whole list is replaced, not topped up: a file holding only ConquerCity and KillElephant
    // entries loses both and yields the eight built-in conditions.
    if (!AnyAlwaysRollable(list)) {
        engine::Log::Error(
            "CHALLENGE - No quest that can always be rolled: the built-in conditions are used");
        list = BuiltIn();
    }
    return list;
}

}  // namespace game
