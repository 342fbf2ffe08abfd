/*
 * Sells technology steps for the five soldier lines and draws their panels. The upgrade index ties
 * everything together: it selects the row in kRows, the panel in lines and the tier in
 * actualIndex. A coin purchase and a video reward both raise the counter of the line's current
 * tier, save, and then refresh, so the panels are redrawn from the stored arrays and not patched.
 * Awake registers the window in the injector, which is how a video reward, handled by a static
 * method, finds a window that is still open.
 */
#include "game/campaign/army/UIUnitsUpgrade.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/CohortSubType.h"
#include "game/battle/CohortType.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/army/UnitLineUnlock.h"
#include "game/challenge/achievements/AchievementsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {
namespace {

using Player = PlayerPrefsController;
using Config = ConfigPrefsController;
constexpr const char* kNumberFormat = "###,###,##0";
constexpr const char* kMaxTerm = "NORMAL/max_big";
constexpr engine::Color kPast{0.52f, 0.52f, 0.52f, 1};

// Joins the line under which steps are stored to the cohort type and subtype under which prices
// and statistics are looked up. The name term is a prefix: the tier is appended to it.
struct LineRow {
    RomanUnitLine line;
    CohortType type;
    CohortSubType subType;
    const char* spendSource;
    const char* nameTerm;
};

// The order is the upgrade index, so a row must stay at its place: panels, tiers and the locked
// areas are matched to it by position.
constexpr std::array<LineRow, UIUnitsUpgrade::kLines> kRows{{
    {RomanUnitLine::Melee, CohortType::Mixed, CohortSubType::None, "Upgrarde Melee Soldier", "UNITS/melee"},
    {RomanUnitLine::Spear, CohortType::Mixed, CohortSubType::Spear, "Upgrade Lancer", "UNITS/spear"},
    {RomanUnitLine::Ranged, CohortType::Ranged, CohortSubType::Javaline, "Upgrade Ranged Soldier",
     "UNITS/ranged"},
    {RomanUnitLine::Mounted, CohortType::Mixed, CohortSubType::Mounted, "Upgrade Cavalry", "UNITS/mounted"},
    {RomanUnitLine::Siege, CohortType::Siege, CohortSubType::None, "Upgrade Siege", "UNITS/siege"},
}};

// Row does no range check of its own, so the methods that take an index from outside ask here
// first.
bool ValidIndex(int upgradeIndex) {
    return upgradeIndex >= 0 && upgradeIndex < UIUnitsUpgrade::kLines;
}

const LineRow& Row(int upgradeIndex) {
    return kRows[static_cast<std::size_t>(upgradeIndex)];
}

std::string Formatted(float value) {
    return engine::FormatNumber(value, kNumberFormat);
}

template <class T>
void SetShown(const engine::Ref<T>& part, bool on) {
    // An empty reference is skipped, and SetActive is called just when the state really changes.
    if (T* p = part.get(); p && p->gameObject().activeSelf() != on) p->gameObject().SetActive(on);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get(); o && o->activeSelf() != on) o->SetActive(on);
}

// The statistics of a line at a step: health, attack, defence.
std::array<float, 3> Stats(const LineRow& row, int tier, int value) {
    // The order must match textStatsOld and textStatsNew, which are filled by the same position.
    return {Config::GetUnitsRomanHealth(row.type, row.subType, tier, value),
            Config::GetUnitsRomanAttack(row.type, row.subType, tier, value),
            Config::GetUnitsRomanDefence(row.type, row.subType, tier, value)};
}

void CheckAchievements() {
    if (auto* achievements = engine::FindObjectOfType<AchievementsController>())
        achievements->CheckAchievementsWave();
}

// "FinishTutoria" holds 1 once the tutorial's last step is done; a stored 0 or none means unfinished.
bool TutorialUnfinished() {
    return engine::PlayerPrefs::GetInt(UICampPanel::FINISH_TUTORIAL_KEY, 0) == 0;
}

void SendUniqueEvent(const char* name) {
    if (auto analytics = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>())
        analytics->SendUniqueAnalitic(name, 1.0f);
}

}  // namespace

RomanUnitLine UIUnitsUpgrade::LineOf(int upgradeIndex) {
    // An index out of range falls back to melee and does not fail.
    return ValidIndex(upgradeIndex) ? Row(upgradeIndex).line : RomanUnitLine::Melee;
}

