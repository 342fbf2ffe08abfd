/*
 * Runs the window in which experience points are turned into levels of powers, camp skills and
 * army skills. Three fixed tables tie each technology to its saved level, maximum, cost and bonus,
 * and the selected group and index pick one row. Tab and selection clicks change that pair, and
 * the refresh methods redraw the widgets from the saved data. ButtonUpgrade checks the row again,
 * raises the level, takes the points and saves. Table rows, buttons, titles and frames share one
 * index, so their orders must agree. RegisterTemplates must run before the window can be created
 * by path, and Initialize after that.
 */
#include "game/campaign/upgrades/UIGeneralTechnology.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/MainController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/campaign/map/UIIncomeColonies.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using Player = PlayerPrefsController;
using Config = ConfigPrefsController;
using G = UIGeneralTechnology;

// Takes the place of the next value, and of the upgrade button's label, once a technology is at
// its maximum.
constexpr const char* kTechMaxTerm = "NORMAL/max_big";
// The closing 0 keeps a zero visible, where # alone would leave the text empty; 1234567 is written
// 1,234,567.
constexpr const char* kIntegerFormat = "###,###,##0";

// One technology: where its level is kept, its maximum and cost, the per-level value its bonus line
// shows, the name analytics gets and the sign of its bonus.
struct Technology {
    // Points at the saved field itself, so raising it changes the player data directly.
    // ButtonUpgrade also compares this address to recognise a technology.
    int* level;
    int maximum;
    // Experience points for one level, the same at each level.
    int cost;
    // For the skills a fraction, which Bonus turns into percent. The powers' texts come from
    // PowerDamage and PowerCooldown instead.
    float perLevel;
    const char* analyticsName;
    // Bonus writes it before the number: '-' marks a value that the technology lowers, such as a
    // cooldown or a cost.
    char sign;
};

// The order is fixed by use: 0 is the war cry, 1 the boulders, 2 the arrows. PowerDamage,
// PowerCooldown, the title terms and the power buttons count the same way, so a row can't be moved
// alone.
const std::array<Technology, G::kPowers>& Powers() {
    static const std::array<Technology, G::kPowers> powers{{
        {&Player::GeneralTechPowers_WarCry, Config::generalPowerMaxUpgrade,
         Config::generalPowerCostUpgrade_WarCry, Config::generalPowerWarCryDamagePerLevel, "Warcry", '+'},
        {&Player::GeneralTechPowers_CatapultsShower, Config::generalPowerMaxUpgrade,
         Config::generalPowerCostUpgrade_Boulders, Config::generalPowerBouldersDamagePerLevel,
         "CatapultShower", '+'},
        {&Player::GeneralTechPowers_ArchersShower, Config::generalPowerMaxUpgrade,
         Config::generalPowerCostUpgrade_Arrows, Config::generalPowerArrowsDamagePerLevel, "ArcherShower",
         '+'},
    }};
    return powers;
}

// Row i belongs to button i of the base tab and to the title term with that number. ApplyGating
// names rows 0, 1 and 5 by number, and OpenWindow selects the wall's row early in the game.
const std::array<Technology, G::kSkills>& Bases() {
    constexpr int M = Config::generalBaseMaxUpgrade;
    constexpr int C = Config::generalBaseCostUpgrade;
    static const std::array<Technology, G::kSkills> bases{{
        {&Player::GeneralTechBase_TowerDamage, M, C, Config::generalBaseTowerDamagePerLevel, "TowerDamage",
         '+'},
        {&Player::GeneralTechBase_CatapultDamage, M, C, Config::generalBaseCatapultDamagePerLevel,
         "CatapultDamage", '+'},
        {&Player::GeneralTechBase_ArchersRange, M, C, Config::generalBaseArchersRangePerLevel, "ArchersRange",
         '+'},
        {&Player::GeneralTechBase_ArchersDamage, M, C, Config::generalBaseArchersDamagePerLevel,
         "ArchersDamage", '+'},
        {&Player::GeneralTechBase_WallHp, M, C, Config::generalBaseWallHpPerLevel, "WallHp", '+'},
        {&Player::GeneralTechBase_IncomeColony, M, C, Config::generalBaseIncomeColonyPerLevel, "IncomeColony",
         '+'},
        {&Player::GeneralTechBase_IncomeKill, M, C, Config::generalBaseIncomeKillPerLevel, "IncomeKill", '+'},
        {&Player::GeneralTechBase_ExperienceKill, M, C, Config::generalBaseExperienceKillPerLevel,
         "ExperienceKill", '+'},
    }};
    return bases;
}

// Indexed like the army buttons and title terms; ApplyGating refers to several of these rows by
// number. Spawn cooldown and mercenary cost carry '-', because more levels make them smaller.
const std::array<Technology, G::kSkills>& Armies() {
    constexpr int M = Config::generalArmyMaxUpgrade;
    constexpr int C = Config::generalArmyCostUpgrade;
    static const std::array<Technology, G::kSkills> armies{{
        {&Player::GeneralTechArmy_MeleeDamage, M, C, Config::generalArmyMeleeDamagePerLevel, "MeleeDamage",
         '+'},
        {&Player::GeneralTechArmy_RangedDamage, M, C, Config::generalArmyRangedDamagePerLevel, "RangedDamage",
         '+'},
        {&Player::GeneralTechArmy_SiegeDamage, M, C, Config::generalArmySiegeDamagePerLevel, "SiegeDamage",
         '+'},
        {&Player::GeneralTechArmy_SiegeHealth, M, C, Config::generalArmySiegeHealthPerLevel, "SiegeHealth",
         '+'},
        {&Player::GeneralTechArmy_SpawnCooldown, M, C, Config::generalArmySpawnCooldown, "SpawnCooldown",
         '-'},
        {&Player::GeneralTechArmy_HeroHealth, M, C, Config::generalArmyHeroHealthPerLevel, "HeroHealth", '+'},
        {&Player::GeneralTechArmy_HeroDamage, M, C, Config::generalArmyHeroDamagePerLevel, "HeroDamage", '+'},
        {&Player::GeneralTechArmy_MercenaryCost, M, C, Config::generalArmyMercenaryCostPerLevel,
         "MercenaryCost", '-'},
    }};
    return armies;
}

