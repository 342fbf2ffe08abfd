/*
 * Runs the camp screen between waves: it prices and sells the wall, archer, tower and catapult
 * upgrades, shows the slot and hero icons, and opens the windows reached from there. Build makes
 * the widgets and ties their buttons to the panel's methods, and Start then fetches the services
 * and draws the first state. A purchase by coins or by video ends in GrantUpgrade, which raises a
 * static level in Player, saves it and has UpdateUIUpgrade redraw from Player and
 * MainController::worldScreen. The button methods also move the tutorial on when its current step
 * is the one they answer. Opening a window hides the offer, and BackFromUpgradeWindow brings it
 * back and refreshes the icons.
 */
#include "game/battle/UICampPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/SceneryPainter.h"
#include "game/battle/CampBuildRules.h"
#include "game/battle/CatapultController.h"
#include "game/battle/MainController.h"
#include "game/battle/TowerController.h"
#include "game/battle/Touch_Battle.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/army/UIUnitsUpgrade.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/PanelCardUI.h"
#include "game/campaign/cards/UIInventoryMenu.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/BankVideo.h"
#include "game/campaign/economy/UIBankIcon.h"
#include "game/campaign/economy/UIBankMenu.h"
#include "game/campaign/map/Touch_Map.h"
#include "game/campaign/map/UIIncomeColonies.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/campaign/upgrades/UIBallistaMenu.h"
#include "game/campaign/upgrades/UICatapultMenu.h"
#include "game/campaign/upgrades/UIGeneralTechnology.h"
#include "game/campaign/upgrades/UIHeroesMenu.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/CanvasSupply.h"
#include "game/publisher/Icon.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/MusicController.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/UIGenericDialog.h"
#include "game/ui/UILayersController.h"
#include "game/ui/TweenUITransforms.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using Player = PlayerPrefsController;
// Used through Formatted for both levels and prices, so that the two read alike in a row.
constexpr const char* kNumberFormat = "###,###,##0";
// Takes the price's place once the level has run past the last entry of the price table.
constexpr const char* kMaxTerm = "NORMAL/max_big";

// What tells the four upgrades apart: where the level is kept, how it reads its price and its text,
// and the row's own texts.
struct UpgradeRow {
    // Points at the static level itself, not at a copy: a row reads the current value at any time,
    // and GrantUpgrade can raise it without knowing which upgrade it holds.
    int* level;
    // With 0, level 2 reads entry 2. With -1, level 2 reads entry 1 and level 0 has no entry at
    // all, which PriceIndex reports as -1.
    int priceOffset;  // the next price is at level + priceOffset
    // The wall has 1 here, so a stored level of 0 reads as 1 on the row; the other three show the
    // stored level.
    int textOffset;   // the level text shows level + textOffset
    // UpdateUIUpgrade tests this for towers and catapults; the wall and archer rows carry 0 and
    // are not tested.
    int wallRequired; // the row is shown from this wall level on
    // Item name that GrantUpgrade reports to the analytics together with the price.
    const char* spendItem;
    const char* nameTerm;
    // For the log and for the row object's name ("RowWall"); the player reads nameTerm's text
    // instead.
    const char* name;
};

// The upgrade number is the direct index, so the entries must stand in the order Wall, Archers,
// Towers, Catapults. There is no range check: callers pass 0 to kUpgrades - 1. The table is built
// at the first call and lasts for the whole run, so references to its rows stay valid.
const UpgradeRow& Row(int upgrade) {
    static const std::array<UpgradeRow, UICampPanel::kUpgrades> rows{{
        {&Player::WallLvl, 0, 1, 0, "Upgrade Walls", "CAMP/wall", "Wall"},
        {&Player::ArchersLvl, 0, 0, 0, "Upgrade Archers", "CAMP/archers", "Archers"},
        {&Player::TowerLvl, -1, 0, 3, "Upgrade Towers", "CAMP/towers", "Towers"},
        {&Player::CatapultLvl, -1, 0, 21, "Upgrade Catapults", "CAMP/catapults", "Catapults"},
    }};
    return rows[static_cast<std::size_t>(upgrade)];
}

// The value passes through a float, which holds whole numbers exactly up to 16,777,216.
std::string Formatted(int value) {
    return engine::FormatNumber(static_cast<float>(value), kNumberFormat);
}

// Shows or hides the whole button object, which is separate from SetInteractable: a button can be
// visible yet refuse presses. An unset reference is skipped.
void SetActive(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject().SetActive(on);
}

}  // namespace

// ---- The rows' data ----

const std::vector<int>& UICampPanel::Prices(int upgrade) {
    // Returns the balance table itself by reference, without a copy. Whatever is not one of the
    // three named cases falls to the catapults' table.
    switch (upgrade) {
        case Wall: return BalancePrefsController::price_Walls;
        case Archers: return BalancePrefsController::price_Archers;
        case Towers: return BalancePrefsController::price_Towers;
        default: return BalancePrefsController::price_Catapults;
    }
}

// Folds every negative result into -1, meaning "nothing to buy yet": towers at level 0 give 0 - 1
// = -1, at level 1 they give entry 0. The upper end is left open on purpose for AtMaximum, so the
// result must not index the table before that check.
int UICampPanel::PriceIndex(int upgrade) {
    const UpgradeRow& row = Row(upgrade);
    const int index = *row.level + row.priceOffset;
    return index < 0 ? -1 : index;
}

// With five prices, level 4 of the wall can still buy entry 4, and level 5 gives index 5, which is
// the maximum. The size is cast to int because an index of -1 compared with an unsigned size would
// turn into a huge number and count as the maximum.
bool UICampPanel::AtMaximum(int upgrade) {
    return PriceIndex(upgrade) >= static_cast<int>(Prices(upgrade).size());
}

// Gives 0 both when there is no price yet and at the maximum, so 0 does not mean free. A caller
// that is about to sell must ask PriceIndex and AtMaximum as well, as BuyWithCoins and UpdateRow
// do.
int UICampPanel::Price(int upgrade) {
    const int index = PriceIndex(upgrade);
    if (index < 0 || AtMaximum(upgrade)) return 0;
    return Prices(upgrade)[static_cast<std::size_t>(index)];
}

// Reads the stored preference at each call, and a missing key counts as not finished. This is a
// separate mark from Player::tutorialSteps[27], which decides about the options button.
bool UICampPanel::TutorialFinished() {
    return engine::PlayerPrefs::GetInt(FINISH_TUTORIAL_KEY, 0) == 1;
}

// ---- Life cycle ----

void UICampPanel::Awake() {
    // Both are looked up on the panel's own object, which works because Build adds the panel to
    // the display's object. Either may come back empty, and the methods below test them before
    // use.
    upgradesController_ = GetComponent<UpgradesController>();
    tutorialController_ = GetComponent<TutorialController>();
}

// The display must be known before ProjectTowerIcons, which returns without doing anything when
// there is none. Build has normally set it already; the lookup serves a panel that was made in
// another way.
void UICampPanel::Start() {
    mainController_ = ZandoltInjector::the().InjectInstance<MainController>();
    sfxUiController_ = ZandoltInjector::the().InjectInstance<SfxUIController>();
    if (!display_) display_ = GetComponent<UIController>();
    ProjectTowerIcons();
    UpdateUIUpgrade();
    UpdateHeroeIcons();
    UpdateExclamationGeneral();
    UpdateExclamationUnits();
}

// Counts down the time during which ButtonPressNextWave refuses presses. The value may end
// slightly below 0, for example 0.004 minus a frame of 0.016, and then stays there, so tests must
// use "greater than 0" and not "equal to 0".
void UICampPanel::Update() {
    if (timeToEnableButtons > 0.0f) timeToEnableButtons -= engine::Time::deltaTime();
}

void UICampPanel::LateUpdate() {
    // The rows and the camp's buttons belong to the camp between waves.
    const bool camp = MainController::worldScreen == WorldScreen::Upgrade;
    // SetActive runs only when the state has to change, not at every frame. Coming back to the
    // camp also needs a refresh, because UpdateUIUpgrade leaves the wall and archer rows alone on
    // other screens and their prices may be out of date.
    if (engine::GameObject* panel = panelUpgrade.get(); panel && panel->activeSelf() != camp) {
        panel->SetActive(camp);
        if (camp) UpdateUIUpgrade();
    }
}

void UICampPanel::OnDestroy() {}

// ---- The refresh ----

