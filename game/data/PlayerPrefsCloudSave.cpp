// The cloud save document of the player's progress, its reader, and the reader of the older ";"
// save text. Both readers replace the whole progress, so they read and check the text first and
// touch nothing unless all of it could be read.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/conditions/AbstractChallengeCondition.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/data/CloudSaveStaging.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"

namespace game {
namespace {

using P = PlayerPrefsController;
using Prefs = engine::PlayerPrefs;
using Json = nlohmann::ordered_json;  // the document's fields keep their order: the cards pair up by it

// Keys of other parts of the game that the document carries: the language window's choice, the
// tavern's quest wave, the mini-game's tutorial, and the tutorials of the map, the bank and the
// hero and mercenary introductions.
const std::string kSelectedLanguageKey = "selectedLanguage";
const std::string kChallengeTutorialDoneKey = "ChallengeTutorialDone";
const std::string kTutorialDefendModeKey = "tutorialDefendMode";
const std::string kTutorialBankKey = "tutorialBank";
// The index is appended to this prefix and the next one: mercenary 3 is stored under
// "tutorial_mercenary_3".
const std::string kTutorialMercenaryKey = "tutorial_mercenary_";
const std::string kTutorialHeroKey = "tutorial_hero_";
constexpr int kTutorialMercenaries =
    static_cast<int>(ConfigPrefsController::storeRequirementMercenary.size());
// Bounds the index of a "tutorialHero" field: 0 to 3 are stored, others are skipped.
constexpr int kTutorialHeroes = 4;
// The formation slots a read clears.
constexpr int kFormationSlots = 25;
// The older text's positions.
constexpr int kOlderTextFields = 289;
// Also the first city index that the older text leaves untouched: it covers cities 0 to 99.
constexpr int kOlderTextCities = 100;

// Value forms of the document.
std::string FloatText(float value) {
    // to_chars ignores the locale, so the decimal sign is always a point. It writes no terminating
    // zero, hence the string is cut at result.ptr. Seven significant digits are kept: 12345678
    // becomes "1.234568e+07", while 0.5 stays "0.5".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}
// The "1" and "0" form is read back as an integer, where any nonzero value counts as true.
std::string FlagText(bool value) {
    return value ? "1" : "0";
}
// This form goes with the fields that the reader parses through ParseBool; it is not
// interchangeable with FlagText.
std::string BoolText(bool value) {
    return value ? "True" : "False";
}
// Cut toward zero; beyond the int range it stops at the range's end, and what is not a number is 0.
int Whole(double value) {
    // Must come before the clamp, which lets a NaN through, and converting a NaN to int is
    // undefined.
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // The clamp comes before the cast because converting a double outside the int range is
    // undefined. Thus 3e9 gives 2147483647 and -2.7 gives -2.
    return static_cast<int>(std::trunc(std::clamp(value, kMin, kMax)));
}

// The general's technologies by their place in the document: base ones in BaseUpgrades order, army
// ones in ArmyUpgrades order, then war cry, boulder shower and arrow shower.
std::array<int*, 8> GeneralBase() {
    // The pointers lead to static members, so they stay valid after the array is gone. The
    // position is the index in the "genBase_" keys and also the order in the older text; moving an
    // entry would give saved levels to the wrong technology.
    return {&P::GeneralTechBase_TowerDamage,  &P::GeneralTechBase_CatapultDamage,
            &P::GeneralTechBase_ArchersRange, &P::GeneralTechBase_ArchersDamage,
            &P::GeneralTechBase_WallHp,       &P::GeneralTechBase_IncomeColony,
            &P::GeneralTechBase_IncomeKill,   &P::GeneralTechBase_ExperienceKill};
}
std::array<int*, 8> GeneralArmy() {
    return {&P::GeneralTechArmy_MeleeDamage,   &P::GeneralTechArmy_RangedDamage,
            &P::GeneralTechArmy_SiegeDamage,   &P::GeneralTechArmy_SiegeHealth,
            &P::GeneralTechArmy_SpawnCooldown, &P::GeneralTechArmy_HeroHealth,
            &P::GeneralTechArmy_HeroDamage,    &P::GeneralTechArmy_MercenaryCost};
}
std::array<int*, 3> GeneralPowers() {
    return {&P::GeneralTechPowers_WarCry, &P::GeneralTechPowers_CatapultsShower,
            &P::GeneralTechPowers_ArchersShower};
}

// The mirror lists of plain integers, by their name in the document.
const std::unordered_map<std::string_view, std::span<int>>& IntLists() {
    // The spans refer to the mirror arrays themselves, so writing through one changes the game's
    // state. The names lack the "_" and index of the full key: "heroLvl_2" is looked up as
    // "heroLvl" and then element 2.
    static const std::unordered_map<std::string_view, std::span<int>> lists{
        {"heroLvl", P::heroeLvl},
        {"techSpear", P::UnitsTechSpear},
        {"techMelee", P::UnitsTechMelee},
        {"techRanged", P::UnitsTechRanged},
        {"techMounted", P::UnitsTechMounted},
        {"techSiege", P::UnitsTechSiege},
        {"cityLvl", P::CitiesLevel},
        {"cityStars", P::CitiesStars},
    };
    return lists;
}

// The single integer mirrors the document restores.
const std::unordered_map<std::string_view, int*>& IntMirrors() {
    // The pointers lead straight to the mirrors. A write here does not reach the store by itself;
    // the savers called after Apply do that.
    static const std::unordered_map<std::string_view, int*> mirrors{
        {"playerLevel", &P::playerLevel},
        {"wallLvl", &P::WallLvl},
        {"archersLvl", &P::ArchersLvl},
        {"towerLvl", &P::TowerLvl},
        {"towerSmallLvl", &P::TowerAmmoSmallLvl},
        {"towerBigLvl", &P::TowerAmmoBigLvl},
        {"catapultLvl", &P::CatapultLvl},
        {"catapultSmallLvl", &P::CatapultAmmoSmallLvl},
        {"catapultBigLvl", &P::CatapultAmmoBigLvl},
    };
    return mirrors;
}

// Fields stored back under their own key, as an integer or a float.
bool IsStoredInt(std::string_view name) {
    // The size must equal the number of names: a spare slot would be an empty name and match a key
    // made of "_" alone. A name listed here cannot contain "_", because SplitKey cuts the key
    // there before the lookup.
    static const std::array<std::string_view, 34> names{
        "challengesCompleted",
        "challengeActive",
        "fixedCurrentChallenge",
        "hasWonDaily",
        "hasClaimedReward",
        "firstTime",
        "newMission",
        "weekliesCompleted",
        "dailiesCompleted",
        "currentChallengeWave",
        "tavernNotification",
        "ChallengeConditionSavedValueInt",
        "ChallengeTutorialDone",
        "openedOffer",
        "currentOfferWave",
        "currentOfferRatio",
        "lastOffer",
        "offerIndex",
        "iapIndex",
        "offerWave",
        "videosSeen",
        "lastVersionMajor",
        "lastVersionMinor",
        "lastVersionMicro",
        "playerVictories",
        "playerVictoriesMap",
        "bankLvl",
        "ratedGame",
        "vipUser",
        "playerCards",
        "tutorialDefendMode",
        "tutorialBank",
        "currentChallenge",
        "playerWave",
    };
    return std::find(names.begin(), names.end(), name) != names.end();
}
bool IsStoredFloat(std::string_view name) {
    return name == "DailyChallengeTimer" || name == "ChallengeConditionSavedValue" || name == "offerTimeLeft";
}

// ---------------------------------------------------------------------------------------------
// Writing

class DocumentWriter {
  public:
    // Values are kept as JSON strings, so a level 5 is written as "5". Setting a key again
    // replaces its value and keeps its first place.
    void Text(const std::string& key, const std::string& value) { doc_[key] = value; }
    void Int(const std::string& key, int value) { Text(key, std::to_string(value)); }
    void Float(const std::string& key, float value) { Text(key, FloatText(value)); }
    void Flag(const std::string& key, bool value) { Text(key, FlagText(value)); }
    void Bool(const std::string& key, bool value) { Text(key, BoolText(value)); }
    // Writes a real JSON number. The tutorial steps need this form, as StageDocument refuses a
    // step that is a string.
    void Number(const std::string& key, int value) { doc_[key] = value; }
    // Takes the value from the store, not from a mirror; the fallback is what goes into the
    // document when the key was never stored.
    void StoredInt(const std::string& key, int fallback) { Int(key, Prefs::GetInt(key, fallback)); }
    void StoredFloat(const std::string& key, float fallback) { Float(key, Prefs::GetFloat(key, fallback)); }
    // The element index completes the key, so the prefix must end in "_" for SplitKey to find it
    // again. Enum elements are written as their integer value, which is why those values must stay
    // fixed.
    template <class T>
    void List(const std::string& prefix, std::span<const T> values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            Int(prefix + std::to_string(i), static_cast<int>(values[i]));
    }
    // Like List, but follows pointers, for levels that live in separate members rather than in one
    // array.
    void Ints(const std::string& prefix, std::span<int* const> values) {
        for (std::size_t i = 0; i < values.size(); ++i) Int(prefix + std::to_string(i), *values[i]);
    }
    void Flags(const std::string& prefix, std::span<const bool> values) {
        for (std::size_t i = 0; i < values.size(); ++i) Flag(prefix + std::to_string(i), values[i]);
    }
    // Compact; a stored text that is not UTF-8 is written with replacement characters, not refused.
    std::string Print() const { return doc_.dump(-1, ' ', false, Json::error_handler_t::replace); }

  private:
    // Starts as an object, since an untouched JSON value would print as null.
    Json doc_ = Json::object();
};

// ---------------------------------------------------------------------------------------------
// Reading the document

// A field's key split at "_", empty parts dropped: the name, and the index text when there is one.
struct FieldKey {
    std::string_view name;
    std::optional<std::string_view> index;
};

// "heroLvl_2" gives the name "heroLvl" and the index "2"; "playerMoney" gives a name and no index.
// Parts after the second are ignored. The results are views into the key, so they must not outlive
// it.
FieldKey SplitKey(std::string_view key) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The <= allows a last pass with start at the end of the key. When no "_" is left, end becomes
    // the key's size, start goes one past it and the loop stops.
    while (start <= key.size()) {
        std::size_t end = key.find('_', start);
        if (end == std::string_view::npos) end = key.size();
        // Skips the empty part that a leading, trailing or doubled "_" produces, so "_a__1" still
        // splits into "a" and "1".
        if (end > start) parts.push_back(key.substr(start, end - start));
        start = end + 1;
    }
    FieldKey split;
    if (!parts.empty()) split.name = parts[0];
    if (parts.size() > 1) split.index = parts[1];
    return split;
}

// The owned cards a document carries: an effect field and a grade field per card.
struct CardFields {
    // These count fields met, not values accepted, and are compared once the whole document has
    // been walked.
    int effects = 0;
    int grades = 0;
};

class DocumentReader {
  public:
    // The reader serves a single field and keeps references to its key and value, so it must be
    // used while the document is still there.
    DocumentReader(CloudSaveStaging& staging, CardFields& cards, const std::string& key, const Json& value)
        : s_(staging), cards_(cards), key_(key), value_(value) {}