// The one place where a group and index are checked. It gives null for no group, a negative index
// or one past the table's end, so a caller that gets a row may use the index on the arrays of that
// group.
const Technology* Find(G::UpgradeSelected group, int index) {
    if (index < 0) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    switch (group) {
        case G::UpgradeSelected::Power:
            return i < Powers().size() ? &Powers()[i] : nullptr;
        case G::UpgradeSelected::Base:
            return i < Bases().size() ? &Bases()[i] : nullptr;
        case G::UpgradeSelected::Army:
            return i < Armies().size() ? &Armies()[i] : nullptr;
        default:
            return nullptr;
    }
}

std::string Tr(const std::string& term) {
    return engine::Translations::Get(term);
}

// These small setters pass over a reference without an object, so a refresh goes on when a widget
// is absent.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

// Hides or shows the whole button object, unlike SetInteractable, which leaves it visible and only
// stops it from being pressed.
void SetActive(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->gameObject().SetActive(on);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->SetInteractable(on);
}

// The power's damage line: the war cry in percent, the showers in points.
std::string PowerDamage(int power, int level) {
    const auto l = static_cast<float>(level);
    switch (power) {
        // The war cry has no base value: a per-level 0.1 at level 2 gives 0.2 and is shown as
        // +20%, and level 0 shows +0%.
        case 0:
            return "+" +
                   engine::FormatNumber(Config::generalPowerWarCryDamagePerLevel * l * 100.0f,
                                        "###,###,##0.#") +
                   "%";
        // The showers start from a base, so even level 0 shows damage: base 100 with 20 per level
        // gives 140 at level 2.
        case 1:
            return engine::FormatNumber(
                Config::generalPowerBouldersDamageBase + Config::generalPowerBouldersDamagePerLevel * l,
                "###,###,##0.#");
        default:
            return engine::FormatNumber(
                Config::generalPowerArrowsDamageBase + Config::generalPowerArrowsDamagePerLevel * l,
                "###,###,##0.#");
    }
}

// The seconds taken off the cooldown, not the cooldown that remains: 1.5 per level at level 2
// reads -3.0s. The power indexes the table unchecked and must be 0 to 2, which Find has ensured
// for the selected one.
std::string PowerCooldown(int power, int level) {
    static constexpr float perLevel[G::kPowers] = {Config::generalPowerWarCryCooldownPerLevel,
                                                   Config::generalPowerBouldersCooldownPerLevel,
                                                   Config::generalPowerArrowsCooldownPerLevel};
    return "-" + engine::FormatNumber(perLevel[power] * static_cast<float>(level), "###,###,##0.0") + "s";
}

// Sign, then the total for the level in percent: 0.05 per level at level 3 gives 0.15 and reads
// +15%. At level 0 the number is 0.
std::string Bonus(const Technology& tech, int level) {
    return std::string(1, tech.sign) +
           engine::FormatNumber(tech.perLevel * static_cast<float>(level) * 100.0f, "###,###,##0.##") + "%";
}

}  // namespace

// ---- Life cycle ----

void UIGeneralTechnology::Awake() {
    // Lets other code find the open window by its type until OnDestroy withdraws the entry.
    ZandoltInjector::the().SetObject<UIGeneralTechnology>(engine::Ref<UIGeneralTechnology>(this));
}

void UIGeneralTechnology::OnDestroy() {
    auto& injector = ZandoltInjector::the();
    // If another window of this type has registered since, the entry is no longer this one's to
    // remove.
    if (injector.InjectInstance<UIGeneralTechnology>().get() == this)
        injector.RemoveObject<UIGeneralTechnology>(false);
}

void UIGeneralTechnology::OnBackKey() {
    // The back key does nothing until this tutorial entry is set; the close button calls
    // ButtonClose directly and does not depend on it.
    if (Player::tutorialSteps[27]) ButtonClose();
}

void UIGeneralTechnology::Initialize(engine::Ref<MainController> main, engine::Ref<UIController> display,
                                     engine::Ref<SfxUIController> sfx,
                                     engine::Ref<TutorialController> tutorial,
                                     engine::Ref<UIIncomeColonies> incomeColonies) {
    // Stored before anything else, because the refresh, the sounds and the tutorial checks below
    // read these fields and quietly do nothing where one is empty.
    mainController = main;
    uiController = display;
    sfxUiController = sfx;
    tutorialController = tutorial;
    uiIncomeColonies = incomeColonies;
    FindServices();
    zandoltEngineFirebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();

    // Index 1 is the boulder shower, whose texts are numbered 2, and index 2 the arrow shower.
    static constexpr int powerTerms[kPowers] = {0, 2, 1};
    for (int i = 0; i < kPowers; ++i) {
        const std::string n = std::to_string(powerTerms[i]);
        // Texts are fetched once here and kept, so a selection later just copies them into the
        // description panel.
        titleUpgradePower[static_cast<std::size_t>(i)] = Tr("GENERAL/skill" + n + "_title");
        descriptionUpgradePower[static_cast<std::size_t>(i)] = Tr("GENERAL/skill" + n + "_description");
    }
    // The number in the term is the table row: row 4 of the base skills, the wall's health, takes
    // GENERAL/base4_title.
    for (int i = 0; i < kSkills; ++i) {
        titleUpgradeBase[static_cast<std::size_t>(i)] = Tr("GENERAL/base" + std::to_string(i) + "_title");
        titleUpgradeArmy[static_cast<std::size_t>(i)] = Tr("GENERAL/army" + std::to_string(i) + "_title");
    }
    // The buttons carry the titles too.
    for (int i = 0; i < kPowers; ++i)
        if (engine::Button* b = upgradeButtonsPower[static_cast<std::size_t>(i)].get())
            if (engine::Text* label = UIWindowKit::LabelOf(*b))
                label->SetText(titleUpgradePower[static_cast<std::size_t>(i)]);
    // Base and army tabs hold equally many skills, so one loop can label both sets of buttons.
    for (int i = 0; i < kSkills; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (engine::Button* b = upgradeButtonsBase[s].get())
            if (engine::Text* label = UIWindowKit::LabelOf(*b)) label->SetText(titleUpgradeBase[s]);
        if (engine::Button* b = upgradeButtonsArmy[s].get())
            if (engine::Text* label = UIWindowKit::LabelOf(*b)) label->SetText(titleUpgradeArmy[s]);
    }

    // Entry 0 is passed over and does not count as a colonized settlement. This flag and the next
    // two are worked out once per opening and read by ApplyGating.
    anySettlementColonized = false;
    for (std::size_t city = 1; city < Player::CitiesConquered.size(); ++city)
        anySettlementColonized = anySettlementColonized || Player::CitiesConquered[city];
    anyHeroUnlocked =
        std::any_of(Player::heroeLvl.begin(), Player::heroeLvl.end(), [](int l) { return l > 0; });
    anyMercenaryUnlocked = std::any_of(Player::UnitsTechMercenary.begin(), Player::UnitsTechMercenary.end(),
                                       [](bool b) { return b; });

    // Start on the powers tab with nothing selected, so that this first refresh empties the
    // description panel instead of showing a leftover choice.
    windowOpened = Window::Powers;
    upgradeGroupSelected = UpgradeSelected::None;
    UpdateWindow();
    // Until the war cry has a level it is selected at once, which gives the upgrade button
    // something to buy; later the player opens the window with no selection.
    if (Player::GeneralTechPowers_WarCry == 0) SelectPower(0);
    // The same tutorial entry that enables the back key also brings out the reset area.
    SetActive(areaReset, Player::tutorialSteps[27]);
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    OpenLayer(false);
}

