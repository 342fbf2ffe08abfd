#pragma once
// The card windows: the camp's inventory "UI/CanvasInventory" lists the owned cards of one grade and fuses
// three equal Bronze or Silver cards into one of the next grade; the battle's "UI/CanvasCardsApply" also
// shows the three active slots and fills them before an invasion or a colony defence.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/data/CardEffect.h"
#include "game/data/CardGrade.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class CardUI;
class CardsController;
class MainController;
class PanelCardUI;
class SfxUIController;
class UIController;
class UpgradesController;

class UIInventoryMenu : public UILayerWindow {
  public:
    static constexpr const char* INVENTORY_PATH = "UI/CanvasInventory";
    static constexpr const char* CARDS_APPLY_PATH = "UI/CanvasCardsApply";
    static constexpr const char* MIX_PATH = "Canvas/Cards/CardsMix";

    // Set in the template: true for the camp's inventory, false for the battle's.
    bool isMainInventory = true;
    engine::Ref<engine::RectTransform> scrollContentTransform;
    std::array<engine::Ref<engine::Button>, 3> gradeButtons;
    engine::Ref<engine::GameObject> textNoCardsTransform;
    std::array<engine::Ref<engine::RectTransform>, 3> transformSlot;
    std::array<engine::Ref<engine::GameObject>, 3> objectSelector;

    engine::Ref<MainController> mainController;
    engine::Ref<UpgradesController> upgradesController;
    engine::Ref<UIController> uiController;
    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<CardsController> cardsController;
    engine::Ref<PanelCardUI> panelCardUI;

    CardGrade cardGradeFilter = CardGrade::Bronze;
    std::vector<CardEffect> cardsDeckEffect;
    std::vector<int> cardsDeckAmount;
    std::vector<engine::Ref<engine::GameObject>> cardsArray;
    std::vector<engine::Ref<CardUI>> cardsScriptArray;
    CardEffect cardEffectSelected = CardEffect::None;
    CardGrade cardGradeSelected = CardGrade::Bronze;
    std::array<engine::Ref<engine::GameObject>, 3> objectCardActive;

    // The listed cards' width and gap at scale 1 in the camp, and their scale in battle.
    static constexpr float kCardWidth = 160.0f, kCardGap = 10.0f;
    static constexpr float kBattleCardWidth = 112.0f, kBattleCardGap = 7.0f, kBattleScale = 0.7f;

    static void RegisterTemplates();
    // Opens the window from its template; null (with an error line) when it cannot be made.
    static engine::Ref<UIInventoryMenu> Open(bool mainInventory, engine::Ref<MainController> mainController,
                                             engine::Ref<UIController> uiController,
                                             engine::Ref<SfxUIController> sfxUIController,
                                             engine::Ref<CardsController> cardsController);

    void Initialize(engine::Ref<MainController> mainController, engine::Ref<UIController> uiController,
                    engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<CardsController> cardsController);

    void ButtonCardsGradeFilter(int grade);
    void ButtonSlot(int slot);
    void ButtonClose();
    void ButtonChest();
    void UpgradeCard(int deckIndex);
    void SelectCard(CardEffect effect, CardGrade grade);
    // The fusion scene has ended: the window lists the new card's grade.
    void FusedCard();
    // Three cards of the effect and grade become one of the next grade, saved at once.
    void ReplaceCardsFused(CardEffect effect, CardGrade grade);
    void UpdateActiveCards();
    void UpdatePanel();

    void Start() override;
    void OnBackKey() override;

    // The content's width for n listed cards, and card i's x.
    static float ContentWidth(int n, float width, float gap);
    static float CardX(int i, int n, float width, float gap);
    // How many owned cards have the effect and grade.
    static int OwnedCount(CardEffect effect, CardGrade grade);

  private:
    void PlaySound(int sound) const;
    // The multipliers, the gate and the troops follow the chosen cards; the window's layer closes.
    void ApplyAndClose();
    bool Listed(const class CardBase& card) const;
};

}  // namespace game