void UICampPanel::UpdateUIUpgrade() {
    // Redraws from the static game state and keeps nothing between calls, so it can follow any
    // change of coins, levels or screen. The layout for a colony is set with every refresh on the
    // defence screen.
    const WorldScreen screen = MainController::worldScreen;
    if (screen == WorldScreen::Defend) PlaceIconsForColony();
    // All four level texts are written here, even for a tower or catapult row that is still
    // hidden, so the number is right when the row appears.
    if (screen == WorldScreen::Upgrade) {
        for (int upgrade = 0; upgrade < kUpgrades; ++upgrade) {
            if (engine::Text* text = upgradeTextLvl[static_cast<std::size_t>(upgrade)].get())
                text->SetText(Formatted(*Row(upgrade).level + Row(upgrade).textOffset));
        }
        UpdateRow(Wall);
        UpdateRow(Archers);
    }
    // The order has to match Towers + i below: index 0 is the tower row and index 1 the catapult
    // row, which relies on Catapults following Towers directly.
    const std::array<engine::Ref<engine::GameObject>, 2> subCanvases{subCanvasTowers, subCanvasCatapults};
    for (int i = 0; i < 2; ++i) {
        const int upgrade = Towers + i;
        engine::GameObject* row = subCanvases[static_cast<std::size_t>(i)].get();
        // With the wall at level 2 neither row shows, from level 3 the towers' row does, and from
        // 21 the catapults' as well. A hidden row is not refreshed; it is brought up to date in
        // the same pass that shows it.
        const bool shown = Player::WallLvl >= Row(upgrade).wallRequired;
        if (row && row->activeSelf() != shown) row->SetActive(shown);
        if (shown) UpdateRow(upgrade);
    }
    // These three finish by switching their icon groups on or off through IconsScreen, which is
    // how icons hidden by the display at a screen change come back.
    UpdateCatapultIcons();
    UpdateTowerIcons();
    UpdateHeroeIcons();
}

// The slot icons belong to two screens, the camp and a colony's defence; on the others their
// groups are switched off.
bool UICampPanel::IconsScreen() {
    return MainController::worldScreen == WorldScreen::Upgrade || MainController::worldScreen == WorldScreen::Defend;
}

// Every position and angle set here is absolute, not added to the last one, so running it at each
// refresh on the defence screen does not make the icons drift.
void UICampPanel::PlaceIconsForColony() {
    // The wall and archer rows stay the camp's; each group of icons takes its own row.
    auto place = [](const engine::Ref<engine::GameObject>& group, engine::Vector2 corner, float step,
                    auto& placements, auto& frames) {
        // Placements and frames are walked with one index, so the frames array needs at least as
        // many entries as the placements. Icon 0 sits at the group's corner, icon 1 one step to
        // the right. An unset group or icon is skipped.
        if (engine::GameObject* g = group.get()) engine::RectTransform::Of(*g).SetAnchoredPosition(corner);
        for (std::size_t i = 0; i < placements.size(); ++i) {
            if (engine::RectTransform* placement = placements[i].get())
                placement->SetAnchoredPosition3D({static_cast<float>(i) * step, 0.0f, 0.0f});
            // The turn goes on the frame inside the placement, so the row's spacing is not
            // affected by it.
            if (engine::RectTransform* frame = frames[i].get()) frame->transform().SetLocalEulerAngles(kDefendFrameTurn);
        }
    };
    // The tower icons' canvases lie in the colony's row (see ProjectTowerIcons): only their frames turn.
    for (const engine::Ref<engine::RectTransform>& frame : buttonTransformMainUpgradeTower)
        if (frame) frame->transform().SetLocalEulerAngles(kDefendFrameTurn);
    place(canvasUpgradeCatapult, kDefendCatapultRow, kDefendCatapultStep, buttonTransformUpgradeCatapult,
          buttonTransformMainUpgradeCatapult);
    place(canvasUpgradeHeroes, kDefendHeroRow, kDefendHeroStep, buttonTransformUpgradeHeroe,
          buttonTransformMainUpgradeHeroe);
}

// Decides whether the bank button shows. Outside the camp it is hidden without further tests; in
// the camp it appears once enough colonies are held.
void UICampPanel::SetInitialBankStatus() {
    engine::GameObject* bank = canvasUpgradeBank.get();
    if (!bank) return;
    if (MainController::worldScreen != WorldScreen::Upgrade) {
        bank->SetActive(false);
        return;
    }
    // City numbers count from 1, so entry 0 is passed over. The second bound ends the count early
    // when the array is shorter than 121 entries.
    int held = 0;
    for (std::size_t city = 1; city <= 120 && city < Player::CitiesConquered.size(); ++city)
        if (Player::CitiesConquered[city]) ++held;
    // Fewer colonies leave the button as it stands: once opened, the bank stays.
    if (held < ConfigPrefsController::bankColoniesRequiredToUnlock) return;
    bank->SetActive(true);
    if (UIBankIcon* icon = BankIcon().get()) icon->UpdateIconStatus();
}

// Restarts the mark's pulse from a known state, so it can be called at every refresh. The old
// tween is killed first, since two tweens on one scale would fight, and the scale goes back to 1
// because the kill may leave it part of the way up.
void UICampPanel::PulseMark(const engine::Ref<engine::GameObject>& mark, bool shown) {
    engine::GameObject* object = mark.get();
    if (!object) return;
    engine::Tweens::Kill(engine::Ref<engine::Object>(&object->transform()));
    object->transform().SetLocalScale({1, 1, 1});
    object->SetActive(shown);
    // Grows to 1.15 in half a second and shrinks back in the next half, so one full pulse takes a
    // second; -1 repeats it without end.
    engine::Tweens::Scale(object->transform(), 1.15f, 0.5f)
        ->SetEase(engine::Ease::InOutSine)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}

// The mark depends on the tutorial being finished and on nothing else: neither coins nor open
// upgrades are looked at here or in the units' version below.
void UICampPanel::UpdateExclamationGeneral() {
    PulseMark(upgradeHeroExclamation, TutorialFinished());
}

void UICampPanel::UpdateExclamationUnits() {
    PulseMark(upgradeUnitsExclamation, TutorialFinished());
}

// Callers pass Towers or Catapults: any value other than Towers is looked up among the catapults.
// A missing controller, a negative slot, a slot past the end and an empty entry all count as not
// built.
bool UICampPanel::SlotBuilt(int upgrade, int slot) const {
    const UpgradesController* upgrades = upgradesController_.get();
    if (!upgrades || slot < 0) return false;
    const auto s = static_cast<std::size_t>(slot);
    if (upgrade == Towers) return s < upgrades->towersController.size() && upgrades->towersController[s];
    return s < upgrades->catapultsController.size() && upgrades->catapultsController[s];
}

void UICampPanel::ProjectTowerIcons() {
    // The tower icons' canvases are drawn, and take taps, where the camp's camera sees them over their
    // towers. A colony's set-up shows its towers mostly off the screen, so there each canvas is laid
    // flat on the screen instead, in the colony's row of tower icons on the left.
    const engine::Canvas::Projector camp = engine::Canvas::ThroughCamera(Touch_Battle::CampCamera());
    // The screen's canvas is reached through the catapult icons, which stand directly on it. The
    // tower icons would not do, as each of them has a world canvas of its own.
    engine::GameObject* group = canvasUpgradeCatapult.get();
    const engine::Ref<engine::Canvas> screen(group ? group->GetComponentInParent<engine::Canvas>() : nullptr);
    if (!display_) return;
    for (std::size_t i = 0; i < display_->canvasTowerTransform.size(); ++i) {
        const engine::Ref<engine::Transform>& icon = display_->canvasTowerTransform[i];
        auto* canvas = icon ? icon->gameObject().GetComponent<engine::Canvas>() : nullptr;
        if (!canvas) continue;
        // Lower-left corner of this icon in the colony's row: icon 0 is at kDefendTowerRow, icon 2
        // two steps to its right.
        const engine::Vector2 corner = kDefendTowerRow + engine::Vector2{static_cast<float>(i) * kDefendTowerStep, 0};
        // The function outlives this method, so it captures references and the corner by value and
        // tests the references at each use. It also reads worldScreen at each call, so a screen
        // change switches between the two layouts without setting a new projector. Returning false
        // means that the point has no place on the screen.
        canvas->SetProjector([camp, screen, icon, corner](engine::Vector3 world, engine::Vector2& at) {
            if (MainController::worldScreen != WorldScreen::Defend) return camp(world, at);
            if (!screen || !icon) return false;
            // Local units are measured from the canvas's centre. With 64 by 42 units, the centre
            // (0, 0) lands at the corner plus (32, 21) and the local point (-32, -21) exactly on
            // the corner; scaleFactor then turns canvas units into screen ones.
            const engine::Vector3 local = icon->InverseTransformPoint(world);
            // The canvas's centre is its origin; the row places its lower-left corner.
            at = (corner + UICampPanel::kTowerIconUnits * 0.5f + engine::Vector2{local.x, local.y}) * screen->scaleFactor();
            return true;
        });
    }
}

