/*
 * Builds and plays a short card-fusing scene as a chain of timed steps, each of which starts the
 * next. Initialize stores the caller's data, hides the pieces and schedules GrowCards;
 * GatherCards, Flash, ShowNewCard and Finish then follow, by delayed calls or when a tween
 * completes. The steps share the component's references to the template parts and cards, and each
 * checks a reference before using it, so a missing part does not break the chain. The chain has to
 * reach Finish, because that is where the freeze made in Initialize is lifted and the card window
 * is told.
 */
#include "game/campaign/cards/CardsMixAnimation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/TimeController.h"
#include "game/campaign/cards/CardUI.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/UIInventoryMenu.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/GameSounds.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UILayersController.h"

namespace game {
namespace {

constexpr engine::Color kMixBackground = engine::Color::FromBytes(20, 14, 10, 220);
constexpr int kMixSortingOrder = 150;

// Wires the template by hand: the references stored in the component here are what the later steps
// work on. Initialize, not this function, sets the hidden starting state.
void BuildMix(engine::GameObject& root) {
    MakeGameCanvas(root, kMixSortingOrder);
    auto* mix = root.AddComponent<CardsMixAnimation>();
    engine::Image& background = engine::UiFactory::CreateImage(root, "ImageBackground", kMixBackground);
    background.rectTransform().Stretch();
    mix->imageBackground = &background;
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform& holder = engine::UiFactory::CreateRect(root, "Card" + std::to_string(i));
        // The first holder is the middle one: the cards gather there and the new card appears there.
        static constexpr float kX[3] = {0.0f, -220.0f, 220.0f};
        holder.Place({0.5f, 0.5f}, {kX[i], 0}, CardUI::kCardSize);
        mix->transformCards[static_cast<size_t>(i)] = &holder;
    }
    engine::Image& flash = engine::UiFactory::CreateImage(root, "ImageMixEffect", engine::Color::white());
    flash.rectTransform().Stretch();
    // The flash covers the whole canvas, so it is kept from catching pointer input.
    flash.SetRaycastTarget(false);
    mix->imageMixEffect = &flash;
    auto* audio = root.AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    audio->clip = GameSounds::Clip(GameSounds::CRYSTALS_WON);
    mix->audioSource = audio;
}

// Returns null when the card cannot be instantiated, and callers store that as an empty reference.
// The card is centred in its holder, and the scale lets the same helper make both the nearly
// invisible old cards (0.001) and the full-size result (1).
engine::GameObject* DisplayCard(engine::RectTransform& holder, CardEffect effect, CardGrade grade,
                                float scale) {
    engine::GameObject* card = engine::InstantiatePath(CardUI::CARD_PATH);
    if (!card) return nullptr;
    card->transform().SetParent(&holder.transform(), false);
    card->transform().SetLocalScale({scale, scale, 1});
    auto& rect = engine::RectTransform::Of(*card);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    if (CardUI* ui = card->GetComponent<CardUI>()) ui->Initialize(effect, grade);
    return card;
}

// The getter and setter hold a Ref and test it on every call, so a tween that outlives the image
// reads a clear colour and writes nothing. SetUpdate(true) keeps it moving while the game is
// frozen.
std::shared_ptr<engine::Tween> ColorTween(engine::Image& image, engine::Color end, float duration) {
    engine::Ref<engine::Image> ref(&image);
    return engine::Tweens::ColorTo([ref] { return ref ? ref->color() : engine::Color::clear(); },
                                   [ref](engine::Color c) {
                                       if (ref) ref->SetColor(c);
                                   },
                                   end, duration, engine::Ref<engine::Object>(&image.gameObject()))
        ->SetUpdate(true);
}

}  // namespace

void CardsMixAnimation::RegisterTemplates() {
    engine::Resources::RegisterTemplate(UIInventoryMenu::MIX_PATH, BuildMix);
}

// Runs a member function later on real time. The step is reached through a Ref, so it is dropped
// if the component has gone by then.
void CardsMixAnimation::After(float seconds, void (CardsMixAnimation::*step)()) {
    engine::Ref<CardsMixAnimation> self(this);
    engine::Tweens::DelayedCall(
        seconds,
        [self, step] {
            if (CardsMixAnimation* mix = self.get()) (mix->*step)();
        },
        true, engine::Ref<engine::Object>(this));
}

// Expects the template's references to be set already. It leaves the scene invisible, with a clear
// background, a disabled flash and tiny cards, and the first visible change comes 0.5 s later in
// GrowCards.
void CardsMixAnimation::Initialize(engine::Ref<UIInventoryMenu> window, CardEffect effect, CardGrade grade) {
    window_ = window;
    cardsController = ZandoltInjector::the().InjectInstance<CardsController>();
    FindServices();
    // The scene stops the game itself, as its window may lie over a running screen.
    if (TimeController* time = timeController.get()) time->FreezeGame();
    if (engine::Image* background = imageBackground.get()) {
        // The template colour must be read before the next line clears it, since GrowCards fades
        // back to this saved value.
        colorBackground = background->color();
        background->SetColor({0, 0, 0, 0});
    }
    if (engine::Image* flash = imageMixEffect.get()) {
        flash->SetColor({0, 0, 0, 0});
        flash->SetEnabled(false);
    }
    newCardEffect = effect;
    // One grade up, capped at Gold: three Gold cards give Gold again, not a value past the end of
    // the enum.
    newCardGrade =
        static_cast<CardGrade>(std::min(static_cast<int>(grade) + 1, static_cast<int>(CardGrade::Gold)));
    for (size_t i = 0; i < transformCards.size(); ++i)
        if (engine::RectTransform* holder = transformCards[i].get())
            transformCardsMerge[i] = DisplayCard(*holder, effect, grade, 0.001f);
    OpenLayer(false);
    After(0.5f, &CardsMixAnimation::GrowCards);
}

