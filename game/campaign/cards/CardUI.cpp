/*
 * Builds the big card and its selection frame as templates, then fills, selects, greys out and
 * listens to each card. Both Initialize overloads store the effect and grade and end in
 * UpdateLook, which turns them into picture, frame colour and texts. Pointer events only raise or
 * lower a flag, Update measures how long it stays up, and OnPointerClick reads that time to tell a
 * tap from a long press. Taps and fuse presses are passed on to the UIInventoryMenu in window_, so
 * a card without a window does nothing with them.
 */
#include "game/campaign/cards/CardUI.h"

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CardArt.h"
#include "game/campaign/cards/CardBase.h"
#include "game/campaign/cards/UIInventoryMenu.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using engine::Color;

// One hue per effect: warm for the five battle cards, stone and bronze for the five camp cards.
constexpr std::array<Color, 10> kEffectColors{
    Color::FromBytes(200, 60, 40),  Color::FromBytes(176, 48, 48),   Color::FromBytes(196, 120, 40),
    Color::FromBytes(150, 70, 130), Color::FromBytes(120, 80, 40),   Color::FromBytes(60, 130, 70),
    Color::FromBytes(70, 100, 150), Color::FromBytes(110, 110, 110), Color::FromBytes(60, 140, 170),
    Color::FromBytes(150, 130, 90),
};
// Indexed directly by the number of the CardGrade, unlike the effect colours, which are indexed by
// the effect's number less one.
constexpr std::array<Color, 3> kGradeColors{Color::FromBytes(166, 104, 56), Color::FromBytes(176, 180, 190),
                                            Color::FromBytes(222, 178, 52)};
constexpr Color kCardBack = Color::FromBytes(60, 40, 28, 255);
constexpr Color kFace = Color::FromBytes(246, 236, 210);
constexpr Color kBadge = Color::FromBytes(155, 45, 32);
constexpr Color kSelection = Color::FromBytes(255, 214, 90, 200);

engine::Text& CardText(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                       engine::Vector2 max, int size) {
    engine::Text& text = UIWindowKit::Body(parent, name, min, max);
    text.SetFontSize(size);
    return text;
}

// The root's image is both the card's back and the surface that receives presses, which is why the
// other images switch raycasts off. Turning that image off through SetRootImage therefore also
// takes the card's own touch area away.
void BuildCard(engine::GameObject& root) {
    auto& rect = *root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(CardUI::kCardSize);
    auto* hit = root.AddComponent<engine::Image>();
    hit->SetColor(kCardBack);
    auto* card = root.AddComponent<CardUI>();
    card->spriteCardEffect = kEffectColors;
    card->spriteCardGrade = kGradeColors;
    // Made before the grade and the face, so that it precedes them among the root's children and a
    // selection frame put here belongs behind the card.
    engine::RectTransform& selector = engine::UiFactory::CreateRect(root, "SelectorParent");
    selector.Stretch();
    card->transformSelectorParent = &selector;
    engine::Image& grade = engine::UiFactory::CreateImage(root, "ImageGrade", kGradeColors[0]);
    grade.rectTransform().Stretch({4, 4}, {4, 4});
    grade.SetRaycastTarget(false);
    card->imageGrade = &grade;
    engine::Image& face = engine::UiFactory::CreateImage(grade.gameObject(), "Face", kFace);
    face.rectTransform().Stretch({8, 8}, {8, 8});
    face.SetRaycastTarget(false);
    engine::Image& effect =
        engine::UiFactory::CreateImage(face.gameObject(), "ImageEffect", kEffectColors[0]);
    effect.rectTransform().Place({0.5f, 1}, {0, -12}, {80, 80});
    effect.SetRaycastTarget(false);
    card->imageEffect = &effect;
    // At kCardSize the face is 220 - 8 - 16 = 196 high. The emblem takes 12 to 92 from the top,
    // this line starts at 96 and ends 66 above the bottom, which leaves it 34, and the description
    // gets the 60 from 132 down to 4 above the bottom. Moving one of them means moving the others.
    card->textEffect = &CardText(face.gameObject(), "TextEffect", {4, 66}, {4, 96}, 26);
    card->textEffect->SetBold(true);
    card->textEffectDescription = &CardText(face.gameObject(), "TextEffectDescription", {6, 4}, {6, 132}, 15);
    engine::Image& badge = engine::UiFactory::CreateImage(root, "ImageBackgroundCounter", kBadge);
    badge.rectTransform().Place({1, 1}, {10, 10}, {44, 44});
    badge.SetRaycastTarget(false);
    card->imageBackgroundCounter = &badge;
    card->textCounter = &CardText(badge.gameObject(), "TextCounter", {0, 0}, {0, 0}, 22);
    card->textCounter->SetColor(UIWindowKit::kButtonLabel);
    engine::Button& fuse =
        UIWindowKit::LabelledButton(root, "ButtonUpgrade", "CARDS/fuse", {0.5f, 0}, {0, -52}, {140, 44});
    fuse.onClick.AddListener(engine::Callback<>::Bind(card, &CardUI::ButtonPressUpgrade));
    card->buttonUpgrade = &fuse;
}

