/*
 * Shows two face-down cards and turns each over when its back is tapped. Initialize moves the
 * cards from the centre to their places and allows tapping; a tap then runs PressCardFlip,
 * SecondHalfTurn and EndTurn in that order. The cardFlipping fields carry one turn through these
 * steps and also act as a lock, so a second card cannot start while the first is moving. Once both
 * sides are marked as flipped, Update counts down and End closes this window first and the chest
 * after it.
 */
#include "game/campaign/cards/ChestUI.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/app/ServiceLinks.h"
#include "game/art/WindowIcons.h"
#include "game/campaign/cards/CardUI.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/ChestController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/GameSounds.h"
#include "game/ui/GameCanvas.h"

namespace game {
namespace {

// Higher than the chest's 140, since the chest is still open while this window is shown.
constexpr int kRewardSortingOrder = 145;
constexpr engine::Color kDim = engine::Color::FromBytes(10, 8, 6, 190);
constexpr engine::Color kGlow = engine::Color::FromBytes(255, 226, 120, 110);

// Builds one half of the window, mirrored about the centre: side 0 is placed at x = -170 and side
// 1 at 170. The same number goes to PressCardFlip, where it also picks the entry in cards_.
void BuildSide(engine::GameObject& root, ChestUI& window, int side) {
    const bool left = side == 0;
    engine::Image& glow = engine::UiFactory::CreateImage(root, left ? "GlowLeft" : "GlowRight", kGlow);
    // Same centre as the card but 60 units larger each way, so a rim of 30 shows around it.
    glow.rectTransform().Place({0.5f, 0.5f}, {left ? -170.0f : 170.0f, -20},
                               CardUI::kCardSize + engine::Vector2{60, 60});
    glow.SetRaycastTarget(false);
    engine::RectTransform& place = engine::UiFactory::CreateRect(root, left ? "CardLeft" : "CardRight");
    place.Place({0.5f, 0.5f}, {left ? -170.0f : 170.0f, -20}, CardUI::kCardSize);
    // The back is the button itself, so hiding it later in SecondHalfTurn also takes away the tap
    // area.
    engine::Button& back = engine::UiFactory::CreateButton(place.gameObject(), "ImageBackgroundCard");
    engine::RectTransform::Of(back.gameObject()).Stretch();
    auto* backImage = back.gameObject().GetComponent<engine::Image>();
    backImage->SetColor(engine::Color::white());
    backImage->SetSprite(art::CardBackTexture());
    // The listener holds a Ref to the window and does nothing once the window is gone.
    back.onClick.AddListener(engine::Callback<>::Lambda(
        [w = engine::Ref<ChestUI>(&window), side] {
            if (ChestUI* ui = w.get()) ui->PressCardFlip(side);
        },
        &window));
    if (left) {
        window.transformCardLeft = &place;
        window.imageBackgroundCardLeft = backImage;
        window.imageGlowCardLeft = &glow;
    } else {
        window.transformCardRight = &place;
        window.imageBackgroundCardRight = backImage;
        window.imageGlowCardRight = &glow;
    }
}

void BuildReward(engine::GameObject& root) {
    MakeGameCanvas(root, kRewardSortingOrder);
    auto* window = root.AddComponent<ChestUI>();
    engine::Image& background = engine::UiFactory::CreateImage(root, "ImageBackground", kDim);
    background.rectTransform().Stretch();
    window->imageBackground = &background;
    BuildSide(root, *window, 0);
    BuildSide(root, *window, 1);
    auto* audio = root.AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    audio->clip = GameSounds::Clip(GameSounds::WINDOW_OPEN);
    window->audioSource = audio;
}

std::shared_ptr<engine::Tween> MoveTo(engine::RectTransform& rect, engine::Vector2 end, float duration) {
    engine::Ref<engine::RectTransform> r(&rect);
    return engine::Tweens::AnchorPos([r] { return r ? r->anchoredPosition() : engine::Vector2{}; },
                                     [r](engine::Vector2 v) {
                                         if (r) r->SetAnchoredPosition(v);
                                     },
                                     engine::Ref<engine::Object>(&rect), end, duration)
        ->SetUpdate(true);
}

// Turns a card place about the up axis by 90 degrees from where it stands.
std::shared_ptr<engine::Tween> QuarterTurn(engine::RectTransform& place, float duration) {
    engine::Ref<engine::RectTransform> r(&place);
    // Read when the turn starts, so two calls in a row add up: the first goes from 0 to 90
    // degrees, the second from 90 to 180.
    const float from = place.transform().localEulerAngles().y;
    // The tween keeps its own running angle instead of reading the transform back, because Euler
    // angles taken from a rotation can return in a different but equal form and upset the
    // interpolation.
    auto angle = std::make_shared<float>(from);
    return engine::Tweens::To([angle] { return *angle; },
                              [angle, r](float a) {
                                  *angle = a;
                                  if (r) r->transform().SetLocalEulerAngles({0, a, 0});
                              },
                              from + 90.0f, duration)
        ->SetEase(engine::Ease::Linear)
        ->SetTarget(engine::Ref<engine::Object>(&place))
        ->SetUpdate(true);
}

}  // namespace

void ChestUI::RegisterTemplates() {
    engine::Resources::RegisterTemplate(ChestController::REWARD_PATH, BuildReward);
}

// Order matters here: the resting positions and the background colour are read from the template
// first, then overwritten with the hidden state, and only then used as the tweens' end values.
void ChestUI::Initialize(engine::Ref<ChestController> chest, ChestGrade grade,
                         const std::array<CardBase, 2>& cards) {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    cardsController = ZandoltInjector::the().InjectInstance<CardsController>();
    FindServices();
    chestController = chest;
    chestGrade = grade;
    cards_ = cards;
    for (engine::Image* glow : {imageGlowCardLeft.get(), imageGlowCardRight.get()})
        if (glow) glow->gameObject().SetActive(false);
    // With the template's layout these are (-170, -20) and (170, -20); the loop below moves both
    // places to the centre.
    if (engine::RectTransform* left = transformCardLeft.get())
        finalPositionCardLeft = left->anchoredPosition();
    if (engine::RectTransform* right = transformCardRight.get())
        finalPositionCardRight = right->anchoredPosition();
    for (engine::RectTransform* place : {transformCardLeft.get(), transformCardRight.get()}) {
        if (!place) continue;
        // Nearly zero, so the cards cannot be seen until the burst scales them up to 1.
        place->transform().SetLocalScale({0.001f, 0.001f, 1});
        place->SetAnchoredPosition({0, 0});
    }
    if (engine::Image* background = imageBackground.get()) {
        colorBackground = background->color();
        background->SetColor({0, 0, 0, 0});
        engine::Ref<engine::Image> b(background);
        engine::Tweens::ColorTo([b] { return b ? b->color() : engine::Color::clear(); },
                                [b](engine::Color c) {
                                    if (b) b->SetColor(c);
                                },
                                colorBackground, 0.5f, engine::Ref<engine::Object>(&background->gameObject()))
            ->SetUpdate(true);
    }
    // Pairs each place with its saved end position so that one loop can start both bursts; a
    // missing place is skipped.
    const std::array<std::pair<engine::RectTransform*, engine::Vector2>, 2> places{
        {{transformCardLeft.get(), finalPositionCardLeft},
         {transformCardRight.get(), finalPositionCardRight}}};
    for (const auto& [place, end] : places) {
        if (!place) continue;
        MoveTo(*place, end, kBurstTime)->SetEase(engine::Ease::OutElastic);
        engine::Tweens::Scale(place->transform(), 1.0f, kBurstTime)
            ->SetEase(engine::Ease::OutElastic)
            ->SetUpdate(true);
    }
    // Tappable as soon as the cards start to burst out.
    finishedChestUnlock = true;
    for (engine::Image* glow : {imageGlowCardLeft.get(), imageGlowCardRight.get()}) {
        if (!glow) continue;
        glow->gameObject().SetActive(true);
        // The glow's "Refract": a slow pulse.
        engine::Ref<engine::Image> g(glow);
        // The glow starts at alpha 110/255, about 0.43, and swings between that and 0.15, taking
        // 0.8 s each way. The loop count of -1 means it has no end of its own.
        engine::Tweens::Fade([g] { return g ? g->color() : engine::Color::clear(); },
                             [g](engine::Color c) {
                                 if (g) g->SetColor(c);
                             },
                             0.15f, 0.8f, engine::Ref<engine::Object>(&glow->gameObject()))
            ->SetLoops(-1, engine::LoopType::Yoyo)
            ->SetEase(engine::Ease::InOutSine)
            ->SetUpdate(true);
    }
    OpenLayer(false);
}

// Starts a turn, or ignores the tap. On success it marks the side as flipped, prepares the hidden
// face and begins the first quarter turn.
void ChestUI::PressCardFlip(int index) {
    if (index != 0 && index != 1) return;
    // A value of 0 or 1 in cardFlippingIndex means a turn is still running. EndTurn sets it back
    // to -1, and only then is the other card accepted.
    if (cardFlippingIndex >= 0 || !finishedChestUnlock) return;
    // A side turns only once, so its card is neither reported nor created twice.
    if ((index == 0 && flippedLeft) || (index == 1 && flippedRight)) return;
    cardFlippingIndex = index;
    const CardBase& card = cards_[static_cast<size_t>(index)];
    // The card was added and saved with the chest's charge; the turn only shows it.
    ServiceLinks::SendCustomAnalitic("gainCard", {"currentWave", "cardName"},
                                     {std::to_string(PlayerPrefsController::playerWave()),
                                      CardsController::GetCardName(card.CardEffect(), card.CardGrade())});
    engine::RectTransform* place = index == 0 ? transformCardLeft.get() : transformCardRight.get();
    engine::GameObject* object = engine::InstantiatePath(CardUI::CARD_PATH);
    if (engine::AudioSource* audio = audioSource.get()) audio->Play();
    // Marked at the tap, not at the end of the turn. The 4 s countdown therefore includes the
    // second card's 0.7 s turn, leaving about 3.3 s to look at it.
    if (index == 0) {
        flippedLeft = true;
    } else {
        flippedRight = true;
    }
    if (engine::Image* glow = index == 0 ? imageGlowCardLeft.get() : imageGlowCardRight.get())
        glow->gameObject().SetActive(false);
    if (object) {
        if (place) object->transform().SetParent(&place->transform(), false);
        object->transform().SetLocalScale({1, 1, 1});
        auto& rect = engine::RectTransform::Of(*object);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition({0, 0});
        // Preset at half a turn: with the place's half turn the card ends facing the player.
        object->transform().SetLocalEulerAngles({0, 180, 0});
        if (CardUI* ui = object->GetComponent<CardUI>()) ui->Initialize(card.CardEffect(), card.CardGrade());
        // Kept inactive while the back is still in view; SecondHalfTurn switches it on.
        object->SetActive(false);
    }
    // Kept for SecondHalfTurn, which runs from a tween callback. The object may be null if the
    // card could not be made; the back still turns and the window can still end.
    cardFlippingObject = object;
    cardFlippingTransform = place;
    // With nothing to rotate, the later steps run at once, so the lock is released and the
    // countdown can still be reached.
    if (!place) {
        SecondHalfTurn();
        return;
    }
    engine::Ref<ChestUI> self(this);
    QuarterTurn(*place, kHalfTurnTime)->OnComplete([self] {
        if (ChestUI* ui = self.get()) ui->SecondHalfTurn();
    });
}

// Swaps back for face at 90 degrees, when the place is edge-on and the change cannot be seen. The
// face then stands at 90 + 180 = 270 degrees, and the remaining quarter turn brings it to 360,
// facing the player.
void ChestUI::SecondHalfTurn() {
    if (engine::GameObject* object = cardFlippingObject.get()) object->SetActive(true);
    if (engine::Image* back =
            cardFlippingIndex == 0 ? imageBackgroundCardLeft.get() : imageBackgroundCardRight.get())
        back->gameObject().SetActive(false);
    engine::RectTransform* place = cardFlippingTransform.get();
    if (!place) {
        EndTurn();
        return;
    }
    engine::Ref<ChestUI> self(this);
    QuarterTurn(*place, kHalfTurnTime)->OnComplete([self] {
        if (ChestUI* ui = self.get()) ui->EndTurn();
    });
}

// Releases the lock taken in PressCardFlip. Every turn has to end here: otherwise the other card
// could not be tapped, and Update would wait for it forever.
void ChestUI::EndTurn() {
    cardFlippingIndex = -1;
    cardFlippingObject = {};
    cardFlippingTransform = {};
}

void ChestUI::Update() {
    // The window waits without limit until both cards have been tapped. The ended_ test keeps End
    // from running again if another update comes before the object is gone.
    if (ended_ || !flippedLeft || !flippedRight) return;
    // Unscaled time, because the chest keeps the game frozen while this window is open.
    timeDelayDestroy -= engine::Time::unscaledDeltaTime();
    if (timeDelayDestroy <= 0.0f) End();
}

void ChestUI::End() {
    ended_ = true;
    CloseOwnLayer(false);
    // The chest closes its own layer and unfreezes the game here, so this comes after the window's
    // layer has closed.
    if (ChestController* chest = chestController.get()) chest->DestroyController();
    engine::Destroy(&gameObject());
}

}  // namespace game
