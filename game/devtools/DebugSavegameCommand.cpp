/*
 * Moves whole save documents in and out of the game: from typed text, a bundled sample or one of
 * the local slots. Saving stores the text of CloudSaveWrite in the preferences. The loading
 * commands all end in CMD_LoadJSONSave, which quits the game once a document has been accepted.
 */
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/data/PlayerPrefsController.h"
#include "game/devtools/DebugCommandHolders.h"

namespace game {

namespace {

// Saving and loading both build the key here, so they cannot drift apart: slot 2 is SaveSlot2.
std::string SlotKey(std::int32_t slotIndex) { return "SaveSlot" + std::to_string(slotIndex); }

}  // namespace

void DebugSavegameCommand::Commands(CommandTable& reg) {
    using S = DebugSavegameCommand;
    reg.add("CMD_LoadJSONSave", &S::CMD_LoadJSONSave);
    reg.add("CMD_CopySaveString", &S::CMD_CopySaveString);
    reg.add("CMD_SetMapSave", &S::CMD_SetMapSave);
    reg.add("CMD_SaveLocalSaveSlot1", &S::CMD_SaveLocalSaveSlot1);
    reg.add("CMD_SaveLocalSaveSlot2", &S::CMD_SaveLocalSaveSlot2);
    reg.add("CMD_SaveLocalSaveSlot3", &S::CMD_SaveLocalSaveSlot3);
    reg.add("CMD_LoadLocalSaveSlot1", &S::CMD_LoadLocalSaveSlot1);
    reg.add("CMD_LoadLocalSaveSlot2", &S::CMD_LoadLocalSaveSlot2);
    reg.add("CMD_LoadLocalSaveSlot3", &S::CMD_LoadLocalSaveSlot3);
}

void DebugSavegameCommand::CMD_LoadJSONSave(std::string json) {
    // The next start loads the new state; a document the reader refused changed nothing, so the
    // game goes on instead of quitting as though it had loaded.
    if (!PlayerPrefsController::CloudSaveRead(json, true)) {
        engine::Log::Error("The save document was not loaded; the game goes on");
        return;
    }
    engine::Application::Quit();
}

// The document is written out through the log, from which it can be copied.
void DebugSavegameCommand::CMD_CopySaveString() {
    engine::Log::Info("Save clipboarded: " + PlayerPrefsController::CloudSaveWrite());
}

// A missing sample is logged and ends the command before the player's state is touched.
void DebugSavegameCommand::CMD_SetMapSave() {
    const std::optional<std::string> sample = engine::Resources::LoadText(kMapSavePath);
    if (!sample) {
        engine::Log::Error("The sample save " + kMapSavePath + " is missing");
        return;
    }
    CMD_LoadJSONSave(*sample);
}

// Overwrites whatever the slot held, without asking.
void DebugSavegameCommand::SaveLocalSlot(std::int32_t slotIndex) {
    engine::PlayerPrefs::SetString(SlotKey(slotIndex), PlayerPrefsController::CloudSaveWrite());
}

// GetString falls back to an empty string, so a slot never written and one holding empty text are
// both reported as not found. A slot that loads also quits the game, through CMD_LoadJSONSave.
void DebugSavegameCommand::LoadLocalSlot(std::int32_t slotIndex) {
    const std::string save = engine::PlayerPrefs::GetString(SlotKey(slotIndex), "");
    if (save.empty()) {
        engine::Log::Info("Local save index " + std::to_string(slotIndex) + " not found");
        return;
    }
    CMD_LoadJSONSave(save);
}

}  // namespace game