void UICampPanel::UpdateTowerIcons() {
    const UpgradesController* upgrades = upgradesController_.get();
    for (std::size_t i = 0; i < buttonUpgradeTower.size(); ++i) {
        engine::Button* icon = buttonUpgradeTower[i].get();
        if (!icon) continue;
        // SlotBuilt is also the null check for what follows: it is false without an upgrades
        // controller or without a tower in this slot, so the tower can be read below without
        // another test.
        const bool built = SlotBuilt(Towers, static_cast<int>(i));
        icon->gameObject().SetActive(built);
        if (!built) continue;
        // Over its tower, wherever this camp or colony built it; the height stays the wall model's.
        if (engine::Transform* canvas = display_ ? display_->canvasTowerTransform[i].get() : nullptr) {
            const engine::Vector3 tower = upgrades->towersController[i]->transform().position();
            canvas->SetPosition({tower.x, canvas->position().y, tower.z});
        }
        // A colony's towers fire the lines of its own set-up.
        const auto& colony = EnemyPrefsController::TowerAmmo;
        // When the colony's list is shorter than the slots, the remaining icons fall back to the
        // player's own ammunition line.
        const bool colonyLine = MainController::worldScreen == WorldScreen::Defend && i < colony.size();
        ShowTowerAmmo(static_cast<int>(i), static_cast<int>(colonyLine ? colony[i] : Player::TowerAmmo[i]));
    }
    if (engine::GameObject* icons = canvasUpgradeTower.get()) icons->SetActive(IconsScreen());
}

// Works as UpdateTowerIcons does, except that nothing is moved here: these icons lie in a row on
// the screen's canvas, which PlaceIconsForColony lays out for a defence.
void UICampPanel::UpdateCatapultIcons() {
    for (std::size_t i = 0; i < buttonUpgradeCatapult.size(); ++i) {
        engine::Button* icon = buttonUpgradeCatapult[i].get();
        if (!icon) continue;
        const bool built = SlotBuilt(Catapults, static_cast<int>(i));
        icon->gameObject().SetActive(built);
        if (!built) continue;
        const auto& colony = EnemyPrefsController::CatapultAmmo;
        const bool colonyLine = MainController::worldScreen == WorldScreen::Defend && i < colony.size();
        ShowCatapultAmmo(static_cast<int>(i), static_cast<int>(colonyLine ? colony[i] : Player::CatapultAmmo[i]));
    }
    if (engine::GameObject* icons = canvasUpgradeCatapult.get()) icons->SetActive(IconsScreen());
}

void UICampPanel::ShowTowerAmmo(int slot, int line) {
    if (slot < 0 || slot >= static_cast<int>(buttonUpgradeTower.size())) return;
    if (engine::Button* icon = buttonUpgradeTower[static_cast<std::size_t>(slot)].get())
        if (auto* image = icon->GetComponent<engine::Image>())
            image->SetColor(spriteTowerAmmo[line == 1 ? 1 : 0]);
}

// Follows the same rule for the catapults, with their own pair of colours.
void UICampPanel::ShowCatapultAmmo(int slot, int line) {
    if (slot < 0 || slot >= static_cast<int>(buttonUpgradeCatapult.size())) return;
    if (engine::Button* icon = buttonUpgradeCatapult[static_cast<std::size_t>(slot)].get())
        if (auto* image = icon->GetComponent<engine::Image>())
            image->SetColor(spriteCatapultAmmo[line == 1 ? 1 : 0]);
}

// Brings one row into one of three states: at the maximum, payable with coins, or too dear. The
// coin and video buttons lie on the same spot, so each path out of here must leave at most one of
// them visible.
void UICampPanel::UpdateRow(int upgrade) {
    const auto slot = static_cast<std::size_t>(upgrade);
    const engine::Ref<engine::Button>& coin = upgradeButtons[slot];
    const engine::Ref<engine::Button>& video = upgradeButtonsAds[slot];
    engine::Text* priceText = upgradeTextPrice[slot].get();
    const bool atMaximum = AtMaximum(upgrade);
    const bool priced = PriceIndex(upgrade) >= 0;
    // This is 0 when nothing can be bought, an amount any purse would cover. That is why the next
    // test asks for a price and for room below the maximum before it compares the coins.
    const int price = Price(upgrade);
    const bool affordable = priced && !atMaximum && Player::playerMoney() >= static_cast<float>(price);

    // Starts from what the coins allow; the two conditions that follow can only take the
    // permission away. The row's visible button is still chosen by "affordable", so a purchase
    // barred by them shows as a greyed coin button and not as a video offer.
    bool interactable = affordable;
    // The tutorial's step 15 asks for the wall first.
    if (upgrade == Archers && TutorialStep() == 15 && Player::WallLvl <= 4) interactable = false;
    // Towers and catapults also need their first slot built.
    if ((upgrade == Towers || upgrade == Catapults) && !SlotBuilt(upgrade, 0)) interactable = false;
    if (coin) coin->SetInteractable(interactable);

    // The coin button stays visible at the maximum but takes no presses, since "affordable" is
    // false there. The return keeps the choice between coins and video below from running.
    if (atMaximum) {
        if (priceText) priceText->SetText(engine::Translations::Get(kMaxTerm));
        SetActive(video, false);
        SetActive(coin, true);
        return;
    }
    // Always the current level's price: an unaffordable price is still the one to save up for.
    if (priceText) priceText->SetText(priced ? Formatted(price) : std::string());
    // With a price of 500 and 300 coins, a player still in the tutorial sees the coin button
    // greyed out, and one who has finished it sees the video button instead.
    if (affordable || !TutorialFinished()) {
        SetActive(coin, true);
        SetActive(video, false);
    } else {
        SetActive(coin, false);
        // Without a price, as for towers at level 0, the video is not offered either and the row
        // shows no button.
        SetActive(video, priced);
    }
}

// ---- Buying ----

bool UICampPanel::BuyWithCoins(int upgrade) {
    // While this flag is set, purchases and the windows opened from the camp are refused. The test
    // comes before any sound or change, so a refused press leaves no trace.
    if (VictoriesUI::IsRequiredIdleScreen) return false;
    // The button may be stale (the coins spent elsewhere since the last refresh): check again, so
    // that the coins never go below 0 and no price is read past the table.
    const int price = Price(upgrade);
    if (PriceIndex(upgrade) < 0 || AtMaximum(upgrade) || Player::playerMoney() < static_cast<float>(price)) {
        engine::Log::Warning(std::string("UICampPanel: ") + Row(upgrade).name +
                             " upgrade refused: not affordable or at its maximum");
        // Redraws the rows so that a button left over from an older state shows what is really
        // possible now.
        UpdateUIUpgrade();
        return false;
    }
    PlaySound(static_cast<int>(SfxUI::ClickBuy));
    // The coins go before GrantUpgrade, because the refresh inside it compares the next prices
    // with the balance. In the other order a row could look affordable with coins that are already
    // spent.
    Player::playerMoney(Player::playerMoney() - static_cast<float>(price));
    GrantUpgrade(upgrade, price);
    // Runs after the level has gone up, since its tests read the new levels.
    TutorialAfterPurchase(upgrade);
    return true;
}

void UICampPanel::BuyWithVideo(int upgrade) {
    // The reward would be refused while the strip waits: no video is watched for nothing.
    if (VictoriesUI::IsRequiredIdleScreen) return;
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) {
        engine::Log::Warning("UICampPanel: no publisher bridge for the upgrade video");
        return;
    }
    // The video may end after the panel is gone, so the callback holds a reference that it can
    // test instead of a bare pointer.
    engine::Ref<UICampPanel> self(this);
    sdk->UniversalAds(VIDEO_PLACEMENT, VyrelCallSDK::Action::Lambda(
                                           [self, upgrade] {
                                               UICampPanel* panel = self.get();
                                               if (!panel || VictoriesUI::IsRequiredIdleScreen) return;
                                               // Checked again when the reward arrives, because
                                               // levels can change while the video plays. Coins are
                                               // not looked at on this path, and the tutorial is
                                               // not moved on: UpdateRow offers the video only once
                                               // the tutorial is finished.
                                               if (panel->PriceIndex(upgrade) < 0 || AtMaximum(upgrade)) {
                                                   engine::Log::Warning(
                                                       "UICampPanel: video upgrade at its maximum, nothing given");
                                                   return;
                                               }
                                               panel->PlaySound(static_cast<int>(SfxUI::ClickBuy));
                                               // The price is worked out before the call, while the
                                               // level is still the old one, so the report names
                                               // the entry for the level being gained.
                                               panel->GrantUpgrade(upgrade, Price(upgrade));
                                           },
                                           this));
}

// Both ways of buying end here, and the price has to be read beforehand, as the first line moves
// the row on to its next entry. The structures are set up before the refresh, because the rows and
// icons ask the controller which slots are built. Saving follows once the level has changed.
void UICampPanel::GrantUpgrade(int upgrade, int price) {
    ++*Row(upgrade).level;
    if (upgradesController_) upgradesController_->SetInitialStructure(false);
    UpdateUIUpgrade();
    AnaliticConstants::SendSpendSoftAnalitic(Row(upgrade).spendItem, static_cast<float>(price));
    // Walls and archers have listeners of their own to tell; towers and catapults raise no event
    // here.
    if (upgrade == Wall) ZandoltEventHandler::onUpgradeWall.Dispatch();
    if (upgrade == Archers) ZandoltEventHandler::onUpgradeWallArcher.Dispatch();
    Player::SaveBoughtBuilding();
    UpdateExclamationUnits();
}

