/*
 * Keeps a list of looping sources and starts or stops them together on demand. The component
 * registers itself in the injector so that other code can reach the current scenery, and the camp
 * template builds its loops as child objects. The sound switch is not read here: the caller
 * chooses between TurnOnSfx and TurnOffSfx.
 */
#include "game/services/ScenariosSfx.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/GameSounds.h"
#include "game/services/ScenarioAnimationSfx.h"

namespace game {

void ScenariosSfx::Awake() {
    ZandoltInjector::the().SetObject<ScenariosSfx>(engine::Ref<ScenariosSfx>(this));
}

void ScenariosSfx::OnDestroy() {
    // If another scenery has registered in the meantime, its entry survives the destruction of
    // this one.
    if (ZandoltInjector::the().InjectInstance<ScenariosSfx>().get() == this)
        ZandoltInjector::the().RemoveObject<ScenariosSfx>(false);
}

void ScenariosSfx::TurnOnSfx() {
    // Skipping sources that already play keeps a repeated call from restarting their loops midway.
    for (auto& s : audioSource)
        if (s && !s->isPlaying()) s->Play();
}

void ScenariosSfx::TurnOffSfx() {
    for (auto& s : audioSource)
        if (s && s->isPlaying()) s->Stop();
}

}  // namespace game

namespace game {

namespace {
void BuildCampAmbience(engine::GameObject& root) {
    auto loop = [&root](const char* name, const char* clip, float volume) {
        auto* s = engine::GameObject::Create(name, &root.transform())->AddComponent<engine::AudioSource>();
        s->clip = GameSounds::Clip(clip);
        s->loop = true;
        // The wind therefore stays silent until TurnOnSfx is called.
        s->playOnAwake = false;
        // The level is worked out once, when the scenery is built.
        s->volume = AudioPrefsController::Battle(volume);
        return s;
    };
    auto* sfx = root.AddComponent<ScenariosSfx>();
    sfx->audioSource.push_back(loop("Wind", GameSounds::AMBIENT_WIND, 0.35f));
    engine::AudioSource* torch = loop("Torch", GameSounds::AMBIENT_FIRE, 0.25f);
    // It has to sit on the torch's own object, where its Awake looks for the source.
    torch->gameObject().AddComponent<ScenarioAnimationSfx>();
    // The torch starts itself with the scenery; it is listed too so that the sound switch stops it.
    sfx->audioSource.push_back(torch);
}
}  // namespace

void ScenariosSfx::RegisterTemplates() {
    engine::Resources::RegisterTemplate(CAMP_AMBIENCE_PATH, &BuildCampAmbience);
}

}  // namespace game
