#pragma once
// The mini-game's defeat window "Canvas/Message/CanvasChallengeLose": retry the quest's game or go
// back to the camp. It fades in on real time and does not freeze the game: behind it the enemies
// still on the field walk on. On the window stack, so the back key does not open the pause under it.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ChallengeGameManager;

class ChallengeLose : public UILayerWindow {
  public:
    static constexpr const char* PATH = "Canvas/Message/CanvasChallengeLose";

    engine::Ref<engine::Image> imageBackground, imageSkull, imageBow;
    engine::Ref<engine::Text> textDefeat;
    engine::Color colorOff{0, 0, 0, 0};
    engine::Color colorOn{1, 1, 1, 1};
    float animationAppearTime = 0.5f;
    engine::Ease appearEase = engine::Ease::InOutSine;
    engine::Ref<ChallengeGameManager> challengeGameManager;

    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadMain();
    void ResetChallenge();

  private:
    // The fade's colour over each element's own colour (our pictures are coloured shapes, not white
    // sprites), so the faded-in window keeps its look.
    void SetColor(engine::Color color);
    std::array<engine::Color, 4> ownColors_{};
};

}  // namespace game
