/*
 * Builds and runs the short popup that presents an unlocked hero or mercenary. RegisterTemplates
 * ties each path to the same builder with a different unlock type; after a copy is made from a
 * template, Initialize fills in portrait and name by that type, schedules the closing and opens
 * the layer. The scheduled call ends in CloseLayer, so the caller has nothing to close.
 */
#include "game/campaign/upgrades/AnimationUnlockCharacter.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/campaign/upgrades/CharacterPortraits.h"
#include "game/data/ConfigPrefsController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

constexpr engine::Color kGlow = engine::Color::FromBytes(238, 196, 72);

// The two templates differ in unlockType alone, which Initialize later uses to decide how to read
// its index.
void BuildAnimation(engine::GameObject& root, CardUnlock type) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    // It only shows and goes by itself: the window under it keeps the pointer.
    root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    engine::RectTransform& panel = UIWindowKit::Panel(root, {420, 440});
    engine::GameObject& p = panel.gameObject();
    auto* animation = root.AddComponent<AnimationUnlockCharacter>();
    animation->unlockType = type;
    UIWindowKit::Title(p, "UNLOCK/ui_unlocked");
    engine::Image& glow = engine::UiFactory::CreateImage(p, "Glow", kGlow);
    glow.rectTransform().Place({0.5f, 1}, {0, -80}, {220, 250});
    glow.SetRaycastTarget(false);
    // A child of the glow, stretched inside it, so the glow shows around the portrait as a frame.
    engine::Image& portrait = engine::UiFactory::CreateImage(glow.gameObject(), "ImagePortrait");
    portrait.rectTransform().Stretch({10, 10}, {10, 10});
    portrait.SetPreserveAspect(true);
    portrait.SetRaycastTarget(false);
    animation->imagePortrait = &portrait;
    engine::Text& name = engine::UiFactory::CreateText(p, "TextName", "", 30, UIWindowKit::kTitleInk);
    name.rectTransform().Place({0.5f, 0}, {0, 40}, {380, 60});
    name.SetBold(true);
    name.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Long translated names shrink from size 30 down to 16 to stay inside the box.
    name.SetBestFit(true, 16, 30);
    name.SetRaycastTarget(false);
    animation->textName = &name;
}

}  // namespace

void AnimationUnlockCharacter::RegisterTemplates() {
    engine::Resources::RegisterTemplate(
        HERO_PATH, [](engine::GameObject& root) { BuildAnimation(root, CardUnlock::Hero); });
    engine::Resources::RegisterTemplate(
        MERCENARY_PATH, [](engine::GameObject& root) { BuildAnimation(root, CardUnlock::Mercenary); });
}

// Meant for one call per copy, since each call schedules another closing. timeToDestroy is read
// here, so a change made afterwards has no effect.
void AnimationUnlockCharacter::Initialize(int index) {
    FindServices();
    characterIndex = index;
    const std::string number = std::to_string(index);
    if (unlockType == CardUnlock::Mercenary) {
        // An index outside the known range gives a null portrait, here and for heroes below.
        if (imagePortrait) imagePortrait->SetSprite(MercenaryPortrait(index));
        if (textName)
            textName->SetText(ConfigPrefsController::GetMercenaryName(
                index, [](const std::string& term) { return engine::Translations::Get(term); }));
    } else {
        if (imagePortrait) imagePortrait->SetSprite(HeroPortrait(index));
        // The index goes into the term unchanged: hero 3 reads "MAP/invasion_unit_hero3".
        if (textName) textName->SetText(engine::Translations::Get("MAP/invasion_unit_hero" + number));
    }
    // On real time, and bound to the animation rather than run by it: a window opened on top that
    // switches this one off must not stop its close.
    engine::Ref<AnimationUnlockCharacter> self(this);
    engine::Tweens::DelayedCall(
        timeToDestroy,
        [self] {
            // The reference is empty if the animation was destroyed before its time ran out; then
            // there is nothing left to close.
            if (self) self->CloseLayer();
        },
        true, self);
    OpenLayer(false);
}

void AnimationUnlockCharacter::CloseLayer() {
    CloseOwnLayer(true);
}

}  // namespace game
