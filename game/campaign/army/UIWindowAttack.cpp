/*
 * Lets the player fill the slots of an invasion army with heroes, soldiers and mercenaries, pay
 * for it and start the battle. What stands in the slots is kept in parallel arrays indexed by
 * slot. Placing or removing a unit changes them and ends in UpdateScrollView, which settles the
 * rows, chooses a tab, makes cards for units not yet placed and recomputes the total. A saved
 * formation is restored through the same placing path, so its cards must exist first. Starting
 * takes the coins, hands the arrays to WaveRoman, saves the formation and brings up the loading
 * screen.
 */
#include "game/campaign/army/UIWindowAttack.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/WaveRoman.h"
#include "game/campaign/army/UISlotArmy.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/army/UIUnitCardMove.h"
#include "game/campaign/army/UnitLineUnlock.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/MusicController.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/UILayersController.h"

namespace game {
namespace {

using Player = PlayerPrefsController;
using Config = ConfigPrefsController;
constexpr const char* kNumberFormat = "###,###,##0";

// The number passes through a float, which holds whole numbers exactly up to 16,777,216.
std::string Formatted(int value) {
    return engine::FormatNumber(static_cast<float>(value), kNumberFormat);
}

// The soldier lines by their index in the army (the UnitType values), with their technology line.
struct SoldierLine {
    RomanUnitLine line;
    // A factor and not a number of coins: CostIndexPrice turns it into the price.
    float cost;
};
// The row number is the index stored in a slot, and it also picks the pictures and the name of the
// line in CreateCards. Reordering rows means reordering those arrays as well.
constexpr std::array<SoldierLine, UIWindowAttack::kSoldierLines> kSoldierLineTable{{
    {RomanUnitLine::Ranged, Config::unitStats_Roman_Ranged_Cost},
    {RomanUnitLine::Spear, Config::unitStats_Roman_Spear_Cost},
    {RomanUnitLine::Melee, Config::unitStats_Roman_Melee_Cost},
    {RomanUnitLine::Mounted, Config::unitStats_Roman_Mounted_Cost},
    {RomanUnitLine::Siege, Config::unitStats_Roman_Siege_Cost},
}};

// Faction and kind together identify a mercenary. Kinds repeat between factions: Italian, Gallic
// and Carthaginian rows all have kind 2.
struct Mercenary {
    Faction faction;
    int kind;  // a UnitType value
    float cost;
};
// The row number also indexes UnitsTechMercenary, the pictures and the names, and it is what a
// saved formation stores. Moving a row would make old saves mean a different unit.
constexpr std::array<Mercenary, UIWindowAttack::kMercenaries> kMercenaryTable{{
    {Faction::Italian, 2, Config::unitStats_Italian_Melee_Cost},
    {Faction::Italian, 0, Config::unitStats_Italian_Ranged_Cost},
    {Faction::Italian, 3, Config::unitStats_Italian_Mounted_Cost},
    {Faction::Gallic, 1, Config::unitStats_Gaul_Spear_Cost},
    {Faction::Gallic, 2, Config::unitStats_Gaul_Melee_Cost},
    {Faction::Iberian, 0, Config::unitStats_Iberian_Ranged_Cost},
    {Faction::Iberian, 3, Config::unitStats_Iberian_Mounted_Cost},
    {Faction::Carthaginian, 1, Config::unitStats_Carthaginian_Spear_Cost},
    {Faction::Carthaginian, 2, Config::unitStats_Carthaginian_Melee_Cost},
}};

// The fraction is dropped, not rounded: a cost of 1.25 with an index of 10 gives 12.5 and so a
// price of 12.
int CostIndexPrice(float cost) {
    return static_cast<int>(cost * static_cast<float>(EnemyPrefsController::CityCostIndex));
}

template <class T>
void SetActive(const engine::Ref<T>& component, bool on) {
    if (T* c = component.get(); c && c->gameObject().activeSelf() != on) c->gameObject().SetActive(on);
}

}  // namespace

// ---- Prices ----

int UIWindowAttack::HeroPrice() {
    // One price for all heroes, whatever their level.
    return CostIndexPrice(Config::unitStats_Hero_Cost);
}

// Takes the army index of a line. An index outside the table costs 0 instead of reading past its
// end.
int UIWindowAttack::SoldierPrice(int line) {
    if (line < 0 || line >= kSoldierLines) return 0;
    return CostIndexPrice(kSoldierLineTable[static_cast<std::size_t>(line)].cost);
}

// The undiscounted price is cut to whole coins first, and the discount is then worked out from
// that whole number. An unknown mercenary costs 0.
int UIWindowAttack::MercenaryPrice(int mercenary) {
    if (mercenary < 0 || mercenary >= kMercenaries) return 0;
    const int base = CostIndexPrice(kMercenaryTable[static_cast<std::size_t>(mercenary)].cost);
    // In single precision and in this order, as the balance was tuned: 0.02 x 40 x 10 comes out just
    // below 8.
    const float discount = Config::generalArmyMercenaryCostPerLevel * static_cast<float>(base) *
                           static_cast<float>(Player::GeneralTechArmy_MercenaryCost);
    // The discount loses its fraction too, which leaves the price on the higher side. In the case
    // above, with a base of 40, the product just below 8 takes off 7 and the price is 33.
    return base - static_cast<int>(discount);
}

// Translates a hero's place in the save data into the number used in the army. The first four are
// shuffled one to one, so no two share a number: 0 becomes 3, 1 becomes 0, 2 stays and 3 becomes
// 1. Other values pass through unchanged.
int UIWindowAttack::ArmyHeroIndex(int savedHero) {
    static constexpr std::array<int, 4> kFirstHeroes{3, 0, 2, 1};
    if (savedHero >= 0 && savedHero < 4) return kFirstHeroes[static_cast<std::size_t>(savedHero)];
    return savedHero;
}

// ---- Life cycle ----

void UIWindowAttack::Awake() {
    // Registers the window so that other objects can get it from the injector; OnDestroy takes the
    // entry back.
    ZandoltInjector::the().SetObject<UIWindowAttack>(engine::Ref<UIWindowAttack>(this));
    for (int i = 0; i < kSlots; ++i) {
        if (UISlotArmy* slot = slotArmyArray[static_cast<std::size_t>(i)].get())
            slotArmyObjectArray_[static_cast<std::size_t>(i)] = &slot->gameObject();
    }
    // Gives the arrays their full length of kSlots. Later code indexes them without checking, so
    // this must come before the first refresh.
    ResetFormation();
}

// Collects the services and falls back to defaults for references that were not set. A service may
// be absent, which is why its uses below test for null.
void UIWindowAttack::Start() {
    auto& injector = ZandoltInjector::the();
    tutorialController_ = injector.InjectInstance<TutorialController>();
    sfxUIController_ = injector.InjectInstance<SfxUIController>();
    musicController_ = injector.InjectInstance<MusicController>();
    uiLayersController_ = injector.InjectInstance<UILayersController>();
    if (!waveRoman) waveRoman = WaveRoman::EnsureHolder();
    if (!configHeroesData)
        configHeroesData = engine::Resources::LoadAsset<ConfigHeroesData>(ConfigHeroesData::ASSET_PATH);
}

// Keeps the dragged picture under the pointer. The flag may be set without a picture, when its
// template could not be made, so the object is tested as well.
void UIWindowAttack::Update() {
    if (!isDragging) return;
    if (engine::GameObject* moving = cardMovingObject.get()) {
        const engine::Vector2 pointer = engine::Input::mousePosition();
        moving->transform().SetPosition({pointer.x, pointer.y, 0});
    }
}

void UIWindowAttack::OnDestroy() {
    DestroyCards();
    // The entry is removed only while it still names this window; a newer one may have registered
    // in the meantime.
    if (ZandoltInjector::the().InjectInstance<UIWindowAttack>().get() == this)
        ZandoltInjector::the().RemoveObject<UIWindowAttack>(false);
}

// Open means that the root object is active, so no separate flag can fall out of step. Without a
// root the window counts as closed.
bool UIWindowAttack::windowOpen() const {
    const engine::GameObject* root = windowObject.get();
    return root && root->activeSelf();
}

// ---- Opening and closing ----

void UIWindowAttack::OpenWindow() {
    // A second call would add another layer and overwrite the number kept for closing the first.
    if (windowOpen()) return;
    if (!uiLayersController_)
        uiLayersController_ = ZandoltInjector::the().InjectInstance<UILayersController>();
    if (engine::GameObject* root = windowObject.get()) root->SetActive(true);
    // The layer number is kept because CloseWindow closes exactly this entry and BackKey compares
    // it with the top one.
    if (uiLayersController_) layer = uiLayersController_->AddLayer(windowObject.get(), false);
    CallAdsMgr::AddId(INTERSTITIAL);
    // The unit names follow the language chosen now.
    Config::PrepareTranslations([](const std::string& term) { return engine::Translations::Get(term); });
    StartWindow();
}

// LoadFormation can place only units that have a card, and just one tab's cards exist at a time.
// So each type is shown and loaded in turn. Soldiers come last, which leaves their tab showing
// unless the tab rule moves on from an empty list.
void UIWindowAttack::StartWindow() {
    for (ArmyType pass : {ArmyType::Mercenary, ArmyType::Heroe, ArmyType::Soldier}) {
        scrollViewSelected = pass;
        UpdateScrollView();
        LoadFormation();
    }
}

void UIWindowAttack::CloseWindow() {
    PlaySound(static_cast<int>(SfxUI::ClickClose));
    // Our own entry, not whatever window lies on top at this moment.
    if (uiLayersController_) uiLayersController_->CloseLayer(layer, false);
    if (engine::GameObject* root = windowObject.get()) root->SetActive(false);
    ResetWindow();
}

void UIWindowAttack::BackKey() {
    // The back key does nothing while the window is closed or until tutorial step 26 is marked
    // done.
    if (!windowOpen() || !Player::tutorialSteps[26] || !uiLayersController_) return;
    // With another window on top, the key belongs to that one.
    if (uiLayersController_->currentLayer() == layer) CloseWindow();
}

void UIWindowAttackBackKey::OnBackKey() {
    if (UIWindowAttack* w = window.get()) w->BackKey();
}

// Clears the drag, the slots and the cards without rebuilding the list, since the window is
// closing. The saved formation is not touched, so the next opening can load it again.
void UIWindowAttack::ResetWindow() {
    if (engine::GameObject* moving = cardMovingObject.get()) engine::Destroy(moving);
    cardMovingObject = {};
    cardMovingTransform = {};
    isDragging = false;
    for (auto& slot : slotArmyArray)
        if (slot) slot->RemoveUnit();
    DestroyCards();
    unitCardsArray.clear();
    totalUnitsCost = 0;
    ResetFormation();
}

// An empty slot is recognised by ArmyType::None, and the other arrays then hold fillers. The index
// filler is -1 because 0 is a real index; Roman in the faction array means nothing by itself.
void UIWindowAttack::ResetFormation() {
    unitsFactionSelected.assign(kSlots, Faction::Roman);
    unitTypeSelected.assign(kSlots, ArmyType::None);
    unitIndexSelected.assign(kSlots, -1);
    unitsCostSelected.assign(kSlots, 0);
    unitsLevelSelected.assign(kSlots, 0);
    unitsIndexFormation.assign(kSlots, -1);
}

// Leaves unitCardsArray alone: UpdateScrollView and ResetWindow clear it themselves, and readers
// test each reference for null.
void UIWindowAttack::DestroyCards() {
    for (auto& object : unitsObjectList)
        if (engine::GameObject* o = object.get()) engine::Destroy(o);
    unitsObjectList.clear();
    unitsTransformList.clear();
}

// ---- The rebuild ----

void UIWindowAttack::SelectList(ArmyType list) {
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    // This is a request: if the list has nothing left to offer, ApplyTabRule moves on to another.
    scrollViewSelected = list;
    UpdateScrollView();
}

// A row may hold units only while the row before it does. Units that break this are taken out, and
// the result says whether that happened. Each removal calls UpdateScrollView, which comes back
// here, so the innermost call finds settled rows and builds the list.
bool UIWindowAttack::ApplyRowRule() {
    auto anyIn = [this](int row) {
        for (int i = row * kSlotsPerRow; i < (row + 1) * kSlotsPerRow; ++i)
            if (unitTypeSelected[static_cast<std::size_t>(i)] != ArmyType::None) return true;
        return false;
    };
    isAnyFirstLegion = anyIn(0);
    // Depends on the first row too, so emptying the first row closes the rows behind it in one go,
    // even if the second still holds units.
    isAnySecondLegion = isAnyFirstLegion && anyIn(1);
    bool emptied = false;
    for (int i = kSlotsPerRow; i < kSlots; ++i) {
        const bool keep = i < 2 * kSlotsPerRow ? isAnyFirstLegion : isAnySecondLegion;
        // The type is read afresh for each slot, because a nested call may already have emptied
        // slots further on.
        if (keep || unitTypeSelected[static_cast<std::size_t>(i)] == ArmyType::None) continue;
        RemoveUnitFromFormation(i);
        emptied = true;
    }
    return emptied;
}

// Rebuilds everything that follows from the slots. The order matters: rows first, since they can
// remove units; then the counts, the tab, the cards, the total and last the button that depends on
// the total.
void UIWindowAttack::UpdateScrollView() {
    DestroyCards();
    // Each emptied slot rebuilt the list already, with the rows settled; one more pass would only
    // stack a second set of cards on the first.
    if (ApplyRowRule()) return;

    int heroes = static_cast<int>(
        std::count_if(Player::heroeLvl.begin(), Player::heroeLvl.end(), [](int level) { return level > 0; }));
    int soldiers = 0;
    for (const SoldierLine& line : kSoldierLineTable)
        if (UnitLineUnlocked(line.line)) ++soldiers;
    int mercenaries = static_cast<int>(
        std::count(Player::UnitsTechMercenary.begin(), Player::UnitsTechMercenary.end(), true));
    // What is left to offer is what the player has minus what is placed: three heroes with one in
    // a slot leave two. A tab with nothing left cannot be pressed.
    heroes -= FilledOfType(ArmyType::Heroe);
    soldiers -= FilledOfType(ArmyType::Soldier);
    mercenaries -= FilledOfType(ArmyType::Mercenary);
    // Heroes, soldiers, mercenaries: the ArmyType values less one. The tab buttons and their
    // sprites use the same order.
    const std::array<int, 3> counts{heroes, soldiers, mercenaries};
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (engine::Button* tab = buttonUnitType[k].get()) tab->SetInteractable(counts[k] > 0);
    // Must come before CreateCards, because it can change which list is shown.
    ApplyTabRule(counts);

    heightContent = 5.0f;
    unitCardsArray.clear();
    cardsMade_ = 0;
    // With no list selected this is -1, which matches no tab, so all three get their off picture.
    const int shown = static_cast<int>(scrollViewSelected) - 1;
    for (int k = 0; k < 3; ++k) {
        if (engine::Button* tab = buttonUnitType[static_cast<std::size_t>(k)].get()) {
            if (auto* image = tab->GetComponent<engine::Image>())
                image->SetSprite(k == shown ? buttonUnitTypeSpriteOn[static_cast<std::size_t>(k)]
                                            : buttonUnitTypeSpriteOff[static_cast<std::size_t>(k)]);
        }
    }
    CreateCards();
    if (engine::RectTransform* content = contentUnitsTransform.get())
        content->SetSizeDelta({0, heightContent});

    // Added up afresh from the slots instead of being adjusted on each change, so replacing a unit
    // cannot leave its old price behind. UpdateAttackButton needs the new sum.
    totalUnitsCost = 0;
    for (int cost : unitsCostSelected) totalUnitsCost += cost;
    if (engine::Text* total = textTotalCost.get()) total->SetText(Formatted(totalUnitsCost));
    UpdateAttackButton();

    // The first row stays as it is; a later row is shown once the row before it holds a unit.
    for (int i = kSlotsPerRow; i < kSlots; ++i) {
        engine::GameObject* slot = slotArmyObjectArray_[static_cast<std::size_t>(i)].get();
        const bool shownRow = i < 2 * kSlotsPerRow ? isAnyFirstLegion : isAnySecondLegion;
        if (slot && slot->activeSelf() != shownRow) slot->SetActive(shownRow);
    }
}

// Keeps the selected list if it has something to offer. No selection counts as heroes, so a list
// can return after a time when everything was placed.
void UIWindowAttack::ApplyTabRule(const std::array<int, 3>& counts) {
    if (scrollViewSelected == ArmyType::None) scrollViewSelected = ArmyType::Heroe;
    const int shown = static_cast<int>(scrollViewSelected) - 1;
    if (counts[static_cast<std::size_t>(shown)] > 0) return;
    // The next list in the cycle heroes, soldiers, mercenaries that has something, else the one after.
    for (int step = 1; step <= 2; ++step) {
        // From mercenaries, number 2, the first step wraps round to heroes, 0, and the second
        // reaches soldiers, 1.
        const int next = (shown + step) % 3;
        if (counts[static_cast<std::size_t>(next)] > 0) {
            scrollViewSelected = static_cast<ArmyType>(next + 1);
            return;
        }
    }
    // Everything available is placed: CreateCards then makes no cards.
    scrollViewSelected = ArmyType::None;
}

// Makes cards for the selected list, leaving out what the player does not have and what already
// stands in a slot. The last argument is the number saved with a formation, which LoadFormation
// uses to find the card again.
void UIWindowAttack::CreateCards() {
    switch (scrollViewSelected) {
        case ArmyType::Heroe:
            for (int i = 0; i < static_cast<int>(Player::heroeLvl.size()); ++i) {
                if (Player::heroeLvl[static_cast<std::size_t>(i)] < 1) continue;
                // Two numberings meet here: the slots hold the army number, while the picture, the
                // name and the saved formation use the place in the save data.
                const int armyHero = ArmyHeroIndex(i);
                if (SlotHolds(ArmyType::Heroe, armyHero)) continue;
                std::string name;
                if (configHeroesData && i < static_cast<int>(configHeroesData->heroes.size()) &&
                    configHeroesData->heroes[static_cast<std::size_t>(i)])
                    name = configHeroesData->heroes[static_cast<std::size_t>(i)]->unitName();
                CreateUIUnitCard(spriteUnitsHeroArray[static_cast<std::size_t>(i)], name, HeroPrice(),
                                 Faction::Roman, ArmyType::Heroe, armyHero, 0, i);
            }
            break;
        case ArmyType::Soldier:
            for (int j = 0; j < kSoldierLines; ++j) {
                const RomanUnitLine line = kSoldierLineTable[static_cast<std::size_t>(j)].line;
                if (!UnitLineUnlocked(line) || SlotHolds(ArmyType::Soldier, j)) continue;
                const int tier = UnitLineArmyTier(line);
                const auto& pictures = spriteUnitsSoldierArrays[static_cast<std::size_t>(j)];
                // A tier beyond the pictures available gives a card without a picture instead of a
                // read past the end.
                const Picture picture = tier < static_cast<int>(pictures.size())
                                            ? pictures[static_cast<std::size_t>(tier)]
                                            : nullptr;
                CreateUIUnitCard(picture, Config::unitsStats_Soldier_Name[static_cast<std::size_t>(j)],
                                 SoldierPrice(j), Faction::Roman, ArmyType::Soldier, j, tier, j);
            }
            break;
        case ArmyType::Mercenary:
            for (int j = 0; j < kMercenaries; ++j) {
                if (!Player::UnitsTechMercenary[static_cast<std::size_t>(j)]) continue;
                const Mercenary& m = kMercenaryTable[static_cast<std::size_t>(j)];
                // The kind alone would hide too much: a placed Italian of kind 2 would also remove
                // the Gallic one from the list.
                if (SlotHoldsMercenary(m.faction, m.kind)) continue;
                CreateUIUnitCard(spriteUnitsMercenaryArray[static_cast<std::size_t>(j)],
                                 Config::unitsStats_Mercenary_Name[static_cast<std::size_t>(j)],
                                 MercenaryPrice(j), m.faction, ArmyType::Mercenary, m.kind, 1, j);
            }
            break;
        case ArmyType::None:
            break;
    }
}

// Makes one card, stacks it below the earlier ones and enters it in the lists. If it cannot be
// made, the count and the height stay unchanged, so no gap is left.
void UIWindowAttack::CreateUIUnitCard(const Picture& picture, const std::string& title, int price,
                                      Faction faction, ArmyType type, int index, int level,
                                      int formationIndex) {
    engine::RectTransform* content = contentUnitsTransform.get();
    engine::GameObject* object =
        engine::InstantiatePath(UIUnitCard::PATH, content ? &content->transform() : nullptr);
    if (!object) return;
    auto* card = object->GetComponent<UIUnitCard>();
    if (!card) {
        engine::Log::Error(std::string("UIWindowAttack: ") + UIUnitCard::PATH + " holds no UIUnitCard");
        engine::Destroy(object);
        return;
    }
    engine::RectTransform& rect = engine::RectTransform::Of(*object);
    object->transform().SetLocalScale({1, 1, 1});
    // Cards are stacked with 5 units between them. With a height of 100 the first sits at -5 and
    // the second at -110, and the content grows from 5 to 110 to 215. The position multiplies this
    // card's own height by the count, so all cards need the same height.
    const float h = rect.size().y;
    heightContent += h + 5.0f;
    rect.SetAnchoredPosition({0, -((h + 5.0f) * static_cast<float>(cardsMade_) + 5.0f)});
    ++cardsMade_;
    card->mainScroll = soldierScroll;
    card->uiWindowAttack = engine::Ref<UIWindowAttack>(this);
    card->SetData(picture, title, price, faction, type, index, level, formationIndex);
    unitCardsArray.emplace_back(card);
    unitsObjectList.emplace_back(object);
    unitsTransformList.emplace_back(&rect);
}

// Enough for heroes and soldiers, whose index is unique within the type. Mercenaries need the
// faction as well and have their own check.
bool UIWindowAttack::SlotHolds(ArmyType type, int index) const {
    for (int i = 0; i < kSlots; ++i)
        if (unitTypeSelected[static_cast<std::size_t>(i)] == type &&
            unitIndexSelected[static_cast<std::size_t>(i)] == index)
            return true;
    return false;
}

bool UIWindowAttack::SlotHoldsMercenary(Faction faction, int kind) const {
    for (int i = 0; i < kSlots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (unitTypeSelected[s] == ArmyType::Mercenary && unitsFactionSelected[s] == faction &&
            unitIndexSelected[s] == kind)
            return true;
    }
    return false;
}

int UIWindowAttack::FilledOfType(ArmyType type) const {
    return static_cast<int>(std::count(unitTypeSelected.begin(), unitTypeSelected.end(), type));
}

// Needs a unit in the first row, coins for the total and no attack under way. An exact match of
// coins is enough.
void UIWindowAttack::UpdateAttackButton() {
    if (engine::Button* attack = buttonAttack.get())
        attack->SetInteractable(!attackStarted_ && isAnyFirstLegion &&
                                Player::playerMoney() >= static_cast<float>(totalUnitsCost));
}

// Clears the press and drag state of the cards when the list scrolls, and ends a drag that one of
// them had begun.
void UIWindowAttack::ScrollingList() {
    bool cancelledDrag = false;
    for (auto& card : unitCardsArray) {
        if (UIUnitCard* c = card.get()) {
            // The drag flag must be read before the next line clears it.
            cancelledDrag = cancelledDrag || c->isDragging;
            c->isDragging = false;
            c->isPointerDown = false;
        }
    }
    // A drag the list took back will never be dropped: its picture must not stay under the finger.
    if (cancelledDrag) {
        if (engine::GameObject* moving = cardMovingObject.get()) engine::Destroy(moving);
        cardMovingObject = {};
        cardMovingTransform = {};
        isDragging = false;
    }
}

// ---- Placing and removing ----

void UIWindowAttack::StartDragCard(const Picture& picture) {
    if (Tutorial() && Tutorial()->GetActualIndex() == 21) Tutorial()->ActivateStep(22);
    if (engine::GameObject* old = cardMovingObject.get()) engine::Destroy(old);
    engine::GameObject* moving = engine::InstantiatePath(UIUnitCardMove::PATH, &transform());
    cardMovingObject = moving;
    cardMovingTransform = moving ? &engine::RectTransform::Of(*moving) : nullptr;
    if (moving) {
        moving->transform().SetLocalScale({1, 1, 1});
        // Placed at once, so the picture does not show elsewhere until the next Update.
        const engine::Vector2 pointer = engine::Input::mousePosition();
        moving->transform().SetPosition({pointer.x, pointer.y, 0});
        if (auto* move = moving->GetComponent<UIUnitCardMove>()) move->SetData(picture);
    }
    isDragging = true;
}

// Ends a drag or a tap and finds the slot for the unit. autoAddIndex is either kTapped, kDropped
// or a slot number; other values place nothing. The drag is cleaned up before the checks, so a
// refused release leaves no picture behind.
void UIWindowAttack::ReleaseCard(const Picture& picture, Faction faction, ArmyType type, int index, int price,
                                 int level, int formationIndex, int autoAddIndex) {
    isDragging = false;
    if (engine::GameObject* moving = cardMovingObject.get()) engine::Destroy(moving);
    cardMovingObject = {};
    cardMovingTransform = {};
    // A card left over from before the window closed has nothing to place.
    if (!windowOpen() || attackStarted_) return;

    engine::GameObject* slot = nullptr;
    if (autoAddIndex == UIUnitCard::kTapped) {
        PlaySound(static_cast<int>(SfxUI::ClickDefault));
        // A tap takes the lowest empty slot, so the first row fills up before the rows that depend
        // on it.
        for (int i = 0; i < kSlots && !slot; ++i)
            if (unitTypeSelected[static_cast<std::size_t>(i)] == ArmyType::None)
                slot = slotArmyObjectArray_[static_cast<std::size_t>(i)].get();
    } else if (autoAddIndex == UIUnitCard::kDropped) {
        PlaySound(static_cast<int>(SfxUI::ClickDefault));
        slot = FindDropSlot();
    } else if (autoAddIndex >= 0 && autoAddIndex < kSlots) {
        slot = slotArmyObjectArray_[static_cast<std::size_t>(autoAddIndex)].get();
    }
    // Released away from the slots, or no slot free: the arrays are unchanged and the card stays
    // in the list.
    if (!slot) return;
    AddCardToArmy(slot, picture, faction, type, price, index, level, formationIndex);
}

// Goes through what lies under the pointer and takes the first object with the slot tag, passing
// over other images that were hit.
engine::GameObject* UIWindowAttack::FindDropSlot() const {
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(engine::Input::mousePosition())) {
        engine::GameObject* object = hit.gameObject.get();
        if (object && object->CompareTag(UISlotArmy::SLOT_TAG)) return object;
    }
    return nullptr;
}