    // Picks the target by the field's name, checks the value at once and hands the write to the
    // staging as a step for later. The steps capture names and values by copy, because this reader
    // and the parsed document are gone when Apply runs them. A value that fails its check refuses
    // the document and adds no step.
    void Stage() {
        const FieldKey split = SplitKey(key_);
        // An owned copy: split.name is a view into the document's key, which the staged steps
        // outlive.
        const std::string name(split.name);
        if (IsStoredInt(name)) {
            // The value goes back under the split name, which for these fields is the whole key.
            if (auto v = Int()) s_.Then([name, v = *v] { StoreInt(name, v); });
        } else if (IsStoredFloat(name)) {
            if (auto v = Float()) s_.Then([name, v = *v] { Prefs::SetFloat(name, v); });
        } else if (name == kSelectedLanguageKey) {
            if (const std::string* text = Text())
                s_.Then([text = *text] { Prefs::SetString(kSelectedLanguageKey, text); });
        } else if (name == "rateReminder") {
            if (auto v = Int()) s_.Then([v = *v] { P::rateReminder(v); });
        } else if (name == "showInterstitial") {
            if (auto v = Int()) s_.Then([v = *v] { P::iOSModelShowInterstitial(v); });
        } else if (name == "playerExpPoints") {
            if (auto v = Int()) s_.Then([v = *v] { P::playerExpPoints(v); });
        } else if (name == "playerMoney") {
            if (auto v = Float()) s_.Then([v = *v] { P::playerMoneyDirect(v); });
        } else if (name == "playerGems") {
            if (auto v = Int()) s_.Then([v = *v] { P::playerGemsDirect(v); });
        } else if (name == "firstTimeGPGKey") {
            if (auto v = Bool()) s_.Then([v = *v] { P::firstTimeGPG(v); });
        } else if (name == ChallengeGameManager::INVERT_INPUT_KEY) {
            if (auto v = Bool()) s_.Then([v = *v] { ChallengeGameManager::invertInput(v); });
        } else if (auto mirror = IntMirrors().find(name); mirror != IntMirrors().end()) {
            // The step keeps the mirror's address, not the map iterator; the address stays valid
            // because the mirrors are static.
            if (auto v = Int()) s_.Then([m = mirror->second, v = *v] { *m = v; });
        } else if (name == "playerExp") {
            if (auto v = Float()) s_.Then([v = *v] { P::playerExp = v; });
        } else if (name == "playTime") {
            // The store too: a checkpoint takes a play time of 0 for one not read yet and would
            // keep the stored one.
            if (auto v = Float())
                s_.Then([v = *v] {
                    P::playTime = v;
                    Prefs::SetFloat(P::playTimeKey, v);
                });
        } else if (auto list = IntLists().find(name); list != IntLists().end()) {
            // The element's value is parsed only if its index fits, so a bad value under a skipped
            // index does not refuse the document.
            StageElement(split, list->second.size(), [this, list](int i) {
                if (auto v = Int())
                    s_.Then([l = list->second, i, v = *v] { l[static_cast<std::size_t>(i)] = v; });
            });
        } else if (name == "heroSelected") {
            // Values 0 to 7 are accepted. None is allowed, since it marks an empty slot.
            StageEnumElement(split, P::heroeSelected, HeroeType::None, HeroeType::Ripper);
        } else if (name == "towerAmmo") {
            // The bounds go in by value, lowest first, so Big must stay the lower of the two; here
            // and for the catapult.
            StageEnumElement(split, P::TowerAmmo, TowerAmmoType::Big, TowerAmmoType::Small);
        } else if (name == "catapultAmmo") {
            StageEnumElement(split, P::CatapultAmmo, CatapultAmmoType::Big, CatapultAmmoType::Small);
        } else if (name == "techMerc") {
            StageFlagElement(split, P::UnitsTechMercenary);
        } else if (name == "cityConquered") {
            StageFlagElement(split, P::CitiesConquered);
        } else if (name == "genBase") {
            // The array of pointers is a temporary that lasts for this call; StagePointed copies
            // the one pointer it needs into the step.
            StagePointed(split, GeneralBase());
        } else if (name == "genArmy") {
            StagePointed(split, GeneralArmy());
        } else if (name == "genPower") {
            StagePointed(split, GeneralPowers());
        } else if (name == "cardsEffect") {
            // Counted before the value is looked at. The index in the key is not read: cards are
            // appended in document order, so the nth effect field belongs to the nth grade field.
            ++cards_.effects;
            if (auto v = Enum(CardEffect::None, CardEffect::ExtraWallLife))
                s_.Then([v = *v] { P::cardEffectArray.push_back(v); });
        } else if (name == "cardsGrade") {
            ++cards_.grades;
            if (auto v = Enum(CardGrade::Bronze, CardGrade::Gold))
                s_.Then([v = *v] { P::cardGradeArray.push_back(v); });
        } else if (name == "tutorialArmy") {
            if (auto v = Int()) s_.Then([v = *v] { P::tutorialSpecialArmy = v != 0; });
        } else if (name == "tutorialElephant") {
            if (auto v = Int()) s_.Then([v = *v] { P::tutorialSpecialElephants = v != 0; });
        } else if (name == "tutorialMercenary") {
            // The document's name differs from the store's key; StageTutorialKey builds the latter
            // from its prefix and the index.
            StageTutorialKey(split, kTutorialMercenaryKey, kTutorialMercenaries);
        } else if (name == "tutorialHero") {
            StageTutorialKey(split, kTutorialHeroKey, kTutorialHeroes);
        }
        // Any other name, the tutorial steps included (read after the fields), is not ours to keep.
    }

