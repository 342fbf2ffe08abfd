/*
 * Shows one hero as a row with portrait, level, power text and current against next-level stats,
 * and lets the player put that hero into a slot or pay gems to raise its level. A builder
 * registered under ROW_PATH creates the widgets and stores them in the row component. The row
 * draws nothing until it is handed its hero data, after which one refresh rewrites the texts,
 * colours and button states. Both button handlers change the static player data first, then
 * refresh, save and call the upgrades controller. Rows also refresh on the controller's
 * onHeroesSetted, so a choice made in one row reaches the others.
 */
#include "game/campaign/upgrades/UIHeroSelector.h"

#include <array>

#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/campaign/upgrades/CharacterPortraits.h"
#include "game/campaign/upgrades/UIHeroesMenu.h"
#include "game/data/HeroUnitData.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltFormatter.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using Player = PlayerPrefsController;

// The analytics spell a hero by its kind's member name.
const char* HeroTypeName(HeroeType type) {
    // The order has to follow the numeric values of HeroeType, because the value itself is the
    // index.
    static constexpr std::array<const char*, 8> kNames{
        "None",       "RomanCommander", "Gladiator", "Arcani", "BarbarianCommander",
        "Gladiatrix", "Vesta",          "Ripper"};
    const auto i = static_cast<std::size_t>(type);
    // A negative value turns into a huge unsigned one, so this single comparison catches both ends
    // and falls back to "None".
    return i < kNames.size() ? kNames[i] : "None";
}

std::string Formatted(float value) {
    return ZandoltFormatter::FormatNumber(value, UIHeroSelector::NUMBER_FORMAT);
}

// Widgets that were not set are skipped, so a row lacking some labels can still refresh.
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Paint(const engine::Ref<engine::Text>& text, engine::Color color) {
    if (text) text->SetColor(color);
}

constexpr engine::Color kRowBack = engine::Color::FromBytes(226, 210, 174);
constexpr engine::Color kCardBack = engine::Color::FromBytes(92, 30, 20);
// StatLine starts the next-level figures in this colour, and the row keeps it as colorTextBetter
// to repaint them on refresh.
constexpr engine::Color kBetter = engine::Color::FromBytes(40, 128, 52);
constexpr engine::Color kSelect = engine::Color::FromBytes(60, 110, 170);

// Positions count from the parent's top left corner, so a negative y moves down. Raycasts are off
// so that the text does not catch presses meant for what lies under it. Without a term the label
// stays empty until its text is set elsewhere.
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, engine::TextAnchor alignment,
                    engine::Color color = UIWindowKit::kInk, const std::string& term = "") {
    engine::Text& text = engine::UiFactory::CreateText(parent, name, "", fontSize, color);
    text.rectTransform().Place({0, 1}, position, size);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    if (!term.empty()) UIWindowKit::Translate(text, term);
    return text;
}

// One statistic: its name, the value now and the value at the next level.
void StatLine(engine::GameObject& row, const char* name, const char* term, float y,
              engine::Ref<engine::Text>& now, engine::Ref<engine::Text>& next) {
    // The four columns touch without overlapping: the name spans 424 to 534, the current value
    // runs to 614, the arrow to 638 and the next value to 730. Changing one width means moving the
    // columns after it. Best fit shrinks a long translated name down to size 12 to stay inside its
    // 110 units.
    Label(row, std::string("Label") + name, {424, y}, {110, 34}, 22, engine::TextAnchor::MiddleLeft,
          UIWindowKit::kInk, term)
        .SetBestFit(true, 12, 22);
    now = &Label(row, std::string("Current") + name, {534, y}, {80, 34}, 24, engine::TextAnchor::MiddleRight);
    Label(row, std::string("Arrow") + name, {614, y}, {24, 34}, 24, engine::TextAnchor::MiddleCenter)
        .SetText(">");
    next = &Label(row, std::string("Next") + name, {638, y}, {92, 34}, 24, engine::TextAnchor::MiddleLeft,
                  kBetter);
    next->SetBestFit(true, 12, 24);
}

