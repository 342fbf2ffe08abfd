#pragma once
// The real main scene with stand-in scenery: every template family the camp builder can compute is
// registered as a bare piece that knows its path (the walls carry a gate with two leaves, five
// decorations and a box collider), so that a test reads exactly what the builder placed.
#include <map>
#include <string>

#include "BattleSceneFixture.h"
#include "engine/core/Component.h"
#include "support/GameWindow.h"

namespace battletest {

// Marks a built piece with the template path it came from.
class CampPiece : public engine::Behaviour {
  public:
    std::string path;
};

class CampSceneTest : public BattleSceneTest {
  protected:
    void SetUp() override;
    // False: the game's own scenery templates stay (for pictures of the real camp).
    virtual bool StandInScenery() const { return true; }
    // Template path -> number of live pieces of it in the scene (a destroyed piece no longer counts).
    static std::map<std::string, int> Built();
    // Pieces whose path starts with the prefix.
    static int CountBuilt(const std::string& prefix);
    // Sets the home levels and rebuilds as a purchase does, then lets the frame end.
    void Purchase(int wallLevel, int archersLevel = 0);
};

// The camp the builder puts up from the game's own scenery and units, drawn alone (without the
// interface) in a smaller offscreen window, for pictures of it.
class CampPicturesTest : public testsupport::WithGameWindow<CampSceneTest> {
  protected:
    bool StandInScenery() const override { return false; }
    void SetUp() override;
    // False (and the test should skip, saying gameWindow->openError()) when SDL cannot open the window.
    bool Open();
    // Runs a frame and saves it as <name>.png.
    void Shoot(const std::string& name);
};

}  // namespace battletest