  private:
    // Runs when the steps are applied, not while the document is checked.
    static void StoreInt(const std::string& name, int value) {
        if (name == P::playerWaveKey) {
            P::playerWave(value);  // the mirror too, for whatever runs before the restart
        } else {
            Prefs::SetInt(name, value);
        }
    }

    // get_ptr gives null for a value that is not a JSON string, so a bare number such as 5 is
    // refused where "5" is accepted.
    const std::string* Text() {
        const std::string* text = value_.get_ptr<const std::string*>();
        if (!text) s_.Refuse(key_, "the value is not a text");
        return text;
    }
    // Shared by Int, Float and Bool. It returns the optional that the parser gives, and an empty
    // one always means that the document has been refused, so callers just skip their step. The
    // log shows at most 40 characters of the text, which keeps a huge value out of it.
    template <class F>
    auto Parsed(F parse, const char* form) -> decltype(parse(std::string_view())) {
        const std::string* text = Text();
        if (!text) return {};
        auto value = parse(*text);
        if (!value) s_.Refuse(key_, "\"" + text->substr(0, 40) + "\" is not " + form);
        return value;
    }
    std::optional<int> Int() { return Parsed(CloudSaveStaging::ParseInt, "an integer"); }
    std::optional<float> Float() { return Parsed(CloudSaveStaging::ParseFloat, "a number"); }
    std::optional<bool> Bool() { return Parsed(CloudSaveStaging::ParseBool, "True or False"); }
    // For HeroeType, 8 is refused as outside 0 to 7. Only the two ends are checked, so the enum's
    // values must run without gaps between first and last.
    template <class E>
    std::optional<E> Enum(E first, E last) {
        auto v = Int();
        if (!v) return {};
        if (*v < static_cast<int>(first) || *v > static_cast<int>(last)) {
            s_.Refuse(key_, std::to_string(*v) + " is outside " + std::to_string(static_cast<int>(first)) +
                                " to " + std::to_string(static_cast<int>(last)));
            return {};
        }
        // The cast comes after the range check, so an unknown number does not get into a mirror as
        // an enum value.
        return static_cast<E>(*v);
    }