// Writes the unit into the arrays and the slot, then rebuilds the list. A filled slot is simply
// overwritten; its former unit is then in no slot and so gets a card again when its list is shown.
void UIWindowAttack::AddCardToArmy(engine::GameObject* slotObject, const Picture& picture, Faction faction,
                                   ArmyType type, int price, int index, int level, int formationIndex) {
    UISlotArmy* slot = slotObject ? slotObject->GetComponent<UISlotArmy>() : nullptr;
    // The number comes from the slot itself and indexes six arrays below. It must equal the slot's
    // place in slotArmyArray, which is how removal finds it.
    if (!slot || slot->slotIndex < 0 || slot->slotIndex >= kSlots) return;
    // StartDragCard makes the same step for a drag; a tapped card arrives here without one.
    if (Tutorial() && Tutorial()->GetActualIndex() == 21) Tutorial()->ActivateStep(22);
    const auto s = static_cast<std::size_t>(slot->slotIndex);
    unitsFactionSelected[s] = faction;
    unitTypeSelected[s] = type;
    unitIndexSelected[s] = index;
    unitsCostSelected[s] = price;
    unitsLevelSelected[s] = level;
    unitsIndexFormation[s] = formationIndex;
    // The picture has to be used before the rebuild, which destroys the cards and with them
    // perhaps the one it came from.
    slot->AddUnit(picture, Formatted(price));
    UpdateScrollView();
}