int UIUnitsUpgrade::NextPrice(int upgradeIndex) {
    if (!ValidIndex(upgradeIndex)) return 0;
    const LineRow& row = Row(upgradeIndex);
    // Checked before the lookup, so a finished line costs 0. The price is looked up by tier, not
    // by the step within the tier.
    if (UnitLineAtMaximum(row.line)) return 0;
    return Config::GetUpgradeUnitPrice(row.type, row.subType, UnitLineTier(row.line));
}

std::string UIUnitsUpgrade::GetRomanNumber(int number) {
    static constexpr std::array<const char*, 10> kNumerals{"I",  "II",  "III",  "IV", "V",
                                                           "VI", "VII", "VIII", "IX", "X"};
    // Numbers outside 1 to 10 give an empty string, so the label is then blank.
    if (number < 1 || number > 10) return {};
    return kNumerals[static_cast<std::size_t>(number - 1)];
}

// ---- Life cycle ----

void UIUnitsUpgrade::Awake() {
    ZandoltInjector::the().SetObject<UIUnitsUpgrade>(engine::Ref<UIUnitsUpgrade>(this));
}

void UIUnitsUpgrade::Start() {
    auto& injector = ZandoltInjector::the();
    sfxUiController_ = injector.InjectInstance<SfxUIController>();
    tutorialController_ = injector.InjectInstance<TutorialController>();
    campPanel_ = engine::FindObjectOfType<UICampPanel>();
    // The panels are filled before the layer is opened. The services fetched above may be absent;
    // they are tested wherever they are used.
    UpdateWindowStatus();
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    OpenLayer(false);
}

void UIUnitsUpgrade::OnDestroy() {
    // Another window may have registered itself since; its entry must not be removed by this one.
    if (ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>().get() == this)
        ZandoltInjector::the().RemoveObject<UIUnitsUpgrade>(false);
}

void UIUnitsUpgrade::OnBackKey() {
    if (Player::tutorialSteps[27]) ButtonPressClose();
}

// ---- The refresh ----

void UIUnitsUpgrade::UpdateWindowExternal() {
    UpdateWindowStatus();
}

void UIUnitsUpgrade::UpdateWindowStatus() {
    // The tiers come first because RefreshLine reads them from actualIndex.
    for (int i = 0; i < kLines; ++i) actualIndex[static_cast<std::size_t>(i)] = UnitLineTier(Row(i).line);
    for (int i = 0; i < kLines; ++i) RefreshLine(i);
    for (std::size_t k = 0; k < objectAreaLocked.size(); ++k) {
        const bool open = UnitLineUnlocked(Row(static_cast<int>(k) + 1).line);
        SetShown(objectAreaUnlocked[k], open);
        SetShown(objectAreaLocked[k], !open);
    }
    for (int i = 0; i < kLines; ++i) RefreshButtons(i);
}

