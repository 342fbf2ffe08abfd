/*
 * Builds the camp and battle card windows from one builder and runs them. Open instantiates a
 * template and Initialize stores the controllers, draws the list and opens the layer. The owned
 * cards and the active slots are static arrays of the player's data, so the window keeps only a
 * view of them, and changes to the filter or the slots end in UpdatePanel, which rebuilds the list
 * from scratch. In battle, SelectCard holds a pending choice that ButtonSlot then places. Fusion
 * changes the owned cards first, and the list follows when FusedCard is called. Both ways out go
 * through ApplyAndClose before the window is destroyed.
 */
#include "game/campaign/cards/UIInventoryMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/ServiceLinks.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/cards/CardBase.h"
#include "game/campaign/cards/CardUI.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/CardsMixAnimation.h"
#include "game/campaign/cards/PanelCardUI.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using Player = PlayerPrefsController;
constexpr engine::Color kSlotColor = engine::Color::FromBytes(92, 70, 50, 200);
constexpr engine::Color kMarkerColor = engine::Color::FromBytes(255, 214, 90, 150);
constexpr std::array<const char*, 3> kGradeTerms{"CARDS/grade_bronze", "CARDS/grade_silver",
                                                 "CARDS/grade_gold"};

// Serves both templates. The flag sets the panel's and the list's height and decides whether slots
// and markers exist. In the camp window transformSlot and objectSelector stay empty, which is why
// the code that reads them checks each Ref.
void BuildInventory(engine::GameObject& root, bool mainInventory) {
    UIWindowKit::WindowCanvas(root);
    const engine::Vector2 size = mainInventory ? engine::Vector2{1040, 620} : engine::Vector2{1040, 680};
    engine::RectTransform& panel = UIWindowKit::Panel(root, size);
    auto* window = root.AddComponent<UIInventoryMenu>();
    window->isMainInventory = mainInventory;
    UIWindowKit::Title(panel.gameObject(), mainInventory ? "CARDS/title_inventory" : "CARDS/title_apply");
    // The index is later cast to CardGrade by ButtonCardsGradeFilter, so kGradeTerms must keep the
    // order of the enum. The buttons' x offsets come out as -200, 0 and 200.
    for (int grade = 0; grade < 3; ++grade) {
        engine::Button& button = UIWindowKit::LabelledButton(
            panel.gameObject(), std::string("ButtonGrade") + std::to_string(grade),
            kGradeTerms[static_cast<size_t>(grade)], {0.5f, 1},
            {-200.0f + 200.0f * static_cast<float>(grade), -95}, {180, 56}, UIWindowKit::kButtonQuiet);
        // The handler captures a Ref and tests it at the click, so it does nothing when the window
        // is gone. The grade is captured by value because the loop variable changes.
        button.onClick.AddListener(engine::Callback<>::Lambda(
            [w = engine::Ref<UIInventoryMenu>(window), grade] {
                if (UIInventoryMenu* m = w.get()) m->ButtonCardsGradeFilter(grade);
            },
            window));
        window->gradeButtons[static_cast<size_t>(grade)] = &button;
    }
    engine::ScrollRect& scroll =
        engine::UiFactory::CreateScrollView(panel.gameObject(), "ScrollCards", false, true);
    auto& scrollRect = engine::RectTransform::Of(scroll.gameObject());
    // Tall enough for a card and the fuse button below it.
    const float listHeight = mainInventory ? 360.0f : 190.0f;
    scrollRect.Place({0.5f, 1}, {0, -165}, {size.x - 60, listHeight});
    if (auto* bg = scroll.gameObject().GetComponent<engine::Image>()) bg->SetColor({0, 0, 0, 0.08f});
    engine::RectTransform* content = scroll.content();
    // The content hangs from the middle in x and stretches with the view in y. CardX measures from
    // that middle, and UpdatePanel later sets only the width.
    content->SetAnchors({0.5f, 0}, {0.5f, 1});
    content->SetPivot({0.5f, 0.5f});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    window->scrollContentTransform = content;
    engine::Text& none =
        UIWindowKit::Body(scroll.gameObject(), "TextNoCards", {20, 20}, {20, 20}, "CARDS/no_cards");
    window->textNoCardsTransform = &none.gameObject();
    none.gameObject().SetActive(false);
    if (!mainInventory) {
        for (int slot = 0; slot < 3; ++slot) {
            const float x = -180.0f + 180.0f * static_cast<float>(slot);
            // The marker is 18 wider and 22 taller than its slot, so it shows as a rim around it.
            // It takes no raycasts, which leaves the clicks to the slot's button, and it stays off
            // until SelectCard turns it on.
            engine::Image& marker = engine::UiFactory::CreateImage(
                panel.gameObject(), "Selector" + std::to_string(slot), kMarkerColor);
            marker.rectTransform().Place({0.5f, 0}, {x, 99}, {140, 190});
            marker.SetRaycastTarget(false);
            marker.gameObject().SetActive(false);
            window->objectSelector[static_cast<size_t>(slot)] = &marker.gameObject();
            engine::Button& holder =
                engine::UiFactory::CreateButton(panel.gameObject(), "Slot" + std::to_string(slot));
            auto& holderRect = engine::RectTransform::Of(holder.gameObject());
            holderRect.Place({0.5f, 0}, {x, 110}, {122, 168});
            if (auto* image = holder.gameObject().GetComponent<engine::Image>()) image->SetColor(kSlotColor);
            holder.onClick.AddListener(engine::Callback<>::Lambda(
                [w = engine::Ref<UIInventoryMenu>(window), slot] {
                    if (UIInventoryMenu* m = w.get()) m->ButtonSlot(slot);
                },
                window));
            window->transformSlot[static_cast<size_t>(slot)] = &holderRect;
        }
    }
    engine::Button& close = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonClose", "NORMAL/close",
                                                        {1, 1}, {-90, -40}, {140, 50});
    close.onClick.AddListener(engine::Callback<>::Bind(window, &UIInventoryMenu::ButtonClose));
    engine::Button& chest = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonChest", "CARDS/get_chests",
                                                        {0, 1}, {120, -40}, {200, 50});
    chest.onClick.AddListener(engine::Callback<>::Bind(window, &UIInventoryMenu::ButtonChest));
}

}  // namespace

