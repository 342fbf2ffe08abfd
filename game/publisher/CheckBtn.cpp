/*
 * Read afresh at each enabling; without a bridge, or with a mode outside 0 to 2, both objects stay
 * as they are.
 */
#include "game/publisher/CheckBtn.h"

#include "game/publisher/VyrelCallSDK.h"

namespace game {

void CheckBtn::OnEnable() {
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) return;
    const int mode = sdk->modeId;
    if (mode != 0 && mode != 1 && mode != 2) return;
    if (btn[0]) btn[0]->SetActive(mode == 0);
    if (btn[1]) btn[1]->SetActive(mode != 0);
}

}  // namespace game
