/*
 * Fills and runs the about window. BuildAbout lays out the widgets and stores them in the About
 * component; Start then takes the company from the SDK bridge, and Load starts one transfer for
 * each agreement. Each answer goes through AgreementText, which picks the downloaded body or the
 * bundled text, and ChangeSize then fits the areas to what was set. requests_ ties the transfers
 * to the screen: slot 0 is the user agreement, slot 1 the privacy policy, and OnDestroy cancels
 * what still runs.
 */
#include "game/publisher/About.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/publisher/ADsID.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/GYManager.h"
#include "game/publisher/ShowAgeDialog.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/publisher/YINSIZHENGCEButton.h"
#include "game/publisher/kefu.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEnginePrivacy.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing above
// U+10FFFF.
bool ValidUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        std::size_t extra = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // min is the smallest code point that needs this length. The bytes C0 80 decode to 0,
            // which is below 0x80, so the overlong form is refused after decoding.
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            // A continuation byte (80 to BF) in lead position ends here, and so does F8 or above.
            return false;
        }
        // The last byte of the sequence sits at i + extra and must exist: E2 82 alone gives 0 + 2
        // >= 2 and is refused before a read past the end.
        if (i + extra >= n) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro
            // sign.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

// The statics outlive a single screen, so changed settings would carry over without this. The
// time-out repeats the default in the header; keep the two equal.
void About::ResetStatics() {
    _Instance = {};
    timeoutSeconds = 10.0;
    transferOptions = {};
}

// Asked again at each enabling. An empty answer counts as off and is tested before the first
// element is read.
void About::OnEnable() {
    const std::vector<std::string> state = VyrelCallSDK::VyrCallSDKReturnString(ADsID::kefu);
    if (telPhone) telPhone->SetActive(!state.empty() && state[0] == "1");
}

void About::Start() {
    OpenLayer(false);
    if (!_Instance) _Instance = engine::Ref<About>(this);
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    // Without a company reported the placed texts stay and nothing is fetched.
    if (!sdk || sdk->companyName.empty()) return;
    if (company) company->SetText(sdk->companyName);
    companyName = GYManager::GetName(sdk->companyName);
    engine::Log::Info("companyName========" + CompanyNameText(companyName));
    Load(ServiceSettings::agreementBaseAddress, CompanyNameText(companyName));
}

void About::OnDestroy() {
    // An answer after the screen is gone has nothing to fill.
    for (engine::HttpRequestId& id : requests_) {
        // Zero means that no transfer is running in the slot.
        if (id) engine::Http::Cancel(id);
        id = 0;
    }
    // Only the registered screen clears the entry, so closing a second one does not unregister the
    // first.
    if (_Instance.get() == this) _Instance = {};
}

void About::Close() {
    CloseOwnLayer(true);
}

void About::More() {
    VyrelCallSDK::VyrCallSDK("902");
}

// companyCode_ has to be set before GetPhotos, which copies it for the fallback text. The path is
// joined to the code without a separator, so it must bring its own slash: "base/" and "lywl" lead
// to "base/lywl/yhxy.txt".
void About::Load(const std::string& path, const std::string& companyCode) {
    companyCode_ = companyCode;
    const std::string folder = path + companyCode;
    GetPhotos(folder, USER_AGREEMENT);
    GetPhotos(folder, PRIVACY_POLICY);
}

std::string About::AgreementText(const engine::HttpResult& result, const std::string& companyCode,
                                 const std::string& fileName) {
    // The size is tested here as well, so the cap also holds for a result that did not come
    // through GetPhotos.
    const bool whole = result.ok && result.status == 200 && result.body.size() <= kMaxAgreementBytes &&
                       ValidUtf8(result.body);
    if (whole) return result.body;
    // Without an error text the status is logged, so an answer refused for bad UTF-8 can read
    // "status 200".
    engine::Log::Warning("About: " + fileName + " not fetched (" +
                         (result.error.empty() ? "status " + std::to_string(result.status) : result.error) +
                         "); the bundled text is shown");
    return GYManager::LoadInfo(companyCode, fileName);
}

void About::GetPhotos(const std::string& path, const std::string& fileName) {
    const std::string url = path + "/" + fileName + ".txt";
    engine::Log::Info("info==" + url);
    // A copy, so the shared options stay as they are; the time-out and the cap set next override
    // whatever it held.
    engine::HttpOptions options = transferOptions;
    options.timeoutSeconds = timeoutSeconds;
    options.maxBytes = kMaxAgreementBytes;
    const bool agreement = fileName == USER_AGREEMENT;
    // The answer may come after the screen has been destroyed, so the callback holds this
    // reference and checks it before touching a member. The company code is copied too, so a later
    // Load cannot change which bundled text this answer falls back to.
    engine::Ref<About> self(this);
    const std::string code = companyCode_;
    requests_[agreement ? 0 : 1] = engine::Http::Get(
        url,
        [self, fileName, agreement, code](const engine::HttpResult& result) {
            About* screen = self.get();
            if (!screen) return;
            // The transfer is over; without this OnDestroy would cancel an id that has already
            // ended.
            screen->requests_[agreement ? 0 : 1] = 0;
            // The body is outside text: its size, not its content, goes to the log.
            engine::Log::Info("w==" + std::to_string(result.status) + " " +
                              std::to_string(result.body.size()));
            const std::string text = AgreementText(result, code, fileName);
            const engine::Ref<engine::Text>& target = agreement ? screen->yh : screen->ys;
            if (target) target->SetText(text);
            // Runs after each answer and refits both areas, so the order in which the two arrive
            // does not matter.
            screen->StartCoroutine(screen->ChangeSize());
        },
        options);
}