// ---- Tabs and selection ----

void UIGeneralTechnology::OpenWindow(int window) {
    // Checked before the cast, since the number comes in as a plain int; a bad one leaves tab and
    // selection as they are.
    if (window < 0 || window > 2) {
        engine::Log::Warning("UIGeneralTechnology: no tab " + std::to_string(window));
        return;
    }
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    windowOpened = static_cast<Window>(window);
    // Shows the new page first; the selection below then replaces the description that still
    // belongs to the previous tab.
    UpdateWindow();
    switch (windowOpened) {
        case Window::Powers:
            SelectPower(0);
            break;
        case Window::Army:
            SelectArmy(0);
            break;
        // At wave 6 this picks the wall's health, from wave 7 on row 0, the tower damage.
        case Window::Base:
            // Early on the wall is what the player needs most.
            SelectBase(Player::playerWave() < 7 ? static_cast<int>(BaseUpgrades::WallHp) : 0);
            break;
    }
}

// The three public selectors fix the group, so a button's listener has to carry only its index.
void UIGeneralTechnology::SelectPower(int index) {
    Select(UpgradeSelected::Power, index);
}

void UIGeneralTechnology::SelectBase(int index) {
    Select(UpgradeSelected::Base, index);
}

void UIGeneralTechnology::SelectArmy(int index) {
    Select(UpgradeSelected::Army, index);
}

void UIGeneralTechnology::Select(UpgradeSelected group, int index) {
    // Refused before any state changes, so the earlier selection and its marker stay valid. Past
    // this point the index fits the group's arrays.
    if (!Find(group, index)) {
        engine::Log::Warning("UIGeneralTechnology: no technology " + std::to_string(index) + " in that tab");
        return;
    }
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    upgradeGroupSelected = group;
    upgradeIndexSelected = index;
    UpdateDescription();
    // One marker exists at a time. The old one may sit on another tab's page, so it is destroyed
    // rather than moved.
    if (engine::GameObject* old = selectedObject.get()) engine::Destroy(old);
    // Cleared before the early returns below, so the field does not go on naming a destroyed
    // marker.
    selectedObject = {};
    const auto i = static_cast<std::size_t>(index);
    // The last arm can only mean the army group, as Find has already refused a selection without a
    // group.
    engine::RectTransform* frame = group == UpgradeSelected::Power  ? powerTransform[i].get()
                                   : group == UpgradeSelected::Base ? baseTransform[i].get()
                                                                    : armyTransform[i].get();
    // The selection holds even without a frame or a marker; just the highlight is lacking.
    if (!frame) return;
    engine::GameObject* marker = engine::InstantiatePath(
        group == UpgradeSelected::Power ? SELECTOR_POWER_PATH : SELECTOR_UPGRADE_PATH, &frame->transform());
    if (!marker) return;
    // The marker frames the button from behind, whatever the frame's anchors.
    engine::RectTransform& r = engine::RectTransform::Of(*marker);
    marker->transform().SetLocalScale({1, 1, 1});
    // First among the frame's children means drawn before the button, which therefore covers the
    // marker's middle.
    marker->transform().SetAsFirstSibling();
    r.SetPivot(frame->pivot());
    // Negative margins let the marker reach 8 units past the frame on each side: a 190 by 200
    // power frame gets one of 206 by 216.
    r.Stretch({-8, -8}, {-8, -8});
    selectedObject = marker;
}

// ---- The refresh ----

void UIGeneralTechnology::UpdateWindow() {
    // The display redraws the gem counter each frame from the saved gems.
    SetText(textLevel, engine::FormatNumber(static_cast<float>(Player::playerLevel), kIntegerFormat));
    // Just the open tab is brought up to date; the others are when OpenWindow switches to them.
    UpdateTab(windowOpened);
    // The open tab's own button is disabled, which marks it and stops it from being opened again.
    SetInteractable(buttonPowers, windowOpened != Window::Powers);
    SetInteractable(buttonBase, windowOpened != Window::Base);
    SetInteractable(buttonArmy, windowOpened != Window::Army);
    SetActive(windowPowers, windowOpened == Window::Powers);
    SetActive(windowBase, windowOpened == Window::Base);
    SetActive(windowArmy, windowOpened == Window::Army);
    if (windowOpened != Window::Powers) ApplyGating(windowOpened);
    SetText(textExperiencePoints, std::to_string(Player::playerExpPoints()));
    // Last, so that the upgrade button is judged by the same saved points that have just been
    // written to the header.
    UpdateDescription();
}

