#include "game/services/ZandoltEnginePrivacy.h"

#include <limits>

#include "engine/net/Url.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineConfiguration.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

bool ZandoltEnginePrivacy::savedAceptance() {
    return engine::PlayerPrefs::GetInt(keyAcceptance, 0) == 1;
}

void ZandoltEnginePrivacy::savedAceptance(bool accepted) {
    engine::PlayerPrefs::SetInt(keyAcceptance, accepted ? 1 : 0);
}

void ZandoltEnginePrivacy::Initialize(engine::Ref<ZandoltEngine> engine,
                                      engine::Ref<ZandoltEngineConfiguration> configuration) {
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    zandoltEngineConfiguration = configuration;
    zandoltEngineFirebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();
    SetStatus(ComponentStatus::INITIALIZED);
}

bool ZandoltEnginePrivacy::CheckAcceptance() {
    // A stored refusal counts as not accepted too: this edition accepts again at every start, so
    // start-up never waits for the player, and a revocation lasts until the game is started again.
    if (!savedAceptance()) ChangeAcceptance(true);
    return savedAceptance();
}

void ZandoltEnginePrivacy::ChangeAcceptance(bool acceptance) {
    if (acceptance) {
        if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get()) {
            analytics->SendUniqueAnalitic("firstLoadingComplete", -std::numeric_limits<float>::infinity());
            analytics->SendCustomAnalitic("gdprAccepted");
        } else {
            engine::Log::Warning("PRIVACY - No analytics component: the acceptance events are not formed");
        }
    }
    savedAceptance(acceptance);
    engine::PlayerPrefs::Save();
}

void ZandoltEnginePrivacy::ShowPrivacyPolicy() const {
    // The policy is a page of our own site: any other scheme would hand a different program the address.
    if (!engine::Url::HasScheme(webPrivacyPolicy, "https")) {
        engine::Log::Error("PRIVACY - The privacy policy address is not https and is not opened: " +
                           engine::Url::ForLog(webPrivacyPolicy));
        return;
    }
    engine::Device::OpenURL(webPrivacyPolicy);
}

void ZandoltEnginePrivacy::ShowPostAgreement() {
    engine::InstantiatePath(POST_AGREEMENT_WINDOW_PATH);
}

void ZandoltEnginePrivacy::ShowAgreement() {
    engine::InstantiatePath(AGREEMENT_WINDOW_PATH);
    if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get())
        analytics->SendCustomAnalitic("gdprRequest");
}

}  // namespace game
