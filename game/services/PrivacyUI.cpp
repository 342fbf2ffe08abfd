/*
 * Builds the two privacy windows in code and handles their buttons. Each builder attaches a
 * PrivacyUI to the root, binds its methods to the buttons and hands it the hidden explanation
 * panel through windowInfo. Start looks up the services and opens the window's layer. The handlers
 * check each service before using it, so a missing one skips its own step while the window can
 * still close or quit the game.
 */
#include "game/services/PrivacyUI.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEnginePrivacy.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// Both panels of a window use this size; the explanation hides the main panel and its buttons only
// while the two match.
constexpr engine::Vector2 kPanel{720, 460};
// With a step of 236, three buttons of 216 leave gaps of 20 and span 688 of the panel's 720.
constexpr engine::Vector2 kButton{216, 58};
// Wider, as the explanation panel has only two: at -150 and 150 they leave 40 between them.
constexpr engine::Vector2 kInfoButton{260, 58};
// The three buttons of a window stand side by side, the middle one at the centre.
constexpr float kButtonStep = 236;

using Handler = void (PrivacyUI::*)();

// Binds one argument-free PrivacyUI method to a new button. x is measured from the middle of the
// parent, so -236, 0 and 236 give a symmetrical row.
engine::Button& Button(engine::GameObject& parent, PrivacyUI* window, const char* name, const char* term,
                       float x, Handler handler, engine::Color color = UIWindowKit::kButton,
                       engine::Vector2 size = kButton) {
    engine::Button& button = UIWindowKit::LabelledButton(parent, name, term, {0.5f, 0}, {x, 30}, size, color);
    button.onClick.AddListener(engine::Callback<>::Bind(window, handler));
    return button;
}

// The explanation panel, covering the window's panel: why refusing matters, the definitive button and
// a way back.
engine::GameObject& InfoPanel(engine::GameObject& root, PrivacyUI* window, const char* bodyTerm,
                              const char* definitiveTerm) {
    // The parent is the root and not the main panel, so showing or hiding this one leaves the
    // other's state alone.
    engine::RectTransform& info = UIWindowKit::Panel(root, kPanel, "WindowInfo");
    UIWindowKit::Title(info.gameObject(), "PRIVACY/info_title");
    UIWindowKit::Body(info.gameObject(), "InfoText", {36, 110}, {36, 80}, bodyTerm);
    Button(info.gameObject(), window, "ButtonRevokeDefinitive", definitiveTerm, -150,
           &PrivacyUI::ButtonRevokeDefinitive, UIWindowKit::kButtonQuiet, kInfoButton);
    Button(info.gameObject(), window, "ButtonCloseInfo", "PRIVACY/back", 150, &PrivacyUI::ButtonCloseInfo,
           UIWindowKit::kButton, kInfoButton);
    info.gameObject().SetActive(false);
    return info.gameObject();
}

void BuildAgreement(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    engine::RectTransform& panel = UIWindowKit::Panel(root, kPanel);
    UIWindowKit::Title(panel.gameObject(), "PRIVACY/title");
    UIWindowKit::Body(panel.gameObject(), "AgreementText", {40, 110}, {40, 80}, "PRIVACY/agreement_body");
    // Added before the buttons, because each of them binds to this pointer.
    auto* window = root.AddComponent<PrivacyUI>();
    Button(panel.gameObject(), window, "ButtonPolicy", "PRIVACY/policy", -kButtonStep,
           &PrivacyUI::ShowPrivacy, UIWindowKit::kButtonQuiet);
    Button(panel.gameObject(), window, "ButtonDoNotAccept", "PRIVACY/do_not_accept", 0,
           &PrivacyUI::ButtonDoNotAccept, UIWindowKit::kButtonQuiet);
    Button(panel.gameObject(), window, "ButtonAccept", "PRIVACY/accept", kButtonStep,
           &PrivacyUI::ButtonAccept);
    // InfoPanel needs the window for its own buttons, and the window needs the finished panel, so
    // the field is filled last.
    window->windowInfo = &InfoPanel(root, window, "PRIVACY/refuse_info", "PRIVACY/refuse_definitive");
}

