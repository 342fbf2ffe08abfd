#pragma once
// A chest of cards ("Canvas/Chest/BronzeChest", "SilverChest", "GoldChest"): freezes the game, drops in,
// opens and hands its two cards to the reward window "Canvas/Chest/CanvasChestReward".
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/campaign/cards/CardBase.h"
#include "game/data/ChestGrade.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class AudioSource;
class RectTransform;
}  // namespace engine

namespace game {

class CardsController;
class ChestUI;

class ChestController : public UILayerWindow {
  public:
    static constexpr const char* REWARD_PATH = "Canvas/Chest/CanvasChestReward";
    // Seconds of real time: the drop, the wait from the opening to the reward window, and the sound.
    static constexpr float kDropTime = 0.4f, kRewardDelay = 1.2f, kSoundDelay = 0.808f;

    // Set in the template.
    ChestGrade chestGrade = ChestGrade::Bronze;
    engine::Ref<engine::RectTransform> transformChest;
    // The lid, which the opening lifts (the chest's "Open" animation).
    engine::Ref<engine::RectTransform> transformLid;
    // The chest's resting height.
    float offsetY = -50.0f;

    engine::Ref<engine::GameObject> canvasObjectChest;
    engine::Ref<engine::AudioSource> audioSource;

    // The chest template of a grade.
    static std::string ChestPath(ChestGrade grade);
    static void RegisterTemplates();

    // Draws a chest's two cards and appends them to the owned cards, without saving. The caller
    // saves them in the same checkpoint as the charge (or counter reset) that paid for the chest, so
    // that a chest once paid can never be lost; the chest scene only reveals them.
    static std::array<CardBase, 2> GrantChestCards(CardsController& cards, ChestGrade grade);
    // Makes the chest of the grade and starts it with cards already granted; null (with an error line)
    // when the template cannot be made.
    static engine::Ref<ChestController> OpenChest(ChestGrade grade, const std::array<CardBase, 2>& cards);

    // Starts the chest: the cards are the ones GrantChestCards gave and the payer saved.
    void Initialize(const std::array<CardBase, 2>& cards);
    // The reward window has ended: the chest's layer closes and the game runs again.
    void DestroyController();

    const std::array<CardBase, 2>& cards() const { return cards_; }

  private:
    void Open();
    void ShowReward();

    std::array<CardBase, 2> cards_{};
    bool initialized_ = false;
};

}  // namespace game