// The frame has no size of its own here; SelectCard places and sizes it. It takes no raycasts, so
// a selected card can still be pressed.
void BuildSelection(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto* frame = root.AddComponent<engine::Image>();
    frame->SetColor(kSelection);
    frame->SetRaycastTarget(false);
}

}  // namespace

void CardUI::RegisterTemplates() {
    engine::Resources::RegisterTemplate(CARD_PATH, BuildCard);
    engine::Resources::RegisterTemplate(SELECTION_PATH, BuildSelection);
}

// The terms count from 0 while the effects count from 1, so the effect numbered 1 uses
// "CARDS/card_effect_0".
std::string CardUI::DescriptionTerm(game::CardEffect effect) {
    return "CARDS/card_effect_" + std::to_string(static_cast<int>(effect) - 1);
}

std::string CardUI::BonusText(game::CardEffect effect, game::CardGrade grade) {
    return "+" + engine::FormatNumber(CardBase::Bonus(effect, grade), "##0") + "%";
}

// The count is how many equal cards this one stands for. A single card hides its badge, though the
// counter's text is set all the same.
void CardUI::Initialize(engine::Ref<UIInventoryMenu> window, int index, game::CardEffect effect,
                        game::CardGrade grade, int count, bool interactive) {
    window_ = window;
    cardIndex = index;
    cardEffect = effect;
    cardGrade = grade;
    isInteractive = interactive;
    if (imageBackgroundCounter) imageBackgroundCounter->gameObject().SetActive(count > 1);
    if (textCounter) textCounter->SetText(engine::FormatNumber(count, "###,##0"));
    if (!interactive) SetRootImage(false);
    // Three Silver cards show the fuse button; two Bronze cards or five Gold ones do not, as Gold
    // is left out whatever the count.
    const bool fusible = (grade == game::CardGrade::Bronze || grade == game::CardGrade::Silver) && count >= 3;
    if (buttonUpgrade) buttonUpgrade->gameObject().SetActive(fusible);
    UpdateLook();
}

// Dropping the window as well as the interactive flag means that neither a click nor a fuse press
// can reach a menu this card was listed in earlier.
void CardUI::Initialize(game::CardEffect effect, game::CardGrade grade) {
    window_ = {};
    cardEffect = effect;
    cardGrade = grade;
    isInteractive = false;
    SetRootImage(false);
    if (buttonUpgrade) buttonUpgrade->gameObject().SetActive(false);
    if (imageBackgroundCounter) imageBackgroundCounter->gameObject().SetActive(false);
    UpdateLook();
}