void BuildRow(engine::GameObject& root) {
    auto& rect = *root.AddComponent<engine::RectTransform>();
    // Anchored along the list's top: the window places each row below the last.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // The anchors span the parent's width, so a zero x delta makes the row as wide as the list,
    // while y is the plain row height.
    rect.SetSizeDelta({0, UIHeroesMenu::kRowHeight});
    engine::Image& back = engine::UiFactory::CreateImage(root, "Background", kRowBack);
    back.rectTransform().Stretch({0, 6}, {0, 6});
    // The component is added before the child widgets, and each reference is stored as its widget
    // is made. A widget added here also needs its field set, or the refresh silently passes it by.
    auto* row = root.AddComponent<UIHeroSelector>();
    row->colorTextNormal = UIWindowKit::kInk;
    row->colorTextBetter = kBetter;

    engine::Image& frame = engine::UiFactory::CreateImage(root, "CardFrame", kCardBack);
    frame.rectTransform().Place({0, 1}, {14, -14}, {120, 152});
    engine::Image& card = engine::UiFactory::CreateImage(frame.gameObject(), "CharacterCard");
    card.rectTransform().Stretch({6, 6}, {6, 6});
    card.SetPreserveAspect(true);
    row->characterCard = &card;

    row->unitName = &Label(root, "UnitName", {148, -12}, {230, 36}, 26, engine::TextAnchor::MiddleLeft,
                           UIWindowKit::kTitleInk);
    row->unitName->SetBold(true);
    row->unitName->SetBestFit(true, 14, 26);
    Label(root, "LabelLevel", {370, -12}, {60, 36}, 20, engine::TextAnchor::MiddleRight, UIWindowKit::kInk,
          "HEROES/ui_level");
    row->currentLevel =
        &Label(root, "CurrentLevel", {432, -12}, {60, 36}, 26, engine::TextAnchor::MiddleLeft);
    engine::Text& description =
        Label(root, "PowerDescription", {148, -52}, {266, 116}, 18, engine::TextAnchor::UpperLeft);
    description.SetWrapping(true);
    description.SetBestFit(true, 12, 18);
    row->powerDescription = &description;

    // The lines sit 38 units apart and are 34 high, which leaves a gap of 4 between them.
    StatLine(root, "HP", "HEROES/ui_health", -52, row->currentHP, row->nextLevelHP);
    StatLine(root, "Attack", "HEROES/ui_attack", -90, row->currentAttack, row->nextLevelAttack);
    StatLine(root, "Defence", "HEROES/ui_defence", -128, row->currentDefence, row->nextLevelDefence);

    engine::Button& select = UIWindowKit::LabelledButton(root, "ButtonSelect", "HEROES/ui_select", {1, 1},
                                                         {-14, -20}, {150, 56}, kSelect);
    row->buttonSelect = &select;
    engine::Button& upgrade =
        UIWindowKit::LabelledButton(root, "ButtonUpgrade", "HEROES/ui_upgrade", {1, 0}, {-14, 20}, {150, 56});
    row->upgradeButton = &upgrade;
    row->upgradePrice = &Label(root, "UpgradePrice", {0, 0}, {150, 30}, 22, engine::TextAnchor::MiddleCenter);
    // Label anchors at the top left, so the price is placed again from the bottom right corner.
    // The upgrade button ends at 20 + 56 = 76, and the price starts just above it at 78.
    row->upgradePrice->rectTransform().Place({1, 0}, {-14, 78}, {110, 30});
    engine::Image& gem = engine::UiFactory::CreateImage(root, "PriceGem");
    gem.SetSprite(AnimationCrystalIAP::GemSprite());
    gem.rectTransform().Place({1, 0}, {-124, 80}, {26, 26});
    gem.SetRaycastTarget(false);
}

}  // namespace

void UIHeroSelector::RegisterTemplates() {
    engine::Resources::RegisterTemplate(ROW_PATH, BuildRow);
}

// The row shares ownership of the data. A null pointer leaves the earlier texts on screen, since
// the refresh returns at once.
void UIHeroSelector::heroData(std::shared_ptr<HeroUnitData> data) {
    _heroData = std::move(data);
    RefreshUI();
}

// Both buttons must already be stored when this runs, as a missing one is skipped and would never
// react to presses.
void UIHeroSelector::Awake() {
    if (upgradeButton)
        upgradeButton->onClick.AddListener(
            engine::Callback<>::Bind(this, &UIHeroSelector::UpgradeCurrentHero));
    if (buttonSelect)
        buttonSelect->onClick.AddListener(engine::Callback<>::Bind(this, &UIHeroSelector::SelectCurrentHero));
    // A refresh writes this text for a hero at the maximum, so it has to be loaded before such a
    // hero is shown.
    textMaxBig = engine::Translations::Get(MAX_TERM);
}

void UIHeroSelector::Start() {
    ZandoltInjector& injector = ZandoltInjector::the();
    sfxUIController = injector.InjectInstance<SfxUIController>();
    uiController = injector.InjectInstance<UIController>();
    upgradesController = injector.InjectInstance<UpgradesController>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
    // The camp's controller outlives the window: the row takes its callback off when it goes.
    if (upgradesController)
        upgradesController->onHeroesSetted.AddCallback(
            engine::Callback<>::Bind(this, &UIHeroSelector::RefreshUI));
}

void UIHeroSelector::OnDestroy() {
    // Removal passes the same object and method pair that Start added; the two bindings must stay
    // identical.
    if (upgradesController)
        upgradesController->onHeroesSetted.RemoveCallback(
            engine::Callback<>::Bind(this, &UIHeroSelector::RefreshUI));
}

// Compares the formatted texts as well as the numbers. The colour is written on both outcomes, so
// a green left from an earlier refresh is cleared.
void UIHeroSelector::StatPair(const engine::Ref<engine::Text>& now, const engine::Ref<engine::Text>& next,
                              float value, float nextValue) const {
    const std::string shown = Formatted(value);
    const std::string shownNext = Formatted(nextValue);
    Write(now, shown);
    Write(next, shownNext);
    // Green marks a rise the player can read: two values that round to the same figure ("13>13")
    // stay plain.
    Paint(next, nextValue > value && shownNext != shown ? colorTextBetter : colorTextNormal);
}

