/*
 * Draws, assembles and runs the small cards of the active-card strip. RegisterTemplates hands one
 * builder to the resource registry twice, once for a filled slot and once for an empty one, and
 * that builder fills the references which Awake and SetInfo use later. The signs on the cards are
 * painted in code, kept in ArtCache under one key per effect, and stored in a table that SetInfo
 * indexes. A press travels from the button through UIController to the UICampPanel on the same
 * object, and only in the Defend and Attack screens.
 */
#include "game/campaign/cards/CardMiniUI.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/MapPainter.h"
#include "game/art/PixelCanvas.h"
#include "game/art/WindowIcons.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

namespace pal = art::pal;

// The coordinates in PaintEffect are written for this size, with the centre at 24, 24. Changing
// the number alone would leave the signs off centre or cut off.
constexpr int kIcon = 48;
constexpr engine::Color kFilledBack = engine::Color::FromBytes(92, 30, 20);
constexpr engine::Color kEmptyBack = engine::Color::FromBytes(120, 104, 86, 200);

// Offensive effects on a red disc, defensive ones on a blue one; the sign tells the effect.
art::PixelCanvas PaintEffect(CardEffect effect) {
    art::PixelCanvas c(kIcon, kIcon);
    // This leans on the order of CardEffect: whatever is numbered up to CavalryDamage gets the red
    // disc and the rest the blue one. A new offensive effect numbered after CavalryDamage would
    // come out blue.
    const bool offensive = static_cast<int>(effect) <= static_cast<int>(CardEffect::CavalryDamage);
    c.Disc(24, 24, 21, offensive ? pal::Blood : pal::Water);
    c.Disc(24, 24, 17, offensive ? pal::Blood.Shade(1.2f) : pal::WaterLight);
    switch (effect) {
        case CardEffect::HeroesDamage:  // a laurel crown
            c.Ellipse(24, 26, 12, 9, pal::Gold);
            // Painted in the colour of the inner disc, so it reads as a hole in the gold. The gold
            // spans rows 17 to 35 and the hole rows 22 to 34, which leaves a band 5 thick at the
            // top and 1 at the bottom.
            c.Ellipse(24, 28, 8, 6, pal::Blood.Shade(1.2f));
            break;
        case CardEffect::MeleeDamage:  // a sword
            c.Line(14, 34, 32, 12, 4, pal::Iron);
            c.Line(14, 24, 24, 34, 3, pal::Bronze);
            break;
        case CardEffect::JavalineDamage:  // a javelin
            c.Line(12, 36, 36, 12, 2, pal::Wood);
            c.Triangle(36, 10, 30, 14, 34, 18, pal::Iron);
            break;
        case CardEffect::SpearDamage:  // a spear, upright
            c.Line(24, 40, 24, 14, 3, pal::Wood);
            c.Triangle(24, 6, 19, 16, 29, 16, pal::Iron);
            break;
        case CardEffect::CavalryDamage:  // a horseshoe
            c.Ellipse(24, 24, 11, 12, pal::Iron);
            c.Ellipse(24, 26, 6, 8, pal::Blood.Shade(1.2f));
            // Covers the lower arc that the two ellipses leave closed, which turns the ring into
            // an open horseshoe.
            c.Rect(18, 30, 12, 8, pal::Blood.Shade(1.2f));
            break;
        case CardEffect::ArcherDamage:  // a bow
            c.Ellipse(22, 24, 10, 14, pal::Wood);
            // The wood spans columns 12 to 32 and this cut-out columns 16 to 32, so only a curved
            // limb on the left remains, and the string drawn next closes it.
            c.Ellipse(24, 24, 8, 12, pal::WaterLight);
            c.Line(28, 11, 28, 37, 1, pal::White);
            break;
        case CardEffect::TowerDamage:  // a tower
            c.Rect(16, 16, 16, 22, pal::Stone);
            c.Rect(14, 12, 20, 6, pal::StoneDark);
            break;
        case CardEffect::CatapultDamage:  // a boulder
            c.Disc(24, 26, 10, pal::StoneDark);
            c.Disc(21, 23, 4, pal::Stone);
            break;
        case CardEffect::SkillCooldown:  // an hourglass
            c.Triangle(14, 12, 34, 12, 24, 24, pal::Sand);
            c.Triangle(14, 36, 34, 36, 24, 24, pal::Sand);
            break;
        case CardEffect::ExtraWallLife:  // a shield
            c.Ellipse(24, 22, 11, 10, pal::Bronze);
            c.Triangle(13, 24, 35, 24, 24, 38, pal::Bronze);
            break;
        case CardEffect::None:
            break;
    }
    c.Outline();
    return c;
}

