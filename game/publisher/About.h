#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/time/Routine.h"
#include "game/publisher/CompanyName.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {
// The about screen: the operating company's name, the user agreement ("yhxy") and the privacy policy
// ("yszc") fetched from the publisher's host side by side, the customer-service phone row and the
// more-games button. A failed or doubtful download shows our own bundled text. The window is on the
// window stack: its OK button and the back key close it.
class About : public UILayerWindow {
  public:
    static constexpr const char* USER_AGREEMENT = "yhxy";
    static constexpr const char* PRIVACY_POLICY = "yszc";
    // An agreement's body is refused above this size.
    static constexpr std::size_t kMaxAgreementBytes = 256 * 1024;
    // Seconds a transfer may take.
    static inline double timeoutSeconds = 10.0;
    // The transfers' options beyond the time-out and the cap (a test's own certificate authority).
    static inline engine::HttpOptions transferOptions;

    // The first about screen started.
    static inline engine::Ref<About> _Instance;
    static constexpr const char* ABOUT_PATH = "UI/CanvasAbout";

    CompanyName companyName = CompanyName::None;
    engine::Ref<engine::Text> company, yh, ys;
    engine::Ref<engine::RectTransform> _yhRect, _ysRect;
    engine::Ref<engine::GameObject> telPhone;

    // Shows the phone row only while the service state ("100") is exactly "1".
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnBackKey() override { Close(); }
    void Close();

    // The more-games button.
    void More();
    void Load(const std::string& path, const std::string& companyCode);
    void GetPhotos(const std::string& path, const std::string& fileName);
    engine::Routine ChangeSize();

    // The body to show: the answer when it arrived whole (status 200, valid UTF-8, within the cap),
    // else our bundled text of that file.
    static std::string AgreementText(const engine::HttpResult& result, const std::string& companyCode,
                                     const std::string& fileName);
    static void ResetStatics();
    // The about window: company row, the two agreements, the service line and phone row, more games.
    static void RegisterTemplates();

  private:
    std::string companyCode_;
    engine::HttpRequestId requests_[2] = {0, 0};
};
}  // namespace game
