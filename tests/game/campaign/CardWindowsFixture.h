#pragma once
// The real main scene drawn in the offscreen game window, for the card and store windows: the
// mouse is the finger, buttons can be pressed by name, and frames are kept as pictures.
#include <string>

#include "../battle/BattleSceneFixture.h"
#include "game/data/CardEffect.h"
#include "game/data/CardGrade.h"
#include "support/GameWindow.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace cardstest {

class CardWindowsTest : public testsupport::WithGameWindow<battletest::BattleSceneTest> {
  protected:
    // False (and the test should skip) when SDL cannot open the offscreen window. With real fonts the
    // texts are measured as the game's window measures them.
    bool Open(bool realFonts = false);
    void Frames(int n);
    // Saves the frame as cards-<name>.png in the test's folder and in CASTRA_SHOTS_DIR when set.
    void Shot(const std::string& name);
    // A mouse click in the middle of an object's rectangle as the screen shows it, or of the first
    // active object of that name.
    void Click(engine::GameObject& object);
    void Click(const std::string& name);
    // Presses the button of that name below the object (or anywhere when there is none below it).
    static void Press(engine::GameObject& under, const std::string& name);
    static void Own(game::CardEffect effect, game::CardGrade grade, int count = 1);
};

}  // namespace cardstest
