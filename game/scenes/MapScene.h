#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// Registers the scene "MapScene".
void RegisterMapScene();

// The map's own windows (the army window, the colony upgrade window, ...) are scene objects that
// register themselves in ZandoltInjector. Their owners hand the scene a builder, called with the
// map's canvas each time the scene is built, after the display and before the map wakes. A second
// builder under the same name replaces the first.
using MapSceneWindowBuilder = std::function<void(engine::GameObject& canvas)>;
void AddMapSceneWindow(const std::string& name, MapSceneWindowBuilder builder);

}  // namespace game
