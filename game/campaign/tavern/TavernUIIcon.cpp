#include "game/campaign/tavern/TavernUIIcon.h"

#include "game/framework/ZandoltInjector.h"

namespace game {

void TavernUIIcon::Awake() {
    ZandoltInjector::the().SetObject<TavernUIIcon>(engine::Ref<TavernUIIcon>(this));
}

}  // namespace game
