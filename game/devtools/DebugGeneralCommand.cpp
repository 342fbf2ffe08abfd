/*
 * Acts on the running game as a whole: removes the console, reloads the scene, resets the cloud
 * save or a timer, repeats wall purchases as a load test, and ends the process on purpose. Objects
 * a command cannot do without are fetched with Registered, which hands back a reference, while a
 * missing timer or an impossible wall level is reported by an exception. The forced crashes all
 * end in Crash.
 */
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/devtools/DebugCommandHolders.h"
#include "game/devtools/DebugCommandSupport.h"
#include "game/devtools/DebugCommanderBehaviour.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltTimer.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

using P = PlayerPrefsController;
using namespace debugcommands;

namespace {

// The bound given to the random roll of a wall level in CMD_ForceGC. The price check there uses
// the size of the price table instead, so the two should be kept in step.
constexpr int kWallLevels = 174;

// The message is logged first because abort ends the process without running destructors or
// returning to the caller.
[[noreturn]] void Crash(const std::string& why) {
    engine::Log::Error(why);
    std::abort();
}

}  // namespace

void DebugGeneralCommand::Commands(CommandTable& reg) {
    using G = DebugGeneralCommand;
    reg.add("CMD_DestroyDebugCommander", &G::CMD_DestroyDebugCommander);
    reg.add("CMD_ResetScene", &G::CMD_ResetScene);
    reg.add("CMD_ResetCloud", &G::CMD_ResetCloud);
    reg.add("CMD_ResetTimer", &G::CMD_ResetTimer);
    reg.add("CMD_ForceGC", &G::CMD_ForceGC);
    reg.add("CMD_ForceCrashObjects", &G::CMD_ForceCrashObjects);
    reg.add("CMD_ForceCrashRecursion", &G::CMD_ForceCrashRecursion);
}

void DebugGeneralCommand::CMD_DestroyDebugCommander() {
    engine::Destroy(&Registered<DebugCommanderBehaviour>("The console").gameObject());
}

// Loads the active scene again by its own build index, so it works in whichever scene the console
// is open.
void DebugGeneralCommand::CMD_ResetScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

// The local preferences are wiped before the save text is produced, and that text is then handed
// over as the new cloud save.
void DebugGeneralCommand::CMD_ResetCloud() {
    engine::PlayerPrefs::DeleteAll();
    const std::string save = P::CloudSaveWrite();
    Registered<ZandoltEngine>("The engine object").CloudSaveGame(save);
}

void DebugGeneralCommand::CMD_ResetTimer() {
    if (!timer) throw std::runtime_error("No timer is set; the command stopped");
    timer->Restart();
}

// Each round performs a full wall purchase with its payment, redraw, event, save and tutorial
// step. Zero or a negative amount does nothing.
void DebugGeneralCommand::CMD_ForceGC(std::int32_t ammount) {
    for (std::int32_t round = 0; round < ammount; ++round) {
        // All four objects are fetched before any money is taken or the wall changes.
        UIController& ui = Registered<UIController>("The battle interface");
        UpgradesController& camp = Registered<UpgradesController>("The camp");
        TutorialController& tutorial = Registered<TutorialController>("The tutorial");
        ZandoltEngineFirebase& analytics = Registered<ZandoltEngineFirebase>("The analytics component");
        const auto& prices = BalancePrefsController::price_Walls;
        // The current level is the index of the price to pay, so it must lie inside the table:
        // with 3 prices, levels 0 to 2 can buy and level 3 cannot.
        if (P::WallLvl < 0 || P::WallLvl >= static_cast<int>(prices.size())) {
            throw std::out_of_range("The wall is at level " + std::to_string(P::WallLvl) +
                                    ": there is no next level to buy");
        }
        // Must run before the level is replaced: from level 4 the price paid is entry 4, whatever
        // level is rolled next.
        P::playerMoney(P::playerMoney() - static_cast<float>(prices[static_cast<std::size_t>(P::WallLvl)]));
        // The new level is random, so the wall can also drop or stay the same. The next round pays
        // from this level.
        P::WallLvl = engine::Random::Range(0, kWallLevels);
        camp.SetInitialStructure(false);
        ui.UpdateUIUpgrade();
        ZandoltEventHandler::onUpgradeWall.Dispatch();
        P::SaveBoughtBuilding();
        ui.UpdateExclamationUnits();
        // The tutorial moves on as the camp's own wall purchase moves it.
        const int step = tutorial.GetActualIndex();
        // The number in the analytics name is not the step index: step 15 reports TutorialStep_19
        // and step 5 reports TutorialStep_7. At step 15 a wall below level 3 changes nothing.
        if (step == 15 && P::WallLvl >= 3) {
            analytics.SendUniqueAnalitic("TutorialStep_19", 1);
            tutorial.ActivateStep(16);
        } else if (step == 5) {
            if (P::WallLvl >= 1 && P::ArchersLvl >= 1) {
                analytics.SendUniqueAnalitic("TutorialStep_7", 1);
                tutorial.ActivateStep(6);
            } else {
                // The step still wants the archers: their button is the one to light.
                tutorial.ClearGlow();
                tutorial.SetGlow(2);
            }
        }
    }
}

void DebugGeneralCommand::CMD_ForceCrashObjects() {
    // Filling memory until the system kills us would take the machine down with it: end at once.
    Crash("ForceCrashObjects: forced crash");
}

// The crash comes from the new component's Start, not from this call. The type is set right after
// the component is added so that Start can print it.
void DebugGeneralCommand::CMD_ForceCrashRecursion(std::int32_t crashType) {
    engine::GameObject* object = engine::GameObject::Create("Crasher");
    object->AddComponent<Crasher>()->crashType = crashType;
}

// The type only appears in the message; every type ends the process in the same way.
void Crasher::Start() { Crash("Crasher: forced crash of type " + std::to_string(crashType)); }

}  // namespace game
