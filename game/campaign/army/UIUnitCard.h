#pragma once
// One entry of the invasion army window's unit list: the unit's picture, name and price. A short tap
// puts the unit into the first empty slot; a hold of timeToStartCardDrag seconds (game time) lifts it
// out of the list to be dropped onto a slot. A swipe that is no drag goes on to the list's scroll view.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "game/data/ArmyType.h"
#include "game/data/Faction.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
class Texture;
}  // namespace engine

namespace game {
class UIWindowAttack;

class UIUnitCard : public engine::Behaviour,
                   public engine::IPointerClickHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerUpHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler,
                   public engine::IScrollHandler {
  public:
    static constexpr const char* PATH = "UI/Unit_item";
    // ReleaseCard's slot argument for a drop and for a tap.
    static constexpr int kDropped = -1;
    static constexpr int kTapped = -2;

    engine::Ref<engine::Image> imageCard;
    engine::Ref<engine::Text> textTitleCard;
    engine::Ref<engine::Text> textCostCard;
    engine::Ref<UIWindowAttack> uiWindowAttack;
    engine::Ref<engine::ScrollRect> mainScroll;

    // Seconds of holding that start a drag.
    float timeToStartCardDrag = 0.4f;
    float timeToStartCardDragCounter = 0.0f;
    // The longest press, in seconds, that still counts as a tap.
    float timeToMakeClick = 0.2f;
    float timeToMakeClickCounter = 0.0f;
    bool isDragging = false;
    bool isPointerDown = false;

    void SetData(std::shared_ptr<engine::Texture> picture, const std::string& title, int price,
                 Faction faction, ArmyType type, int index, int level, int formationIndex);

    Faction SelectedFaction() const { return selectedFaction; }
    ArmyType SelectedType() const { return selectedType; }
    int SelectedHero() const { return selectedHero; }
    int SelectedSoldier() const { return selectedSoldier; }
    int SelectedMercenary() const { return selectedMercenary; }
    int IndexFormation() const { return indexFormation; }
    int CostCard() const { return costCard; }
    int LevelCard() const { return levelCard; }
    // The index that goes with the card's type (hero, soldier line or mercenary kind); 0 otherwise.
    int SelectedIndex() const;
    const std::shared_ptr<engine::Texture>& picture() const;

    void StartDrag();
    void FinishDrag();
    void PointerClickAdd();

    static void RegisterTemplates();

    void Start() override;
    void Update() override;
    void OnPointerClick(const engine::PointerEventData& e) override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;
    void OnScroll(const engine::PointerEventData& e) override;

  private:
    void Release(int autoAddIndex);

    Faction selectedFaction = Faction::Roman;
    ArmyType selectedType = ArmyType::None;
    int selectedHero = 0;
    int selectedSoldier = 0;
    int selectedMercenary = 0;
    int indexFormation = -1;
    int costCard = 0;
    int levelCard = 0;
};

}  // namespace game
