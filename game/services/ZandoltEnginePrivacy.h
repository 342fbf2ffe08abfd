#pragma once
// The player's acceptance of the privacy terms, kept in the preference store under
// "zandoltEnginePrivacyAccept" (1 accepted, 0 refused or revoked, absent never answered). Start-up
// accepts by itself whenever the stored value is not 1, so it never waits for the player.
#include <string>

#include "game/services/AbstractZandoltEngineComponent.h"
#include "game/services/ServiceSettings.h"

namespace game {

class ZandoltEngineConfiguration;
class ZandoltEngineFirebase;

class ZandoltEnginePrivacy : public AbstractZandoltEngineComponent {
  public:
    static constexpr const char* keyAcceptance = "zandoltEnginePrivacyAccept";
    static constexpr const char* AGREEMENT_WINDOW_PATH = "CanvasPrivacy";
    static constexpr const char* POST_AGREEMENT_WINDOW_PATH = "CanvasPrivacyPost";

    engine::Ref<ZandoltEngineConfiguration> zandoltEngineConfiguration;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
    std::string webPrivacyPolicy = ServiceSettings::privacyPolicyPage;

    // True only when the stored value is 1; writes 1 or 0.
    static bool savedAceptance();
    static void savedAceptance(bool accepted);

    void Initialize(engine::Ref<ZandoltEngine> engine, engine::Ref<ZandoltEngineConfiguration> configuration);
    // Accepts when not accepted yet; then true.
    bool CheckAcceptance();
    // Accepting forms "firstLoadingComplete" (once per installation) and "gdprAccepted"; either way
    // the answer is stored and the store flushed.
    void ChangeAcceptance(bool acceptance);
    // Opens the privacy-policy page in the browser; an address that is not https is refused.
    void ShowPrivacyPolicy() const;
    // The window shown after agreement (the pause window's privacy button).
    void ShowPostAgreement();
    // The agreement window; forms "gdprRequest".
    void ShowAgreement();
};

}  // namespace game