// Moves the tutorial on after a coin purchase of walls or archers; the other two upgrades play no
// part in it. The numbers in the event names are a separate count from the controller's steps:
// leaving step 5 sends "TutorialStep_7".
void UICampPanel::TutorialAfterPurchase(int upgrade) {
    if (upgrade != Wall && upgrade != Archers) return;
    const int step = TutorialStep();
    // Step 5 wants at least one level of each. When only one of them has been bought the glow
    // moves on: 2 after the wall, 1 after the archers. It is cleared first, so the old glow does
    // not stay lit beside the new one.
    if (step == 5) {
        if (Player::WallLvl >= 1 && Player::ArchersLvl >= 1) {
            SendUniqueEvent("TutorialStep_7");
            if (tutorialController_) tutorialController_->ActivateStep(6);
        } else if (tutorialController_) {
            tutorialController_->ClearGlow();
            tutorialController_->SetGlow(upgrade == Wall ? 2 : 1);
        }
    } else if (step == 15 && upgrade == Wall && Player::WallLvl >= 3) {
        // Wall level 3 is also the level from which the tower row shows, and GrantUpgrade has
        // already refreshed the rows by the time step 16 starts.
        SendUniqueEvent("TutorialStep_19");
        if (tutorialController_) tutorialController_->ActivateStep(16);
    }
}

// ---- The bank ----

