#include "game/scenes/ScenePlayers.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/GameSounds.h"
#include "game/services/GlobalSFX.h"
#include "game/services/MusicController.h"
#include "game/services/ScenariosSfx.h"
#include "game/services/SfxUIController.h"

namespace game {

void RegisterAudioResources() {
    GameSounds::RegisterSoundPools();
    MusicController::RegisterTemplates();
    SfxUIController::RegisterTemplates();
    GlobalSFX::RegisterTemplates();
    ScenariosSfx::RegisterTemplates();
}

void AddScenePlayers(bool campAmbience) {
    // The music player outlives its scene; only the first scene of the run makes it.
    if (!ZandoltInjector::the().InjectInstance<MusicController>())
        engine::InstantiatePath(MusicController::MUSIC_PLAYER_PATH);
    engine::GameObject* sfx = engine::InstantiatePath(SfxUIController::SFX_PLAYER_PATH);
    engine::InstantiatePath(GlobalSFX::GLOBAL_SFX_PATH);
    if (!campAmbience) return;
    engine::InstantiatePath(ScenariosSfx::CAMP_AMBIENCE_PATH);
    // The ambience starts as the sound switch says.
    if (auto* player = sfx ? sfx->GetComponent<SfxUIController>() : nullptr) player->CheckScenarioSfx();
}

}  // namespace game
