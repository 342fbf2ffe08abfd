#include "BattleSceneFixture.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/app/GameSetup.h"
#include "game/battle/Cohort.h"
#include "game/battle/MainController.h"
#include "game/battle/MessagePanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWaveController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/data/PlayerPrefsKeys.h"

namespace battletest {

namespace {

void RegisterUnit(const std::string& path) {
    engine::Resources::RegisterTemplate(path,
                                        [](engine::GameObject& root) { root.AddComponent<game::Cohort>(); });
}

// Walks five factions, four unit types and four levels through both path builders, 160
// registrations in all, so the paths follow the spawner's own rules instead of being written out
// here.
void RegisterUnitTemplates() {
    using game::UnitType;
    for (game::Faction faction : {game::Faction::Roman, game::Faction::Italian, game::Faction::Gallic,
                                  game::Faction::Iberian, game::Faction::Carthaginian}) {
        for (UnitType type : {UnitType::Archer, UnitType::Spear, UnitType::Sword, UnitType::Mounted}) {
            for (int level = 0; level < 4; ++level) {
                RegisterUnit(game::UpgradesController::RomanUnitPath(faction, type, level));
                RegisterUnit(game::UpgradesController::BarbarianUnitPath(faction, type, level, false));
            }
        }
    }
    for (int level = 0; level < 5; ++level) {
        RegisterUnit("Soldiers/Siege/BatteringRam_" + std::to_string(level));
        RegisterUnit("Soldiers/Siege/WarElephant_" + std::to_string(level));
    }
}

// Throws when the root or the component is absent, because a reference cannot be empty. Calling an
// accessor before LoadMainScene therefore ends the test with an exception.
template <class T>
T& OnRoot() {
    engine::GameObject* root = engine::GameObject::Find("MainController");
    EXPECT_NE(root, nullptr);
    T* component = root ? root->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error("the main scene's root lacks a controller");
    return *component;
}

}  // namespace

void BattleSceneTest::SetUp() {
    GameTest::SetUp();
    game::RegisterGame();
    // Comes after RegisterGame, so that the bare squads take the place of the game's own templates
    // under the same paths.
    RegisterUnitTemplates();
    // A player past the tutorial, stored as the game stores it when its last step is done: every step's
    // flag and the tutorial's two end marks. The scene keeps the saved state it finds.
    if (!TutorialFinished()) return;
    for (int i = 0; i < game::PlayerPrefsKeys::kTutorialSteps; ++i)
        engine::PlayerPrefs::SetInt("tutorialStep_" + std::to_string(i), 1);
    engine::PlayerPrefs::SetInt("FinishTutoria", 1);
    engine::PlayerPrefs::SetInt("IsOverTutorial", 1);
}

void BattleSceneTest::LoadMainScene(game::WorldScreen screen) {
    // The screen is static state and is set before the load, so the scene's objects already find
    // it when they come up.
    game::MainController::worldScreen = screen;
    engine::SceneManager::LoadScene("MainScene");
    Step();
}

void BattleSceneTest::Play(float seconds) {
    // Rounds up to whole frames: 0.25 s gives 3 frames. The small amount taken off first keeps a
    // quotient that rounding left just above a whole number from adding a frame, so 1 s stays at
    // 10.
    const int frames = static_cast<int>(std::ceil(seconds / 0.1f - 1e-3f));
    Step(frames, 0.1f);
}

bool BattleSceneTest::CloseResultPanel() {
    // The panel comes half a second after the battle is decided.
    auto panels = engine::FindObjectsOfType<game::MessagePanel>();
    for (int i = 0; i < 20 && panels.empty(); ++i) {
        Step(1, 0.1f);
        panels = engine::FindObjectsOfType<game::MessagePanel>();
    }
    if (panels.empty()) return false;
    // Held through a Ref because the panel may be destroyed while the frames below run; the loop
    // and the check after it both test the Ref before using the panel.
    engine::Ref<game::MessagePanel> panel(panels.front());
    // Waits up to 40 frames, 4 s of game time, which leaves room beyond the two seconds after
    // which the button shows.
    for (int i = 0; i < 40 && panel && !(panel->closeButton && panel->closeButton->activeInHierarchy()); ++i)
        Step(1, 0.1f);
    if (!panel || !panel->closeButton) return false;
    auto* button = panel->closeButton->GetComponentInChildren<engine::Button>();
    if (!button) return false;
    button->Press();
    // One frame lets the game act on the press before the caller looks at the result.
    Step();
    return true;
}

game::MainController& BattleSceneTest::Main() const {
    return OnRoot<game::MainController>();
}
game::WaveController& BattleSceneTest::Wave() const {
    return OnRoot<game::WaveController>();
}
game::UpgradesController& BattleSceneTest::Upgrades() const {
    return OnRoot<game::UpgradesController>();
}
game::UIWaveController& BattleSceneTest::Bar() const {
    return OnRoot<game::UIWaveController>();
}
game::UIController& BattleSceneTest::Display() const {
    return OnRoot<game::UIController>();
}

}  // namespace battletest