void UIGeneralTechnology::UpdateTab(Window tab) {
    // The one rule for all tabs: level 0 gives an empty text and no badge, level 1 and up the
    // number on its badge.
    auto show = [](const Technology& tech, const engine::Ref<engine::Text>& text,
                   const engine::Ref<engine::Image>& badge) {
        const int level = *tech.level;
        SetText(text, level >= 1 ? std::to_string(level) : std::string());
        if (engine::Image* b = badge.get()) b->SetEnabled(level >= 1);
    };
    if (tab == Window::Powers) {
        for (std::size_t i = 0; i < Powers().size(); ++i)
            show(Powers()[i], textUpgradeLevelPower[i], imagePowerIndex[i]);
    } else if (tab == Window::Base) {
        for (std::size_t i = 0; i < Bases().size(); ++i)
            show(Bases()[i], textUpgradeLevelBase[i], imageBaseIndex[i]);
    } else {
        for (std::size_t i = 0; i < Armies().size(); ++i)
            show(Armies()[i], textUpgradeLevelArmy[i], imageArmyIndex[i]);
    }
}

void UIGeneralTechnology::ApplyGating(Window tab) {
    // Which technologies a young camp could not use yet. The game has always opened every one of
    // them at the end of the refresh, and players' saves hold levels bought that way, so the
    // conditions stay computed and every button of the tab stays open.
    if (tab == Window::Base) {
        SetInteractable(upgradeButtonsBase[0], Player::WallLvl >= 3);
        SetInteractable(upgradeButtonsBase[1], Player::WallLvl >= 21);
        SetInteractable(upgradeButtonsBase[5], anySettlementColonized);
        // This loop has the last word: with WallLvl 2 the first condition closes button 0, and
        // here it opens again. Moving it up would change which skills can be selected.
        for (const auto& button : upgradeButtonsBase) SetInteractable(button, true);
    } else {
        SetInteractable(upgradeButtonsArmy[1], Player::UnitsTechSpear[1] >= 3);
        SetInteractable(upgradeButtonsArmy[2], Player::UnitsTechRanged[1] >= 3);
        SetInteractable(upgradeButtonsArmy[3], Player::UnitsTechRanged[1] >= 3);
        SetInteractable(upgradeButtonsArmy[5], anyHeroUnlocked);
        SetInteractable(upgradeButtonsArmy[6], anyHeroUnlocked);
        SetInteractable(upgradeButtonsArmy[7], anyMercenaryUnlocked);
        for (const auto& button : upgradeButtonsArmy) SetInteractable(button, true);
    }
}

// Copies the selected row's figures out. With nothing selected it returns false and leaves the
// three outputs untouched, so the result must be checked before they are read.
bool UIGeneralTechnology::Selected(int& level, int& maximum, int& cost) const {
    const Technology* tech = Find(upgradeGroupSelected, upgradeIndexSelected);
    if (!tech) return false;
    level = *tech->level;
    maximum = tech->maximum;
    cost = tech->cost;
    return true;
}

// Fills the panel on the right in three steps: show the block that suits the group, write old and
// new values, then decide which button is offered. It works from the saved level each time and so
// can be called whenever level, points or selection change.
void UIGeneralTechnology::UpdateDescription() {
    const UpgradeSelected group = upgradeGroupSelected;
    SetActive(statsPowers, group == UpgradeSelected::Power);
    for (const auto& arrow : arrowsPower) SetActive(arrow, group == UpgradeSelected::Power);
    const bool skill = group == UpgradeSelected::Base || group == UpgradeSelected::Army;
    SetActive(statsSkills, skill);
    SetActive(arrowBonus, skill);
    // A missing key counts as 0, that is, as a tutorial still under way.
    const bool tutorialFinished = engine::PlayerPrefs::GetInt(UICampPanel::FINISH_TUTORIAL_KEY, 0) != 0;
    // Gathered so that both the empty panel and the skill view can clear all seven power texts in
    // one loop.
    const std::array<const engine::Ref<engine::Text>*, 7> powerTexts{
        &textEffectPowerDescription, &textEffectPowerA, &textEffectPowerDataAOld,
        &textEffectPowerDataANew,    &textEffectPowerB, &textEffectPowerDataBOld,
        &textEffectPowerDataBNew};
    SetText(textPowerLvlRequired, "");
    SetActive(objectLvlRequired, false);

    const Technology* tech = Find(group, upgradeIndexSelected);
    // Without a selection each text is emptied, so nothing of an earlier choice remains, and the
    // button is locked with its neutral label.
    if (!tech) {
        SetText(textDescriptionTitle, "");
        SetText(textDescriptionCost, "");
        for (const auto* text : powerTexts) SetText(*text, "");
        SetText(textEffectBonusDataOld, "");
        SetText(textEffectBonusDataNew, "");
        SetText(textButtonUpgrade, Tr("NORMAL/upgrade"));
        SetInteractable(buttonUpgrade, false);
        return;
    }
    const int level = *tech->level;
    const auto index = static_cast<std::size_t>(upgradeIndexSelected);
    SetText(textDescriptionCost, engine::FormatNumber(static_cast<float>(tech->cost), kIntegerFormat));
    if (group == UpgradeSelected::Power) {
        SetText(textDescriptionTitle, titleUpgradePower[index]);
        SetText(textEffectBonusDataOld, "");
        SetText(textEffectBonusDataNew, "");
        SetText(textEffectPowerDescription, descriptionUpgradePower[index]);
        SetText(textEffectPowerA, Tr("NORMAL/damage"));
        SetText(textEffectPowerB, Tr("GENERAL/cooldown"));
        SetText(textEffectPowerDataAOld, PowerDamage(upgradeIndexSelected, level));
        SetText(textEffectPowerDataBOld, PowerCooldown(upgradeIndexSelected, level));
        const bool atMaximum = level >= Config::generalPowerMaxUpgrade;
        // The right-hand column previews the next level. At the maximum there is none, so both
        // columns' new values give way to the maximum word.
        SetText(textEffectPowerDataANew,
                atMaximum ? Tr(kTechMaxTerm) : PowerDamage(upgradeIndexSelected, level + 1));
        SetText(textEffectPowerDataBNew,
                atMaximum ? Tr(kTechMaxTerm) : PowerCooldown(upgradeIndexSelected, level + 1));
    } else {
        SetText(textDescriptionTitle,
                group == UpgradeSelected::Base ? titleUpgradeBase[index] : titleUpgradeArmy[index]);
        // Skills have a single bonus line; the power texts are cleared so they can't show through
        // from the last power.
        for (const auto* text : powerTexts) SetText(*text, "");
        SetText(textEffectBonusDataOld, Bonus(*tech, level));
        SetText(textEffectBonusDataNew, level >= tech->maximum ? Tr(kTechMaxTerm) : Bonus(*tech, level + 1));
    }

    const int points = Player::playerExpPoints();
    const bool belowMaximum = level < tech->maximum;
    const bool affordable = points >= tech->cost;
    // During the tutorial the upgrade button stays in place and is merely locked when points are
    // lacking. The video button is not touched and remains hidden, as the template built it.
    if (!tutorialFinished) {
        SetInteractable(buttonUpgrade, belowMaximum && affordable);
    } else if (belowMaximum) {
        // Afterwards the two buttons take turns in one spot: with 3 points and a cost of 5 the
        // upgrade button disappears and the video offer shows, and with 5 points it is the other
        // way round.
        SetInteractable(buttonUpgrade, affordable);
        SetActive(buttonUpgrade, affordable);
        SetActive(buttonUpgradeAds, !affordable);
    } else {
        // At the maximum a video would buy nothing here, so the upgrade button returns, locked, to
        // carry the maximum label.
        SetActive(buttonUpgrade, true);
        SetInteractable(buttonUpgrade, false);
        SetActive(buttonUpgradeAds, false);
    }
    // The first level is called an unlock, those after it an upgrade.
    SetText(textButtonUpgrade, level == 0     ? Tr("NORMAL/unlock")
                               : belowMaximum ? Tr("NORMAL/upgrade")
                                              : Tr(kTechMaxTerm));
}