void UICampPanel::ButtonPressUpgradeBank() {
    engine::Log::Info("aaaaaaaaaaaaaaaaaaaaaaaaa");
    if (VictoriesUI::IsRequiredIdleScreen) return;
    // From here a press has three outcomes: a ready bank holding at least 1 pays out, a ready but
    // empty one opens the bank window, and one that is not ready opens the offline notice.
    BankController* bank = GetComponent<BankController>();
    if (!bank) {
        engine::Log::Warning("UICampPanel: no bank in the scene");
        return;
    }
    if (UIBankIcon* icon = BankIcon().get()) icon->CheckTutorialGlow();
    const int held = bank->GetRewardAccumulated();
    if (bank->IsReady() && held >= 1) {
        // The share decides which payout is used: 800 held out of 1000 gives 0.8, which is
        // compared with bankExtraRequired.
        const int maximum = BankController::GetMaxReward(BankController::bankLevel());
        // A bank without a maximum (no colony income) pays out directly rather than divide by zero.
        const float ratio = maximum > 0 ? static_cast<float>(held) / static_cast<float>(maximum) : 0.0f;
        auto host = ZandoltInjector::the().InjectInstance<ZandoltEngine>();
        // The video counts as available when there is no ads service to ask; only a service that
        // answers no rules it out, and then the bank pays directly.
        const bool video = !host || !host->zandoltEngineAds || host->zandoltEngineAds->CheckVideoReward();
        if (ratio >= ConfigPrefsController::bankExtraRequired && video) {
            if (engine::GameObject* window = engine::InstantiatePath(DOUBLE_BANK_PATH)) {
                // The window receives the bank and the held amount and handles the payout from
                // there, so PayReward is not called on this path.
                if (BankVideo* pay = window->GetComponent<BankVideo>())
                    pay->Initialize(bank, sfxUiController_, BankIcon(), static_cast<float>(held));
            }
        } else {
            PlaySound(static_cast<int>(SfxUI::ClickBuy));
            if (UIBankIcon* icon = BankIcon().get()) icon->AnimationPayReward();
            bank->PayReward(false);
        }
        return;
    }
    // Marks the bank's introduction as seen at the first press that gets past the payout, and
    // saves at once so that it is not lost if the game is closed.
    if (engine::PlayerPrefs::GetInt(UIBankIcon::tutorialBankKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(UIBankIcon::tutorialBankKey, 1);
        Player::CheckpointSave();
    }
    if (auto stack = ZandoltInjector::the().InjectInstance<UILayersController>()) stack->CloseAllLayers(true);
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    HideOffer();
    if (bank->IsReady()) {
        if (engine::GameObject* window = engine::InstantiatePath(BANK_PATH)) {
            if (auto* menu = window->GetComponent<UIBankMenu>())
                menu->Initialize(bank, display_, sfxUiController_, upgradesController_);
        }
    } else {
        // Closing the notice brings the camp back as any window opened here does, the offer with it.
        if (auto notice = UIGenericDialog::CreateGenericDialogCloseable("BANK/offline", 350, 200, false))
            notice->onCloseDialog.AddCallback(
                ZandoltSignal::SignalCallback::Bind(this, &UICampPanel::BackFromUpgradeWindow));
        bank->ForceStatus();
    }
    CallAdsMgr::AddId("120");
}

engine::Ref<UIBankIcon> UICampPanel::BankIcon() const {
    return uiBankIcon;
}

// ---- The technology windows ----

bool UICampPanel::AnyWindowOpen() const {
    // Without a layers controller this answers no, so its absence does not keep the windows from
    // opening.
    auto stack = ZandoltInjector::the().InjectInstance<UILayersController>();
    return stack && !stack->onBaseLayer();
}

engine::GameObject* UICampPanel::OpenTechnologyWindow(const char* path, int tutorialStep, const char* event,
                                                      int nextStep, const char* interstitial) {
    // Shared by the general and the units window. Unlike the ammunition and hero windows, which
    // close whatever is open, it refuses while another window is up. Null means that nothing was
    // opened; the tutorial is then left as it was.
    if (VictoriesUI::IsRequiredIdleScreen || AnyWindowOpen()) return nullptr;
    UIIncomeColonies::ResetIdleTimer();
    HideOffer();
    // Read before the window is made, so the comparison below goes by the step at the moment of
    // the press, even if setting up the window changes it.
    const int step = TutorialStep();
    engine::GameObject* window = engine::InstantiatePath(path);
    if (!window) return nullptr;
    // Wrapping the constant in std::string makes this compare the text; two bare char pointers
    // would be compared by address. The general window needs its controllers handed over, the
    // units window is opened as it is.
    if (path == std::string(GENERAL_TREE_PATH)) {
        if (auto* general = window->GetComponent<UIGeneralTechnology>())
            general->Initialize(mainController_, display_, sfxUiController_, tutorialController_,
                                engine::Ref<UIIncomeColonies>(engine::FindObjectOfType<UIIncomeColonies>()));
    }
    // The options button goes away while the window is up. BackFromUpgradeWindow shows it again
    // under the same condition, so the two tests have to stay alike.
    if (Player::tutorialSteps[27] && display_)
        if (engine::RectTransform* options = display_->transformOptionsUpgrade.get())
            options->gameObject().SetActive(false);
    // A press moves the tutorial only if it is the one being waited for: the units button carries
    // 7 and 8, so it acts at step 7 and starts step 8. At other steps the window simply opens.
    if (step == tutorialStep) {
        SendUniqueEvent(event);
        if (tutorialController_) tutorialController_->ActivateStep(nextStep);
    }
    CallAdsMgr::AddId(interstitial);
    return window;
}

void UICampPanel::ButtonPressUpgradeGeneral() {
    OpenTechnologyWindow(GENERAL_TREE_PATH, 12, "TutorialStep_16", 13, "118");
}

// Common opening of the two ammunition windows. It closes any open window first, so one slot's
// window can be replaced by another's. False tells the caller to stop at once, and in that case
// nothing has been touched.
bool UICampPanel::PrepareAmmoWindow() {
    if (VictoriesUI::IsRequiredIdleScreen) return false;
    if (auto stack = ZandoltInjector::the().InjectInstance<UILayersController>()) stack->CloseAllLayers(true);
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    HideOffer();
    return true;
}

// The index is the slot number that BuildSlotIcons gave the button, counted from 0.
void UICampPanel::ButtonPressUpgradeBallistaAmmo(int towerIndex) {
    if (!PrepareAmmoWindow()) return;
    const int step = TutorialStep();
    // The tutorial's last camp step sends the player to the map, not to the towers.
    if (step == 19) return;
    engine::GameObject* window = engine::InstantiatePath(UIBallistaMenu::WINDOW_PATH);
    // Covers both a window that could not be made and one without the menu component.
    UIBallistaMenu* menu = window ? window->GetComponent<UIBallistaMenu>() : nullptr;
    if (!menu) return;
    menu->Initialize(towerIndex, display_, sfxUiController_, upgradesController_);
    // Checked after the menu has been filled, so the tutorial moves from step 16 to 17 only if the
    // window really opened.
    if (step == 16) {
        SendUniqueEvent("TutorialStep_20");
        if (tutorialController_) tutorialController_->ActivateStep(17);
    }
}

void UICampPanel::ButtonPressUpgradeCatapultAmmo(int catapultIndex) {
    if (!PrepareAmmoWindow()) return;
    engine::GameObject* window = engine::InstantiatePath(UICatapultMenu::WINDOW_PATH);
    if (UICatapultMenu* menu = window ? window->GetComponent<UICatapultMenu>() : nullptr)
        menu->Initialize(catapultIndex, display_, sfxUiController_, upgradesController_);
}

// The common start of an invasion and a defence; the screen passed in tells StartWave which of the
// two it is. Any partner that is missing is left out and the rest still runs.
void UICampPanel::StartBattle(WorldScreen screen) {
    PlaySound(static_cast<int>(SfxUI::StartInvasion));
    if (upgradesController_) upgradesController_->OrderGeneral();
    if (PanelCardUI* cards = engine::FindObjectOfType<PanelCardUI>()) cards->HideMiniCards();
    if (mainController_) mainController_->StartWave(screen);
    if (display_) display_->UpdateSpeedButton();
    if (auto music = ZandoltInjector::the().InjectInstance<MusicController>())
        music->ChangeTrack(MusicController::INVASION_INDEX);
}

void UICampPanel::ButtonPressStartInvasion() {
    // The press counts only on the invasion's own screen, so a button left visible elsewhere
    // cannot start a battle; the defence button below has the matching test.
    if (MainController::worldScreen != WorldScreen::Attack) return;
    if (TutorialStep() == 23) SendUniqueEvent("TutorialStep_27");
    StartBattle(WorldScreen::Attack);
}

void UICampPanel::ButtonPressStartDefend() {
    if (MainController::worldScreen != WorldScreen::Defend) return;
    if (display_) display_->UpdateCatapultsImage();
    StartBattle(WorldScreen::Defend);
}

// For windows that know the display but not this panel: the call goes through the display's own
// method. If the display is already gone, nothing happens.
void UICampPanel::ReturnFromWindow(const engine::Ref<UIController>& display) {
    if (UIController* ui = display.get()) ui->BackFromUpgradeWindow();
}

void UICampPanel::ResetIdleCounter() const {
    UIIncomeColonies::ResetIdleTimer();
}

void UICampPanel::ButtonPressUpgradeUnits() {
    OpenTechnologyWindow(UNITS_TREE_PATH, 7, "TutorialStep_10", 8, "119");
}

// Counterpart of opening a window: the offer and the options button return, and the heroes, marks
// and icons are brought up to date. It also ends the bank's offline notice, which is bound to it
// as a callback.
void UICampPanel::BackFromUpgradeWindow() {
    if (mainController_) mainController_->ShowOffer();
    if (Player::tutorialSteps[27] && display_)
        if (engine::RectTransform* options = display_->transformOptionsUpgrade.get())
            options->gameObject().SetActive(true);
    if (upgradesController_) upgradesController_->SetHeroes();
    UpdateExclamationGeneral();
    UpdateExclamationUnits();
    // Some tutorial steps wait for a window to close and continue here: closing one at step 14
    // starts step 15, and at step 17 starts step 18.
    const int step = TutorialStep();
    if (step == 10) {
        if (tutorialController_) tutorialController_->ActivateStep(10);
    } else if (step == 14) {
        if (tutorialController_) tutorialController_->ActivateStep(15);
    } else if (step == 17) {
        if (tutorialController_) tutorialController_->ActivateStep(18);
    } else if (Player::tutorialSteps[27]) {
        // The full refresh is reached only when none of the steps above applied and the tutorial's
        // last step is done.
        UpdateUIUpgrade();
    }
    // Stands outside the chain above, because the branches that start a tutorial step skip the
    // full refresh, and the hero icons would otherwise miss a hero unlocked in the window.
    UpdateHeroeIcons();
}

// ---- Heroes, store and cards ----

void UICampPanel::ButtonPressUpgradeHeroe(int heroSlot) {
    if (VictoriesUI::IsRequiredIdleScreen) return;
    if (auto stack = ZandoltInjector::the().InjectInstance<UILayersController>()) stack->CloseAllLayers(true);
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    HideOffer();
    engine::GameObject* window = engine::InstantiatePath(UIHeroesMenu::WINDOW_PATH);
    if (UIHeroesMenu* heroes = window ? window->GetComponent<UIHeroesMenu>() : nullptr)
        heroes->Initialize(heroSlot, display_, sfxUiController_);
}

// Counts the unlocked heroes and shows that many places from the left: one hero shows place 0, two
// show places 0 and 1. Which heroes they are does not matter here. Without the configuration asset
// the count stays 0 and both places are hidden.
void UICampPanel::UpdateHeroeIcons() {
    auto config = engine::Resources::LoadAsset<ConfigHeroesData>(ConfigHeroesData::ASSET_PATH);
    int owned = 0;
    if (config)
        for (const auto& hero : config->heroes)
            if (hero && hero->heroUnlocked()) ++owned;
    for (std::size_t slot = 0; slot < buttonHeroSlots.size(); ++slot)
        SetActive(buttonHeroSlots[slot], owned > static_cast<int>(slot));
    if (engine::GameObject* icons = canvasUpgradeHeroes.get()) icons->SetActive(IconsScreen());
}

// Finds the display, the panel and the layers through the injector, so a window can call it
// without holding any of them. The layer closed is the current one, so the window passed in should
// be the topmost. It is destroyed last, and the caller must not use it afterwards.
void UICampPanel::CloseUpgradeWindow(engine::GameObject& window) {
    ZandoltInjector& injector = ZandoltInjector::the();
    if (auto sfx = injector.InjectInstance<SfxUIController>()) sfx->PlaySound(SfxUI::ClickClose);
    if (auto display = injector.InjectInstance<UIController>()) {
        if (auto* panel = display->GetComponent<UICampPanel>()) panel->BackFromUpgradeWindow();
    }
    if (auto stack = injector.InjectInstance<UILayersController>()) stack->CloseLayer(stack->currentLayerIndex(), false);
    engine::Destroy(&window);
}

// ---- The store and the card windows ----

void UICampPanel::ButtonPressStore(int menuIndexOpen) {
    if (VictoriesUI::IsRequiredIdleScreen) return;
    using Cart = ZandoltEngineFirebase::AnalyticCartType;
    // Notes the screen from which the store was opened, before it opens. On any screen not listed
    // the previous value stays.
    switch (MainController::worldScreen) {
        case WorldScreen::Defend:
            ZandoltEngineFirebase::cartType = Cart::SHOP_DEFENCE;
            break;
        case WorldScreen::Attack:
            ZandoltEngineFirebase::cartType = Cart::SHOP_INVASION;
            break;
        case WorldScreen::Upgrade:
            ZandoltEngineFirebase::cartType = Cart::SHOP_MAIN;
            break;
        default:
            break;
    }
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    UIIncomeColonies::ResetIdleTimer();
    HideOffer();
    UIStoreMenu::Open(menuIndexOpen, sfxUiController_,
                      ZandoltInjector::the().InjectInstance<CardsController>());
}

void UICampPanel::ButtonPressInventory() {
    if (VictoriesUI::IsRequiredIdleScreen) return;
    UIIncomeColonies::ResetIdleTimer();
    HideOffer();
    UIInventoryMenu::Open(true, mainController_, display_, sfxUiController_,
                          ZandoltInjector::the().InjectInstance<CardsController>());
}

// Opens the same menu as ButtonPressInventory; the first argument, false here and true there, is
// the one difference between the two.
void UICampPanel::ButtonPressCardsActivation() {
    if (VictoriesUI::IsRequiredIdleScreen) return;
    UIIncomeColonies::ResetIdleTimer();
    HideOffer();
    UIInventoryMenu::Open(false, mainController_, display_, sfxUiController_,
                          ZandoltInjector::the().InjectInstance<CardsController>());
}

// ---- Next wave and map ----

void UICampPanel::ButtonPressNextWave() {
    // These two fields are reset before the tests below, so they change even when the press is
    // then refused.
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) {
        sdk->isAmutWin = false;
        sdk->modeId = 0;
    }
    // The wave can start once the countdown in Update has run out and only from the camp, not from
    // an invasion or a defence.
    if (VictoriesUI::IsRequiredIdleScreen || timeToEnableButtons > 0.0f) return;
    if (MainController::worldScreen != WorldScreen::Upgrade) return;
    UIIncomeColonies::ResetIdleTimer();
    VyrelCallSDK::VyrCallSDKGameProgress("Scene_Enter_Level", std::to_string(Player::playerWave()), "", "");
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    HideOffer();
    if (display_) display_->UpdateCatapultsImage();
    const int step = TutorialStep();
    // The old glow is cleared before the steps are handled, because step 6 sets a new one that
    // would be wiped out otherwise. The lower bound leaves out -1, which TutorialStep gives when
    // there is no tutorial.
    if (step >= 0 && step <= 19 && tutorialController_) tutorialController_->ClearGlow();
    if (step == 0) {
        if (tutorialController_) tutorialController_->ActivateStep(2);
        SendUniqueEvent("TutorialStep_4");
    } else if (step == 6) {
        if (tutorialController_) tutorialController_->SetGlow(11);
        SendUniqueEvent("TutorialStep_8");
    } else if (step == 11) {
        SendUniqueEvent("TutorialStep_14");
    } else if (step == 18) {
        SendUniqueEvent("TutorialStep_22");
    }
    // The display starts the wave, the music and the game speed.
    if (display_) display_->ButtonPressNextWave();
    // The flag on the next line may be set after the start, because the coroutine waits before it
    // reads it.
    StartCoroutine(OpenSupplyPanel());
    PlayerPrefsManager::isFighting = true;
}

