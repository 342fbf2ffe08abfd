/*
 * Ties the shared ammunition menu to towers. The button methods pass a fixed line to the base
 * class, and the overrides give it the ballista data to work on. The window itself holds the last
 * refreshed slot and two service references.
 */
#pragma once
// The ballista ammunition window "UI/CanvasBallista" of one tower slot. Registered in ZandoltInjector
// while it exists: the colony income ticker refreshes it when coins arrive.
#include "game/campaign/upgrades/UIAmmoMenu.h"

namespace game {

class TutorialController;
class ZandoltEngineFirebase;

class UIBallistaMenu : public UIAmmoMenu {
  public:
    static constexpr const char* WINDOW_PATH = "UI/CanvasBallista";

    engine::Ref<TutorialController> tutorialController;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;

    static void RegisterTemplates();

    void Awake() override;
    void OnDestroy() override;

    // Hides the base method, which is not virtual: a call through a UIAmmoMenu reference would
    // skip the lookup of the two services above.
    void Initialize(int towerSlotSelected, engine::Ref<UIController> uiController,
                    engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<UpgradesController> upgradesController);
    void UpdateUIUpgradeTowerAmmo(int towerSlot) { Refresh(towerSlot); }
    void ButtonPressUpgradeBallistaAmmoBig() { BuyLevel(kBig); }
    void ButtonPressUpgradeBallistaAmmoSmall() { BuyLevel(kSmall); }
    void ButtonPressUpgradeTowerAmmoSelect(int ammoType) { SelectLine(ammoType); }
    int towerSlotSelected() const { return slotSelected; }
    // 0 until a refresh reports its slot through SetLastIndex.
    int lastTowerIndexSelected() const { return lastTowerIndexSelected_; }

    int& Level(int line) const override;
    const std::vector<int>& Prices(int line) const override;
    float Damage(int line, int level) const override;
    const char* DamageFormat(int line) const override;
    const char* SpendSource(int line) const override;
    // Valid slots are 0 to 5; SlotLine and SetSlotLine index the saved lines without a check.
    int SlotCount() const override { return 6; }
    int SlotLine(int slot) const override;
    void SetSlotLine(int slot, int line) override;
    int ColonyLine(int slot) const override;
    void ShowLineOnSlotButton(int slot, int line) override;
    void SetLastIndex(int slot) override { lastTowerIndexSelected_ = slot; }
    void BeforeClose() override;

  private:
    int lastTowerIndexSelected_ = 0;
};

}  // namespace game
