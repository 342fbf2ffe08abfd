/*
 * Polls the keyboard each frame and puts up an offer for the letter pressed while O is down. The
 * video and rate offers go through the injected MainController and are skipped when there is none;
 * the damage offer is instantiated straight from its resource path.
 */
#include "game/devtools/DevOfferKeys.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/battle/MainController.h"
#include "game/campaign/economy/DamageForVideo.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void DevOfferKeys::Create() {
    engine::GameObject::Create("DevOfferKeys")->AddComponent<DevOfferKeys>();
}

void DevOfferKeys::Update() {
    // O is read as held and the letters as just pressed, so keeping both down opens an offer once.
    if (!engine::Input::GetKey(engine::KeyCode::O)) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::V)) OpenVideoOffer();
    if (engine::Input::GetKeyDown(engine::KeyCode::D)) OpenDamageOffer();
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) OpenRateOffer();
}

void DevOfferKeys::OpenVideoOffer() {
    // The offer step waits for the end of the tutorial's last step.
    engine::PlayerPrefs::SetInt("FinishTutoria", 1);
    if (auto main = ZandoltInjector::the().InjectInstance<MainController>()) main->ShowOfferVideo();
}

void DevOfferKeys::OpenDamageOffer() {
    engine::InstantiatePath(DamageForVideo::WINDOW_PATH);
}

void DevOfferKeys::OpenRateOffer() {
    if (auto main = ZandoltInjector::the().InjectInstance<MainController>()) main->CreateRateOffer();
}

}  // namespace game
