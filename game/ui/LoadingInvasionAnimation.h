#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

namespace engine {
class AsyncOperation;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {
class UILayersController;

// One gameplay tip of the invasion loading screen (editor data): its title's and text's terms.
struct GameTips {
    // The last translated text.
    std::string tip;
    std::string tipBodyTranslation;
    std::string tipTitleTranslation;

    // The text in the current language, in upper case; also kept in tip.
    std::string TranslateTip();
    // The title in the current language, in upper case.
    std::string TranslateTitle() const;
};

// The screen "Canvas/CanvasLoadingInvasion" that leads from the map into an invasion or a colony
// defence: its title, loading text and a random tip slide in while the background fades, then
// "MainScene" loads behind it and takes over once timeFlag seconds of game time have passed.
class LoadingInvasionAnimation : public engine::Behaviour {
  public:
    static constexpr const char* LOADING_PATH = "Canvas/CanvasLoadingInvasion";
    static constexpr const char* NEXT_SCENE = "MainScene";
    static constexpr float kSlideTime = 0.75f;

    engine::Ref<engine::Image> imageBackground;
    engine::Ref<engine::Text> textLoading, tipText, tipTitle;
    std::vector<GameTips> tipObjects;
    engine::Ref<engine::RectTransform> transformTextLoading, transformTitle;
    engine::Color initialColorBackground{0, 0, 0, 0};
    engine::Color finalColorBackground{0, 0, 0, 1};
    // Seconds of game time waited since the loading started.
    float timeWait = 0.0f;
    // The wait before the new scene may take over.
    float timeFlag = 4.0f;

    // The game's tips.
    static std::vector<GameTips> DefaultTips();
    static void RegisterTemplates();

    // Lays the screen out at its start positions and picks the tip.
    void Awake() override;
    // Opens itself over the map and slides in.
    void Start() override;

    void SetTip();
    void MenuAnimation();
    void StartLoading();
    bool loadingStarted() const { return loadingStarted_; }

  private:
    engine::Routine LoadingRoutine();

    engine::Ref<UILayersController> uiLayersController;
    std::shared_ptr<engine::AsyncOperation> operation_;
    bool loadingStarted_ = false;
};
}  // namespace game
