/*
 * Ties the shared ammunition menu to catapults. Button methods forward to the base class with the
 * line filled in, while the overrides direct its reads and writes to the catapult data. Beyond
 * what it inherits, the window remembers the last refreshed slot.
 */
#pragma once
// The catapult ammunition window "UI/CanvasCatapult" of one catapult slot. Registered in
// ZandoltInjector while it exists: the colony income ticker refreshes it when coins arrive.
#include "game/campaign/upgrades/UIAmmoMenu.h"

namespace game {

class UICatapultMenu : public UIAmmoMenu {
  public:
    static constexpr const char* WINDOW_PATH = "UI/CanvasCatapult";

    static void RegisterTemplates();

    void Awake() override;
    void OnDestroy() override;

    // Not an override, as the base method is not virtual; it passes its arguments on unchanged.
    void Initialize(int catapultSlotSelected, engine::Ref<UIController> uiController,
                    engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<UpgradesController> upgradesController);
    void UpdateUIUpgradeCatapultAmmo(int catapultSlot) { Refresh(catapultSlot); }
    void ButtonPressUpgradeCatapultAmmoBig() { BuyLevel(kBig); }
    void ButtonPressUpgradeCatapultAmmoSmall() { BuyLevel(kSmall); }
    void ButtonPressUpgradeCatapultAmmoSelect(int ammoType) { SelectLine(ammoType); }
    int catapultSlotSelected() const { return slotSelected; }
    int LastCatapultIndexSelected() const { return lastCatapultIndexSelected_; }

    int& Level(int line) const override;
    const std::vector<int>& Prices(int line) const override;
    float Damage(int line, int level) const override;
    // Both lines show at most one decimal, so the line number is ignored.
    const char* DamageFormat(int) const override { return "###,###,###.#"; }
    const char* SpendSource(int line) const override;
    // Slots 0 and 1 are valid; the saved lines are indexed without a further check.
    int SlotCount() const override { return 2; }
    int SlotLine(int slot) const override;
    void SetSlotLine(int slot, int line) override;
    int ColonyLine(int slot) const override;
    void ShowLineOnSlotButton(int slot, int line) override;
    void SetLastIndex(int slot) override { lastCatapultIndexSelected_ = slot; }

  private:
    int lastCatapultIndexSelected_ = 0;
};

}  // namespace game