// ---- Buying ----

void UIGeneralTechnology::ButtonUpgrade() {
    const Technology* tech = Find(upgradeGroupSelected, upgradeIndexSelected);
    // The button may be stale (points spent by the reset window, a level bought since): buy only
    // what the refresh would offer now.
    if (!tech || *tech->level >= tech->maximum || Player::playerExpPoints() < tech->cost) {
        engine::Log::Warning(
            "UIGeneralTechnology: upgrade refused: nothing selected, at its maximum or not affordable");
        UpdateWindow();
        return;
    }
    PlaySound(static_cast<int>(SfxUI::ClickBuy));
    // Level and points change together after the checks: from level 3 with 5 points and a cost of
    // 2, the player has level 4 and 3 points.
    ++*tech->level;
    Player::playerExpPoints(Player::playerExpPoints() - tech->cost);
    // The row is recognised by the address of its saved level. These two technologies feed values
    // held by other objects, which are recalculated here once the level has gone up.
    if (tech->level == &Player::GeneralTechBase_WallHp) {
        if (MainController* main = mainController.get()) main->SetWallLife();
    } else if (tech->level == &Player::GeneralTechBase_IncomeColony) {
        if (UIIncomeColonies* income = uiIncomeColonies.get()) income->CalculateIncome();
    }
    SendAbilityPointSpendAnalitic(tech->analyticsName, tech->cost);
    // Saved after the points are taken, so the save can't hold the new level together with the old
    // points.
    Player::SaveBoughtGeneralTech();
    Player::UpdateSkills();
    // At this tutorial step the purchase moves the tutorial on to 14, the step ButtonClose looks
    // for. The tab is set before the refresh below, which then shows the powers page.
    if (TutorialStep() == 13) {
        windowOpened = Window::Powers;
        if (TutorialController* tutorial = tutorialController.get()) tutorial->ActivateStep(14);
        SendUniqueEvent("TutorialStep_17");
    }
    // Redraws level, badge, points and the button, which may now be locked or replaced by the
    // video offer.
    UpdateWindow();
}

// Runs for all levels at once the follow-ups that ButtonUpgrade chooses by technology, for a
// change that did not go through a purchase there.
void UIGeneralTechnology::ApplyLevelsElsewhere() {
    if (MainController* main = mainController.get()) main->SetWallLife();
    if (UIIncomeColonies* income = uiIncomeColonies.get()) income->CalculateIncome();
    Player::UpdateSkills();
}

// Keys and values are two lists matched by position, so an entry added to one needs its partner at
// the same place in the other.
void UIGeneralTechnology::SendAbilityPointSpendAnalitic(const std::string& name, int cost) {
    if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get())
        analytics->SendCustomAnalitic("spentPoint", {"currentWave", "abilityName", "abilityCost"},
                                      {std::to_string(Player::playerWave()), name, std::to_string(cost)});
}

void UIGeneralTechnology::ButtonUpgradeAds() {
    PlaySound(static_cast<int>(SfxUI::ClickBuy));
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    // Without the bridge there is no video and so no reward; the click ends here with a warning.
    if (!sdk) {
        engine::Log::Warning("UIGeneralTechnology: no publisher bridge for the points video");
        return;
    }
    // The reward belongs to the bridge, which outlives the window: the points are given even when
    // the window was closed while the video played.
    engine::Ref<UIGeneralTechnology> self(this);
    sdk->UniversalAds(VIDEO_PLACEMENT,
                      VyrelCallSDK::Action::Lambda([self] { GrantVideoPoints(self); }, sdk.get()));
}