// The conditions are tested after the wait, not before it: if the fighting flag has been cleared
// in the meantime, the panel stays closed. It also needs the stored mark that the tutorial is
// over.
engine::Routine UICampPanel::OpenSupplyPanel() {
    co_await engine::WaitForSeconds(kSupplyDelay);
    if (PlayerPrefsManager::isFighting && engine::PlayerPrefs::GetInt(IS_OVER_TUTORIAL_KEY, 0) == 1 && canvasSupply)
        canvasSupply->SetActive(true);
}

void UICampPanel::ButtonPressMap() {
    if (VictoriesUI::IsRequiredIdleScreen) return;
    UIIncomeColonies::ResetIdleTimer();
    // Step 19 is the one at which the tower icons open no window, because the tutorial sends the
    // player to the map.
    if (TutorialStep() == 19) SendUniqueEvent("TutorialStep_24");
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    HideOffer();
    Touch_Map::ResetCameraPosition();
    if (mainController_) mainController_->LoadMap();
    VyrelCallSDK::VyrCallSDKGameProgress("Scene_Enter_Map", "", "", "");
}

// ---- Helpers ----

void UICampPanel::PlaySound(int sound) const {
    if (sfxUiController_) sfxUiController_->PlaySound(static_cast<SfxUI>(sound));
}

// The offer stays hidden until BackFromUpgradeWindow shows it again, so a window opened after this
// call has to lead back there.
void UICampPanel::HideOffer() const {
    if (mainController_) mainController_->HideOffer();
}

// Gives -1 when there is no tutorial controller. No step has that number, so the comparisons in
// the button methods fail without a test of their own.
int UICampPanel::TutorialStep() const {
    return tutorialController_ ? tutorialController_->GetActualIndex() : -1;
}

void UICampPanel::SendUniqueEvent(const char* name) const {
    if (auto analytics = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>())
        analytics->SendUniqueAnalitic(name, 1.0f);
}

// ---- The panel's look ----

