/*
 * Lets a developer steer the desktop SDK from the keyboard and see how it will answer. Ensure
 * builds the canvas, panel and text and keeps the component in _Instance; Update then turns
 * function keys into writes to DesktopVyrPlugin and calls Refresh, which compares a fresh Describe
 * with the text on screen. The settings and the state table stay in DesktopVyrPlugin, so a change
 * made elsewhere shows at the next Update.
 */
#if CASTRA_DEV_TOOLS
#include "game/publisher/DesktopVyrPluginControls.h"

#include "engine/input/Input.h"
#include "engine/text/Translations.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/publisher/DesktopVyrPlugin.h"

namespace game {

namespace {

std::string Line(bool on, const char* term) {
    return std::string(on ? "[x] " : "[ ] ") + engine::Translations::Get(term) + "\n";
}

}  // namespace

std::string DesktopVyrPluginControls::Describe() {
    using Video = DesktopVyrPlugin::VideoAnswer;
    const DesktopVyrPlugin::Settings& set = DesktopVyrPlugin::settings();
    std::string text = engine::Translations::Get("DESKTOP_SDK/title") + "\n";
    text += Line(set.video == Video::Paid, "DESKTOP_SDK/video_paid");
    text += Line(set.video == Video::Aborted, "DESKTOP_SDK/video_aborted");
    text += Line(set.video == Video::Twice, "DESKTOP_SDK/video_twice");
    text += Line(DesktopVyrPlugin::StateOf("50") == "1", "DESKTOP_SDK/video_available");
    // These lines are actions with nothing to tick; four spaces keep the width of the "[x] " mark.
    text += "    " + engine::Translations::Get("DESKTOP_SDK/close_banner") + "\n";
    text += "    " + engine::Translations::Get("DESKTOP_SDK/hide") + "\n";
    text +=
        engine::Translations::Get("DESKTOP_SDK/banners") + std::to_string(DesktopVyrPlugin::bannersShown());
    if (DesktopVyrPlugin::ageDialogShown())
        text += "\n" + engine::Translations::Get("DESKTOP_SDK/age_dialog");
    return text;
}

void DesktopVyrPluginControls::Ensure() {
    // The answer clock calls this every frame of an interactive run, so a panel already made must
    // end it here.
    if (_Instance) return;
    engine::Canvas& canvas =
        engine::UiFactory::CreateCanvas("DesktopVyrPluginControls", {1280, 720}, 0.5f, 950);
    engine::GameObject& root = canvas.gameObject();
    root.DontDestroyOnLoad();
    engine::Image& back = engine::UiFactory::CreateImage(root, "Panel", {0.02f, 0.03f, 0.06f, 0.72f});
    engine::RectTransform::Of(back.gameObject()).Place({0.0f, 1.0f}, {12, -12}, {330, 200});
    engine::Text& text = engine::UiFactory::CreateText(back.gameObject(), "Lines", "", 17);
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    text.SetLineSpacing(1.15f);
    engine::RectTransform::Of(text.gameObject()).Stretch({10, 8}, {10, 8});
    back.SetRaycastTarget(false);
    text.SetRaycastTarget(false);
    auto* controls = root.AddComponent<DesktopVyrPluginControls>();
    controls->panel = &back.gameObject();
    controls->lines = &text;
    _Instance = controls;
    controls->Refresh();
}

void DesktopVyrPluginControls::Update() {
    using engine::Input;
    using engine::KeyCode;
    using Video = DesktopVyrPlugin::VideoAnswer;
    DesktopVyrPlugin::Settings& set = DesktopVyrPlugin::settings();
    // The choice is read when a "50" call arrives, so a key pressed afterwards leaves an answer
    // already waiting as it was.
    if (Input::GetKeyDown(KeyCode::F1)) set.video = Video::Paid;
    if (Input::GetKeyDown(KeyCode::F2)) set.video = Video::Aborted;
    if (Input::GetKeyDown(KeyCode::F3)) set.video = Video::Twice;
    // Any text but exactly "1" becomes "1": "0" gives "1", and the next press gives "0" again.
    if (Input::GetKeyDown(KeyCode::F4))
        DesktopVyrPlugin::SetState("50", DesktopVyrPlugin::StateOf("50") == "1" ? "0" : "1");
    if (Input::GetKeyDown(KeyCode::F5)) DesktopVyrPlugin::CloseBannerByPlayer();
    // Only the panel is switched off. This component sits on the root, which stays active, so F6
    // can bring the panel back.
    if (Input::GetKeyDown(KeyCode::F6))
        if (engine::GameObject* p = panel.get()) p->SetActive(!p->activeSelf());
    Refresh();
}

void DesktopVyrPluginControls::Refresh() {
    if (engine::Text* text = lines.get()) {
        std::string now = Describe();
        if (text->text() != now) text->SetText(now);
    }
}

void DesktopVyrPluginControls::ResetStatics() {
    _Instance.reset();
}

}  // namespace game
#endif