// Static, with the window as an argument, because it may run when that window is gone. Points are
// added and saved first, and the window matters only for the redraw.
void UIGeneralTechnology::GrantVideoPoints(engine::Ref<UIGeneralTechnology> window) {
    Player::playerExpPoints(Player::playerExpPoints() + kVideoPoints);
    Player::CheckpointSave();
    // A window can be closed while its object still exists, so both conditions are tested before
    // it is redrawn.
    if (UIGeneralTechnology* open = window.get(); open && !open->closed()) open->UpdateWindow();
}

void UIGeneralTechnology::ButtonReset() {
    // Opens on top of this window, which stays as it is and is not refreshed here.
    engine::InstantiatePath(RESET_WINDOW_PATH);
}

void UIGeneralTechnology::ButtonClose() {
    // The button and the back key both lead here; a second call must not repeat the sound, the
    // event or the return to the camp.
    if (closed()) return;
    if (TutorialStep() == 14) SendUniqueEvent("TutorialStep_18");
    PlaySound(static_cast<int>(SfxUI::ClickClose));
    CloseOwnLayer(false);
    UICampPanel::ReturnFromWindow(uiController);
    // Comes last, since the lines above still read this object's fields.
    engine::Destroy(&gameObject());
}

// ---- Helpers ----

void UIGeneralTechnology::PlaySound(int sound) const {
    if (SfxUIController* sfx = sfxUiController.get()) sfx->PlaySound(static_cast<SfxUI>(sound));
}

void UIGeneralTechnology::SendUniqueEvent(const char* name) const {
    if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get())
        analytics->SendUniqueAnalitic(name, 1.0f);
}

// Without a tutorial the result is -1, which matches none of the steps compared in this window.
int UIGeneralTechnology::TutorialStep() const {
    const TutorialController* tutorial = tutorialController.get();
    return tutorial ? tutorial->GetActualIndex() : -1;
}

// ---- The template ----

