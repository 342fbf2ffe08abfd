#pragma once
// The map scene as the game builds it, with its invasion army window, for tests that open the window
// directly (as the map's tap on a free city does) and place units through its cards.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/BattleSceneFixture.h"
#include "game/data/ArmyType.h"
#include "support/GameWindow.h"

namespace engine {
class GameObject;
}

namespace game {
class TranslationsController;
class UISlotArmy;
class UIUnitCard;
class UIWindowAttack;
}  // namespace game

namespace armytest {

class ArmyWindowTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    void LoadMap();
    // The analytics service the engine object carries in the game (its unique events are logged).
    static void AddAnalytics();
    // Opens the window for a city of the cost index and lets a frame pass.
    void Open(int costIndex);
    game::UIWindowAttack& Window() const;
    // The live cards of the shown list, in list order.
    std::vector<game::UIUnitCard*> Cards() const;
    game::UIUnitCard* CardOf(game::ArmyType type, int formationIndex) const;
    game::UISlotArmy& Slot(int index) const;
    // The screen point (pixels from the bottom-left) at the middle of an interface object.
    static engine::Vector2 ScreenCentre(engine::GameObject& object);
    bool Logged(const std::string& part) const;
    // The mercenaries, heroes and lines owned; every field off by default.
    static void Own(int heroes, int mercenaries, int meleeTiersComplete = 0);

    std::vector<std::string> log;

  private:
    int listener_ = 0;
};

// The same in the offscreen game window, drawn as a player sees it: the mouse is the finger.
class ArmyWindowOnScreenTest : public testsupport::WithGameWindow<ArmyWindowTest> {
  protected:
    void SetUp() override;
    // False (and the test should skip, saying gameWindow->openError()) when SDL cannot open the window.
    bool OpenBackend();
    void Frames(int n, float dt = 1.0f / 30.0f);
    // Saves the frame as army-<name>.png in the test's folder and in CASTRA_SHOTS_DIR when set.
    void Shot(const std::string& name);
    void Language(const std::string& language);
    void Click(engine::GameObject& object);
    // Every shown single-line text under the object fits its box.
    static void ExpectNoTextOverflows(engine::GameObject& root);

  private:
    game::TranslationsController* translations_ = nullptr;
};

}  // namespace armytest
