#pragma once
// A scene whose contents come later: a camera and its name in the middle of the screen, so a player
// sees where the game is.
#include <string>

namespace game {

void BuildPlaceholderScene(const std::string& sceneName);

}  // namespace game