void UIUnitsUpgrade::RefreshLine(int upgradeIndex) {
    const LineRow& row = Row(upgradeIndex);
    LinePanel& panel = lines[static_cast<std::size_t>(upgradeIndex)];
    // t is the line's tier and v its progress within that tier; together they select the
    // statistics, pips and portraits below.
    const int t = actualIndex[static_cast<std::size_t>(upgradeIndex)];
    const int v = UnitLineTierValue(row.line);
    const bool atMaximum = UnitLineAtMaximum(row.line);

    const std::array<float, 3> now = Stats(row, t, v);
    for (std::size_t s = 0; s < 3; ++s) {
        if (engine::Text* text = panel.textStatsOld[s].get()) text->SetText(Formatted(now[s]));
        // Cleared first, so that no old gain remains when the line is at its maximum or a
        // statistic does not grow.
        if (engine::Text* text = panel.textStatsNew[s].get()) text->SetText("");
    }
    if (!atMaximum) {
        const std::array<float, 3> next = Stats(row, t, v + 1);
        for (std::size_t s = 0; s < 3; ++s) {
            // The gain is the difference to the next step: with attack 12 now and 15 after it, the
            // label reads +3.
            const float gain = next[s] - now[s];
            if (engine::Text* text = panel.textStatsNew[s].get(); text && gain > 0.0f)
                text->SetText("+" + Formatted(gain));
        }
    }
    // The pip at v itself is lit too: v = 0 lights one pip, v = 2 all three.
    for (int i = 0; i < kPips; ++i)
        if (engine::Image* pip = panel.imageUpgradeLvl[static_cast<std::size_t>(i)].get())
            pip->SetEnabled(i <= v);

    // When the tier has no picture of its own, the portrait shown before stays.
    if (engine::Image* portrait = panel.imagePortrait.get();
        portrait && t < static_cast<int>(panel.spritePortrait.size()))
        portrait->SetSprite(panel.spritePortrait[static_cast<std::size_t>(t)]);
    // The translation key is the prefix plus the tier, for example "UNITS/spear2" for tier 2.
    if (engine::Text* name = panel.textName.get())
        name->SetText(engine::Translations::Get(std::string(row.nameTerm) + std::to_string(t)));
    if (engine::Text* price = panel.textButtonPrice.get())
        price->SetText(atMaximum ? engine::Translations::Get(kMaxTerm)
                                 : Formatted(static_cast<float>(NextPrice(upgradeIndex))));

    // The history strip shows past tiers in grey, the current one in full colour, the next one in
    // grey with a lock, and hides the rest. With t = 2, portraits 0 and 1 are past, 2 is current,
    // 3 is locked and 4 onwards are hidden.
    const int portraits = static_cast<int>(panel.imageHistory.size());
    for (int i = 0; i < portraits; ++i) {
        engine::Image* image = panel.imageHistory[static_cast<std::size_t>(i)].get();
        // The lock list may be shorter than the portrait list; a portrait without a lock gets an
        // empty reference, which SetShown ignores.
        const engine::Ref<engine::GameObject> lock =
            i < static_cast<int>(panel.objectHistoryLock.size())
                ? panel.objectHistoryLock[static_cast<std::size_t>(i)]
                : engine::Ref<engine::GameObject>();
        if (!image) continue;
        if (i <= t) {
            image->gameObject().SetActive(true);
            SetShown(lock, false);
            image->rectTransform().SetSizeDelta(i == t ? actualSizeHistoryPortrait : oldSizeHistoryPortrait);
            image->SetColor(i == t ? engine::Color{1, 1, 1, 1} : kPast);
        } else if (i == t + 1) {
            image->gameObject().SetActive(true);
            SetShown(lock, true);
            image->rectTransform().SetSizeDelta(nextSizeHistoryPortrait);
            image->SetColor(kPast);
        } else {
            image->gameObject().SetActive(false);
            SetShown(lock, false);
        }
    }
    // Tiers count from 0 and the numerals from 1, so tier 0 shows "I".
    if (engine::Text* number = panel.textNumber.get()) number->SetText(GetRomanNumber(t + 1));

    if (engine::RectTransform* content = panel.transformContentScroll.get(); content && portraits > 0) {
        // k is the last visible portrait, the locked next one if there is one. The content is 50
        // wide per k plus 70: k = 3 gives 220, below 225, and stays at the start; k = 4 gives 270
        // and is shifted so that portrait k lands at x = 190. A portrait at 215, for instance,
        // moves the content by -25.
        const int k = t + 1 < portraits ? t + 1 : t;
        content->SetSizeDelta({static_cast<float>(k) * 50.0f + 70.0f, 0});
        if (content->sizeDelta().x >= 225.0f) {
            engine::Image* target = panel.imageHistory[static_cast<std::size_t>(k)].get();
            const float x = target ? target->rectTransform().anchoredPosition().x : 0.0f;
            content->SetAnchoredPosition({190.0f - x, 0});
        } else {
            content->SetAnchoredPosition({0, 0});
        }
    }
}

void UIUnitsUpgrade::RefreshButtons(int upgradeIndex) {
    const LineRow& row = Row(upgradeIndex);
    LinePanel& panel = lines[static_cast<std::size_t>(upgradeIndex)];
    const bool atMaximum = UnitLineAtMaximum(row.line);
    // At the maximum the price is 0, which makes the line look affordable; that is why atMaximum
    // is tested separately below.
    const bool affordable = Player::playerMoney() >= static_cast<float>(NextPrice(upgradeIndex));
    if (engine::Button* coin = panel.buttonUpgrade.get()) coin->SetInteractable(!atMaximum && affordable);
    // During the tutorial the video offer is held back, and which of the buttons is visible is not
    // changed beyond the melee line.
    if (TutorialUnfinished()) {
        // The other lines' video buttons stay as the template made them: hidden.
        if (upgradeIndex == 0) SetShown(panel.buttonUpgradeAds, false);
        return;
    }
    // One of the two buttons is shown, never both. With 300 coins and a price of 500 it is the
    // video button; at the maximum it is the coin button, which is then disabled.
    const bool video = !affordable && !atMaximum;
    SetShown(panel.buttonUpgrade, !video);
    SetShown(panel.buttonUpgradeAds, video);
}

// ---- Buying ----

