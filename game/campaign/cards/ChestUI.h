#pragma once
// The reward window of a chest ("Canvas/Chest/CanvasChestReward"): two face-down cards burst out of the
// chest and each turns over when tapped. Both the window and the chest close 4 s of real time after
// the second tap.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/campaign/cards/CardBase.h"
#include "game/data/ChestGrade.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class AudioSource;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class CardsController;
class ChestController;

class ChestUI : public UILayerWindow {
  public:
    // Seconds of real time: the cards' burst out and each half turn.
    static constexpr float kBurstTime = 2.0f, kHalfTurnTime = 0.35f;

    // Set in the template.
    engine::Ref<engine::RectTransform> transformCardLeft, transformCardRight;
    engine::Ref<engine::Image> imageBackgroundCardLeft, imageBackgroundCardRight;
    engine::Ref<engine::Image> imageGlowCardLeft, imageGlowCardRight;
    engine::Ref<engine::Image> imageBackground;
    engine::Ref<engine::AudioSource> audioSource;

    engine::Ref<ChestController> chestController;
    ChestGrade chestGrade = ChestGrade::Bronze;
    engine::Ref<CardsController> cardsController;
    engine::Color colorBackground{};
    engine::Vector2 finalPositionCardLeft{}, finalPositionCardRight{};
    bool finishedChestUnlock = false;
    bool flippedLeft = false;
    bool flippedRight = false;
    // Seconds of real time from the second tap to the end.
    float timeDelayDestroy = 4.0f;
    int cardFlippingIndex = -1;
    engine::Ref<engine::GameObject> cardFlippingObject;
    engine::Ref<engine::RectTransform> cardFlippingTransform;

    static void RegisterTemplates();

    // Starts the window for the chest and the two cards it holds.
    void Initialize(engine::Ref<ChestController> chest, ChestGrade grade,
                    const std::array<CardBase, 2>& cards);
    // The card backs' buttons: 0 the left card, 1 the right one.
    void PressCardFlip(int index);

    void Update() override;

  private:
    void SecondHalfTurn();
    void EndTurn();
    void End();

    std::array<CardBase, 2> cards_{};
    bool ended_ = false;
};

}  // namespace game
