/*
 * Supplies the catapult side of the shared ammunition window. The base class calls the overrides
 * here to read and change the saved levels and slot lines, to price a level and to work out
 * damage. All of that data is static, so a newly created window shows the same state as the one
 * before it.
 */
#include "game/campaign/upgrades/UICatapultMenu.h"

#include "engine/resources/Resources.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

using Player = PlayerPrefsController;
using Config = ConfigPrefsController;

// The path must be registered before a window is requested by it. The component is added to the
// root first and then handed to the shared builder to be filled.
void UICatapultMenu::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, [](engine::GameObject& root) {
        BuildTemplate(root, *root.AddComponent<UICatapultMenu>(), "AMMO/catapult_title", "AMMO/catapult_big",
                      "AMMO/catapult_small");
    });
}

void UICatapultMenu::Awake() {
    ZandoltInjector::the().SetObject<UICatapultMenu>(engine::Ref<UICatapultMenu>(this));
}

void UICatapultMenu::OnDestroy() {
    auto& injector = ZandoltInjector::the();
    // A newer window may have registered itself in the meantime; its entry must survive the end of
    // this one.
    if (injector.InjectInstance<UICatapultMenu>().get() == this) injector.RemoveObject<UICatapultMenu>(false);
}

void UICatapultMenu::Initialize(int catapultSlot, engine::Ref<UIController> display,
                                engine::Ref<SfxUIController> sfx, engine::Ref<UpgradesController> upgrades) {
    UIAmmoMenu::Initialize(catapultSlot, display, sfx, upgrades);
}

// The reference leads to the saved level, so raising it needs no separate write back.
int& UICatapultMenu::Level(int line) const {
    return line == kBig ? Player::CatapultAmmoBigLvl : Player::CatapultAmmoSmallLvl;
}

const std::vector<int>& UICatapultMenu::Prices(int line) const {
    return line == kBig ? BalancePrefsController::price_CatapultAmmoBig
                        : BalancePrefsController::price_CatapultAmmoSmall;
}

// Line damage times the technology factor: base 40 plus 5 per level gives 50 at level 2, and a
// technology bonus of 0.2 in all raises it to 60.
float UICatapultMenu::Damage(int line, int level) const {
    const float l = static_cast<float>(level);
    const float base =
        line == kBig ? Config::damageCatapultAmmoBigBase + Config::damageCatapultAmmoBigPerLevel * l
                     : Config::damageCatapultAmmoSmallBase + Config::damageCatapultAmmoSmallPerLevel * l;
    return base * (1.0f + Config::generalBaseCatapultDamagePerLevel *
                              static_cast<float>(Player::GeneralTechBase_CatapultDamage));
}

const char* UICatapultMenu::SpendSource(int line) const {
    // The small line's source has always been sent with this spelling; reports count on it.
    return line == kBig ? "Upgrade Catapult Ammo Big" : "Upgrade Cataupt Ammo Small";
}

int UICatapultMenu::SlotLine(int slot) const {
    return static_cast<int>(Player::CatapultAmmo[static_cast<std::size_t>(slot)]);
}

// The line number is cast straight to the ammunition type, so it must be kBig or kSmall.
void UICatapultMenu::SetSlotLine(int slot, int line) {
    Player::CatapultAmmo[static_cast<std::size_t>(slot)] = static_cast<CatapultAmmoType>(line);
}

int UICatapultMenu::ColonyLine(int slot) const {
    const auto& lines = EnemyPrefsController::CatapultAmmo;
    // With one colony entry, slot 0 reads it and slot 1 falls back to the big line instead of
    // reading past the end.
    return slot < static_cast<int>(lines.size()) ? static_cast<int>(lines[static_cast<std::size_t>(slot)])
                                                 : kBig;
}

void UICatapultMenu::ShowLineOnSlotButton(int slot, int line) {
    if (UIController* display = uiController.get())
        if (auto* camp = display->GetComponent<UICampPanel>()) camp->ShowCatapultAmmo(slot, line);
}

}  // namespace game