namespace {

constexpr engine::Color kRowColor = engine::Color::FromBytes(242, 230, 200, 230);
constexpr engine::Color kVideoColor = engine::Color::FromBytes(60, 110, 170);
// Rows repeat every 208 units, this width plus a gap of 8. BuildSlotIcons uses the same sum to
// place the catapult icons above their row, so both follow a change made here.
constexpr float kRowWidth = 200.0f;
constexpr float kRowHeight = 150.0f;

// Makes one row's texts and two buttons and stores them in the panel's arrays under the upgrade's
// number, where UpdateRow looks for them. The row object is returned so that Build can keep those
// that have to be hidden.
engine::GameObject& BuildRow(engine::GameObject& panel, UICampPanel& camp, int upgrade) {
    const UpgradeRow& row = Row(upgrade);
    engine::Image& back = engine::UiFactory::CreateImage(panel, std::string("Row") + row.name, kRowColor);
    // The left edges come out at 20, 228, 436 and 644 for the four upgrades.
    back.rectTransform().Place({0, 0}, {20 + static_cast<float>(upgrade) * (kRowWidth + 8), 20},
                               {kRowWidth, kRowHeight});
    engine::GameObject& rowObject = back.gameObject();
    engine::Text& name = UIWindowKit::Body(rowObject, "TextName", {10, 104}, {50, 6}, row.nameTerm);
    name.SetColor(UIWindowKit::kTitleInk);
    // One line beside the level: a longer name shrinks rather than wrapping into the price below.
    name.SetWrapping(false);
    name.SetBestFit(true, 14, 26);
    engine::Text& level = UIWindowKit::Body(rowObject, "TextLvl", {150, 104}, {10, 6});
    // A wall's level runs to three digits: it shrinks on its line rather than wrapping.
    level.SetWrapping(false);
    level.SetBestFit(true, 14, level.fontSize());
    engine::Text& price = UIWindowKit::Body(rowObject, "TextPrice", {10, 62}, {10, 50});
    camp.upgradeTextLvl[static_cast<std::size_t>(upgrade)] = &level;
    camp.upgradeTextPrice[static_cast<std::size_t>(upgrade)] = &price;
    using Press = void (UICampPanel::*)();
    // Both handler lists are indexed by the upgrade number, so their order must be the same as in
    // Row; a swapped entry would make a row sell another row's upgrade.
    static constexpr Press coins[] = {&UICampPanel::ButtonPressUpgradeWall, &UICampPanel::ButtonPressUpgradeArcher,
                                      &UICampPanel::ButtonPressUpgradeBallista,
                                      &UICampPanel::ButtonPressUpgradeCatapult};
    static constexpr Press videos[] = {&UICampPanel::ButtonPressUpgradeWallAds,
                                       &UICampPanel::ButtonPressUpgradeArcherAds,
                                       &UICampPanel::ButtonPressUpgradeBallistaAds,
                                       &UICampPanel::ButtonPressUpgradeCatapultAds};
    engine::Button& coin = UIWindowKit::LabelledButton(rowObject, "ButtonUpgrade", "CAMP/upgrade", {0.5f, 0},
                                                       {0, 26}, {kRowWidth - 30, 40});
    coin.onClick.AddListener(engine::Callback<>::Bind(&camp, coins[upgrade]));
    // Has the same anchor, offset and size as the coin button, so the two cover each other and
    // UpdateRow has to keep one of them hidden.
    engine::Button& video = UIWindowKit::LabelledButton(rowObject, "ButtonUpgradeAds", "CAMP/upgrade_video",
                                                        {0.5f, 0}, {0, 26}, {kRowWidth - 30, 40}, kVideoColor);
    video.onClick.AddListener(engine::Callback<>::Bind(&camp, videos[upgrade]));
    // Its label is longer than the coins' one: one line, at a smaller size, shrinking further for a
    // language whose term is longer still.
    if (engine::Text* label = UIWindowKit::LabelOf(video)) {
        label->SetFontSize(18);
        label->SetWrapping(false);
        label->SetBestFit(true, 12, 18);
    }
    camp.upgradeButtons[static_cast<std::size_t>(upgrade)] = &coin;
    camp.upgradeButtonsAds[static_cast<std::size_t>(upgrade)] = &video;
    return rowObject;
}

// An attention mark in a button's corner.
engine::GameObject& Mark(engine::Button& button) {
    engine::Image& mark = engine::UiFactory::CreateImage(button.gameObject(), "Exclamation",
                                                         engine::Color::FromBytes(250, 210, 60));
    mark.rectTransform().Place({1, 1}, {6, 6}, {26, 26});
    // The mark and its text let taps through; otherwise the corner they cover would not press the
    // button under them.
    mark.SetRaycastTarget(false);
    engine::Text& text = engine::UiFactory::CreateText(mark.gameObject(), "Text", "!", 22, UIWindowKit::kInk);
    text.rectTransform().Stretch();
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    // Starts hidden; PulseMark shows it when the tutorial allows.
    mark.gameObject().SetActive(false);
    return mark.gameObject();
}

// The attention marks and the hero places on the camp; the start and card buttons of an invasion and
// a colony defence on their screens.
// Where the start buttons wait off screen (from the screen's right edge), and how long they take to come in.
constexpr float kStartWaitingX = 260.0f;
constexpr float kStartSlideTime = 0.5f;

// The general and units buttons must exist by now, as their marks are attached here. A button that
// is missing simply gets no mark, and PulseMark ignores an unset one.
void BuildCampaignButtons(engine::GameObject& panel, UICampPanel& camp, UIController& display) {
    if (camp.buttonGeneral) camp.upgradeHeroExclamation = &Mark(*camp.buttonGeneral);
    if (camp.buttonUnits) camp.upgradeUnitsExclamation = &Mark(*camp.buttonUnits);

    // Index 0 is the invasion and 1 the defence, and buttonCardsActivation is filled in the same
    // order. A screen without a canvas is skipped and its buttons stay unset.
    const std::array<engine::GameObject*, 2> screens{display.canvasInvasion.get(),
                                                     display.canvasDefendColony.get()};
    for (int s = 0; s < 2; ++s) {
        if (!screens[static_cast<std::size_t>(s)]) continue;
        engine::GameObject& screen = *screens[static_cast<std::size_t>(s)];
        // The start button waits past the screen's right edge and slides into its place once the
        // camera's opening pan has shown the field.
        const std::string name = s == 0 ? "ButtonStartInvasion" : "ButtonStartDefend";
        engine::RectTransform& place = engine::UiFactory::CreateRect(screen, name + "Place");
        place.Place({1.0f, 0.0f}, {-150, 70}, {240, 80});
        engine::RectTransform& waiting = engine::UiFactory::CreateRect(screen, name + "Waiting");
        waiting.Place({1.0f, 0.0f}, {kStartWaitingX, 70}, {240, 80});
        engine::Button& start =
            UIWindowKit::LabelledButton(waiting.gameObject(), name,
                                        s == 0 ? "CAMP/start_invasion" : "CAMP/start_defend", {0.5f, 0.5f}, {0, 0},
                                        {240, 80});
        engine::RectTransform& startRect = engine::RectTransform::Of(start.gameObject());
        // Describes the slide from the waiting place to the final one; both are separate empty
        // rectangles, so the button can move while its two ends stay fixed.
        auto* slide = start.gameObject().AddComponent<TweenUITransforms>();
        slide->target = &startRect;
        slide->fromTransform = &waiting;
        slide->toTransform = &place;
        slide->tweenScale = false;
        slide->tweenFromToTime = kStartSlideTime;
        slide->tweenFromToType = engine::Ease::OutCubic;
        (s == 0 ? display.transformButtonStartInvasion : display.transformButtonStartDefence) = &startRect;
        if (s == 0) {
            start.onClick.AddListener(
                engine::Callback<>::Bind(&camp, &UICampPanel::ButtonPressStartInvasion));
            camp.buttonStartInvasion = &start;
        } else {
            start.onClick.AddListener(engine::Callback<>::Bind(&camp, &UICampPanel::ButtonPressStartDefend));
            camp.buttonStartDefend = &start;
        }
        engine::Button& cards = UIWindowKit::LabelledButton(screen, "ButtonCardsActivation", "CAMP/cards",
                                                            {1.0f, 0.0f}, {-150, 160}, {240, 70});
        cards.onClick.AddListener(engine::Callback<>::Bind(&camp, &UICampPanel::ButtonPressCardsActivation));
        camp.buttonCardsActivation[static_cast<std::size_t>(s)] = &cards;
    }
}

// One slot icon: its placement, the frame inside it and the button filling the frame.
struct SlotIcon {
    // Sets where the icon stands; PlaceIconsForColony moves this part.
    engine::RectTransform* placement;
    // Takes the turn for a colony's defence, so that the placement keeps its own axes.
    engine::RectTransform* frame;
    // Shown or hidden depending on whether the slot holds anything.
    engine::Button* button;
};
SlotIcon BuildSlotIcon(engine::GameObject& parent, const std::string& name, const std::string& term,
                       engine::Vector2 position, engine::Vector2 size, engine::Color color = UIWindowKit::kButton) {
    engine::RectTransform& placement = engine::UiFactory::CreateRect(parent, name + "Place");
    placement.Place({0, 0}, position, size);
    engine::RectTransform& frame = engine::UiFactory::CreateRect(placement.gameObject(), "Frame");
    frame.Stretch();
    engine::Button& button = UIWindowKit::LabelledButton(frame.gameObject(), name, term, {0, 0}, {0, 0}, size, color);
    // Hidden until a refresh finds the slot filled, so no empty slot can be pressed before that.
    button.gameObject().SetActive(false);
    return {&placement, &frame, &button};
}

// The picture of what a slot holds, on the button's left; its name or numeral keeps the rest.
void SlotPicture(engine::Button& button, art::IconKind kind, float side) {
    engine::Image& picture =
        engine::UiFactory::CreateImage(button.gameObject(), "Icon", engine::Color::white(), art::IconTexture(kind));
    engine::RectTransform::Of(picture.gameObject()).Place({0, 0.5f}, {2, 0}, {side, side});  // its left edge
    picture.SetRaycastTarget(false);
    if (engine::Text* label = UIWindowKit::LabelOf(button)) {
        // With a side of 28 the picture covers 2 to 30, and the label begins at 34.
        engine::RectTransform::Of(label->gameObject()).Stretch({side + 6, 0}, {2, 0});  // a gap clear of the picture
        // One line: a numeral broken over two ("I" over "V") reads as neither.
        label->SetWrapping(false);
        label->SetBestFit(true, 12, label->fontSize());
    }
}

// A tower-slot icon's world canvas: 64 × 42 canvas units drawn 1.3 world units wide, tilted back as
// the camp's camera looks down, so that it faces the player over its tower.
constexpr float kTowerIconScale = 0.02f;

// The tower-slot icons, each on its own world canvas that the display sets over its tower (the
// height by the wall model); they live under one object, which the display shows and hides.
engine::GameObject& BuildTowerIconCanvases(UIController& display) {
    // Fills display.canvasTowerTransform as it goes. The icons are parented to these canvases and
    // ProjectTowerIcons and UpdateTowerIcons read them, so this has to run before all three.
    engine::GameObject& group = *engine::GameObject::Create("CanvasUpgradeTower");
    for (int i = 0; i < camp::kTowerSlots; ++i) {
        engine::GameObject& canvasObject = *engine::GameObject::Create("CanvasTower_" + std::to_string(i),
                                                                       &group.transform());
        engine::UiFactory::MakeCanvas(canvasObject).SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
        engine::RectTransform::Of(canvasObject).SetSizeDelta(UICampPanel::kTowerIconUnits);
        canvasObject.transform().SetLocalScale({kTowerIconScale, kTowerIconScale, kTowerIconScale});
        canvasObject.transform().SetLocalEulerAngles({UICampPanel::kTowerIconTilt, 0, 0});
        display.canvasTowerTransform[static_cast<std::size_t>(i)] = &canvasObject.transform();
    }
    return group;
}

// The slot icons: the towers' over their towers, the catapults' above the catapult row. The
// catapults' stand on the canvas rather than on the row: a colony defence shows them without it.
void BuildSlotIcons(engine::GameObject& canvas, UICampPanel& camp, UIController& display) {
    static constexpr const char* numerals[6] = {"I", "II", "III", "IV", "V", "VI"};
    // The first pass makes the tower icons, the second the catapult ones. They differ in parent,
    // size and handler, but share the layers of a slot icon and are stored in arrays of the same
    // kind.
    for (int kind = 0; kind < 2; ++kind) {
        const int upgrade = kind == 0 ? UICampPanel::Towers : UICampPanel::Catapults;
        engine::GameObject* group = nullptr;
        if (kind == 0) {
            group = &BuildTowerIconCanvases(display);
        } else {
            engine::RectTransform& icons = engine::UiFactory::CreateRect(canvas, "CanvasUpgradeCatapult");
            // For the catapults, upgrade 3, this gives x = 20 + 3 * 208 = 644 and y = 20 + 150 + 6
            // = 176, which is 6 units above the top of their row.
            icons.Place({0, 0}, {20 + static_cast<float>(upgrade) * (kRowWidth + 8), 20 + kRowHeight + 6},
                        {kRowWidth, 92});
            group = &icons.gameObject();
        }
        (kind == 0 ? camp.canvasUpgradeTower : camp.canvasUpgradeCatapult) = group;
        // The 6 indexes the canvases made for camp::kTowerSlots, so the two counts must agree; it
        // may not exceed the number of numerals either.
        const int slots = kind == 0 ? 6 : 2;
        for (int i = 0; i < slots; ++i) {
            // Two catapult icons of 98 with a gap of 4 fill the row's width: 98 + 4 + 98 = 200.
            const float width = kind == 0 ? UICampPanel::kTowerIconUnits.x : 98.0f;
            engine::GameObject& parent =
                kind == 0 ? display.canvasTowerTransform[static_cast<std::size_t>(i)]->gameObject() : *group;
            const SlotIcon icon = BuildSlotIcon(
                parent, (kind == 0 ? "ButtonTowerAmmo" : "ButtonCatapultAmmo") + std::to_string(i), "",
                {kind == 0 ? 0.0f : static_cast<float>(i) * (width + 4), 0}, {width, 42});
            if (engine::Text* label = UIWindowKit::LabelOf(*icon.button)) label->SetText(numerals[i]);
            SlotPicture(*icon.button, kind == 0 ? art::IconKind::TowerFire : art::IconKind::CatapultFire,
                        kind == 0 ? 28.0f : 38.0f);
            const auto slot = static_cast<std::size_t>(i);
            if (kind == 0) {
                // The slot number is captured by value, because the loop variable is gone when the
                // button is pressed.
                icon.button->onClick.AddListener(engine::Callback<>::Lambda(
                    [&camp, i] { camp.ButtonPressUpgradeBallistaAmmo(i); }, &camp));
                // The button, its placement and its frame go under one index in three arrays,
                // which the refresh and PlaceIconsForColony rely on.
                camp.buttonUpgradeTower[slot] = icon.button;
                camp.buttonTransformUpgradeTower[slot] = icon.placement;
                camp.buttonTransformMainUpgradeTower[slot] = icon.frame;
            } else {
                icon.button->onClick.AddListener(engine::Callback<>::Lambda(
                    [&camp, i] { camp.ButtonPressUpgradeCatapultAmmo(i); }, &camp));
                camp.buttonUpgradeCatapult[slot] = icon.button;
                camp.buttonTransformUpgradeCatapult[slot] = icon.placement;
                camp.buttonTransformMainUpgradeCatapult[slot] = icon.frame;
            }
        }
    }
}

// The hero places' icons, one per place; a place's icon shows once that many heroes are owned.
void BuildHeroIcons(engine::GameObject& canvas, UICampPanel& camp) {
    engine::RectTransform& icons = engine::UiFactory::CreateRect(canvas, "CanvasUpgradeHeroes");
    // The width holds two places of 200 with a gap of 8, hence the step of 208 below. The lower
    // edge at 180 clears the upgrade rows, which end at 170.
    icons.Place({0, 0}, {20, 180}, {408, 56});
    camp.canvasUpgradeHeroes = &icons.gameObject();
    static constexpr const char* kHeroSlotTerms[2] = {"HEROES/ui_slot_1", "HEROES/ui_slot_2"};
    for (int slot = 0; slot < 2; ++slot) {
        const SlotIcon icon =
            BuildSlotIcon(icons.gameObject(), std::string("ButtonHeroSlot") + std::to_string(slot), kHeroSlotTerms[slot],
                          {static_cast<float>(slot) * 208, 0}, {200, 56}, UIWindowKit::kButtonQuiet);
        SlotPicture(*icon.button, art::IconKind::HeroSlot, 50);
        icon.button->onClick.AddListener(
            engine::Callback<>::Lambda([&camp, slot] { camp.ButtonPressUpgradeHeroe(slot); }, &camp));
        const auto s = static_cast<std::size_t>(slot);
        camp.buttonHeroSlots[s] = icon.button;
        camp.buttonTransformUpgradeHeroe[s] = icon.placement;
        camp.buttonTransformMainUpgradeHeroe[s] = icon.frame;
    }
}

// The troop technology window's opener.
void BuildUnitsButton(engine::GameObject& panel, UICampPanel& camp) {
    engine::Button& units = UIWindowKit::LabelledButton(panel, "ButtonUnits", "CAMP/units", {1.0f, 0.0f},
                                                        {-400, 330}, {240, 70}, UIWindowKit::kButtonQuiet);
    units.onClick.AddListener(engine::Callback<>::Bind(&camp, &UICampPanel::ButtonPressUpgradeUnits));
    camp.buttonUnits = &units;
}

}  // namespace