// The cards take 0.65 s to grow and the next step waits 0.7 s, so they are at full size before
// they start to move.
void CardsMixAnimation::GrowCards() {
    if (engine::Image* background = imageBackground.get()) ColorTween(*background, colorBackground, 0.5f);
    for (const auto& ref : transformCardsMerge)
        if (engine::GameObject* card = ref.get())
            engine::Tweens::Scale(card->transform(), 1.0f, 0.65f)
                ->SetEase(engine::Ease::OutElastic)
                ->SetUpdate(true);
    After(0.7f, &CardsMixAnimation::GatherCards);
}

void CardsMixAnimation::GatherCards() {
    engine::RectTransform* first = transformCards[0].get();
    if (first) {
        for (const auto& ref : transformCardsMerge) {
            engine::GameObject* card = ref.get();
            if (!card) continue;
            // Keeping the world position turns each card's place into an offset from the first
            // holder. A card from the second holder starts near x = -220 and slides to 0 without a
            // jump; the first holder's own card is already at 0 and stays.
            card->transform().SetParent(&first->transform(), true);
            auto& rect = engine::RectTransform::Of(*card);
            engine::Ref<engine::RectTransform> r(&rect);
            engine::Tweens::AnchorPos([r] { return r ? r->anchoredPosition() : engine::Vector2{}; },
                                      [r](engine::Vector2 v) {
                                          if (r) r->SetAnchoredPosition(v);
                                      },
                                      engine::Ref<engine::Object>(&rect), {0, 0}, 1.0f)
                ->SetEase(engine::Ease::InElastic)
                ->SetUpdate(true);
        }
    }
    // Shorter than the 1 s flight on purpose of overlap: the flash begins 0.2 s before the cards
    // land and needs 0.8 s to turn white, so the landing happens under it.
    After(0.8f, &CardsMixAnimation::Flash);
}

void CardsMixAnimation::Flash() {
    if (engine::AudioSource* audio = audioSource.get()) audio->Play();
    engine::Image* flash = imageMixEffect.get();
    // Without a flash image there is no tween whose completion could continue the chain, so the
    // swap happens at once.
    if (!flash) {
        ShowNewCard();
        return;
    }
    flash->SetEnabled(true);
    engine::Ref<CardsMixAnimation> self(this);
    ColorTween(*flash, engine::Color::white(), 0.8f)->OnComplete([self] {
        if (CardsMixAnimation* mix = self.get()) mix->ShowNewCard();
    });
}

// Called when the flash is fully white, which hides the swap: the old cards go and the new one
// appears at the first holder in the same call. That is 2.8 s after Initialize (0.5 + 0.7 + 0.8 +
// 0.8).
void CardsMixAnimation::ShowNewCard() {
    for (auto& ref : transformCardsMerge) {
        if (engine::GameObject* card = ref.get()) engine::Destroy(card);
        ref = {};
    }
    if (engine::RectTransform* first = transformCards[0].get())
        transformCardResultMerge = DisplayCard(*first, newCardEffect, newCardGrade, 1.0f);
    engine::Ref<CardsMixAnimation> self(this);
    // Runs after the flash has faded, or directly when there is none. Both of its branches
    // schedule Finish, so a result card that could not be made only skips the swelling to 1.3.
    auto grow = [self] {
        CardsMixAnimation* mix = self.get();
        if (!mix) return;
        engine::GameObject* card = mix->transformCardResultMerge.get();
        if (!card) {
            mix->After(1.0f, &CardsMixAnimation::Finish);
            return;
        }
        engine::Tweens::Scale(card->transform(), 1.3f, 0.35f)
            ->SetEase(engine::Ease::InOutSine)
            ->SetUpdate(true)
            ->OnComplete([self] {
                if (CardsMixAnimation* m = self.get()) m->After(1.0f, &CardsMixAnimation::Finish);
            });
    };
    if (engine::Image* flash = imageMixEffect.get()) {
        // The end colour is white with zero alpha, so the flash thins out without darkening.
        ColorTween(*flash, {1, 1, 1, 0}, 0.8f)->OnComplete(grow);
    } else {
        grow();
    }
}

void CardsMixAnimation::Finish() {
    // A layer that is already closed has nothing left to end; returning here keeps UnfreezeGame
    // and FusedCard from running again.
    if (closed()) return;
    if (TimeController* time = timeController.get()) time->UnfreezeGame();
    if (UIInventoryMenu* window = window_.get()) window->FusedCard();
    CloseOwnLayer(false);
    engine::Destroy(&gameObject());
}

}  // namespace game
