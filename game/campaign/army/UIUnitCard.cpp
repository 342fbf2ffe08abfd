/*
 * Turns a press on a list card into a tap, a drag or a scroll of the list. The down, up and exit
 * handlers merely set isPointerDown, while Update counts the time and decides when a drag starts
 * and ends. A tap and a drop both end in Release, which hands the card's data to the attack window
 * with a code that tells them apart. BuildCard makes the card's parts, and SetData fills them for
 * one unit.
 */
#include "game/campaign/army/UIUnitCard.h"

#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIWindowKit.h"

namespace game {

void UIUnitCard::SetData(std::shared_ptr<engine::Texture> picture, const std::string& title, int price,
                         Faction faction, ArmyType type, int index, int level, int formationIndex) {
    if (engine::Image* image = imageCard.get()) image->SetSprite(std::move(picture));
    if (engine::Text* text = textTitleCard.get()) text->SetText(title);
    costCard = price;
    if (engine::Text* text = textCostCard.get())
        text->SetText(engine::FormatNumber(static_cast<float>(price), "###,###,##0"));
    levelCard = level;
    indexFormation = formationIndex;
    selectedFaction = faction;
    selectedType = type;
    // Just the field that matches the type is written, and SelectedIndex reads the same one back;
    // the other two keep their former values.
    if (type == ArmyType::Mercenary) selectedMercenary = index;
    if (type == ArmyType::Soldier) selectedSoldier = index;
    if (type == ArmyType::Heroe) selectedHero = index;
}

int UIUnitCard::SelectedIndex() const {
    switch (selectedType) {
        case ArmyType::Heroe:
            return selectedHero;
        case ArmyType::Soldier:
            return selectedSoldier;
        case ArmyType::Mercenary:
            return selectedMercenary;
        case ArmyType::None:
            break;
    }
    return 0;
}

const std::shared_ptr<engine::Texture>& UIUnitCard::picture() const {
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::shared_ptr<engine::Texture> none;
    return imageCard ? imageCard->sprite() : none;
}

void UIUnitCard::Start() {
    // A window that was already set on the card is kept; the injector is the fallback.
    if (!uiWindowAttack) uiWindowAttack = ZandoltInjector::the().InjectInstance<UIWindowAttack>();
}

void UIUnitCard::Update() {
    const float dt = engine::Time::deltaTime();
    // With the default times, a press released after 0.15 s is a tap (at most 0.2 s), one released
    // after 0.3 s is neither tap nor drag, and at 0.4 s the drag starts with the finger still
    // down.
    if (isPointerDown)
        timeToMakeClickCounter += dt;
    else
        timeToMakeClickCounter = 0.0f;
    if (isDragging) {
        // The drag lasts as long as the finger is down; the first Update after the release drops
        // the card.
        if (isPointerDown) return;
        timeToStartCardDragCounter = 0.0f;
        FinishDrag();
        return;
    }
    if (!isPointerDown) {
        timeToStartCardDragCounter = 0.0f;
        return;
    }
    timeToStartCardDragCounter += dt;
    if (timeToStartCardDragCounter >= timeToStartCardDrag) StartDrag();
}

void UIUnitCard::StartDrag() {
    isDragging = true;
    if (UIWindowAttack* window = uiWindowAttack.get()) window->StartDragCard(picture());
}

void UIUnitCard::FinishDrag() {
    isDragging = false;
    Release(kDropped);
}

void UIUnitCard::PointerClickAdd() {
    // A click counts once the pointer is up, so OnPointerUp has to run before OnPointerClick.
    // After a drag, isDragging stays true until the next Update, which keeps the drop from being
    // taken for a tap as well.
    if (isDragging || isPointerDown) return;
    Release(kTapped);
}

void UIUnitCard::Release(int autoAddIndex) {
    if (UIWindowAttack* window = uiWindowAttack.get())
        window->ReleaseCard(picture(), selectedFaction, selectedType, SelectedIndex(), costCard, levelCard,
                            indexFormation, autoAddIndex);
}

void UIUnitCard::OnPointerClick(const engine::PointerEventData&) {
    // The counter still holds the length of the press here, because Update is what clears it: the
    // click has to arrive before the next Update.
    if (timeToMakeClickCounter > 0.0f && timeToMakeClickCounter <= timeToMakeClick) PointerClickAdd();
}

void UIUnitCard::OnPointerDown(const engine::PointerEventData&) {
    isPointerDown = true;
}

void UIUnitCard::OnPointerExit(const engine::PointerEventData&) {
    // A finger that slides off the card cancels the hold; a dragged card follows the finger anyway.
    if (!isDragging) isPointerDown = false;
}

void UIUnitCard::OnPointerUp(const engine::PointerEventData&) {
    isPointerDown = false;
}

void UIUnitCard::OnBeginDrag(const engine::PointerEventData& e) {
    // Once the card is lifted the list must not move with the finger, so the scroll events are no
    // longer passed on.
    if (!isDragging && mainScroll) mainScroll->OnBeginDrag(e);
}

void UIUnitCard::OnDrag(const engine::PointerEventData& e) {
    if (!isDragging && mainScroll) mainScroll->OnDrag(e);
}

void UIUnitCard::OnEndDrag(const engine::PointerEventData& e) {
    if (!isDragging && mainScroll) mainScroll->OnEndDrag(e);
}

void UIUnitCard::OnScroll(const engine::PointerEventData& e) {
    if (!isDragging && mainScroll) mainScroll->OnScroll(e);
}

// ---- The template ----

namespace {

constexpr engine::Vector2 kCardSize{360, 96};

void BuildCard(engine::GameObject& root) {
    engine::RectTransform& rect = engine::RectTransform::Of(root);
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta(kCardSize);
    // The card's own background takes the pointer; its parts do not, so every event reaches the card.
    auto* back = root.AddComponent<engine::Image>();
    back->SetColor(UIWindowKit::kFrame);
    engine::Image& inner = engine::UiFactory::CreateImage(root, "Inner", UIWindowKit::kParchment);
    inner.rectTransform().Stretch({4, 4}, {4, 4});
    inner.SetRaycastTarget(false);
    engine::Image& picture = engine::UiFactory::CreateImage(root, "ImageCard");
    picture.rectTransform().Place({0, 0.5f}, {50, 0}, {80, 80});
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    engine::Text& title = engine::UiFactory::CreateText(root, "TextTitle", "", 24, UIWindowKit::kTitleInk);
    title.rectTransform().Place({0, 1}, {100, -14}, {250, 36});
    title.SetAlignment(engine::TextAnchor::MiddleLeft);
    title.SetBold(true);
    title.SetRaycastTarget(false);
    engine::Text& cost = engine::UiFactory::CreateText(root, "TextCost", "", 24, UIWindowKit::kInk);
    cost.rectTransform().Place({0, 0}, {100, 14}, {250, 34});
    cost.SetAlignment(engine::TextAnchor::MiddleLeft);
    cost.SetRaycastTarget(false);
    // Added last, when the parts it refers to exist. The window and mainScroll are not set here.
    auto* card = root.AddComponent<UIUnitCard>();
    card->imageCard = &picture;
    card->textTitleCard = &title;
    card->textCostCard = &cost;
}

}  // namespace

void UIUnitCard::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, BuildCard);
}

}  // namespace game
