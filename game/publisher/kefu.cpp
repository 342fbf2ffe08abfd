/*
 * Asks the SDK once, at start, for the service state and puts either the prefixed number or a
 * blank into the Text that Awake found on the same object.
 */
#include "game/publisher/kefu.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/publisher/ADsID.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/ServiceSettings.h"

namespace game {

void kefu::Awake() {
    _text = GetComponent<engine::Text>();
}

void kefu::Start() {
    const std::vector<std::string> answer = VyrelCallSDK::VyrCallSDKReturnString(ADsID::kefu);
    // Indexing an empty answer would be undefined, so that case is settled before answer[0] is
    // read.
    const std::string state = answer.empty() ? std::string() : answer[0];
    engine::Log::Info("state:" + state);
    if (!_text) return;
    _text->SetText(state == "2" || state == "3" ? PREFIX + ServiceSettings::customerServiceNumber : " ");
}

}  // namespace game