    // Calls stage with the field's index when it lies inside a list of `size`; an index beyond the
    // list is skipped with a log line, a missing or unreadable one refuses the document.
    template <class F>
    void StageElement(const FieldKey& split, std::size_t size, F stage) {
        // A list field without an index has no place to go, so this is treated as damage to the
        // document.
        if (!split.index) {
            s_.Refuse(key_, "the field has no index");
            return;
        }
        const std::optional<int> i = CloudSaveStaging::ParseInt(*split.index);
        if (!i) {
            s_.Refuse(key_, "the index is not an integer");
            return;
        }
        // A well-formed index outside the list is tolerated, so a document from a game with longer
        // lists can still be read. With size 4, indexes 0 to 3 pass and 4 is skipped.
        if (*i < 0 || static_cast<std::size_t>(*i) >= size) {
            CloudSaveStaging::Skip(
                key_, "there is no element " + std::to_string(*i) + " among " + std::to_string(size));
            return;
        }
        stage(*i);
    }
    // The outer lambda may capture everything by reference because StageElement calls it before
    // returning. The step inside runs later, so it copies the index and value and refers only to
    // the list, which must be static.
    template <class E, std::size_t N>
    void StageEnumElement(const FieldKey& split, std::array<E, N>& list, E first, E last) {
        StageElement(split, N, [&](int i) {
            if (auto v = Enum(first, last))
                s_.Then([&list, i, v = *v] { list[static_cast<std::size_t>(i)] = v; });
        });
    }
    // The flag is read as an integer, so "1" and "2" both mean true and "0" means false; "True"
    // would be refused.
    template <std::size_t N>
    void StageFlagElement(const FieldKey& split, std::array<bool, N>& list) {
        StageElement(split, N, [&](int i) {
            if (auto v = Int()) s_.Then([&list, i, v = *v] { list[static_cast<std::size_t>(i)] = v != 0; });
        });
    }
    // The step copies the pointer out of levels, because that array no longer exists when the step
    // runs.
    template <std::size_t N>
    void StagePointed(const FieldKey& split, const std::array<int*, N>& levels) {
        StageElement(split, N, [&](int i) {
            if (auto v = Int())
                s_.Then([level = levels[static_cast<std::size_t>(i)], v = *v] { *level = v; });
        });
    }
    // The full store key is built now and moved into the step, so the step does not depend on
    // prefix.
    void StageTutorialKey(const FieldKey& split, const std::string& prefix, int count) {
        StageElement(split, static_cast<std::size_t>(count), [&](int i) {
            if (auto v = Int())
                s_.Then([key = prefix + std::to_string(i), v = *v] { Prefs::SetInt(key, v); });
        });
    }