// The panel is added to the display's own object, because Awake and the bank button look for their
// controllers as components beside it. The order below matters: later parts use the canvases and
// buttons that earlier ones have stored.
UICampPanel& UICampPanel::Build(engine::GameObject& canvas, UIController& display) {
    auto* camp = display.gameObject().AddComponent<UICampPanel>();
    camp->display_ = &display;
    engine::GameObject* panel = engine::GameObject::Create("PanelUpgrade");
    panel->transform().SetParent(&canvas.transform(), false);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* rows = engine::GameObject::Create("MenuUpgrades");
    rows->transform().SetParent(&panel->transform(), false);
    rows->AddComponent<engine::RectTransform>()->Stretch();
    camp->menuUpgrades = rows;
    for (int upgrade = 0; upgrade < kUpgrades; ++upgrade) {
        engine::GameObject& row = BuildRow(*rows, *camp, upgrade);
        // Only these two rows are kept by name, since only they are hidden until the wall is high
        // enough.
        if (upgrade == Towers) camp->subCanvasTowers = &row;
        if (upgrade == Catapults) camp->subCanvasCatapults = &row;
    }
    // LateUpdate switches this object with the screen, so everything parented to it shows in the
    // camp alone.
    camp->panelUpgrade = panel;
    // The publisher's icon advertisement, asked for each time the camp's panel comes back.
    engine::GameObject* icon = engine::GameObject::Create("IconAdvert");
    icon->transform().SetParent(&panel->transform(), false);
    icon->AddComponent<Icon>();
    engine::Button& map = UIWindowKit::LabelledButton(*panel, "ButtonMap", "CAMP/map", {1.0f, 0.0f}, {-150, 160},
                                                      {240, 70});
    map.onClick.AddListener(engine::Callback<>::Bind(camp, &UICampPanel::ButtonPressMap));
    camp->buttonMap = &map.gameObject();
    // The display's next-wave button starts the wave through the panel, which holds the wave back in
    // the scene's first second and starts the supply timer.
    if (engine::GameObject* next = display.buttonNextWave.get()) {
        if (auto* button = next->GetComponent<engine::Button>()) {
            // The listeners already there have to go: ButtonPressNextWave itself calls the
            // display's method of that name, and a listener left over for the same purpose would
            // start the wave a second time.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(engine::Callback<>::Bind(camp, &UICampPanel::ButtonPressNextWave));
        }
    }
    engine::Button& bank = UIWindowKit::LabelledButton(*panel, "ButtonBank", "CAMP/bank", {1.0f, 0.0f}, {-150, 245},
                                                       {240, 70}, UIWindowKit::kButtonQuiet);
    bank.onClick.AddListener(engine::Callback<>::Bind(camp, &UICampPanel::ButtonPressUpgradeBank));
    camp->uiBankIcon = &UIBankIcon::Build(bank.gameObject(), display.GetComponent<BankController>());
    camp->canvasUpgradeBank = &bank.gameObject();
    // Stays hidden until SetInitialBankStatus finds enough conquered colonies.
    bank.gameObject().SetActive(false);
    engine::Button& store = UIWindowKit::LabelledButton(*panel, "ButtonStore", "CAMP/store", {1.0f, 0.0f},
                                                        {-150, 330}, {240, 70}, UIWindowKit::kButtonQuiet);
    // A lambda is used because ButtonPressStore takes an argument, the menu index 1, while the
    // handlers bound elsewhere take none. It holds a reference and tests it, so a press after the
    // panel is gone does nothing.
    store.onClick.AddListener(engine::Callback<>::Lambda(
        [c = engine::Ref<UICampPanel>(camp)] {
            if (UICampPanel* p = c.get()) p->ButtonPressStore(1);
        },
        camp));
    engine::Button& inventory =
        UIWindowKit::LabelledButton(*panel, "ButtonInventory", "CAMP/inventory", {1.0f, 0.0f}, {-150, 415},
                                    {240, 70}, UIWindowKit::kButtonQuiet);
    inventory.onClick.AddListener(engine::Callback<>::Bind(camp, &UICampPanel::ButtonPressInventory));
    camp->buttonStore = &store;
    camp->buttonInventory = &inventory;
    engine::Button& general = UIWindowKit::LabelledButton(*panel, "ButtonGeneral", "CAMP/general",
                                                          {1.0f, 1.0f}, {-400, -96}, {200, 60});
    general.onClick.AddListener(engine::Callback<>::Bind(camp, &UICampPanel::ButtonPressUpgradeGeneral));
    camp->buttonGeneral = &general;
    BuildUnitsButton(*panel, *camp);
    BuildSlotIcons(canvas, *camp, display);
    BuildHeroIcons(canvas, *camp);
    // The display hides them with every screen change; the panel's refresh shows them again.
    display.canvasUpgradeTower = camp->canvasUpgradeTower;
    // The display gets the same group objects that the panel holds, not copies, so hiding on one
    // side and showing on the other act on one state.
    display.canvasUpgradeCatapult = camp->canvasUpgradeCatapult;
    display.canvasUpgradeHeroes = camp->canvasUpgradeHeroes;
    // Must come after the general and units buttons have been made, because it attaches the
    // attention marks to them.
    BuildCampaignButtons(*panel, *camp, display);
    // The camp's options: the pause window between waves, shown once the tutorial's last step is done.
    // The display lays out the holder: in a colony's defence it turns it about the vertical axis and
    // lays it partly above the screen, with the button hanging below it in sight.
    engine::RectTransform& optionsRect = engine::UiFactory::CreateRect(canvas, "Options");
    optionsRect.Place({1.0f, 1.0f}, {-20, 6}, {105, 26});
    engine::Button& options =
        UIWindowKit::LabelledButton(optionsRect.gameObject(), "ButtonOptions", "HUD/pause", {0.5f, 0.0f},
                                    {0, 0}, {105, 60}, UIWindowKit::kButtonQuiet);
    // With the pivot at its top centre the button hangs down from the holder's lower edge, so it
    // remains in sight when the holder itself lies partly above the screen.
    engine::RectTransform::Of(options.gameObject()).SetPivot({0.5f, 1.0f});
    if (engine::Text* label = UIWindowKit::LabelOf(options)) {
        label->SetWrapping(false);
        label->SetBestFit(true, 14, 26);
    }
    options.onClick.AddListener(engine::Callback<>::Bind(&display, &UIController::ButtonPressPause));
    display.transformOptionsUpgrade = &optionsRect;
    // Shown by BackFromUpgradeWindow when Player::tutorialSteps[27] is set.
    optionsRect.gameObject().SetActive(false);
    // The edition's supply badge and its two panels.
    camp->canvasSupply = &CanvasSupply::Build(canvas);
    return *camp;
}

}  // namespace game
