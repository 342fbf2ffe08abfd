/*
 * Sets up screen canvases on the shared reference size, on a given object or on a new one.
 */
#include "game/ui/GameCanvas.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiFactory.h"

namespace game {

engine::Canvas& MakeGameCanvas(engine::GameObject& object, int sortingOrder) {
    engine::Canvas& canvas =
        engine::UiFactory::MakeCanvas(object, {kInterfaceWidth, kInterfaceHeight}, 0.5f, sortingOrder);
    // MakeCanvas has to come first, as the scaler is used without a check. A 1920×720 window gets
    // scale 1, the smaller of 1.5 and 1.
    object.GetComponent<engine::CanvasScaler>()->SetScreenMatchMode(
        engine::CanvasScaler::ScreenMatchMode::Expand);
    return canvas;
}

engine::Canvas& CreateGameCanvas(const std::string& name, int sortingOrder) {
    return MakeGameCanvas(*engine::GameObject::Create(name), sortingOrder);
}

}  // namespace game
