#pragma once
// The real map scene, loaded headless with the game's own registrations and the shipped city table,
// for a player past the tutorial unless a test says otherwise. Windows the map hands cities to are
// stood in for by bare templates that record what they were given.
#include <set>
#include <string>
#include <vector>

#include "../../battle/BattleSceneFixture.h"
#include "engine/core/Math.h"
#include "support/GameWindow.h"

namespace game {
class CityIcon;
class MapController;
class Touch_Map;
class UIMapController;
}  // namespace game

namespace maptest {

class MapSceneTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Whether a line starting with the text was logged since the set-up.
    bool Logged(const std::string& prefix) const;
    // Loads "MapScene" and runs its first two frames (its objects have started).
    void LoadMap();
    // The tutorial at this step (the steps before it done).
    static void AtTutorialStep(int step);
    // Conquers cities (level and stars as given).
    static void Conquer(std::initializer_list<int> cities, int level = 0, int stars = 0);

    game::MapController& Map() const;
    game::UIMapController& Display() const;
    game::CityIcon& City(int index) const;
    game::Touch_Map& Camera() const;
    // The cities the map shows now.
    std::set<int> Shown() const;
    // A finger's press and release on the city's picture.
    void TapCity(int index);
    engine::Vector2 ScreenPointOf(engine::Vector3 world) const;
    // How many times each stand-in template was made.
    static int Made(const std::string& path);

    std::vector<std::string> lines;

  private:
    int listener_ = 0;
};

// The same scene drawn in the offscreen game window, with the fonts the game ships, for pictures and
// for playing it with the mouse.
class MapWindowTest : public testsupport::WithGameWindow<MapSceneTest> {
  protected:
    // False (and the test should skip, saying gameWindow->openError()) when SDL cannot open the window.
    bool Open();
    void Frames(int n);
    // Saves the frame as map-<name>.png in the test's folder and in CASTRA_SHOTS_DIR when set.
    void Shot(const std::string& name);
};

}  // namespace maptest
