#pragma once
// The victories strip "Canvas/CanvasVictories" (main scene) and "Canvas/CanvasVictoriesMap" (map): a
// row of slots that shows how many won home waves (10 pay 5 gems) or won invasions (6 open a bronze
// chest) count toward the next reward. It slides in, flies the newest victory's token into its slot,
// pays when the count is full, empties the slots and slides out after 3 s. Its tweens and delays run
// in real time, so they go on while the game is frozen.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Texture;
class Tween;
}  // namespace engine

namespace game {

class VictoriesUI : public engine::Behaviour {
  public:
    static constexpr const char* MAIN_PATH = "Canvas/CanvasVictories";
    static constexpr const char* MAP_PATH = "Canvas/CanvasVictoriesMap";
    static constexpr const char* CRYSTAL_REWARD_PATH = "Canvas/CanvasCrystalReward";
    static constexpr const char* VICTORIES_KEY = "playerVictories";
    static constexpr const char* VICTORIES_MAP_KEY = "playerVictoriesMap";
    static constexpr float showTimeLimit = 3.0f;
    static constexpr int victoriesMain = 10;
    static constexpr int victoriesMap = 6;

    // Set while a full strip waits for its reward; the camp's and the map's buttons then ignore presses.
    static inline bool IsRequiredIdleScreen = false;

    std::vector<engine::Ref<engine::RectTransform>> transformSlot;
    std::vector<engine::Ref<engine::Image>> imageSlot;
    std::shared_ptr<engine::Texture> spriteSlotOff, spriteSlotOn;
    engine::Ref<engine::RectTransform> transformWindow;
    engine::Ref<engine::RectTransform> transformVictory;
    engine::Ref<engine::Image> imageVictory;
    engine::Ref<engine::RectTransform> transformButtonShow;
    engine::Ref<engine::Button> buttonShow;
    engine::Vector2 positionHiddenMain{0, 11}, positionShownMain{0, 42};
    engine::Vector2 positionHiddenMap{-28, 44}, positionShownMap{-28, 0};
    engine::Vector2 positionShowButtonMain{0, 35}, positionHiddenButtonMain{0, 38};
    engine::Vector2 positionShowButtonMap{0, 5}, positionHiddenButtonMap{0, 47};
    // Chosen for the scene by Initialize.
    engine::Vector2 positionShownSelected, positionHiddenSelected, positionShowButton, positionHideButton;
    // Where the victory token shows before its flight (anchored like the slots).
    engine::Vector2 positionVictoryStart{};
    int actualVictories = 0;
    int victoriesRequired = victoriesMain;
    // Shown and idle; a new victory must be animated; the reward was paid.
    bool isShowing = false;
    bool isAddingVictory = false;
    bool isChestCleared = false;
    float showTimeCounter = 0.0f;
    // The next slot to empty.
    int slotCounterHide = 0;

    static void RegisterTemplates();
    // Makes the scene's strip from its resource and initialises it; null (logged) without the resource.
    static engine::Ref<VictoriesUI> Create(bool addVictory);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Reads the scene's counter and lays out the slots.
    void Initialize(bool addVictory);
    void Show();
    void Hide();
    // The show button: shows the strip again when it is not shown and its counter is 0.
    void ButtonShowAgain();
    void CancelTweens();

    bool IsMainScene() const { return mainScene_; }

    static void ResetStatics() { IsRequiredIdleScreen = false; }

  private:
    void FinishedShowing();
    void SpawnVictory();
    void FinishSpawnAnimation();
    void RewardCheck();
    void FinishHiding();
    void EmptyNextSlot(bool first);
    void SetSlot(int index, bool filled);

    bool mainScene_ = true;
    // This strip set IsRequiredIdleScreen and has not paid yet.
    bool holdsIdleScreen_ = false;
    std::vector<std::shared_ptr<engine::Tween>> tweens_;
};

}  // namespace game
