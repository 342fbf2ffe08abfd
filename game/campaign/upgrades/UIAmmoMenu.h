#pragma once
// What the ballista and catapult ammunition windows share: one slot's two ammunition lines (big and
// small), each with its level for the whole camp bought with coins, and the choice of the slot's line.
// In a colony defence only the colony's line for the slot is shown, with no choice. The two windows
// differ in their saved fields, prices, damage values and texts.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UILayerWindow.h"

namespace game {

class SfxUIController;
class UIController;
class UpgradesController;

class UIAmmoMenu : public UILayerWindow {
  public:
    // Line indices, as the ammunition types number them.
    static constexpr int kBig = 0;
    static constexpr int kSmall = 1;
    static constexpr int kLines = 2;

    // Built with the window, indexed by line.
    engine::Ref<engine::RectTransform> transformMainWindow;
    std::array<engine::Ref<engine::RectTransform>, kLines> transformPanel;
    std::array<engine::Ref<engine::Text>, kLines> textLvl, textDamageOld, textDamageNew, textPrice;
    std::array<engine::Ref<engine::Button>, kLines> buttonLvl, buttonSelect;
    // Entry 0 marks the big line as the slot's choice, entry 1 the small line.
    std::array<engine::Ref<engine::Image>, kLines> imageBannerSelected;

    // The slot given to Initialize.
    int slotSelected = 0;
    engine::Ref<UIController> uiController;
    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<UpgradesController> upgradesController;

    void Initialize(int slot, engine::Ref<UIController> display, engine::Ref<SfxUIController> sfx,
                    engine::Ref<UpgradesController> upgrades);
    // Texts and buttons of both lines for a slot.
    void Refresh(int slot);
    // The price of the line's next level, 0 at its maximum.
    int Price(int line) const;
    bool AtMaximum(int line) const;
    void BuyLevel(int line);
    void SelectLine(int line);
    void ButtonClose();
    void OnBackKey() override { ButtonClose(); }

    // The saved level of a line (starting at 1).
    virtual int& Level(int line) const = 0;
    virtual const std::vector<int>& Prices(int line) const = 0;
    // The damage shown for a line at a level, with the general's technology.
    virtual float Damage(int line, int level) const = 0;
    virtual const char* DamageFormat(int line) const = 0;
    virtual const char* SpendSource(int line) const = 0;
    virtual int SlotCount() const = 0;
    // The slot's chosen line, and the colony's line for the slot in a colony defence.
    virtual int SlotLine(int slot) const = 0;
    virtual void SetSlotLine(int slot, int line) = 0;
    virtual int ColonyLine(int slot) const = 0;
    // The slot's camp button shows the line's picture.
    virtual void ShowLineOnSlotButton(int slot, int line) = 0;
    // The slot of the last refresh.
    virtual void SetLastIndex(int slot) = 0;
    // What the window does before it closes.
    virtual void BeforeClose() {}

    // The template both windows use: the component to carry it, the title's and the two lines' terms.
    static void BuildTemplate(engine::GameObject& root, UIAmmoMenu& window, const std::string& titleTerm,
                              const std::string& bigTerm, const std::string& smallTerm);

  protected:
    void PlaySound(int sound) const;
};

}  // namespace game