void UIWindowAttack::ClickSlotRemove(int slotIndex) {
    // RemoveUnitFromFormation indexes without a check, so the range is tested here.
    if (slotIndex < 0 || slotIndex >= kSlots) return;
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    RemoveUnitFromFormation(slotIndex);
}

// Empties the slot on screen and in the arrays, then rebuilds. The rebuild may call this again for
// units in later rows that lost the row before them.
void UIWindowAttack::RemoveUnitFromFormation(int slotIndex) {
    const auto s = static_cast<std::size_t>(slotIndex);
    if (UISlotArmy* slot = slotArmyArray[s].get()) slot->RemoveUnit();
    unitTypeSelected[s] = ArmyType::None;
    unitIndexSelected[s] = -1;
    unitsCostSelected[s] = 0;
    unitsLevelSelected[s] = 0;
    unitsIndexFormation[s] = -1;
    UpdateScrollView();
}

// Puts saved units back by finding their cards in the list now shown, so UpdateScrollView must
// have run for that type. Field 0 of a saved slot is the type, with 0 for empty; field 1 is the
// formation number.
void UIWindowAttack::LoadFormation() {
    for (int i = 0; i < kSlots; ++i) {
        const int type = Player::LoadAttackFormation(0, i);
        if (type == 0) continue;
        const int formation = Player::LoadAttackFormation(1, i);
        // The placement rebuilds the list: take what the card says before it goes.
        UIUnitCard* found = nullptr;
        for (auto& card : unitCardsArray) {
            UIUnitCard* c = card.get();
            // The type must match as well, because each list numbers its cards from 0.
            if (c && c->IndexFormation() == formation && static_cast<int>(c->SelectedType()) == type) {
                found = c;
                break;
            }
        }
        // No card means that the unit belongs to another list, is already placed or is not
        // available; the slot is passed over.
        if (!found) continue;
        const Picture picture = found->picture();
        // The remaining values are read from the card before the call begins, and the picture was
        // copied above, so nothing is read from the card after the rebuild destroys it.
        AddCardToArmy(slotArmyObjectArray_[static_cast<std::size_t>(i)].get(), picture,
                      found->SelectedFaction(), found->SelectedType(), found->CostCard(),
                      found->SelectedIndex(), found->LevelCard(), found->IndexFormation());
    }
}

