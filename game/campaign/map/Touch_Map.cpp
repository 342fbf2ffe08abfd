#include "game/campaign/map/Touch_Map.h"

#include "engine/core/Transform.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void Touch_Map::ResetCameraPosition() {
    LastPositionCamera = InitialCameraPosition;
}

void Touch_Map::SaveCameraPosition() {
    LastPositionCamera = transform().position();
}

void Touch_Map::Awake() {
    transform().SetPosition(LastPositionCamera);
    ZandoltInjector::the().SetObject<Touch_Map>(engine::Ref<Touch_Map>(this));
}

void Touch_Map::OnDestroy() {
    ZandoltInjector::the().RemoveObject<Touch_Map>(false);
}

void Touch_Map::ResetStatics() {
    LastPositionCamera = engine::Vector3{0.0f, 0.0f, 0.0f};
}

}  // namespace game
