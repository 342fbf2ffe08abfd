/*
 * Marks its object as persistent, then registers itself in the service locator under
 * GlobalController.
 */
#include "game/framework/GlobalController.h"

#include "engine/core/GameObject.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void GlobalController::Awake() {
    gameObject().DontDestroyOnLoad();
    ZandoltInjector::the().SetObject<GlobalController>(this);
}

}  // namespace game
