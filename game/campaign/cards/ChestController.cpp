/*
 * Plays a chest's arrival and opening, then passes its two cards to the reward window. Granting is
 * separate from showing: GrantChestCards changes the owned cards, while OpenChest only starts a
 * scene with cards it is given. Initialize freezes the game and drops the chest, Open lifts the
 * lid, and ShowReward creates the ChestUI with a reference back to this controller. That window
 * calls DestroyController when it ends, which closes the chest's layer and lets the game run
 * again.
 */
#include "game/campaign/cards/ChestController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/art/WindowIcons.h"
#include "game/battle/TimeController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/ChestUI.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/GameSounds.h"
#include "game/ui/GameCanvas.h"

namespace game {
namespace {

constexpr int kChestSortingOrder = 140;

// One builder serves the three grades; only the stored grade and the textures chosen by its number
// differ. The audio source is not stored here, so Initialize looks it up on the same object.
void BuildChest(engine::GameObject& root, ChestGrade grade) {
    MakeGameCanvas(root, kChestSortingOrder);
    auto* chest = root.AddComponent<ChestController>();
    chest->chestGrade = grade;
    const int metal = static_cast<int>(grade);
    engine::RectTransform& body = engine::UiFactory::CreateRect(root, "Chest");
    body.Place({0.5f, 0.5f}, {0, 450}, {260, 200});
    chest->transformChest = &body;
    engine::Image& box =
        engine::UiFactory::CreateImage(body.gameObject(), "Box", engine::Color::white(), art::ChestBoxTexture(metal));
    box.rectTransform().Place({0.5f, 0}, {0, 60}, {240, 128});
    // The lid overlaps the box's top edge so that no gap shows until it lifts.
    engine::Image& lid =
        engine::UiFactory::CreateImage(body.gameObject(), "Lid", engine::Color::white(), art::ChestLidTexture(metal));
    lid.rectTransform().Place({0.5f, 0}, {0, 150}, {240, 75});
    chest->transformLid = &lid.rectTransform();
    auto* audio = root.AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    audio->clip = GameSounds::Clip(GameSounds::CHARACTER_UNLOCK);
}

}  // namespace

std::string ChestController::ChestPath(ChestGrade grade) {
    switch (grade) {
        case ChestGrade::Silver:
            return "Canvas/Chest/SilverChest";
        case ChestGrade::Gold:
            return "Canvas/Chest/GoldChest";
        // Bronze shares the final return, which also gives a valid path for a value outside the
        // enum.
        case ChestGrade::Bronze:
            break;
    }
    return "Canvas/Chest/BronzeChest";
}

void ChestController::RegisterTemplates() {
    // The grade is captured by value, because the builder may run long after this loop variable is
    // gone.
    for (ChestGrade grade : {ChestGrade::Bronze, ChestGrade::Silver, ChestGrade::Gold})
        engine::Resources::RegisterTemplate(ChestPath(grade),
                                            [grade](engine::GameObject& root) { BuildChest(root, grade); });
}

std::array<CardBase, 2> ChestController::GrantChestCards(CardsController& cards, ChestGrade grade) {
    // Elements of a braced list are evaluated left to right, so the first draw is index 0, which
    // ChestUI shows on the left. Nothing here keeps the two cards from being alike.
    std::array<CardBase, 2> drawn{cards.DrawCard(grade), cards.DrawCard(grade)};
    for (const CardBase& card : drawn) {
        // Effect and grade live in two parallel arrays, so both must be appended together: the
        // same index has to describe the same card.
        PlayerPrefsController::cardEffectArray.push_back(card.CardEffect());
        PlayerPrefsController::cardGradeArray.push_back(card.CardGrade());
    }
    return drawn;
}

engine::Ref<ChestController> ChestController::OpenChest(ChestGrade grade,
                                                        const std::array<CardBase, 2>& cards) {
    engine::Ref<ChestController> chest =
        InstantiateWindow<ChestController>(ChestPath(grade), "ChestController");
    if (chest) chest->Initialize(cards);
    return chest;
}

void ChestController::Initialize(const std::array<CardBase, 2>& cards) {
    // A second call would freeze the game again and start another drop and another reward window,
    // so only the first one counts.
    if (initialized_) return;
    initialized_ = true;
    cards_ = cards;
    audioSource = GetComponent<engine::AudioSource>();
    FindServices();
    if (TimeController* time = timeController.get()) time->FreezeGame();
    engine::Ref<ChestController> self(this);
    // The drop takes 0.4 s and its completion calls Open. With no body to move, Open runs
    // directly, so the reward still follows.
    if (engine::RectTransform* body = transformChest.get()) {
        body->SetAnchoredPosition({0, 450});
        engine::Ref<engine::RectTransform> r(body);
        engine::Tweens::AnchorPos([r] { return r ? r->anchoredPosition() : engine::Vector2{}; },
                                  [r](engine::Vector2 v) {
                                      if (r) r->SetAnchoredPosition(v);
                                  },
                                  engine::Ref<engine::Object>(body), {0, offsetY}, kDropTime)
            ->SetEase(engine::Ease::Linear)
            ->SetUpdate(true)
            ->OnComplete([self] {
                if (ChestController* c = self.get()) c->Open();
            });
    } else {
        Open();
    }
    // Timed from the start, not from the landing: 0.808 s is about 0.4 s after the drop ends and
    // 0.1 s after the lid has finished moving.
    engine::Tweens::DelayedCall(
        kSoundDelay,
        [self] {
            if (ChestController* c = self.get())
                if (engine::AudioSource* audio = c->audioSource.get()) audio->Play();
        },
        true, engine::Ref<engine::Object>(this));
    OpenLayer(false);
}

void ChestController::Open() {
    // The chest's "Open": the lid swings up and back.
    if (engine::RectTransform* lid = transformLid.get()) {
        engine::Tweens::LocalRotate(lid->transform(), {0, 0, 24}, 0.3f)
            ->SetEase(engine::Ease::OutBack)
            ->SetUpdate(true);
        engine::Ref<engine::RectTransform> r(lid);
        // The target is relative to where the lid stands, so with the template's height of 150 it
        // ends at 190.
        engine::Tweens::AnchorPosY([r] { return r ? r->anchoredPosition() : engine::Vector2{}; },
                                   [r](engine::Vector2 v) {
                                       if (r) r->SetAnchoredPosition(v);
                                   },
                                   engine::Ref<engine::Object>(lid), lid->anchoredPosition().y + 40, 0.3f)
            ->SetUpdate(true);
    }
    engine::Ref<ChestController> self(this);
    // Started whether or not there is a lid. With a 0.4 s drop the reward window comes about 1.6 s
    // after Initialize.
    engine::Tweens::DelayedCall(
        kRewardDelay,
        [self] {
            if (ChestController* c = self.get()) c->ShowReward();
        },
        true, engine::Ref<engine::Object>(this));
}

void ChestController::ShowReward() {
    engine::Ref<ChestUI> reward = InstantiateWindow<ChestUI>(REWARD_PATH, "ChestUI");
    if (!reward) {
        // The cards are already owned and saved: without the window the chest just goes.
        DestroyController();
        return;
    }
    canvasObjectChest = &reward->gameObject();
    // The window gets this controller so that it can call DestroyController at its end; until then
    // the chest stays open behind it and the game stays frozen.
    reward->Initialize(engine::Ref<ChestController>(this), chestGrade, cards_);
}

void ChestController::DestroyController() {
    // Makes a repeated call harmless: the layer closes once and the freeze from Initialize is
    // lifted once.
    if (closed()) return;
    CloseOwnLayer(true);
    if (TimeController* time = timeController.get()) time->UnfreezeGame();
}

}  // namespace game