// Both kinds of card share the root, the button and the sprite table. The empty kind then returns
// early, so its imageEffect and textEffectAmount stay unset, and SetInfo has to test them before
// use.
void BuildMiniCard(engine::GameObject& root, bool filled) {
    auto& rect = *root.AddComponent<engine::RectTransform>();
    rect.Place({0.5f, 0.5f}, {0, 0}, {100, 130});
    auto* card = root.AddComponent<CardMiniUI>();
    engine::Button& button = engine::UiFactory::CreateButton(root, "ButtonMiniCard");
    engine::RectTransform::Of(button.gameObject()).Stretch();
    if (auto* back = button.GetComponent<engine::Image>()) back->SetColor(filled ? kFilledBack : kEmptyBack);
    if (engine::Text* label = UIWindowKit::LabelOf(button)) label->SetText("");
    if (!filled) {
        // An empty slot: the card back, dimmed, under the sign that a card can go here.
        if (auto* back = button.GetComponent<engine::Image>()) {
            back->SetSprite(art::CardBackTexture());
            back->SetColor({0.55f, 0.55f, 0.55f, 0.9f});
        }
        engine::Image& plus = engine::UiFactory::CreateImage(button.gameObject(), "ImagePlus",
                                                             engine::Color::white(), art::PlusTexture());
        plus.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {56, 56});
        // The sign lies over the button, so it must not take the press meant for it.
        plus.SetRaycastTarget(false);
    }
    if (engine::Text* label = UIWindowKit::LabelOf(button)) {
        label->SetFontSize(44);
        label->SetColor(UIWindowKit::kButtonLabel);
        label->SetRaycastTarget(false);
    }
    card->myButton = &button;
    // The table's size drives the loop, which relies on the effects being numbered from 1 without
    // gaps: effect 1 goes to entry 0 and effect 10 to entry 9. An eleventh effect needs a larger
    // array.
    for (int e = 1; e <= static_cast<int>(card->spriteEffect.size()); ++e)
        card->spriteEffect[static_cast<std::size_t>(e - 1)] =
            CardMiniUI::EffectSprite(static_cast<CardEffect>(e));
    if (!filled) return;
    engine::Image& icon = engine::UiFactory::CreateImage(button.gameObject(), "ImageEffect");
    icon.rectTransform().Place({0.5f, 1}, {0, -10}, {72, 72});
    icon.SetRaycastTarget(false);
    card->imageEffect = &icon;
    engine::Text& amount = engine::UiFactory::CreateText(button.gameObject(), "TextEffectAmount", "", 24,
                                                         UIWindowKit::kButtonLabel);
    amount.rectTransform().Place({0.5f, 0}, {0, 8}, {96, 36});
    amount.SetAlignment(engine::TextAnchor::MiddleCenter);
    amount.SetBold(true);
    amount.SetRaycastTarget(false);
    card->textEffectAmount = &amount;
}

}  // namespace

// The registry's callback receives only the root, so each lambda supplies the flag that picks the
// kind of card.
void CardMiniUI::RegisterTemplates() {
    engine::Resources::RegisterTemplate(FILLED_PATH,
                                        [](engine::GameObject& root) { BuildMiniCard(root, true); });
    engine::Resources::RegisterTemplate(EMPTY_PATH,
                                        [](engine::GameObject& root) { BuildMiniCard(root, false); });
}

// The number of the effect makes the key, for example "CardEffect_7", and the lambda does the
// painting when the cache asks for it. None leaves first, as it has no sign and PaintEffect would
// give a bare disc.
std::shared_ptr<engine::Texture> CardMiniUI::EffectSprite(CardEffect effect) {
    if (effect == CardEffect::None) return nullptr;
    const std::string key = "CardEffect_" + std::to_string(static_cast<int>(effect));
    return art::ArtCache::Get(key, [effect] { return PaintEffect(effect).ToTexture(); });
}

// The press is wired only if myButton is already set when this runs.
void CardMiniUI::Awake() {
    uiController = ZandoltInjector::the().InjectInstance<UIController>();
    if (myButton)
        myButton->onClick.AddListener(engine::Callback<>::Bind(this, &CardMiniUI::ButtonPressMiniCard));
}

// The bonus is already in percent, so 150 shows as "150%". The sprite index is the effect's number
// less one, and a number outside the table leaves the sprite that was there before.
void CardMiniUI::SetInfo(CardEffect effect, float bonusPercent) {
    if (textEffectAmount) textEffectAmount->SetText(engine::FormatNumber(bonusPercent, BONUS_FORMAT) + "%");
    const int index = static_cast<int>(effect) - 1;
    if (imageEffect && index >= 0 && index < static_cast<int>(spriteEffect.size()))
        imageEffect->SetSprite(spriteEffect[static_cast<std::size_t>(index)]);
}

void CardMiniUI::ButtonPressMiniCard() {
    const WorldScreen screen = MainController::worldScreen;
    if (screen != WorldScreen::Defend && screen != WorldScreen::Attack) return;
    // Covers a controller that could not be found in Awake or whose reference has become empty
    // since.
    if (!uiController) uiController = ZandoltInjector::the().InjectInstance<UIController>();
    if (UIController* display = uiController.get()) {
        if (auto* camp = display->GetComponent<UICampPanel>()) camp->ButtonPressCardsActivation();
    }
}

}  // namespace game