// Same layout as the agreement, but the right-hand button only closes the window and leaves the
// stored acceptance as it is.
void BuildPostAgreement(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    engine::RectTransform& panel = UIWindowKit::Panel(root, kPanel);
    UIWindowKit::Title(panel.gameObject(), "PRIVACY/title");
    UIWindowKit::Body(panel.gameObject(), "PostAgreementText", {40, 110}, {40, 80}, "PRIVACY/post_body");
    auto* window = root.AddComponent<PrivacyUI>();
    Button(panel.gameObject(), window, "ButtonPolicy", "PRIVACY/policy", -kButtonStep,
           &PrivacyUI::ShowPrivacy, UIWindowKit::kButtonQuiet);
    Button(panel.gameObject(), window, "ButtonRevoke", "PRIVACY/revoke", 0, &PrivacyUI::ButtonRevoke,
           UIWindowKit::kButtonQuiet);
    Button(panel.gameObject(), window, "ButtonClose", "NORMAL/close", kButtonStep, &PrivacyUI::ButtonClose);
    // Its definitive button runs the same handler as in the agreement window; only the texts
    // differ.
    window->windowInfo = &InfoPanel(root, window, "PRIVACY/revoke_info", "PRIVACY/revoke_definitive");
}

}  // namespace

void PrivacyUI::RegisterTemplates() {
    engine::Resources::RegisterTemplate(ZandoltEnginePrivacy::AGREEMENT_WINDOW_PATH, BuildAgreement);
    engine::Resources::RegisterTemplate(ZandoltEnginePrivacy::POST_AGREEMENT_WINDOW_PATH, BuildPostAgreement);
}

// The services are looked up once, so one that registers later stays unused by this window.
void PrivacyUI::Start() {
    ZandoltInjector& injector = ZandoltInjector::the();
    zandoltEnginePrivacy = injector.InjectInstance<ZandoltEnginePrivacy>();
    zandoltEngine = injector.InjectInstance<ZandoltEngine>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
    // Over the window that opened it, which stays visible beneath.
    OpenLayer(false);
}

// Acceptance changes before the connection attempt and the event, so both happen with it in force.
// The window closes even when none of the services is there.
void PrivacyUI::ButtonAccept() {
    if (ZandoltEnginePrivacy* privacy = zandoltEnginePrivacy.get()) privacy->ChangeAcceptance(true);
    if (ZandoltEngine* host = zandoltEngine.get()) host->TryGPGConnection(false);
    if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get())
        analytics->SendNamedAnalitic("Accepted_GDPR");
    ButtonClose();
}

void PrivacyUI::ButtonClose() {
    // Only the window's own entry leaves the stack, whatever lies above it.
    CloseOwnLayer(true);
}

// Nothing is stored yet: going back through ButtonCloseInfo leaves the acceptance as it was.
void PrivacyUI::ButtonDoNotAccept() {
    if (windowInfo) windowInfo->SetActive(true);
}

// Has the same effect as ButtonDoNotAccept, but is bound in the window shown after agreement.
void PrivacyUI::ButtonRevoke() {
    if (windowInfo) windowInfo->SetActive(true);
}

void PrivacyUI::ButtonCloseInfo() {
    if (windowInfo) windowInfo->SetActive(false);
}

void PrivacyUI::ShowPrivacy() {
    if (ZandoltEnginePrivacy* privacy = zandoltEnginePrivacy.get()) privacy->ShowPrivacyPolicy();
}

// The acceptance is withdrawn before the quit is requested, so the refusal is passed on while the
// game still runs. The quit follows even without a privacy component, and the window's layer is
// not closed first.
void PrivacyUI::ButtonRevokeDefinitive() {
    if (ZandoltEnginePrivacy* privacy = zandoltEnginePrivacy.get()) privacy->ChangeAcceptance(false);
    engine::Engine::Get().RequestQuit();
}

}  // namespace game
