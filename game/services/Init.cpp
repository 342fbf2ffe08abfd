/*
 * Records the player's consent and sets the host's initialisation going, all within Awake, passing
 * over whichever component the injector cannot supply.
 */
#include "game/services/Init.h"

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEnginePrivacy.h"

namespace game {

void Init::Awake() {
    ZandoltInjector& injector = ZandoltInjector::the();
    engine::Ref<ZandoltEnginePrivacy> privacy = injector.InjectInstance<ZandoltEnginePrivacy>();
    engine::Ref<ZandoltEngine> host = injector.InjectInstance<ZandoltEngine>();
    engine::Ref<ZandoltEngineFirebase> analytics = injector.InjectInstance<ZandoltEngineFirebase>();
    if (!privacy || !host) engine::Log::Warning("Init - The engine host is not running");
    // Acceptance changes before the host initialises, so start-up already runs with it in force.
    if (privacy) privacy->ChangeAcceptance(true);
    if (host) host->Initialize();
    if (analytics) analytics->SendNamedAnalitic("Accepted_GDPR");
    // Written directly as well, so the acceptance reaches the preferences even when the privacy
    // component is absent.
    engine::PlayerPrefs::SetInt(ZandoltEnginePrivacy::keyAcceptance, 1);
    engine::PlayerPrefs::Save();
}

}  // namespace game
