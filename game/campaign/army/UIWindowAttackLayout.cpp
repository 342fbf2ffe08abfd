// The invasion army window as the map scene holds it: the unit list with its three tabs on the left,
// the three rows of six slots on the right, the total and the attack button below them.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CampaignIcons.h"
#include "game/art/FigurePainter.h"
#include "game/art/PixelCanvas.h"
#include "game/campaign/army/UISlotArmy.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/army/UIUnitCardMove.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/data/RomanUnitLine.h"
#include "game/data/UnitType.h"
#include "game/scenes/MapScene.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

namespace pal = art::pal;
using Picture = UIWindowAttack::Picture;

// Slots stand 114 units apart across a row, the slot's 104 plus the gap of 10. Rows stand 128
// apart, because BuildSlot adds another 14 between them.
constexpr float kSlotSize = 104.0f;
constexpr float kSlotGap = 10.0f;

// The line decides the body: mounted units get a rider, siege units a ram, and the other lines a
// figure on foot. Calls for soldiers and mercenaries leave the hero argument at None.
Picture Figure(Faction faction, UnitType line, int tier, HeroeType hero = HeroeType::None) {
    art::FigureBody body = art::FigureBody::Foot;
    if (line == UnitType::Mounted) body = art::FigureBody::Rider;
    if (line == UnitType::Siege) body = art::FigureBody::Ram;
    return art::MountedFigure({body, faction, line, tier, hero});
}

// The two states use different cache keys, so a lit and an unlit tab are never asked for under the
// same name. The painter copies the flag and so does not depend on this call's argument staying
// alive.
Picture TabPicture(bool on) {
    return art::ArtCache::Get(on ? "army-tab-on" : "army-tab-off", [on] {
        art::PixelCanvas c(24, 12);
        c.Fill(on ? pal::Gold : pal::StoneDark);
        c.Rect(0, 10, 24, 2, on ? pal::Bronze : pal::Mortar);
        return c.ToTexture();
    });
}

// Run this once per window. Hero, mercenary and tab pictures are assigned by index, but soldier
// pictures are appended, so a second run would leave every tier of a line in its list twice.
void PaintPictures(UIWindowAttack& w) {
    // The order is that of the soldier line index. The loop below also casts the same index to
    // UnitType, so this table and that enumeration must agree; otherwise a line would take its
    // tier count from one troop and its figures from another.
    static constexpr std::array<RomanUnitLine, UIWindowAttack::kSoldierLines> kLines{
        RomanUnitLine::Ranged, RomanUnitLine::Spear, RomanUnitLine::Melee, RomanUnitLine::Mounted,
        RomanUnitLine::Siege};
    // Hero picture i shows the hero type with value i + 1, so picture 0 takes value 1 and picture
    // 6 takes value 7.
    for (int i = 0; i < UIWindowAttack::kHeroes; ++i)
        w.spriteUnitsHeroArray[static_cast<std::size_t>(i)] =
            Figure(Faction::Roman, UnitType::Sword, 0, static_cast<HeroeType>(i + 1));
    for (int j = 0; j < UIWindowAttack::kSoldierLines; ++j) {
        auto& pictures = w.spriteUnitsSoldierArrays[static_cast<std::size_t>(j)];
        const int tiers = RomanUnitTierCount(kLines[static_cast<std::size_t>(j)]);
        for (int t = 0; t < tiers; ++t)
            pictures.push_back(Figure(Faction::Roman, static_cast<UnitType>(j), t));
    }
    // A mercenary's place in this table is its place in spriteUnitsMercenaryArray: entry 3, for
    // example, is the Gallic spear. Moving a row changes which figure an index shows.
    static constexpr std::array<std::pair<Faction, UnitType>, UIWindowAttack::kMercenaries> kMercenaries{{
        {Faction::Italian, UnitType::Sword},
        {Faction::Italian, UnitType::Archer},
        {Faction::Italian, UnitType::Mounted},
        {Faction::Gallic, UnitType::Spear},
        {Faction::Gallic, UnitType::Sword},
        {Faction::Iberian, UnitType::Archer},
        {Faction::Iberian, UnitType::Mounted},
        {Faction::Carthaginian, UnitType::Spear},
        {Faction::Carthaginian, UnitType::Sword},
    }};
    for (int j = 0; j < UIWindowAttack::kMercenaries; ++j) {
        const auto& [faction, line] = kMercenaries[static_cast<std::size_t>(j)];
        w.spriteUnitsMercenaryArray[static_cast<std::size_t>(j)] = Figure(faction, line, 0);
    }
    for (int k = 0; k < 3; ++k) {
        w.buttonUnitTypeSpriteOn[static_cast<std::size_t>(k)] = TabPicture(true);
        w.buttonUnitTypeSpriteOff[static_cast<std::size_t>(k)] = TabPicture(false);
    }
}