// Open instantiates by these same two paths, so the registration has to come before the first
// window is opened.
void UIInventoryMenu::RegisterTemplates() {
    engine::Resources::RegisterTemplate(INVENTORY_PATH,
                                        [](engine::GameObject& root) { BuildInventory(root, true); });
    engine::Resources::RegisterTemplate(CARDS_APPLY_PATH,
                                        [](engine::GameObject& root) { BuildInventory(root, false); });
}

engine::Ref<UIInventoryMenu> UIInventoryMenu::Open(bool mainInventory, engine::Ref<MainController> main,
                                                   engine::Ref<UIController> display,
                                                   engine::Ref<SfxUIController> sfx,
                                                   engine::Ref<CardsController> cards) {
    engine::Ref<UIInventoryMenu> window = InstantiateWindow<UIInventoryMenu>(
        mainInventory ? INVENTORY_PATH : CARDS_APPLY_PATH, "UIInventoryMenu");
    if (window) window->Initialize(main, display, sfx, cards);
    return window;
}

// Counts a gap at both ends and one between neighbours. Three camp cards give 2 * 10 + 3 * 160 + 2
// * 10 = 520. With n = 0 the result is a single gap, so it stays positive.
float UIInventoryMenu::ContentWidth(int n, float width, float gap) {
    return 2 * gap + static_cast<float>(n) * width + static_cast<float>(n - 1) * gap;
}

// Gives the centre of card i relative to the content's middle: half the width back to the left
// edge, one gap in, i whole steps, then half a card. With n = 3, width 160 and gap 10, the cards
// stand at -170, 0 and 170.
float UIInventoryMenu::CardX(int i, int n, float width, float gap) {
    return -ContentWidth(n, width, gap) / 2 + gap + static_cast<float>(i) * (width + gap) + width / 2;
}