void UIUnitsUpgrade::ButtonPressUpgrade(int upgradeIndex) {
    // The button may be stale (coins spent or the line raised since the last refresh): check again,
    // so that the coins never go below 0 and no step is bought past the maximum.
    if (!ValidIndex(upgradeIndex) || UnitLineAtMaximum(Row(upgradeIndex).line) ||
        Player::playerMoney() < static_cast<float>(NextPrice(upgradeIndex))) {
        engine::Log::Warning("UIUnitsUpgrade: upgrade " + std::to_string(upgradeIndex) +
                             " refused: not affordable or at its maximum");
        // The refresh brings the stale button and price back in line with the stored state.
        UpdateWindowStatus();
        return;
    }
    PlaySound(static_cast<int>(SfxUI::ClickBuy));
    const LineRow& row = Row(upgradeIndex);
    // Read before the counter is raised: the step may complete the tier, and NextPrice would then
    // return the price of the following one.
    const int price = NextPrice(upgradeIndex);
    Player::playerMoney(Player::playerMoney() - static_cast<float>(price));
    // The counter raised is that of the current tier, so the array has to be indexed before the
    // step changes what UnitLineTier returns.
    ++UnitTechTiers(row.line)[static_cast<std::size_t>(UnitLineTier(row.line))];
    AnaliticConstants::SendSpendSoftAnalitic(row.spendSource, static_cast<float>(price));
    Player::SaveBoughtUnitTech();
    UpdateWindowStatus();
    // The tutorial moves on when the first melee tier has a step; buying for another line does not
    // fulfil this by itself. The event's number is not the tutorial index: index 8 sends
    // "TutorialStep_11".
    if (TutorialStep() == 8 && Player::UnitsTechMelee[0] > 0) {
        SendUniqueEvent("TutorialStep_11");
        if (tutorialController_) tutorialController_->ActivateStep(9);
    }
    CheckAchievements();
}

void UIUnitsUpgrade::ButtonPressUpgradeAds(int upgradeIndex) {
    // No coins are taken here, and the step is given in GrantVideoStep, not on the press.
    if (!ValidIndex(upgradeIndex)) return;
    PlaySound(static_cast<int>(SfxUI::ClickBuy));
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) {
        engine::Log::Warning("UIUnitsUpgrade: no publisher bridge for the upgrade video");
        return;
    }
    // The reward may come after the window has closed: it belongs to the bridge, which lives on.
    sdk->UniversalAds(VIDEO_PLACEMENT, VyrelCallSDK::Action::Lambda(
                                           [upgradeIndex] { GrantVideoStep(upgradeIndex); }, sdk.get()));
}

void UIUnitsUpgrade::GrantVideoStep(int upgradeIndex) {
    if (!ValidIndex(upgradeIndex)) return;
    const RomanUnitLine line = Row(upgradeIndex).line;
    // The line as it stands now: another purchase may have moved it on while the video played.
    if (UnitLineAtMaximum(line)) {
        engine::Log::Warning("UIUnitsUpgrade: video step for line " + std::to_string(upgradeIndex) +
                             " at its maximum, nothing given");
        return;
    }
    // The same raise as in a coin purchase, but with no price deducted and no spending event sent.
    ++UnitTechTiers(line)[static_cast<std::size_t>(UnitLineTier(line))];
    Player::SaveBoughtUnitTech();
    // The window is looked up anew, as the one that started the video may be gone; one that is
    // already closing is left alone.
    if (engine::Ref<UIUnitsUpgrade> window = ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>();
        window && !window->closed())
        window->UpdateWindowStatus();
    CheckAchievements();
}

// ---- Closing ----

void UIUnitsUpgrade::ButtonPressClose() {
    // A second press, or the back key after the button, must not notify the camp or destroy the
    // object twice.
    if (closed()) return;
    if (TutorialStep() == 10) SendUniqueEvent("TutorialStep_12");
    PlaySound(static_cast<int>(SfxUI::ClickClose));
    // The camp is told while this window still exists; the object is destroyed as the last step.
    if (UICampPanel* camp = campPanel_.get()) camp->BackFromUpgradeWindow();
    CloseOwnLayer(false);
    engine::Destroy(&gameObject());
}

void UIUnitsUpgrade::PlaySound(int sound) const {
    // The number is an SfxUI value that the callers cast to int; without a sound controller
    // nothing is played.
    if (sfxUiController_) sfxUiController_->PlaySound(static_cast<SfxUI>(sound));
}

int UIUnitsUpgrade::TutorialStep() const {
    // Without a controller the result is -1, which matches none of the steps tested for, so buying
    // and closing work without a tutorial.
    return tutorialController_ ? tutorialController_->GetActualIndex() : -1;
}

}  // namespace game