// Slots are numbered along the rows. Index 8 gives row 1, column 2: x is -285 + 2 * 114 = -57 and
// y is -128. The shift by (200, 150) then moves it to (143, 22), which keeps the whole grid to the
// right of the unit list.
void BuildSlot(engine::GameObject& panel, UIWindowAttack& w, int index) {
    const int row = index / UIWindowAttack::kSlotsPerRow;
    const int column = index % UIWindowAttack::kSlotsPerRow;
    // The front row is the top one.
    const engine::Vector2 at{
        -2.5f * (kSlotSize + kSlotGap) + static_cast<float>(column) * (kSlotSize + kSlotGap),
        -static_cast<float>(row) * (kSlotSize + kSlotGap + 14)};
    engine::Image& back = engine::UiFactory::CreateImage(panel, "SlotArmy" + std::to_string(index),
                                                         UIWindowKit::kFrame.WithAlpha(0.35f));
    back.rectTransform().Place({0.5f, 0.5f}, {at.x + 200, at.y + 150}, {kSlotSize, kSlotSize});
    // The slot's own rectangle takes the drop's ray: the pictures on it do not.
    back.gameObject().SetTag(UISlotArmy::SLOT_TAG);
    // The children are made from back to front: the figure, then the band, then the price. Making
    // the band after the price would cover the number.
    engine::Image& picture = engine::UiFactory::CreateImage(back.gameObject(), "ImageSoldier");
    picture.rectTransform().Stretch({8, 26}, {8, 4});
    // A band under the price keeps it readable over the figure.
    engine::Image& band =
        engine::UiFactory::CreateImage(back.gameObject(), "PriceBand", UIWindowKit::kFrame.WithAlpha(0.55f));
    band.rectTransform().Place({0.5f, 0}, {0, 12}, {kSlotSize, 24});
    band.SetRaycastTarget(false);
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    engine::Text& cost =
        engine::UiFactory::CreateText(back.gameObject(), "TextCost", "", 20, UIWindowKit::kButtonLabel);
    cost.rectTransform().Place({0.5f, 0}, {0, 12}, {kSlotSize - 8, 24});
    cost.SetAlignment(engine::TextAnchor::MiddleCenter);
    cost.SetRaycastTarget(false);
    // In the slot's corner, clear of the figure; shown only while the slot holds a unit.
    engine::Button& remove = UIWindowKit::LabelledButton(back.gameObject(), "ButtonRemove", "", {1, 1},
                                                         {-2, -2}, {26, 26}, UIWindowKit::kButtonQuiet);
    if (engine::Text* label = UIWindowKit::LabelOf(remove)) {
        label->SetText("x");
        label->SetFontSize(18);
    }
    // The index is captured by value because the listener outlives this call, and each button must
    // keep the number of its own slot.
    remove.onClick.AddListener([&w, index] { w.ClickSlotRemove(index); }, &w);
    // The component ties together the parts built above. Its slotIndex, its position in
    // slotArmyArray and the number passed to ClickSlotRemove are all the same index and must stay
    // so, or a remove button would clear another slot.
    auto* slot = back.gameObject().AddComponent<UISlotArmy>();
    slot->slotIndex = index;
    slot->imageSoldier = &picture;
    slot->textCostSoldier = &cost;
    slot->buttonRemove = &remove.gameObject();
    remove.gameObject().SetActive(false);
    w.slotArmyArray[static_cast<std::size_t>(index)] = slot;
}

