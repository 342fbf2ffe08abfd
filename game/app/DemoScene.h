#pragma once

namespace game {

// The start-up scene until the game's own scenes exist: a small camp under a perspective camera,
// with walls and towers, a banner, a rope, a trail and a campfire's sparks.
class DemoScene {
  public:
    static void Build();
};

}  // namespace game