void UIHeroSelector::RefreshUI() {
    const HeroUnitData* hero = _heroData.get();
    if (!hero) return;
    const int level = hero->currentLevel();
    // A ranged hero shows its ranged attack in the same column, and the next-level value must come
    // from the same function for the comparison to make sense.
    const float attack = hero->rangedHero ? hero->GetHeroRangedAttack(level) : hero->GetHeroAttack(level);
    const float attackNext =
        hero->rangedHero ? hero->GetHeroRangedAttack(level + 1) : hero->GetHeroAttack(level + 1);
    StatPair(currentHP, nextLevelHP, hero->GetHeroHealth(level), hero->GetHeroHealth(level + 1));
    StatPair(currentAttack, nextLevelAttack, attack, attackNext);
    StatPair(currentDefence, nextLevelDefence, hero->GetHeroDefence(level), hero->GetHeroDefence(level + 1));

    Write(upgradePrice, Formatted(static_cast<float>(hero->GetHeroUpgradePrice(level))));
    Write(currentLevel, Formatted(static_cast<float>(level)));
    Write(unitName, _heroData->unitName());
    Write(powerDescription, _heroData->powerDescription());
    if (characterCard) characterCard->SetSprite(HeroPortrait(hero->heroIndex()));

    const bool atMaximum = hero->maxLevel();
    // Has to follow the writes above: they filled in figures for level + 1 and a price, which this
    // replaces with the maximum text in the normal colour.
    if (atMaximum) {
        for (const auto* text : {&nextLevelHP, &nextLevelAttack, &nextLevelDefence}) {
            Write(*text, textMaxBig);
            Paint(*text, colorTextNormal);
        }
        Write(upgradePrice, textMaxBig);
    }
    if (upgradeButton) upgradeButton->SetInteractable(!atMaximum);
    // Checks the hero against the chosen ones, not just the slot being filled.
    if (buttonSelect) buttonSelect->SetInteractable(!Player::CheckHeroSelected(hero->heroType));
}

void UIHeroSelector::SelectCurrentHero() {
    const HeroUnitData* hero = _heroData.get();
    if (!hero) return;
    // The button is off for a hero already in a slot; a press that slips through must not put one
    // hero into both slots.
    if (Player::CheckHeroSelected(hero->heroType)) return;
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickDefault);
    const auto slot = static_cast<std::size_t>(heroSlotSelected);
    // The cast makes a negative slot large, so this also stops values below zero before the array
    // is written.
    if (slot >= Player::heroeSelected.size()) return;
    Player::heroeSelected[slot] = hero->heroType;
    // Placing the heroes again tells every row, which refreshes this one too.
    if (upgradesController) upgradesController->SetInitialStructure(true);
    // Covers the case where no controller was found and nothing else would refresh the row.
    RefreshUI();
    Player::SaveBoughtBuilding();
}

void UIHeroSelector::UpgradeCurrentHero() {
    const HeroUnitData* hero = _heroData.get();
    if (!hero) return;
    const int index = hero->heroIndex();
    if (index < 0 || index >= static_cast<int>(Player::heroeLvl.size())) return;
    // The button is off at the maximum, but the level and the gems are checked again at the press:
    // a press that slips through must neither pass the maximum nor spend gems the player lacks.
    if (hero->maxLevel()) return;
    // Read once before the level rises, so the check, the payment and the analytics all use the
    // same amount.
    const int price = hero->GetHeroUpgradePrice(-1);
    // Gems equal to the price are enough: 30 gems at a price of 30 leave 0. With fewer, the store
    // button's handler is called on the camp panel and neither gems nor level change.
    if (Player::playerGems() < price) {
        if (uiController) {
            if (auto* camp = uiController->GetComponent<UICampPanel>()) camp->ButtonPressStore(0);
        }
        return;
    }
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickBuy);
    Player::playerGems(Player::playerGems() - price);
    Player::heroeLvl[static_cast<std::size_t>(index)] += 1;
    RefreshUI();
    // Read after the increment, so an upgrade from level 3 is reported as 4.
    const int level = Player::heroeLvl[static_cast<std::size_t>(index)];
    if (zandoltEngineFirebase)
        zandoltEngineFirebase->SendCustomAnalitic(
            "upgradeHero", {"currentWave", "heroName", "heroLevel"},
            {std::to_string(Player::playerWave()), HeroTypeName(hero->heroType), std::to_string(level)});
    AnaliticConstants::SendSpendHardAnalitic("Upgrade Hero", price);
    // The display writes the gems itself in its next frame.
    Player::SaveBoughtBuilding();
    // Comes after the level is stored, so the controller works with the raised level.
    if (upgradesController) upgradesController->SetHeroes();
}

}  // namespace game
