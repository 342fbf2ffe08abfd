/*
 * Binds command names to their handlers in a command table. The handlers here either write
 * straight to PlayerPrefs or hand over to the registered engine object, and the two that clear
 * cloud saves only write a log line and ignore their argument.
 */
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/devtools/DebugCommandHolders.h"
#include "game/devtools/DebugCommandSupport.h"
#include "game/services/ZandoltEngine.h"

namespace game {

void DebugTutorialCommand::Commands(CommandTable& reg) {
    using T = DebugTutorialCommand;
    reg.add("CMD_ClearPlayerPrefs", &T::CMD_ClearPlayerPrefs);
    reg.add("CMD_SkipAllTutorials", &T::CMD_SkipAllTutorials);
    reg.add("CMD_ResetAllTutorials", &T::CMD_ResetAllTutorials);
    reg.add("CMD_SetPlayTime", &T::CMD_SetPlayTime);
    reg.add("CMD_ForceCloudSave", &T::CMD_ForceCloudSave);
    reg.add("CMD_ClearLegacyCloudSave", &T::CMD_ClearLegacyCloudSave);
    reg.add("CMD_ClearCloudSave", &T::CMD_ClearCloudSave);
}

void DebugTutorialCommand::CMD_ClearPlayerPrefs() { engine::PlayerPrefs::DeleteAll(); }

// Stores 1 or 0 under the prefix followed by the step number. The bound is inclusive: with
// tutorialSteps at 3 the keys end in 0, 1, 2 and 3, four in all.
void DebugTutorialCommand::SetTutorialSteps(bool value) {
    for (std::int32_t i = 0; i <= tutorialSteps; ++i) {
        engine::PlayerPrefs::SetInt(tutorialPrefix + std::to_string(i), value ? 1 : 0);
    }
}

void DebugTutorialCommand::CMD_SetPlayTime(float value) { engine::PlayerPrefs::SetFloat("playTime", value); }

void DebugTutorialCommand::CMD_ForceCloudSave() {
    debugcommands::Registered<ZandoltEngine>("The engine object").CloudSaveGame();
}

// The games service keeps no cloud save of its own here: there is nothing to clear.
void DebugTutorialCommand::CMD_ClearLegacyCloudSave(std::string) {
    engine::Log::Info("CLEARING GOOGLE PLAY CLOUD SAVE");
}
void DebugTutorialCommand::CMD_ClearCloudSave(std::string) { engine::Log::Info("CLEARING GOOGLE PLAY CLOUD SAVE"); }

}  // namespace game
