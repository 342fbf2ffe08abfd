#if CASTRA_DEV_TOOLS
// Developer keys of the publisher bridge: they hand the bridge answers the SDK would send, so that
// a desktop run can continue the start-up, earn gems or start from an empty store.
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/publisher/VyrelCallSDK.h"

namespace game {

void VyrelCallSDK::DeveloperKeysBeforeTimers() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::X)) SDKCallVyr("802|0");
    if (Input::GetKeyDown(KeyCode::L)) SDKCallVyr("0|0");
    if (Input::GetKeyDown(KeyCode::K)) SDKCallVyr("1|0");
    if (Input::GetKeyDown(KeyCode::P)) SDKCallVyr("115|0");
}

void VyrelCallSDK::DeveloperKeysAfterTimers() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::B)) SDKCallVyr("802|0");
    if (Input::GetKey(KeyCode::M) && Input::GetKeyDown(KeyCode::S)) {
        engine::PlayerPrefs::DeleteAll();
        engine::Log::Info("手动删除数据");
    }
}

}  // namespace game
#endif