// ---- Starting ----

void UIWindowAttack::ButtonStartAttack() {
    // One start per opening: the window stays open behind the loading screen, and a second press
    // there would charge the army again.
    if (attackStarted_) return;
    // The button may be stale (coins spent elsewhere since the last refresh): check what it stands for.
    if (!isAnyFirstLegion || Player::playerMoney() < static_cast<float>(totalUnitsCost)) {
        engine::Log::Warning("UIWindowAttack: invasion refused: no unit in the first row or coins short");
        // Brings the button in line with the coins as they are now, so it turns grey after a
        // refusal for lack of money.
        UpdateAttackButton();
        return;
    }
    // Without the loading screen nothing would take the player to the battle: charge nothing.
    if (!engine::Resources::HasTemplate(LOADING_PATH)) {
        engine::Log::Warning(std::string("UIWindowAttack: invasion refused: no loading screen ") + LOADING_PATH);
        UpdateAttackButton();
        return;
    }
    // Set before anything is charged. From here a second press returns at once and ReleaseCard
    // places nothing, so the army cannot change after it is paid for.
    attackStarted_ = true;
    isRotate = true;
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) sdk->modeId = 1;
    if (TutorialController* tutorial = Tutorial(); tutorial && tutorial->GetActualIndex() == 22) {
        if (auto firebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>())
            firebase->SendUniqueAnalitic("TutorialStep_26", 1.0f);
        tutorial->ActivateStep(23);
    }
    // Reached only after the checks for coins and loading screen. The total is the sum over the
    // slots from the last refresh.
    Player::playerMoney(Player::playerMoney() - static_cast<float>(totalUnitsCost));
    AnaliticConstants::SendSpendSoftAnalitic(SPEND_SOURCE, static_cast<float>(totalUnitsCost));
    if (!waveRoman) waveRoman = WaveRoman::EnsureHolder();
    // The arrays run in parallel: entry i of each describes slot i, and empty slots are passed
    // along with the type None.
    if (WaveRoman* army = waveRoman.get())
        army->SetData(unitsFactionSelected, unitTypeSelected, unitIndexSelected, unitsLevelSelected);
    // Types and formation numbers are the two values LoadFormation needs to find the cards again.
    Player::SaveStartInvasion(unitTypeSelected, unitsIndexFormation);
    MainController::worldScreen = WorldScreen::Attack;
    if (musicController_) musicController_->ChangeTrack(kInvasionTrack, -1.0f);
    UpdateAttackButton();
    // Comes last, when the army, the saved formation and the world screen are already set for what
    // follows.
    engine::InstantiatePath(LOADING_PATH);
}

// Looks again on each call until a tutorial is found. The result can be null, so callers must test
// it.
TutorialController* UIWindowAttack::Tutorial() {
    // The map's tutorial may come up after the window.
    if (!tutorialController_)
        tutorialController_ = ZandoltInjector::the().InjectInstance<TutorialController>();
    return tutorialController_.get();
}

// Silent when there is no sound service. The sound arrives as a plain number and is turned back
// into SfxUI here.
void UIWindowAttack::PlaySound(int sound) const {
    if (sfxUIController_) sfxUIController_->PlaySound(static_cast<SfxUI>(sound));
}

}  // namespace game
