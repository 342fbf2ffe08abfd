/*
 * Requests the icon through the bridge, or does nothing without an instance.
 */
#include "game/publisher/Icon.h"

#include "game/publisher/VyrelCallSDK.h"

namespace game {

void Icon::OnEnable() {
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) sdk->Icon();
}

}  // namespace game