// Builds the visible tree under a root of its own. The object passed in by Build is the one that
// carries the UIWindowAttack component, so switching the root off hides the window while the
// component's object stays active.
void BuildWindow(engine::GameObject& canvasObject, UIWindowAttack& w) {
    engine::GameObject* root = engine::GameObject::Create("WindowAttack");
    root->transform().SetParent(&canvasObject.transform(), false);
    engine::RectTransform::Of(*root).Stretch();
    engine::UiFactory::CreateImage(*root, "Backdrop", UIWindowKit::kBackdrop).rectTransform().Stretch();
    root->AddComponent<UIWindowAttackBackKey>()->window = &w;
    w.windowObject = root;

    // Its top stays below the map's victories strip, which hangs from the screen's top over it.
    engine::RectTransform& frame = UIWindowKit::Panel(*root, {1220, 640});
    frame.SetAnchoredPosition({0, -18});
    engine::GameObject& panel = frame.gameObject();
    UIWindowKit::Title(panel, "MAP/invasion_title");
    engine::Button& close = UIWindowKit::LabelledButton(panel, "ButtonClose", "NORMAL/close", {1, 1},
                                                        {-90, -44}, {150, 52}, UIWindowKit::kButtonQuiet);
    close.onClick.AddListener(engine::Callback<>::Bind(&w, &UIWindowAttack::CloseWindow));

    static constexpr std::array<const char*, 3> kTabTerms{
        "MAP/invasion_tab_heroes", "MAP/invasion_tab_soldiers", "MAP/invasion_tab_mercenaries"};
    using Press = void (UIWindowAttack::*)();
    // The terms, these handlers and buttonUnitType share one order: heroes, soldiers, mercenaries.
    // Changing it in one place only would put a caption over the wrong list.
    static constexpr std::array<Press, 3> kTabs{&UIWindowAttack::ButtonUnitsHeroes,
                                                &UIWindowAttack::ButtonUnitsSoldiers,
                                                &UIWindowAttack::ButtonUnitsMercenaries};
    // The tabs are centred at x -482, -356 and -230. With a width of 122 and a step of 126 they
    // leave gaps of 4, and the middle one stands over the centre of the list, which is also at
    // -356.
    for (int k = 0; k < 3; ++k) {
        engine::Button& tab = UIWindowKit::LabelledButton(
            panel, std::string("ButtonUnitType") + std::to_string(k), kTabTerms[static_cast<std::size_t>(k)],
            {0.5f, 0.5f}, {-482.0f + 126.0f * static_cast<float>(k), 236}, {122, 50},
            UIWindowKit::kButtonQuiet);
        if (engine::Text* label = UIWindowKit::LabelOf(tab)) {
            label->SetFontSize(22);
            label->SetColor(UIWindowKit::kInk);
        }
        // The tab's picture says whether its list is shown.
        if (auto* image = tab.GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 1});
        tab.onClick.AddListener(engine::Callback<>::Bind(&w, kTabs[static_cast<std::size_t>(k)]));
        w.buttonUnitType[static_cast<std::size_t>(k)] = &tab;
    }

    engine::ScrollRect& scroll = engine::UiFactory::CreateScrollView(panel, "ScrollUnits");
    engine::RectTransform::Of(scroll.gameObject()).Place({0.5f, 0.5f}, {-356, -40}, {384, 500});
    if (auto* back = scroll.GetComponent<engine::Image>())
        back->SetColor(UIWindowKit::kFrame.WithAlpha(0.2f));
    // ScrollingList takes no argument, so a lambda drops the scroll position that the event
    // passes.
    scroll.onValueChanged.AddListener([&w](engine::Vector2) { w.ScrollingList(); }, &w);
    w.soldierScroll = &scroll;
    w.contentUnitsTransform = scroll.content();

    for (int i = 0; i < UIWindowAttack::kSlots; ++i) BuildSlot(panel, w, i);

    engine::Text& totalLabel =
        UIWindowKit::Body(panel, "TextTotalLabel", {0, 0}, {0, 0}, "MAP/invasion_total");
    totalLabel.rectTransform().Place({0.5f, 0.5f}, {70, -220}, {240, 50});
    totalLabel.SetAlignment(engine::TextAnchor::MiddleRight);
    engine::Text& total =
        engine::UiFactory::CreateText(panel, "TextTotalCost", "0", 30, UIWindowKit::kTitleInk);
    // The army is paid in coins: the coin stands before the sum, which leaves it room.
    engine::Image& coin =
        engine::UiFactory::CreateImage(panel, "ImageCostCoin", engine::Color::white(), art::CoinTexture());
    coin.rectTransform().Place({0.5f, 0.5f}, {214, -220}, {34, 34});
    coin.SetRaycastTarget(false);
    // The three parts of the total form one line: the label is right-aligned and ends at x 190,
    // the coin spans 197 to 231, and the sum is left-aligned from 235. A longer sum therefore
    // grows away from the coin.
    total.rectTransform().Place({0.5f, 0.5f}, {310, -220}, {150, 50});
    total.SetAlignment(engine::TextAnchor::MiddleLeft);
    total.SetBold(true);
    total.SetRaycastTarget(false);
    w.textTotalCost = &total;
    engine::Button& attack = UIWindowKit::LabelledButton(panel, "ButtonAttack", "MAP/invasion_attack",
                                                         {0.5f, 0.5f}, {200, -285}, {280, 64});
    attack.onClick.AddListener(engine::Callback<>::Bind(&w, &UIWindowAttack::ButtonStartAttack));
    w.buttonAttack = &attack;
    // The window starts closed. Only the root goes off, and the references stored in w above still
    // point at its children.
    root->SetActive(false);
}

}  // namespace

UIWindowAttack& UIWindowAttack::Build(engine::GameObject& canvas) {
    engine::GameObject* object = engine::GameObject::Create("UIWindowAttack");
    object->transform().SetParent(&canvas.transform(), false);
    engine::RectTransform::Of(*object).Stretch();
    // The editor's fields are all set before the window wakes.
    const bool active = object->activeSelf();
    object->SetActive(false);
    // The component joins an object that is switched off, so Awake waits for the SetActive below.
    // On an active object it would run here, before the pictures, slots and buttons exist.
    auto* window = object->AddComponent<UIWindowAttack>();
    PaintPictures(*window);
    BuildWindow(*object, *window);
    // This restores the state the object had when it was created. It wakes the component but does
    // not show the window, since BuildWindow has left the inner root off.
    object->SetActive(active);
    return *window;
}

// The map scene receives a function that builds the window on a given canvas. The lambda drops the
// reference Build returns, as the window is already attached to that canvas.
void UIWindowAttack::RegisterTemplates() {
    UIUnitCard::RegisterTemplates();
    UIUnitCardMove::RegisterTemplates();
    AddMapSceneWindow("UIWindowAttack", [](engine::GameObject& canvas) { Build(canvas); });
}

}  // namespace game