// Runs after the effect and grade are stored. Numbers outside the colour tables leave the emblem
// or the frame as it was, while the texts are rewritten in either case.
void CardUI::UpdateLook() {
    const int effectIndex = static_cast<int>(cardEffect) - 1;
    const int gradeIndex = static_cast<int>(cardGrade);
    if (imageEffect && effectIndex >= 0 && effectIndex < static_cast<int>(spriteCardEffect.size())) {
        // The emblem carries its own colours; the effect's colour stays for what is drawn around it.
        imageEffect->SetSprite(art::CardPicture(cardEffect, cardGrade));
        // The template gave the image an effect's hue, and white removes that tint from the
        // picture.
        imageEffect->SetColor(engine::Color::white());
    }
    if (imageGrade && gradeIndex >= 0 && gradeIndex < static_cast<int>(spriteCardGrade.size()))
        imageGrade->SetColor(spriteCardGrade[static_cast<size_t>(gradeIndex)]);
    if (textEffect) textEffect->SetText(BonusText(cardEffect, cardGrade));
    if (textEffectDescription)
        textEffectDescription->SetText(engine::Translations::Get(DescriptionTerm(cardEffect)));
}

void CardUI::SetRootImage(bool on) {
    if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(on);
}

void CardUI::ButtonPressUpgrade() {
    if (isUpgrading) return;
    // Raised before the window is called, so a second press during UpgradeCard is dropped too.
    // Nothing in this class lowers it again, not even Initialize.
    isUpgrading = true;
    if (UIInventoryMenu* window = window_.get()) window->UpgradeCard(cardIndex);
}

void CardUI::SelectCard() {
    // Removing the old frame first keeps a card to one frame, however often it is selected.
    UnselectCard();
    engine::GameObject* frame = engine::InstantiatePath(SELECTION_PATH);
    if (!frame) return;
    if (transformSelectorParent) frame->transform().SetParent(&transformSelectorParent->transform(), false);
    auto& rect = engine::RectTransform::Of(*frame);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    // With both anchors at the centre the size delta is the real size: 160 + 30 by 220 + 40 gives
    // 190 by 260, so the frame shows 15 at each side and 20 above and below the card.
    rect.SetSizeDelta(kCardSize + engine::Vector2{30, 40});
    frame->transform().SetLocalScale({1, 1, 1});
    objectSelectParticles = frame;
}

// The reference is cleared along with the object, so a repeated call finds nothing to destroy.
void CardUI::UnselectCard() {
    if (engine::GameObject* frame = objectSelectParticles.get()) engine::Destroy(frame);
    objectSelectParticles = {};
}

void CardUI::DisableCard() {
    isInteractive = false;
    SetRootImage(false);
    // The references have different types, so they are cast to their common Graphic base to share
    // one loop.
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(imageEffect.get()), static_cast<engine::Graphic*>(imageGrade.get()),
          static_cast<engine::Graphic*>(textCounter.get()), static_cast<engine::Graphic*>(textEffect.get()),
          static_cast<engine::Graphic*>(textEffectDescription.get())})
        if (g) g->SetColor(colorDisabled);
}

// A held press adds up only while the card is interactive, and the first Update after release sets
// the counter back to zero. OnPointerClick therefore has to arrive before that Update to see the
// length of the press.
void CardUI::Update() {
    // Counted in game time, as the press it measures belongs to the battle's set-up screen.
    if (isPointerDown && isInteractive) {
        timeToMakeClickCounter += engine::Time::deltaTime();
    } else if (!isPointerDown) {
        timeToMakeClickCounter = 0.0f;
    }
}

void CardUI::OnPointerDown(const engine::PointerEventData&) {
    isPointerDown = true;
}

void CardUI::OnPointerUp(const engine::PointerEventData&) {
    isPointerDown = false;
}

// Leaving the card ends the measured press. Coming back with the pointer still down does not
// resume it, as only OnPointerDown raises the flag.
void CardUI::OnPointerExit(const engine::PointerEventData&) {
    isPointerDown = false;
}

// With updates 0.05 seconds apart, a press spanning three of them counts 0.15 and selects the
// card, while one spanning five counts 0.25 and is refused. A counter at zero means that no press
// was measured, and is refused as well.
void CardUI::OnPointerClick(const engine::PointerEventData&) {
    if (!isInteractive) return;
    if (timeToMakeClickCounter <= 0.0f || timeToMakeClickCounter > timeToMakeClick) return;
    if (UIInventoryMenu* window = window_.get()) window->SelectCard(cardEffect, cardGrade);
}

}  // namespace game