// The controllers must be stored before anything else, since the sound, the list and the slots all
// read them. The slots are filled only in the battle window, where the final SelectCard call with
// None starts it with no choice and no markers.
void UIInventoryMenu::Initialize(engine::Ref<MainController> main, engine::Ref<UIController> display,
                                 engine::Ref<SfxUIController> sfx, engine::Ref<CardsController> cards) {
    mainController = main;
    uiController = display;
    sfxUIController = sfx;
    cardsController = cards;
    // The upgrades controller is looked up on the main controller's own object. Without a main
    // controller it stays null and ApplyAndClose skips the troops.
    if (MainController* m = mainController.get()) upgradesController = m->GetComponent<UpgradesController>();
    FindServices();
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    UpdatePanel();
    if (!isMainInventory) {
        UpdateActiveCards();
        SelectCard(CardEffect::None, CardGrade::Bronze);
    }
    OpenLayer(false);
}

// The strip may not exist when the window is open, so the buttons that close the window test this
// Ref before they update it.
void UIInventoryMenu::Start() {
    panelCardUI = ZandoltInjector::the().InjectInstance<PanelCardUI>();
}

void UIInventoryMenu::PlaySound(int sound) const {
    if (SfxUIController* sfx = sfxUIController.get()) sfx->PlaySound(static_cast<SfxUI>(sound));
}

// The grade filter applies in both windows. The battle window also matches the card's type to the
// current screen: offensive cards for an attack, defensive ones for a defence, and nothing on any
// other screen.
bool UIInventoryMenu::Listed(const CardBase& card) const {
    if (card.CardGrade() != cardGradeFilter) return false;
    if (isMainInventory) return true;
    if (MainController::worldScreen == WorldScreen::Attack) return card.CardType() == CardType::Offensive;
    if (MainController::worldScreen == WorldScreen::Defend) return card.CardType() == CardType::Defensive;
    return false;
}

// Rebuilds the list in a fixed order: grade buttons, removal of the old cards, grouping by effect,
// new cards, then the battle window's disabled marks. The chosen grade's button is turned off, so
// pressing it again cannot rebuild the same list.
void UIInventoryMenu::UpdatePanel() {
    for (size_t grade = 0; grade < gradeButtons.size(); ++grade)
        if (engine::Button* b = gradeButtons[grade].get())
            b->SetInteractable(static_cast<int>(grade) != static_cast<int>(cardGradeFilter));
    if (CardsController* cards = cardsController.get()) cards->UpdateCards();
    for (const auto& card : cardsArray)
        if (engine::GameObject* object = card.get()) engine::Destroy(object);
    cardsArray.clear();
    cardsScriptArray.clear();
    cardsDeckEffect.clear();
    cardsDeckAmount.clear();
    if (CardsController* cards = cardsController.get()) {
        for (const CardBase& card : cards->CardsArray()) {
            if (!Listed(card)) continue;
            // Equal cards share one entry with a count. Comparing the effect is enough, because
            // Listed has already let through a single grade. Effects A, B, A give the deck {A, B}
            // with the amounts {2, 1}.
            auto it = std::find(cardsDeckEffect.begin(), cardsDeckEffect.end(), card.CardEffect());
            if (it != cardsDeckEffect.end()) {
                ++cardsDeckAmount[static_cast<size_t>(it - cardsDeckEffect.begin())];
            } else {
                cardsDeckEffect.push_back(card.CardEffect());
                cardsDeckAmount.push_back(1);
            }
        }
    }
    const int n = static_cast<int>(cardsDeckEffect.size());
    // Only the cards are scaled, not the content, so the layout needs their size after scaling:
    // 160 * 0.7 = 112 and 10 * 0.7 = 7. Changing kBattleScale means changing these two as well.
    const float width = isMainInventory ? kCardWidth : kBattleCardWidth;
    const float gap = isMainInventory ? kCardGap : kBattleCardGap;
    const float scale = isMainInventory ? 1.0f : kBattleScale;
    engine::RectTransform* content = scrollContentTransform.get();
    if (content) content->SetSizeDelta({ContentWidth(n, width, gap), content->sizeDelta().y});
    // One path serves the whole list, since all of its cards have the filter's grade. The effect
    // is passed to each card separately by Initialize.
    const std::string path =
        cardsController ? cardsController->GetCardPath(CardEffect::None, cardGradeFilter) : CardUI::CARD_PATH;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* object = engine::InstantiatePath(path);
        if (!object) continue;
        if (content) object->transform().SetParent(&content->transform(), false);
        object->transform().SetLocalScale({scale, scale, 1});
        auto& rect = engine::RectTransform::Of(*object);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition({CardX(i, n, width, gap), 0});
        // The index handed to the card is its place in cardsDeckEffect, the same index UpgradeCard
        // expects. It need not match cardsArray, which becomes shorter when an object cannot be
        // made. A null script is still stored, so loops over cardsScriptArray must test it.
        engine::Ref<CardUI> card = object->GetComponent<CardUI>();
        if (card)
            card->Initialize(engine::Ref<UIInventoryMenu>(this), i, cardsDeckEffect[static_cast<size_t>(i)],
                             cardGradeFilter, cardsDeckAmount[static_cast<size_t>(i)], !isMainInventory);
        cardsArray.emplace_back(object);
        cardsScriptArray.push_back(card);
    }
    if (engine::GameObject* none = textNoCardsTransform.get()) none->SetActive(n == 0);
    if (n == 0 || isMainInventory) return;
    // A card counts as used when both effect and grade match a slot. With Bronze A slotted, the
    // Bronze A entry is disabled whatever its amount, while Silver A in the Silver list stays
    // available to replace it.
    for (const auto& ref : cardsScriptArray) {
        CardUI* card = ref.get();
        if (!card) continue;
        for (size_t slot = 0; slot < Player::cardEffectActivated.size(); ++slot)
            if (Player::cardEffectActivated[slot] == card->CardEffect() &&
                Player::cardGradeActivated[slot] == card->CardGrade())
                card->DisableCard();
    }
}