namespace {

constexpr engine::Color kBadge = engine::Color::FromBytes(200, 150, 40);
constexpr engine::Color kTechButton = engine::Color::FromBytes(120, 70, 40);
constexpr engine::Color kVideoColor = engine::Color::FromBytes(60, 110, 170);
// The fourth value is the opacity: at 150 of 255 whatever lies beneath a glow stays visible.
constexpr engine::Color kMarker = engine::Color::FromBytes(250, 210, 60, 150);
constexpr engine::Color kPage = engine::Color::FromBytes(225, 210, 175);

// Places a box of fixed size and fills it with the text, which shrinks from fontSize down to 12 to
// fit longer translations. The result is the text and not the box, so hiding its object leaves the
// empty box in place.
engine::Text& TextAt(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, const std::string& term = "",
                     int fontSize = 24) {
    engine::RectTransform& box = engine::UiFactory::CreateRect(parent, name + "Box");
    box.Place(anchor, position, size);
    engine::Text& text = UIWindowKit::Body(box.gameObject(), name, {0, 0}, {0, 0}, term);
    text.SetFontSize(fontSize);
    text.SetBestFit(true, 12, fontSize);
    return text;
}

engine::GameObject& Page(engine::GameObject& panel, const std::string& name) {
    engine::Image& page = engine::UiFactory::CreateImage(panel, name, kPage);
    // All pages take the same rectangle, so switching tabs swaps them in place.
    page.rectTransform().Place({0, 0}, {24, 110}, {640, 400});
    return page.gameObject();
}

// One technology button: its frame (where the selection marker goes), the button with its title,
// and the level badge in its corner.
engine::Button& TechButton(engine::GameObject& page, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size, engine::Ref<engine::RectTransform>& frame,
                           engine::Ref<engine::Text>& levelText, engine::Ref<engine::Image>& badge) {
    // The frame is a parent of its own so that the selection marker can be put beside the button
    // and drawn behind it; inside the button it would lie on top.
    engine::RectTransform& f = engine::UiFactory::CreateRect(page, name + "Frame");
    f.Place({0, 1}, position, size);
    frame = &f;
    engine::Button& button =
        UIWindowKit::LabelledButton(f.gameObject(), name, "", {0.5f, 0.5f}, {0, 0}, size, kTechButton);
    // Titles differ in length and language, so the label may wrap and shrink to size 12.
    if (engine::Text* label = UIWindowKit::LabelOf(button)) {
        label->SetFontSize(20);
        label->SetWrapping(true);
        label->SetBestFit(true, 12, 20);
    }
    // The badge is part of the button, as its label is: it marks the level in the button's corner.
    engine::Image& b = engine::UiFactory::CreateImage(button.gameObject(), "Badge", kBadge);
    b.rectTransform().Place({1, 1}, {-4, -4}, {40, 32});
    // The badge and its number let clicks through; otherwise the button's corner would not react.
    b.SetRaycastTarget(false);
    badge = &b;
    engine::Text& level =
        engine::UiFactory::CreateText(b.gameObject(), "TextLevel", "", 22, UIWindowKit::kInk);
    level.rectTransform().Stretch();
    level.SetAlignment(engine::TextAnchor::MiddleCenter);
    level.SetRaycastTarget(false);
    levelText = &level;
    return button;
}

// One translucent sheet filling its root; Select gives that root its size. It ignores clicks, so
// it can't block the button it surrounds.
void BuildMarker(engine::GameObject& root) {
    engine::Image& marker = engine::UiFactory::CreateImage(root, "Glow", kMarker);
    marker.rectTransform().Stretch();
    marker.SetRaycastTarget(false);
}

void BuildWindow(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    engine::RectTransform& panelRect = UIWindowKit::Panel(root, {1160, 660});
    engine::GameObject& panel = panelRect.gameObject();
    // Added before the widgets, because the code below stores them in its fields and the listeners
    // need its address.
    auto* w = root.AddComponent<UIGeneralTechnology>();
    UIWindowKit::Title(panel, "GENERAL/title");

    // Header, beside the tabs: player level and unspent points.
    TextAt(panel, "LabelLevel", {1, 1}, {-336, -88}, {110, 40}, "GENERAL/level");
    w->textLevel = &TextAt(panel, "TextLevel", {1, 1}, {-266, -88}, {70, 40});
    TextAt(panel, "LabelPoints", {1, 1}, {-124, -88}, {110, 40}, "GENERAL/points");
    w->textExperiencePoints = &TextAt(panel, "TextExperiencePoints", {1, 1}, {-24, -88}, {90, 40});

    // Tabs.
    static constexpr const char* tabTerms[3] = {"GENERAL/tab_powers", "GENERAL/tab_base", "GENERAL/tab_army"};
    static constexpr const char* tabNames[3] = {"ButtonPowers", "ButtonBase", "ButtonArmy"};
    // Tabs are 206 wide at a step of 216, which leaves gaps of 10: they start at 24, 240 and 456.
    for (int i = 0; i < 3; ++i) {
        engine::Button& tab = UIWindowKit::LabelledButton(panel, tabNames[i], tabTerms[i], {0, 1},
                                                          {24 + static_cast<float>(i) * 216, -80}, {206, 56});
        // The number is captured by value, so each tab keeps its own after the loop has ended. The
        // line below it stores the button in the field chosen by the same number.
        tab.onClick.AddListener(engine::Callback<>::Lambda([w, i] { w->OpenWindow(i); }, w));
        (i == 0 ? w->buttonPowers : i == 1 ? w->buttonBase : w->buttonArmy) = &tab;
    }

    // The three pages.
    engine::GameObject& powers = Page(panel, "WindowPowers");
    // Three buttons of 190 at a step of 210 end at 440 + 190 = 630, within the page's 640. A
    // fourth power would need a new layout.
    for (int i = 0; i < G::kPowers; ++i) {
        const auto s = static_cast<std::size_t>(i);
        engine::Button& b =
            TechButton(powers, "ButtonPower" + std::to_string(i), {20 + static_cast<float>(i) * 210, -100},
                       {190, 200}, w->powerTransform[s], w->textUpgradeLevelPower[s], w->imagePowerIndex[s]);
        b.onClick.AddListener(engine::Callback<>::Lambda([w, i] { w->SelectPower(i); }, w));
        w->upgradeButtonsPower[s] = &b;
        w->tutorialButtonsArray[s] = &b.gameObject();
        // Created after the button and so drawn over it; without the raycast setting it would
        // swallow the clicks meant for the button. It starts hidden.
        engine::Image& glow =
            engine::UiFactory::CreateImage(w->powerTransform[s]->gameObject(), "TutorialGlow", kMarker);
        glow.rectTransform().Stretch({-10, -10}, {-10, -10});
        glow.SetRaycastTarget(false);
        glow.gameObject().SetActive(false);
        w->tutorialImagesArray[s] = &glow.gameObject();
    }
    w->windowPowers = &powers;
    // Base and army pages have the same layout, so one loop builds both, and tab decides which
    // fields and listeners are filled.
    for (int tab = 0; tab < 2; ++tab) {
        engine::GameObject& page = Page(panel, tab == 0 ? "WindowBase" : "WindowArmy");
        for (int i = 0; i < G::kSkills; ++i) {
            const auto s = static_cast<std::size_t>(i);
            // Four columns and two rows: skill 5 falls in column 1 of row 1, at x 14 + 156 = 170
            // and y -24 - 186 = -210. Anchored at the top left, y runs downwards into the
            // negative.
            const engine::Vector2 at{14 + static_cast<float>(i % 4) * 156,
                                     -24 - static_cast<float>(i / 4) * 186};
            const std::string name = (tab == 0 ? "ButtonBase" : "ButtonArmy") + std::to_string(i);
            // Frame, level text and badge are passed as references to the window's fields, which
            // TechButton fills in.
            engine::Button& b = tab == 0 ? TechButton(page, name, at, {146, 170}, w->baseTransform[s],
                                                      w->textUpgradeLevelBase[s], w->imageBaseIndex[s])
                                         : TechButton(page, name, at, {146, 170}, w->armyTransform[s],
                                                      w->textUpgradeLevelArmy[s], w->imageArmyIndex[s]);
            if (tab == 0) {
                b.onClick.AddListener(engine::Callback<>::Lambda([w, i] { w->SelectBase(i); }, w));
                w->upgradeButtonsBase[s] = &b;
            } else {
                b.onClick.AddListener(engine::Callback<>::Lambda([w, i] { w->SelectArmy(i); }, w));
                w->upgradeButtonsArmy[s] = &b;
            }
        }
        (tab == 0 ? w->windowBase : w->windowArmy) = &page;
    }

    // The description panel on the right.
    engine::Image& descriptionBack = engine::UiFactory::CreateImage(panel, "PanelDescription", kPage);
    descriptionBack.rectTransform().Place({1, 0}, {-24, 110}, {440, 420});
    engine::GameObject& d = descriptionBack.gameObject();
    w->textDescriptionTitle = &TextAt(d, "TextDescriptionTitle", {0.5f, 1}, {0, -10}, {420, 44}, "", 28);
    w->textDescriptionTitle->SetColor(UIWindowKit::kTitleInk);
    TextAt(d, "LabelCost", {0, 1}, {10, -58}, {200, 36}, "GENERAL/cost");
    w->textDescriptionCost = &TextAt(d, "TextDescriptionCost", {0, 1}, {210, -58}, {120, 36});

    engine::RectTransform& powerStats = engine::UiFactory::CreateRect(d, "StatsPowers");
    // The power and skill blocks cover the same area, 420 - 120 - 100 = 200 units high, between
    // cost line and buttons. UpdateDescription shows one of them at a time.
    powerStats.Stretch({0, 120}, {0, 100});
    engine::GameObject& ps = powerStats.gameObject();
    w->statsPowers = &ps;
    w->textEffectPowerDescription =
        &TextAt(ps, "TextEffectPowerDescription", {0.5f, 1}, {0, 0}, {420, 80}, "", 20);
    // Each row is name, old value, arrow and new value: the old value ends at 160 + 110 = 270, the
    // arrow fills the 40 up to 310, and the new value ends at 420.
    w->textEffectPowerA = &TextAt(ps, "TextEffectPowerA", {0, 1}, {10, -96}, {150, 40});
    w->textEffectPowerDataAOld = &TextAt(ps, "TextEffectPowerDataAOld", {0, 1}, {160, -96}, {110, 40});
    w->textEffectPowerDataANew = &TextAt(ps, "TextEffectPowerDataANew", {0, 1}, {310, -96}, {110, 40});
    w->textEffectPowerB = &TextAt(ps, "TextEffectPowerB", {0, 1}, {10, -146}, {150, 40});
    w->textEffectPowerDataBOld = &TextAt(ps, "TextEffectPowerDataBOld", {0, 1}, {160, -146}, {110, 40});
    w->textEffectPowerDataBNew = &TextAt(ps, "TextEffectPowerDataBNew", {0, 1}, {310, -146}, {110, 40});
    for (int i = 0; i < 2; ++i)
        w->arrowsPower[static_cast<std::size_t>(i)] =
            &TextAt(ps, "ArrowPower" + std::to_string(i), {0, 1}, {270, -96 - static_cast<float>(i) * 50},
                    {40, 40}, "", 24)
                 .gameObject();
    // The arrows were created with an empty term, because that argument is a translation key; the
    // sign itself is the same in each language and is set directly.
    for (int i = 0; i < 2; ++i)
        if (auto* arrow = w->arrowsPower[static_cast<std::size_t>(i)]->GetComponent<engine::Text>())
            arrow->SetText(">");

    engine::RectTransform& skillStats = engine::UiFactory::CreateRect(d, "StatsSkills");
    skillStats.Stretch({0, 120}, {0, 100});
    engine::GameObject& ss = skillStats.gameObject();
    w->statsSkills = &ss;
    TextAt(ss, "LabelBonus", {0.5f, 1}, {0, -20}, {420, 40}, "GENERAL/bonus");
    w->textEffectBonusDataOld = &TextAt(ss, "TextEffectBonusDataOld", {0, 1}, {40, -90}, {140, 48}, "", 30);
    engine::Text& arrow = TextAt(ss, "ArrowBonus", {0, 1}, {190, -90}, {50, 48}, "", 30);
    arrow.SetText(">");
    w->arrowBonus = &arrow.gameObject();
    w->textEffectBonusDataNew = &TextAt(ss, "TextEffectBonusDataNew", {0, 1}, {250, -90}, {140, 48}, "", 30);

    // Hidden from the start, and UpdateDescription empties and hides it again on each refresh.
    engine::Text& required = TextAt(d, "TextPowerLvlRequired", {0.5f, 0}, {0, 100}, {420, 30});
    w->textPowerLvlRequired = &required;
    w->objectLvlRequired = &required.gameObject();
    required.gameObject().SetActive(false);

    engine::Button& upgrade =
        UIWindowKit::LabelledButton(d, "ButtonUpgrade", "NORMAL/upgrade", {0.5f, 0}, {0, 24}, {260, 64});
    upgrade.onClick.AddListener(engine::Callback<>::Bind(w, &UIGeneralTechnology::ButtonUpgrade));
    w->buttonUpgrade = &upgrade;
    w->textButtonUpgrade = UIWindowKit::LabelOf(upgrade);
    // Same place and size as the upgrade button, so the two must not be visible together;
    // UpdateDescription sees to that, and this one begins hidden.
    engine::Button& video = UIWindowKit::LabelledButton(d, "ButtonUpgradeAds", "GENERAL/video_points",
                                                        {0.5f, 0}, {0, 24}, {260, 64}, kVideoColor);
    video.onClick.AddListener(engine::Callback<>::Bind(w, &UIGeneralTechnology::ButtonUpgradeAds));
    video.gameObject().SetActive(false);
    w->buttonUpgradeAds = &video;
    engine::Image& upgradeGlow = engine::UiFactory::CreateImage(d, "TutorialGlowUpgrade", kMarker);
    // Reaches past the upgrade button by 10 units at the sides and 8 above and below, to show as a
    // border around it.
    upgradeGlow.rectTransform().Place({0.5f, 0}, {0, 16}, {280, 80});
    upgradeGlow.SetRaycastTarget(false);
    upgradeGlow.gameObject().SetActive(false);
    w->tutorialGlowUpgrade = &upgradeGlow.gameObject();

    // The reset area and the close button.
    engine::RectTransform& reset = engine::UiFactory::CreateRect(panel, "AreaReset");
    reset.Place({0, 0}, {24, 24}, {300, 70});
    engine::Button& resetButton =
        UIWindowKit::LabelledButton(reset.gameObject(), "ButtonReset", "GENERAL/reset", {0, 0}, {0, 0},
                                    {300, 64}, UIWindowKit::kButtonQuiet);
    resetButton.onClick.AddListener(engine::Callback<>::Bind(w, &UIGeneralTechnology::ButtonReset));
    // Whether the area is visible is settled by Initialize, once per opening.
    w->areaReset = &reset.gameObject();
    engine::Button& close =
        UIWindowKit::LabelledButton(panel, "ButtonClose", "NORMAL/close", {1, 1}, {-24, -20}, {160, 56});
    close.onClick.AddListener(engine::Callback<>::Bind(w, &UIGeneralTechnology::ButtonClose));
    w->tutorialButtonClose = &close.gameObject();
    engine::Image& closeGlow = engine::UiFactory::CreateImage(panel, "TutorialGlowClose", kMarker);
    // Eight units larger than the close button on each side: 176 by 72 around 160 by 56.
    closeGlow.rectTransform().Place({1, 1}, {-16, -12}, {176, 72});
    closeGlow.SetRaycastTarget(false);
    closeGlow.gameObject().SetActive(false);
    w->tutorialGlowClose = &closeGlow.gameObject();
}

}  // namespace

// Both selector paths use the same builder, since Select fits the marker to whichever frame it
// gets. The markers need registering along with the window, or a selection would have no
// highlight.
void UIGeneralTechnology::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, BuildWindow);
    engine::Resources::RegisterTemplate(SELECTOR_POWER_PATH, BuildMarker);
    engine::Resources::RegisterTemplate(SELECTOR_UPGRADE_PATH, BuildMarker);
}

}  // namespace game