    CloudSaveStaging& s_;
    CardFields& cards_;
    // Both refer to the entry of the document that the loop in StageDocument is on.
    const std::string& key_;
    const Json& value_;
};

// Only fills the staging; neither the store nor the mirrors change here. It walks the fields in
// document order, then checks what no single field can show, and reads the tutorial steps last.
void StageDocument(const std::string& text, CloudSaveStaging& s) {
    // With exceptions off, broken text gives a discarded value, which the next line tests, instead
    // of throwing.
    const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return s.Refuse("document", "not JSON");
    if (!doc.is_object()) return s.Refuse("document", "not a JSON object");
    CardFields cards;
    for (const auto& [key, value] : doc.items()) {
        DocumentReader(s, cards, key, value).Stage();
        // Stops at the first fault, since a refused document is not applied whatever follows.
        if (s.refused()) return;
    }
    // The two lists pair up card by card: uneven ones would hand a card another card's grade, or
    // leave a card without any.
    if (cards.effects != cards.grades)
        return s.Refuse("cards", std::to_string(cards.effects) + " effect fields and " +
                                     std::to_string(cards.grades) + " grade fields");
    // The tutorial steps, the only numbers among the fields.
    for (int i = 0; i < PlayerPrefsKeys::kTutorialSteps; ++i) {
        // The steps are looked up by full key rather than through SplitKey, so the form of the key
        // does not matter here.
        const std::string key = PlayerPrefsKeys::tutorialStep.Key(i);
        const auto field = doc.find(key);
        // A missing step is no fault.
        if (field == doc.end()) continue;
        if (!field->is_number() || !std::isfinite(field->get<double>())) return s.Refuse(key, "not a number");
        // Whole brings a number such as 2.0 or one beyond the int range to an int. These writes
        // come before FinishRead, which then marks the steps done.
        s.Then([key, v = Whole(field->get<double>())] { Prefs::SetInt(key, v); });
    }
}

// ---------------------------------------------------------------------------------------------
// Reading the older text

void StageOlderText(const std::string& text, CloudSaveStaging& s) {
    // The fields are views into text, used only while it is still in scope; the step staged below
    // captures parsed numbers instead.
    std::vector<std::string_view> fields;
    const std::string_view all(text);
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(';', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view field = all.substr(start, end - start);
        // A field of spaces alone (a line break after the last ";") counts as empty.
        if (field.find_first_not_of(" \t\r\n") != std::string_view::npos) fields.push_back(field);
        start = end + 1;
    }
    // Fewer fields than needed would leave later positions without a value. Extra fields are
    // accepted and not read. Empty ones have been dropped already and do not count.
    if (fields.size() < static_cast<std::size_t>(kOlderTextFields)) {
        return s.Refuse("older save text", "it has " + std::to_string(fields.size()) + " fields, not " +
                                               std::to_string(kOlderTextFields));
    }
    // Holds the integers by their position in the text. Entries 0 and 4 stay 0, because coins and
    // exp are kept apart as floats.
    std::array<int, kOlderTextFields> n{};
    float coins = 0.0f;
    float exp = 0.0f;
    for (int pos = 0; pos < kOlderTextFields; ++pos) {
        const std::string_view field = fields[static_cast<std::size_t>(pos)];
        const std::string name = "field " + std::to_string(pos);
        // Position 0 is the coins and position 4 the experience; these two may have a fraction.
        if (pos == 0 || pos == 4) {
            const std::optional<float> v = CloudSaveStaging::ParseFloat(field);
            if (!v) return s.Refuse(name, "\"" + std::string(field.substr(0, 40)) + "\" is not a number");
            (pos == 0 ? coins : exp) = *v;
        } else {
            const std::optional<int> v = CloudSaveStaging::ParseInt(field);
            if (!v) return s.Refuse(name, "\"" + std::string(field.substr(0, 40)) + "\" is not an integer");
            n[static_cast<std::size_t>(pos)] = *v;
        }
    }
    // Checks count positions from first on, both limits included. On a bad value it refuses the
    // text itself, so the caller only has to return.
    auto inRange = [&](int first, int count, int low, int high) {
        for (int pos = first; pos < first + count; ++pos) {
            const int v = n[static_cast<std::size_t>(pos)];
            if (v < low || v > high) {
                s.Refuse(
                    "field " + std::to_string(pos),
                    std::to_string(v) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
                return false;
            }
        }
        return true;
    };
    // Covers the positions that are later cast to enums: 7 and 8 for the heroes, 13 to 18 for the
    // tower ammo, 22 and 23 for the catapult ammo. The || stops at the first range that fails.
    if (!inRange(7, 2, static_cast<int>(HeroeType::None), static_cast<int>(HeroeType::Ripper)) ||
        !inRange(13, 6, static_cast<int>(TowerAmmoType::Big), static_cast<int>(TowerAmmoType::Small)) ||
        !inRange(22, 2, static_cast<int>(CatapultAmmoType::Big), static_cast<int>(CatapultAmmoType::Small))) {
        return;
    }
    // One step restores the whole text. It captures the numbers by copy, as the locals are gone
    // when Apply runs it.
    s.Then([n, coins, exp] {
        auto at = [&](int pos) { return n[static_cast<std::size_t>(pos)]; };
        // The reset deleted the stored coins, so the whole amount counts as gained.
        P::playerMoney(coins);
        // The wave and experience points go through setters, while the plain mirrors below are
        // assigned and reach the store through the savers.
        P::playerWave(at(1));
        P::playerExpPoints(at(2));
        P::playerLevel = at(3);
        P::playerExp = exp;
        P::WallLvl = at(5);
        P::ArchersLvl = at(6);
        for (int i = 0; i < 2; ++i)
            P::heroeSelected[static_cast<std::size_t>(i)] = static_cast<HeroeType>(at(7 + i));
        // Positions 9 to 12 hold four heroes only; CloudSaveRead_Legacy puts back the levels of
        // the others.
        for (int i = 0; i < 4; ++i) P::heroeLvl[static_cast<std::size_t>(i)] = at(9 + i);
        for (int i = 0; i < 6; ++i)
            P::TowerAmmo[static_cast<std::size_t>(i)] = static_cast<TowerAmmoType>(at(13 + i));
        P::TowerLvl = at(19);
        P::TowerAmmoSmallLvl = at(20);
        P::TowerAmmoBigLvl = at(21);
        for (int i = 0; i < 2; ++i)
            P::CatapultAmmo[static_cast<std::size_t>(i)] = static_cast<CatapultAmmoType>(at(22 + i));
        P::CatapultLvl = at(24);
        P::CatapultAmmoSmallLvl = at(25);
        P::CatapultAmmoBigLvl = at(26);
        // From here on a running position walks the text, so the order of the loops is the text's
        // format. The 19 general levels and 200 city values leave 41 places for the unit and
        // mercenary lists if the walk is to end at 287: 27 + 41 + 19 + 200 = 287. Resizing one of
        // those lists would shift what follows it.
        int pos = 27;
        for (std::span<int> line : {std::span<int>(P::UnitsTechSpear), std::span<int>(P::UnitsTechMelee),
                                    std::span<int>(P::UnitsTechRanged), std::span<int>(P::UnitsTechMounted),
                                    std::span<int>(P::UnitsTechSiege)}) {
            for (int& level : line) level = at(pos++);
        }
        for (bool& owned : P::UnitsTechMercenary) owned = at(pos++) != 0;
        // The two general lists and the powers take 8, 8 and 3 positions, in the order the helper
        // functions return them.
        for (int* level : GeneralBase()) *level = at(pos++);
        for (int* level : GeneralArmy()) *level = at(pos++);
        for (int* level : GeneralPowers()) *level = at(pos++);
        for (int c = 0; c < kOlderTextCities; ++c)
            P::CitiesConquered[static_cast<std::size_t>(c)] = at(pos++) != 0;
        // All conquered flags come first and all levels after them, so a city's level stands 100
        // positions after its flag.
        for (int c = 0; c < kOlderTextCities; ++c) P::CitiesLevel[static_cast<std::size_t>(c)] = at(pos++);
        // Fixed positions, the last two of the 289, rather than the running one.
        P::tutorialSpecialArmy = at(287) != 0;
        P::tutorialSpecialElephants = at(288) != 0;
    });
}

// ---------------------------------------------------------------------------------------------
// Applying

engine::Ref<ZandoltTimeManager> TimeManager() {
    // Callers test the result before using it, so a read also works without a time manager.
    return ZandoltInjector::the().InjectInstance<ZandoltTimeManager>();
}

// The end of both reads: no formation, every tutorial step done, and the checkpoint.
void FinishRead() {
    // Type and index are deleted together for slots 0 to 24, so that no slot keeps half of its
    // entry.
    for (int i = 0; i < kFormationSlots; ++i) {
        Prefs::DeleteKey(PlayerPrefsKeys::attackFormationType.Key(i));
        Prefs::DeleteKey(PlayerPrefsKeys::attackFormationIndex.Key(i));
    }
    // Must follow Apply, as the document's own step values would otherwise replace the finished
    // ones. SaveJustTutorial then carries the mirror to the store.
    P::tutorialSteps.fill(true);
    P::SaveJustTutorial();
}

// Flushes what a read wrote; false (with an error line) when the store could not be saved.
bool Flushed(const std::string& what) {
    // Has to be called after the SaveHold's block has closed, so that this save is not held back.
    // Whether it worked is read from the store's unsaved changes, not from a return value.
    Prefs::Save();
    if (!Prefs::HasUnsavedChanges()) {
        engine::Log::Info("PlayerPrefsController: the progress was restored from the " + what);
        return true;
    }
    engine::Log::Error("PlayerPrefsController: the progress was restored from the " + what +
                       " but the store could not be saved; it stays in memory until a later save succeeds");
    return false;
}

// Returns true when the caller must stop. Both readers ask this before their first change, which
// is what makes the logged "was not changed" hold.
bool Refused(const CloudSaveStaging& staging, const std::string& what) {
    if (!staging.refused()) return false;
    engine::Log::Error("PlayerPrefsController: the " + what + " was refused (" + staging.fault() +
                       "); the progress was not changed");
    return true;
}

}  // namespace

// Gathers values from three places: the tavern's and controller's getters, the mirrors in memory,
// and the store for keys read by StoredInt or StoredFloat. Changes to the mirrors are therefore
// included even if they were not saved yet. Each field's form must match what DocumentReader
// parses under that name.
std::string PlayerPrefsController::CloudSaveWrite() {
    DocumentWriter w;
    using T = TavernController;
    w.Int(T::challengesCompletedKey, T::challengesCompleted());
    w.Int(T::challengeActiveKey, T::challengeActive());
    w.Int(T::currentChallengeKey, T::currentChallenge());
    w.Int(T::hasWonDailyKey, T::hasWonDaily());
    w.Int(T::hasClaimedRewardKey, T::hasClaimedReward());
    w.Int(T::firstTimeKey, T::firstTime());
    w.Int(T::hasNewMissionKey, T::hasNewMission());
    w.Int(T::weekliesCompletedKey, T::weekliesCompleted());
    w.Int(T::dailiesCompletedKey, T::dailiesCompleted());
    w.Int(T::currentChallengeWaveKey, T::currentChallengeWave());
    // Without a stored timer the full dailyTimerLength is written, not 0.
    w.StoredFloat(T::timerKey, T::dailyTimerLength);
    w.Int(T::tavernNotificationKey, T::tavernNotification());
    w.StoredInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, 0);
    w.StoredFloat(AbstractChallengeCondition::SAVED_VALUE_KEY, 0.0f);
    // Written as "True" or "False", since the reader takes this field through Bool.
    w.Bool(ChallengeGameManager::INVERT_INPUT_KEY, ChallengeGameManager::invertInput());
    w.StoredInt(kChallengeTutorialDoneKey, 0);
    w.StoredInt(openedOfferKey, 0);
    w.Bool(firstTimeGPGKey, firstTimeGPG());
    w.StoredInt(currentOfferWaveKey, 0);
    w.StoredInt(currentOfferRatioKey, 0);
    w.StoredFloat(offerTimeLeftKey, 0.0f);
    w.StoredInt(lastOfferKey, 0);
    w.StoredInt(currentOfferIndexKey, 0);
    w.StoredInt(iapIndexPurchasedKey, 0);
    w.StoredInt(offerWaveCountKey, 0);
    w.Int("rateReminder", rateReminder());
    w.StoredInt(videosSeenKey, 0);
    w.Int("showInterstitial", iOSModelShowInterstitial());
    w.Text(kSelectedLanguageKey, Prefs::GetString(kSelectedLanguageKey, ""));
    for (int i = 0; i < PlayerPrefsKeys::kTutorialSteps; ++i) {
        const std::string key = PlayerPrefsKeys::tutorialStep.Key(i);
        // The key is used as it is both for the store and for the document, and StageDocument
        // looks it up the same way.
        w.Number(key, Prefs::GetInt(key, 0));
    }
    w.StoredFloat(playTimeKey, 0.0f);
    w.StoredInt(majorVersionKey, 0);
    w.StoredInt(minorVersionKey, 0);
    w.StoredInt(microVersionKey, 0);
    // The store holds the money as a float but the document takes whole coins: 12.9 is written as
    // "12".
    w.Int("playerMoney", Whole(Prefs::GetFloat("playerMoney", 0.0f)));
    w.StoredInt("playerGems", 0);
    // The fallback is 1 here and -1 for bankLvl below, so a missing entry is not written as 0 for
    // these two.
    w.StoredInt(playerWaveKey, 1);
    w.StoredInt("playerExpPoints", 0);
    w.Int("playerLevel", playerLevel);
    w.Int("playerExp", Whole(playerExp));
    w.StoredInt("playerVictories", 0);
    w.StoredInt("playerVictoriesMap", 0);
    w.Int("wallLvl", WallLvl);
    w.StoredInt("bankLvl", -1);
    w.Int("archersLvl", ArchersLvl);
    w.StoredInt("ratedGame", 0);
    w.StoredInt(vipUserKey, 0);
    // The element type is spelled out because a template cannot deduce it when an array has to be
    // converted to a span.
    w.List<HeroeType>("heroSelected_", heroeSelected);
    w.List<int>("heroLvl_", heroeLvl);
    w.List<TowerAmmoType>("towerAmmo_", TowerAmmo);
    w.Int("towerLvl", TowerLvl);
    w.Int("towerSmallLvl", TowerAmmoSmallLvl);
    w.Int("towerBigLvl", TowerAmmoBigLvl);
    w.List<CatapultAmmoType>("catapultAmmo_", CatapultAmmo);
    w.Int("catapultLvl", CatapultLvl);
    w.Int("catapultSmallLvl", CatapultAmmoSmallLvl);
    w.Int("catapultBigLvl", CatapultAmmoBigLvl);
    w.List<int>("techSpear_", UnitsTechSpear);
    w.List<int>("techMelee_", UnitsTechMelee);
    w.List<int>("techRanged_", UnitsTechRanged);
    w.List<int>("techMounted_", UnitsTechMounted);
    w.List<int>("techSiege_", UnitsTechSiege);
    w.Flags("techMerc_", UnitsTechMercenary);
    // The temporary array of pointers lives until the call ends, which is long enough for the span
    // that Ints receives.
    w.Ints("genBase_", GeneralBase());
    w.Ints("genArmy_", GeneralArmy());
    w.Ints("genPower_", GeneralPowers());
    w.Flags("cityConquered_", CitiesConquered);
    w.List<int>("cityLvl_", CitiesLevel);
    w.List<int>("cityStars_", CitiesStars);
    w.StoredInt("playerCards", 0);
    // Effect and grade are written as pairs. If the grade list is shorter, the missing grades
    // become Bronze, so the counts agree and the reader does not refuse the document.
    for (std::size_t i = 0; i < cardEffectArray.size(); ++i) {
        const std::string n = std::to_string(i);
        w.Int("cardsEffect_" + n, static_cast<int>(cardEffectArray[i]));
        w.Int("cardsGrade_" + n,
              static_cast<int>(i < cardGradeArray.size() ? cardGradeArray[i] : CardGrade::Bronze));
    }
    w.Flag("tutorialArmy", tutorialSpecialArmy);
    w.Flag("tutorialElephant", tutorialSpecialElephants);
    for (int i = 0; i < kTutorialMercenaries; ++i) {
        const std::string n = std::to_string(i);
        // The document's key has no "_" before the index part. The store's own
        // "tutorial_mercenary_3" would be split into "tutorial" and "mercenary", and the number
        // would be lost.
        w.Int("tutorialMercenary_" + n, Prefs::GetInt(kTutorialMercenaryKey + n, 0));
    }
    w.StoredInt(kTutorialDefendModeKey, 0);
    w.StoredInt(kTutorialBankKey, 0);
    return w.Print();
}

// Returns true only if the text was accepted and the store saved. A false result can mean either
// that nothing changed or that the progress was restored in memory but not saved; the log tells
// which. With stopSystem the time manager is stopped before the wipe, without it it is refreshed
// after the restore.
bool PlayerPrefsController::CloudSaveRead(const std::string& cloudSave, bool stopSystem) {
    CloudSaveStaging staging;
    StageDocument(cloudSave, staging);
    // The last point at which the read can end without having changed the progress.
    if (Refused(staging, "cloud save")) return false;

    const engine::Ref<ZandoltTimeManager> timeManager = TimeManager();
    if (stopSystem && timeManager) timeManager->StopSystem();
    {
        // The wipe and the restored progress reach the store file in one save.
        Prefs::SaveHold hold;
        // The wipe comes before Apply, or it would erase the restored values. Fields that the
        // document lacks are left as the reset leaves them.
        ResetStats(true);
        // The card steps append to these lists, so cards still in them would stay in front of the
        // restored ones.
        cardEffectArray.clear();
        cardGradeArray.clear();
        // Runs the staged writes. Many of them touch only the mirrors, so the savers below must
        // follow to bring those values into the store.
        staging.Apply();
        SavePlayerStats();
        SaveDefenceStats();
        SaveGeneralBonus();
        SaveUnitsTech();
        SaveMap();
        SaveCharacters();
        SaveJustCards();
        FinishRead();
        // Done after the restored values are in place, so the refresh works from them and not from
        // the wiped ones.
        if (!stopSystem && timeManager) timeManager->RefreshSystem();
        CheckpointSave();
    }
    // Outside the block on purpose: the hold has been released by now, so the save can reach the
    // file.
    return Flushed("cloud save");
}

// Follows the same order as CloudSaveRead, but always stops the time manager and never refreshes
// it. The cards are neither cleared nor saved by this method, as the older text has none.
bool PlayerPrefsController::CloudSaveRead_Legacy(const std::string& _cloudSave) {
    CloudSaveStaging staging;
    StageOlderText(_cloudSave, staging);
    if (Refused(staging, "older save text")) return false;

    if (const engine::Ref<ZandoltTimeManager> timeManager = TimeManager()) timeManager->StopSystem();
    {
        Prefs::SaveHold hold;
        // The older text has no stars, no heroes beyond the fourth and no cities from the hundredth
        // on: those keep what the game holds, and the savers write them back.
        const auto stars = CitiesStars;
        // These are copies, not references, so the reset cannot change them.
        const auto heroes = heroeLvl;
        const auto conquered = CitiesConquered;
        const auto levels = CitiesLevel;
        ResetStats(true);
        CitiesStars = stars;
        // The offset 4 matches the four hero levels that the staged step writes. With 7 heroes,
        // indexes 4 to 6 are put back here and 0 to 3 come from the text.
        std::copy(heroes.begin() + 4, heroes.end(), heroeLvl.begin() + 4);
        // Cities 0 to 99 come from the text; only those from index 100 on are copied back, for the
        // flags and then the levels.
        std::copy(conquered.begin() + kOlderTextCities, conquered.end(),
                  CitiesConquered.begin() + kOlderTextCities);
        std::copy(levels.begin() + kOlderTextCities, levels.end(), CitiesLevel.begin() + kOlderTextCities);
        // Writes only the entries that the text holds, so it leaves the values put back above as
        // they are, apart from the stars, which it does not touch at all.
        staging.Apply();
        SavePlayerStats();
        SaveDefenceStats();
        SaveGeneralBonus();
        SaveUnitsTech();
        SaveMap();
        SaveCharacters();
        // After the savers and before the checkpoint, as in CloudSaveRead, so that the finished
        // tutorial is part of the same save.
        FinishRead();
        CheckpointSave();
    }
    // Reports the outcome once the hold is gone; on false the restored progress is still in
    // memory.
    return Flushed("older save text");
}

}  // namespace game