// Works as a toggle: choosing the selected card again, or passing None, clears the choice and the
// markers and returns before the sound. Other methods use the None form as a silent reset.
void UIInventoryMenu::SelectCard(CardEffect effect, CardGrade grade) {
    for (const auto& ref : cardsScriptArray)
        if (CardUI* card = ref.get()) card->UnselectCard();
    if (effect == CardEffect::None || (effect == cardEffectSelected && grade == cardGradeSelected)) {
        cardEffectSelected = CardEffect::None;
        for (const auto& marker : objectSelector)
            if (engine::GameObject* m = marker.get()) m->SetActive(false);
        return;
    }
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    cardEffectSelected = effect;
    cardGradeSelected = grade;
    for (const auto& ref : cardsScriptArray) {
        CardUI* card = ref.get();
        if (card && card->CardEffect() == effect && card->CardGrade() == grade) {
            card->SelectCard();
            break;
        }
    }
    // Looks for the effect in a slot under another grade. If Bronze A is in slot 1 and Silver A is
    // chosen, only marker 1 lights up. If there is no such slot, sameEffect stays -1 and the
    // markers of all slots light up, filled ones included.
    int sameEffect = -1;
    for (size_t slot = 0; slot < Player::cardEffectActivated.size(); ++slot) {
        if (Player::cardEffectActivated[slot] == effect && Player::cardGradeActivated[slot] != grade) {
            sameEffect = static_cast<int>(slot);
            break;
        }
    }
    for (size_t slot = 0; slot < objectSelector.size(); ++slot)
        if (engine::GameObject* m = objectSelector[slot].get())
            m->SetActive(sameEffect < 0 || sameEffect == static_cast<int>(slot));
}

