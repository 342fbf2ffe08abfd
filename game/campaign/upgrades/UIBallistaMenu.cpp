/*
 * Supplies the ballista side of the shared ammunition window. UIAmmoMenu runs the window and asks
 * these overrides for the saved levels, the prices, the damage and each slot's line, so the
 * methods here mostly pick between two static data fields by line. Levels and slot lines live in
 * the player data, not in the window, and outlast it. Initialize adds the tutorial and analytics
 * services that BeforeClose uses.
 */
#include "game/campaign/upgrades/UIBallistaMenu.h"

#include "engine/resources/Resources.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

using Player = PlayerPrefsController;
using Config = ConfigPrefsController;

// Has to run before the window is created by its path. The builder attaches the component first,
// because BuildTemplate needs it to store the widgets.
void UIBallistaMenu::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, [](engine::GameObject& root) {
        BuildTemplate(root, *root.AddComponent<UIBallistaMenu>(), "AMMO/ballista_title", "AMMO/big",
                      "AMMO/small");
    });
}

void UIBallistaMenu::Awake() {
    ZandoltInjector::the().SetObject<UIBallistaMenu>(engine::Ref<UIBallistaMenu>(this));
}

// Unregisters only if the entry is still this window, so that a later window that has taken the
// place keeps its registration.
void UIBallistaMenu::OnDestroy() {
    auto& injector = ZandoltInjector::the();
    if (injector.InjectInstance<UIBallistaMenu>().get() == this) injector.RemoveObject<UIBallistaMenu>(false);
}

void UIBallistaMenu::Initialize(int towerSlot, engine::Ref<UIController> display,
                                engine::Ref<SfxUIController> sfx, engine::Ref<UpgradesController> upgrades) {
    // Both may be absent; BeforeClose checks them before use.
    tutorialController = ZandoltInjector::the().InjectInstance<TutorialController>();
    zandoltEngineFirebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();
    UIAmmoMenu::Initialize(towerSlot, display, sfx, upgrades);
}

// Returns the saved field itself, so a change through the reference changes the player data. Any
// line but kBig counts as small.
int& UIBallistaMenu::Level(int line) const {
    return line == kBig ? Player::TowerAmmoBigLvl : Player::TowerAmmoSmallLvl;
}

const std::vector<int>& UIBallistaMenu::Prices(int line) const {
    return line == kBig ? BalancePrefsController::price_TowerAmmoBig
                        : BalancePrefsController::price_TowerAmmoSmall;
}

float UIBallistaMenu::Damage(int line, int level) const {
    const float l = static_cast<float>(level);
    const float base = line == kBig
                           ? Config::damageTowerAmmoBigBase + Config::damageTowerAmmoBigPerLevel * l
                           : Config::damageTowerAmmoSmallBase + Config::damageTowerAmmoSmallPerLevel * l;
    // The technology multiplies base and level damage together: with base 10, 2 per level and
    // level 3 the line has 16, and a bonus of 0.1 at technology level 5 makes it 24.
    return base * (1.0f + Config::generalBaseTowerDamagePerLevel *
                              static_cast<float>(Player::GeneralTechBase_TowerDamage));
}

const char* UIBallistaMenu::DamageFormat(int line) const {
    return line == kBig ? "###,###,###.##" : "###,###,###.#";
}

const char* UIBallistaMenu::SpendSource(int line) const {
    return line == kBig ? "Upgrade Tower Ammo Big" : "Upgrade Tower Ammo Small";
}

// The slot is not checked here, so it must lie within SlotCount.
int UIBallistaMenu::SlotLine(int slot) const {
    return static_cast<int>(Player::TowerAmmo[static_cast<std::size_t>(slot)]);
}

void UIBallistaMenu::SetSlotLine(int slot, int line) {
    Player::TowerAmmo[static_cast<std::size_t>(slot)] = static_cast<TowerAmmoType>(line);
}

int UIBallistaMenu::ColonyLine(int slot) const {
    const auto& lines = EnemyPrefsController::TowerAmmo;
    // A colony set-up without this slot's line shows the big line.
    return slot < static_cast<int>(lines.size()) ? static_cast<int>(lines[static_cast<std::size_t>(slot)])
                                                 : kBig;
}

void UIBallistaMenu::ShowLineOnSlotButton(int slot, int line) {
    if (UIController* display = uiController.get())
        if (auto* camp = display->GetComponent<UICampPanel>()) camp->ShowTowerAmmo(slot, line);
}

void UIBallistaMenu::BeforeClose() {
    // Reports the step as the window closes, while the tutorial stands at index 17; without a
    // tutorial or analytics nothing is sent.
    const TutorialController* tutorial = tutorialController.get();
    if (tutorial && tutorial->GetActualIndex() == 17)
        if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get())
            analytics->SendUniqueAnalitic("TutorialStep_21", 1.0f);
}

}  // namespace game
