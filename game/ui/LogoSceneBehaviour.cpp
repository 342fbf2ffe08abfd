/*
 * Plays a logo sequence while the next scene loads. Start runs INTENSITY down to 0 on the logo and
 * then on the text, and requests the load with activation held. Update polls the load, lets the
 * scene in after the lighting, and at full progress fades ALPHA out and destroys the object. The
 * tween callbacks and Update share their state through canTransition and fadingOut.
 */
#include "game/ui/LogoSceneBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/ui/MaterialProperties.h"

namespace game {

namespace {
using M = MaterialProperties;

// A material float from 1 to 0.
std::shared_ptr<engine::Tween> FadeFloat(const engine::Ref<MaterialProperties>& m, const char* property,
                                         float seconds, engine::Ease ease) {
    // The property name is captured as a bare pointer, so it must outlive the tween; the callers
    // pass constants. A null material reads 0 and skips the write, so StartLogoAnimation needs no
    // check of its own.
    return engine::Tweens::To([m, property] { return m ? m->GetFloat(property) : 0.0f; },
                              [m, property](float v) {
                                  if (m) m->SetFloat(property, v);
                              },
                              0.0f, seconds)
        ->SetEase(ease);
}
}  // namespace

float LogoSceneBehaviour::progress() const {
    return loadAsyncOperation ? loadAsyncOperation->progress() : 0.0f;
}

void LogoSceneBehaviour::Start() {
    Invoke("PlayLogoSound", logoSoundDelay, [this] { PlayLogoSound(); });
    if (logoImage) logoMaterial = logoImage->gameObject().GetComponent<MaterialProperties>();
    if (textImage) textMaterial = textImage->gameObject().GetComponent<MaterialProperties>();
    // Set before the tweens are made, so that both pictures begin fully veiled and the fades have
    // a 1 to start from.
    for (auto& m : {logoMaterial, textMaterial}) {
        if (!m) continue;
        m->SetFloat(M::INTENSITY, 1.0f);
        m->SetFloat(M::ALPHA, 1.0f);
    }
    StartLogoAnimation();
    loadAsyncOperation = engine::SceneManager::LoadSceneAsync(NEXT_SCENE);
    if (loadAsyncOperation) loadAsyncOperation->SetAllowSceneActivation(false);
    // The fade-out runs after the next scene has come in, so this object has to outlive the change
    // of scene.
    gameObject().DontDestroyOnLoad();
}

void LogoSceneBehaviour::StartLogoAnimation() {
    engine::Ref<LogoSceneBehaviour> self(this);
    FadeFloat(logoMaterial, M::INTENSITY, 1.5f, easingType)
        ->SetDelay(fadeInDelay)
        ->SetLink(self)
        ->OnComplete([this, self] {
            FadeFloat(textMaterial, M::INTENSITY, 1.0f, easingType)->SetLink(self)->OnComplete([this] {
                canTransition = true;
            });
        });
}

void LogoSceneBehaviour::PlayLogoSound() {
    if (!logoSoundSource || !logoSoundSource->gameObject().activeInHierarchy()) return;
    // At half the load a logoSoundVolume of 0.2 plays at 0.1.
    logoSoundSource->volume = logoSoundVolume * (1.0f - progress());
    logoSoundSource->Play();
}

void LogoSceneBehaviour::UnlockSceneChange() {
    if (loadAsyncOperation) loadAsyncOperation->SetAllowSceneActivation(true);
}

void LogoSceneBehaviour::Update() {
    if (!loadAsyncOperation) return;
    // Scheduled again on every such frame until the first call has let the scene in.
    if (canTransition && !loadAsyncOperation->allowSceneActivation() && progress() >= 0.9f)
        Invoke("UnlockSceneChange", sceneChangeDelay, [this] { UnlockSceneChange(); });
    // Progress stays at 1 in the frames that follow, so the flag keeps StartFade to a single run.
    if (!fadingOut && progress() == 1.0f) {
        fadingOut = true;
        StartFade();
    }
}

void LogoSceneBehaviour::StartFade() {
    engine::Ref<LogoSceneBehaviour> self(this);
    std::shared_ptr<engine::Tween> last;
    // Both fades share one delay and length, so the callback on the last one made serves for both.
    for (auto& m : {logoMaterial, textMaterial})
        if (m) last = FadeFloat(m, M::ALPHA, 0.25f, easingType)->SetDelay(fadeOutDelay)->SetLink(self);
    if (last) {
        last->OnComplete([this] { engine::Destroy(&gameObject()); });
    } else {
        engine::Destroy(&gameObject());
    }
}

}  // namespace game