// A click on a slot that the choice may not enter returns before the sound and keeps the
// selection. With nothing chosen, the call goes on with None, the value that UpdateActiveCards
// treats as an empty slot.
void UIInventoryMenu::ButtonSlot(int slot) {
    if (slot < 0 || slot >= static_cast<int>(Player::cardEffectActivated.size())) return;
    if (cardEffectSelected != CardEffect::None) {
        // An effect fills one slot at most: a chosen card whose effect is slotted goes only there.
        for (size_t s = 0; s < Player::cardEffectActivated.size(); ++s) {
            if (Player::cardEffectActivated[s] != cardEffectSelected) continue;
            if (static_cast<int>(s) != slot) return;
            break;
        }
    }
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    if (CardsController* cards = cardsController.get()) {
        cards->ActivateCard(cardEffectSelected,
                            cardEffectSelected == CardEffect::None ? CardGrade::Bronze : cardGradeSelected,
                            slot);
    } else {
        engine::Log::Warning("UIInventoryMenu: no CardsController; the slot stays as it was");
    }
    UpdateActiveCards();
}

// Redraws the three slots from the player's active arrays, then drops the pending choice.
// UpdatePanel has to come last, because the cards it disables depend on what the slots now hold.
void UIInventoryMenu::UpdateActiveCards() {
    for (size_t slot = 0; slot < objectCardActive.size(); ++slot) {
        if (engine::GameObject* object = objectCardActive[slot].get()) engine::Destroy(object);
        // Cleared before the early exits below, so an emptied slot does not keep a Ref to the card
        // just destroyed.
        objectCardActive[slot] = {};
        const CardEffect effect = Player::cardEffectActivated[slot];
        if (effect == CardEffect::None || !cardsController) continue;
        const CardGrade grade = Player::cardGradeActivated[slot];
        engine::GameObject* object = engine::InstantiatePath(cardsController->GetCardPath(effect, grade));
        if (!object) continue;
        if (engine::RectTransform* holder = transformSlot[slot].get())
            object->transform().SetParent(&holder->transform(), false);
        object->transform().SetLocalScale({kBattleScale, kBattleScale, 1});
        auto& rect = engine::RectTransform::Of(*object);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition({0, 0});
        if (CardUI* card = object->GetComponent<CardUI>())
            card->Initialize(engine::Ref<UIInventoryMenu>(this), static_cast<int>(slot), effect, grade, 1,
                             false);
        objectCardActive[slot] = object;
    }
    cardEffectSelected = CardEffect::None;
    for (const auto& marker : objectSelector)
        if (engine::GameObject* m = marker.get()) m->SetActive(false);
    UpdatePanel();
}

void UIInventoryMenu::ButtonCardsGradeFilter(int grade) {
    if (grade < 0 || grade > 2) return;
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    // The selection is dropped while the old list still stands, since the chosen card belongs to
    // the grade being left.
    SelectCard(CardEffect::None, CardGrade::Bronze);
    cardGradeFilter = static_cast<CardGrade>(grade);
    UpdatePanel();
}

// The powers are set from the active cards first, so that the wall's life and the troops' values
// are worked out with them. The layer closes last, after the offer has been given its chance to
// show.
void UIInventoryMenu::ApplyAndClose() {
    CardsController::SetActivatedPowers();
    if (MainController* main = mainController.get()) main->SetWallLife();
    if (UpgradesController* upgrades = upgradesController.get()) upgrades->UpdateTroopsValues();
    if (MainController* main = mainController.get()) main->ShowOffer();
    CloseOwnLayer(false);
}

void UIInventoryMenu::ButtonClose() {
    // Stops a second press from applying the cards and destroying the window again once it is
    // closed.
    if (closed()) return;
    PlaySound(static_cast<int>(SfxUI::ClickClose));
    ApplyAndClose();
    if (PanelCardUI* strip = panelCardUI.get()) strip->UpdateMiniCards();
    engine::Destroy(&gameObject());
}

void UIInventoryMenu::ButtonChest() {
    if (closed()) return;
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    ApplyAndClose();
    // The store is opened only after this window has closed its own layer. The strip is refreshed
    // and the window destroyed afterwards, as in ButtonClose.
    if (UIController* display = uiController.get()) {
        if (auto* camp = display->GetComponent<UICampPanel>()) camp->ButtonPressStore(1);
    }
    if (PanelCardUI* strip = panelCardUI.get()) strip->UpdateMiniCards();
    engine::Destroy(&gameObject());
}

