#pragma once
// The one scaling rule of the game's interface: every screen is laid out on a 1280×720 reference and
// scaled uniformly by the window's shorter side in proportion (the smaller of width ÷ 1280 and
// height ÷ 720), so the whole layout always fits and nothing is stretched; the spare width or height
// goes to the anchors as they are laid out. Every screen canvas of the game is made here.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

inline constexpr float kInterfaceWidth = 1280.0f;
inline constexpr float kInterfaceHeight = 720.0f;

// A new object carrying a screen canvas.
engine::Canvas& CreateGameCanvas(const std::string& name, int sortingOrder = 0);
// Makes `object` a screen canvas (a window template's root).
engine::Canvas& MakeGameCanvas(engine::GameObject& object, int sortingOrder = 0);

}  // namespace game
