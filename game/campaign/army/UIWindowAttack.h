#pragma once
// The map's invasion army window: the player fills up to 18 slots (three rows of six) with owned
// heroes, unlocked Roman soldier lines and owned mercenaries, each at most once, priced by the
// attacked city's cost index, and starts the invasion. Every change rebuilds the unit list from the
// formation: the row rule first (a row without a row in front of it is emptied), then the tab cycle.
// Starting charges the army, hands it to the army holder, stores the formation for the next opening
// and brings up the loading screen; the window stays open behind it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/ArmyType.h"
#include "game/data/Faction.h"
#include "game/ui/UIBackKeyHandler.h"
#include "game/ui/UILayer.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
class Texture;
}  // namespace engine

namespace game {
class ConfigHeroesData;
class MusicController;
class SfxUIController;
class TutorialController;
class UILayersController;
class UISlotArmy;
class UIUnitCard;
class WaveRoman;
class ZandoltEngineFirebase;

class UIWindowAttack : public engine::Behaviour {
  public:
    static constexpr int kSlots = 18;
    static constexpr int kSlotsPerRow = 6;
    static constexpr int kHeroes = 7;
    static constexpr int kSoldierLines = 5;
    static constexpr int kMercenaries = 9;
    static constexpr const char* INTERSTITIAL = "122";
    static constexpr const char* LOADING_PATH = "Canvas/CanvasLoadingInvasion";
    static constexpr const char* SPEND_SOURCE = "Invade";
    // The pre-invasion music.
    static constexpr int kInvasionTrack = 5;
    // Set when an invasion starts; the privacy button reads and clears it.
    static inline bool isRotate = false;
    static void ResetStatics() { isRotate = false; }

    using Picture = std::shared_ptr<engine::Texture>;

    // Editor references, set by Build.
    std::shared_ptr<ConfigHeroesData> configHeroesData;
    engine::Ref<WaveRoman> waveRoman;
    engine::Ref<engine::GameObject> windowObject;
    engine::Ref<engine::RectTransform> contentUnitsTransform;
    engine::Ref<engine::ScrollRect> soldierScroll;
    engine::Ref<engine::Text> textTotalCost;
    engine::Ref<engine::Button> buttonAttack;
    std::array<engine::Ref<UISlotArmy>, kSlots> slotArmyArray;
    std::array<Picture, kHeroes> spriteUnitsHeroArray;
    // One picture per tier of each soldier line, by soldier line index (0 ranged, 1 spear, 2 melee,
    // 3 mounted, 4 siege).
    std::array<std::vector<Picture>, kSoldierLines> spriteUnitsSoldierArrays;
    std::array<Picture, kMercenaries> spriteUnitsMercenaryArray;
    // The list tabs: 0 heroes, 1 soldiers, 2 mercenaries.
    std::array<engine::Ref<engine::Button>, 3> buttonUnitType;
    std::array<Picture, 3> buttonUnitTypeSpriteOn;
    std::array<Picture, 3> buttonUnitTypeSpriteOff;

    // The formation, by slot. An empty slot has type None, index and formation index -1.
    std::vector<Faction> unitsFactionSelected;
    std::vector<ArmyType> unitTypeSelected;
    std::vector<int> unitIndexSelected;
    std::vector<int> unitsCostSelected;
    std::vector<int> unitsLevelSelected;
    std::vector<int> unitsIndexFormation;

    std::vector<engine::Ref<UIUnitCard>> unitCardsArray;
    std::vector<engine::Ref<engine::GameObject>> unitsObjectList;
    std::vector<engine::Ref<engine::RectTransform>> unitsTransformList;
    int totalUnitsCost = 0;
    bool isAnyFirstLegion = false;
    bool isAnySecondLegion = false;
    float heightContent = 0.0f;
    // The shown list: Heroe, Soldier, Mercenary, or None for no list.
    ArmyType scrollViewSelected = ArmyType::None;
    bool isDragging = false;
    engine::Ref<engine::GameObject> cardMovingObject;
    engine::Ref<engine::RectTransform> cardMovingTransform;
    UILayer layer;

    // Makes the window, closed, on the map's canvas.
    static UIWindowAttack& Build(engine::GameObject& canvas);
    // The card and moving-card templates, and the window's builder in the map scene.
    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The map's city attack handler opens the window.
    void OpenWindow();
    void UpdateScrollView();
    void ButtonUnitsHeroes() { SelectList(ArmyType::Heroe); }
    void ButtonUnitsSoldiers() { SelectList(ArmyType::Soldier); }
    void ButtonUnitsMercenaries() { SelectList(ArmyType::Mercenary); }
    void StartDragCard(const Picture& picture);
    // autoAddIndex: -1 a drop onto the slot under the pointer, -2 a tap into the first empty slot, 0
    // or more that slot.
    void ReleaseCard(const Picture& picture, Faction faction, ArmyType type, int index, int price, int level,
                     int formationIndex, int autoAddIndex);
    void ClickSlotRemove(int slotIndex);
    void UpdateAttackButton();
    // Charges the army, hands it to the army holder, saves the formation and opens the loading screen.
    void ButtonStartAttack();
    // Restores the last formation.
    void LoadFormation();
    void ScrollingList();
    void CloseWindow();
    // The back key, once the tutorial's step 26 is done and the window is the top layer.
    void BackKey();
    bool windowOpen() const;
    // Whether an invasion has been started from this opening.
    bool attackStarted() const { return attackStarted_; }

    // The price of a hero, soldier line or mercenary in the attacked city.
    static int HeroPrice();
    static int SoldierPrice(int line);
    static int MercenaryPrice(int mercenary);
    // The army hero index of a saved hero: 0-3 become 3, 0, 2, 1; 4-6 keep theirs.
    static int ArmyHeroIndex(int savedHero);

  private:
    void SelectList(ArmyType list);
    void StartWindow();
    void ResetWindow();
    void ResetFormation();
    void AddCardToArmy(engine::GameObject* slotObject, const Picture& picture, Faction faction, ArmyType type,
                       int price, int index, int level, int formationIndex);
    void RemoveUnitFromFormation(int slotIndex);
    // The row rule; true when it emptied a slot (the removal rebuilt the list already).
    bool ApplyRowRule();
    void ApplyTabRule(const std::array<int, 3>& counts);
    void CreateCards();
    void CreateUIUnitCard(const Picture& picture, const std::string& title, int price, Faction faction,
                          ArmyType type, int index, int level, int formationIndex);
    void DestroyCards();
    bool SlotHolds(ArmyType type, int index) const;
    bool SlotHoldsMercenary(Faction faction, int kind) const;
    int FilledOfType(ArmyType type) const;
    engine::GameObject* FindDropSlot() const;
    void PlaySound(int sound) const;
    TutorialController* Tutorial();

    engine::Ref<TutorialController> tutorialController_;
    engine::Ref<SfxUIController> sfxUIController_;
    engine::Ref<MusicController> musicController_;
    engine::Ref<UILayersController> uiLayersController_;
    std::array<engine::Ref<engine::GameObject>, kSlots> slotArmyObjectArray_;
    int cardsMade_ = 0;
    bool attackStarted_ = false;
};

// Puts the back key of the window's layer through to the window.
class UIWindowAttackBackKey : public engine::Behaviour, public UIBackKeyHandler {
  public:
    engine::Ref<UIWindowAttack> window;
    void OnBackKey() override;
};

}  // namespace game