// Leaving by the back key still applies the chosen cards; there is no way to cancel them here.
void UIInventoryMenu::OnBackKey() {
    ButtonClose();
}

// The index is checked against the current deck, and the effect is copied out of it before the
// window for the fusion is made.
void UIInventoryMenu::UpgradeCard(int deckIndex) {
    if (deckIndex < 0 || deckIndex >= static_cast<int>(cardsDeckEffect.size())) return;
    const CardEffect effect = cardsDeckEffect[static_cast<size_t>(deckIndex)];
    // A stale button (the deck changed since the list was built) must not fuse fewer than three.
    if (cardGradeFilter == CardGrade::Gold || OwnedCount(effect, cardGradeFilter) < 3) {
        engine::Log::Warning("UIInventoryMenu: " + CardsController::GetCardName(effect, cardGradeFilter) +
                             " cannot be fused");
        return;
    }
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    if (engine::Ref<CardsMixAnimation> mix =
            InstantiateWindow<CardsMixAnimation>(MIX_PATH, "CardsMixAnimation")) {
        mix->Initialize(engine::Ref<UIInventoryMenu>(this), effect, cardGradeFilter);
    }
    // The cards are exchanged and saved without waiting for the animation to finish, so the result
    // does not depend on it. The list shown stays the old one until FusedCard runs.
    ReplaceCardsFused(effect, cardGradeFilter);
}

// The two arrays are parallel: index i in both describes one card. The shorter length bounds the
// loop, so a mismatch cannot read past an end.
int UIInventoryMenu::OwnedCount(CardEffect effect, CardGrade grade) {
    int owned = 0;
    for (size_t i = 0; i < std::min(Player::cardEffectArray.size(), Player::cardGradeArray.size()); ++i)
        if (Player::cardEffectArray[i] == effect && Player::cardGradeArray[i] == grade) ++owned;
    return owned;
}

void UIInventoryMenu::ReplaceCardsFused(CardEffect effect, CardGrade grade) {
    if (grade == CardGrade::Gold) return;
    const int owned = OwnedCount(effect, grade);
    if (owned < 3) {
        engine::Log::Warning("UIInventoryMenu: " + CardsController::GetCardName(effect, grade) +
                             " fusion refused, " + std::to_string(owned) + " owned");
        return;
    }
    // Each pass removes the first match and starts again from 0, because erasing shifts the later
    // cards down. Effects A, B, A, A, A, all Bronze, become B, A after three passes, and the
    // Silver A is then added at the end.
    for (int removed = 0; removed < 3; ++removed) {
        for (size_t i = 0; i < Player::cardEffectArray.size(); ++i) {
            if (Player::cardEffectArray[i] != effect || Player::cardGradeArray[i] != grade) continue;
            // Both arrays lose the same index, or every later card would be paired with another
            // card's grade.
            Player::cardEffectArray.erase(Player::cardEffectArray.begin() + static_cast<std::ptrdiff_t>(i));
            Player::cardGradeArray.erase(Player::cardGradeArray.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Gold was turned away at the top, so adding one gives Silver or Gold and never leaves the
    // enum's range.
    const CardGrade next = static_cast<CardGrade>(static_cast<int>(grade) + 1);
    ServiceLinks::SendCustomAnalitic(
        "upgradeCard", {"currentWave", "cardName"},
        {std::to_string(Player::playerWave()), CardsController::GetCardName(effect, next)});
    Player::cardEffectArray.push_back(effect);
    Player::cardGradeArray.push_back(next);
    Player::SaveCards();
}

// Bronze moves to Silver and Silver to Gold, which brings the fused card into view. The rebuild
// also updates the amounts changed by ReplaceCardsFused.
void UIInventoryMenu::FusedCard() {
    if (cardGradeFilter != CardGrade::Gold)
        cardGradeFilter = static_cast<CardGrade>(static_cast<int>(cardGradeFilter) + 1);
    UpdatePanel();
}

}  // namespace game
