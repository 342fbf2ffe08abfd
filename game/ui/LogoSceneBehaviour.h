#pragma once
// The maker's logo at start-up: the emblem lights up, then the name under it, with a chime, while
// "SplashScene" loads behind. The next scene may come once both have lit and the load has reached
// 0.9; the logo then fades out over it and goes.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
class AsyncOperation;
class AudioSource;
class Graphic;
}  // namespace engine

namespace game {
class MaterialProperties;

class LogoSceneBehaviour : public engine::Behaviour {
  public:
    static constexpr const char* NEXT_SCENE = "SplashScene";

    engine::Ref<engine::Graphic> logoImage, textImage;
    // Their materials, taken at the start.
    engine::Ref<MaterialProperties> logoMaterial, textMaterial;
    engine::Ease easingType = engine::Ease::InOutSine;
    float sceneChangeDelay = 0.25f;  // seconds after which the held scene may activate
    float fadeInDelay = 0.5f;
    float fadeOutDelay = 0.5f;
    float logoSoundDelay = 0.45f;
    float logoSoundVolume = 0.2f;
    engine::Ref<engine::AudioSource> logoSoundSource;
    bool canTransition = false;
    bool fadingOut = false;
    std::shared_ptr<engine::AsyncOperation> loadAsyncOperation;

    // Plays the chime, quieter the further the load has gone; not at all while its object is off.
    void PlayLogoSound();
    void UnlockSceneChange();

    void Start() override;
    void Update() override;

  private:
    void StartLogoAnimation();
    void StartFade();
    float progress() const;
};

}  // namespace game