engine::Routine About::ChangeSize() {
    // The texts have their laid-out heights only at the end of the frame.
    co_await engine::WaitForEndOfFrame{};
    // The width stays. A preferred height of 500 makes the area 520 high, which leaves room for
    // the text's inset.
    if (_ysRect && ys) _ysRect->SetSizeDelta({_ysRect->sizeDelta().x, ys->preferredHeight() + 20.0f});
    if (_yhRect && yh) _yhRect->SetSizeDelta({_yhRect->sizeDelta().x, yh->preferredHeight() + 20.0f});
}

// ---- The window ----

namespace {

// One agreement: its heading and a text area that the screen fits to the text.
engine::Text& AgreementArea(engine::GameObject& panel, const std::string& name, const std::string& heading,
                            float x, engine::Ref<engine::RectTransform>& area) {
    engine::Text& title = UIWindowKit::Body(panel, name + "Title", {0, 0}, {0, 0}, heading);
    title.rectTransform().Place({0, 1}, {x, -110}, {520, 36});
    title.SetColor(UIWindowKit::kTitleInk);
    // The text becomes a child stretched over this area, so ChangeSize only has to resize the
    // area. The caller gets the area through the reference parameter and the text as the result.
    engine::RectTransform& rect = engine::UiFactory::CreateRect(panel, name + "Area");
    rect.Place({0, 1}, {x, -150}, {520, 300});
    area = &rect;
    engine::Text& text = engine::UiFactory::CreateText(rect.gameObject(), name, "", 18, UIWindowKit::kInk);
    text.rectTransform().Stretch({4, 4}, {4, 4});
    text.SetWrapping(true);
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    return text;
}

void BuildAbout(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    engine::RectTransform& frame = UIWindowKit::Panel(root, {1160, 640});
    engine::GameObject& panel = frame.gameObject();
    UIWindowKit::Title(panel, "ABOUT/title");
    // Added ahead of the widgets, since they are stored in its fields and the buttons bind to it.
    auto* about = root.AddComponent<About>();
    engine::Text& label = UIWindowKit::Body(panel, "CompanyLabel", {0, 0}, {0, 0}, "ABOUT/company");
    label.rectTransform().Place({0, 1}, {40, -62}, {160, 36});
    engine::Text& company = UIWindowKit::Body(panel, "Company", {0, 0}, {0, 0});
    company.rectTransform().Place({0, 1}, {200, -62}, {600, 36});
    about->company = &company;
    // Both columns are 520 wide and start 560 apart, which leaves a gap of 40.
    about->yh = &AgreementArea(panel, "Yh", "ABOUT/agreement", 40, about->_yhRect);
    about->ys = &AgreementArea(panel, "Ys", "ABOUT/privacy", 600, about->_ysRect);
    engine::Text& phone = UIWindowKit::Body(panel, "TelPhone", {0, 0}, {0, 0}, "ABOUT/phone");
    phone.rectTransform().Place({0, 0}, {40, 80}, {520, 36});
    about->telPhone = &phone.gameObject();
    // A row of its own and not a child of the phone row, so it stays when OnEnable hides that one.
    engine::Text& line = engine::UiFactory::CreateText(panel, "Kefu", " ", 20, UIWindowKit::kInk);
    line.rectTransform().Place({0, 0}, {40, 36}, {520, 36});
    line.gameObject().AddComponent<kefu>();
    // The publisher's age notice shows while the screen is open.
    root.AddComponent<ShowAgeDialog>();
    engine::Button& privacy = UIWindowKit::LabelledButton(panel, "ButtonPrivacyPolicy", "ABOUT/privacy", {1, 0},
                                                          {-480, 30}, {200, 56}, UIWindowKit::kButtonQuiet);
    YINSIZHENGCEButton::Mount(privacy);
    // The label has the same text key as the column heading; best fit between 14 and 26 lets it
    // shrink into a button 200 wide.
    if (engine::Text* label = UIWindowKit::LabelOf(privacy)) label->SetBestFit(true, 14, 26);
    privacy.onClick.AddListener(engine::Callback<>::Lambda([] {
        // Looked up at the click and not while building, so a privacy service that is set later is
        // still found.
        auto host = ZandoltInjector::the().InjectInstance<ZandoltEngine>();
        if (host && host->zandoltEnginePrivacy)
            host->zandoltEnginePrivacy->ShowPostAgreement();
        else
            engine::Log::Info("About: no privacy service to show the policy");
    }));
    engine::Button& more = UIWindowKit::LabelledButton(panel, "ButtonMore", "ABOUT/more", {1, 0}, {-260, 30},
                                                       {200, 56}, UIWindowKit::kButtonQuiet);
    more.onClick.AddListener(engine::Callback<>::Bind(about, &About::More));
    engine::Button& close =
        UIWindowKit::LabelledButton(panel, "ButtonClose", "NORMAL/ok", {1, 0}, {-40, 30}, {200, 56});
    close.onClick.AddListener(engine::Callback<>::Bind(about, &About::Close));
}

}  // namespace

// Has to run before the window is requested by its path.
void About::RegisterTemplates() {
    engine::Resources::RegisterTemplate(ABOUT_PATH, BuildAbout);
}

}  // namespace game
