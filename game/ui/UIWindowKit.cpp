/*
 * Builds the shared parts of window templates: each builder has the UI factory make an image, text
 * or button under the given parent, then sets its placement, colours and pointer behaviour. It
 * returns a reference to the part, so the caller can adjust it further or put children under it.
 * Builders that take a term pass it to Translate only when it is not empty; otherwise the label
 * text is left to the caller.
 */
#include "game/ui/UIWindowKit.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/TranslationTextUI.h"
#include "game/ui/GameCanvas.h"

namespace game {

engine::Canvas& UIWindowKit::WindowCanvas(engine::GameObject& root, int sortingOrder) {
    engine::Canvas& canvas = MakeGameCanvas(root, sortingOrder);
    engine::UiFactory::CreateImage(root, "Backdrop", kBackdrop).rectTransform().Stretch();
    return canvas;
}

engine::RectTransform& UIWindowKit::Panel(engine::GameObject& parent, engine::Vector2 size,
                                          const std::string& name) {
    engine::Image& frame = engine::UiFactory::CreateImage(parent, name, kFrame);
    frame.rectTransform().Place({0.5f, 0.5f}, {0, 0}, size);
    // The parchment is inset 6 units on each side, so a 400 x 300 panel shows 388 x 288 of it
    // inside the frame. The frame is what gets returned: parts added to it become siblings of
    // "Inner" and are measured from the outer edge.
    engine::UiFactory::CreateImage(frame.gameObject(), "Inner", kParchment)
        .rectTransform()
        .Stretch({6, 6}, {6, 6});
    return frame.rectTransform();
}

engine::Text& UIWindowKit::Title(engine::GameObject& panel, const std::string& term) {
    engine::Text& title = engine::UiFactory::CreateText(panel, "Title", "", 32, kTitleInk);
    engine::RectTransform& r = title.rectTransform();
    // Anchored to both top corners, so the width follows the panel: a size delta of -40 leaves 20
    // units free on each side. With the pivot at the top, the 56-unit strip runs from 14 to 70
    // units below the panel's edge.
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0.5f, 1});
    r.SetSizeDelta({-40, 56});
    r.SetAnchoredPosition({0, -14});
    title.SetBold(true);
    title.SetAlignment(engine::TextAnchor::MiddleCenter);
    title.SetRaycastTarget(false);
    if (!term.empty()) Translate(title, term);
    return title;
}

engine::Text& UIWindowKit::Body(engine::GameObject& panel, const std::string& name, engine::Vector2 insetMin,
                                engine::Vector2 insetMax, const std::string& term) {
    engine::Text& body = engine::UiFactory::CreateText(panel, name, "", 26, kInk);
    body.rectTransform().Stretch(insetMin, insetMax);
    body.SetAlignment(engine::TextAnchor::MiddleCenter);
    body.SetWrapping(true);
    body.SetRaycastTarget(false);
    if (!term.empty()) Translate(body, term);
    return body;
}

engine::Button& UIWindowKit::LabelledButton(engine::GameObject& parent, const std::string& name,
                                            const std::string& term, engine::Vector2 anchor,
                                            engine::Vector2 position, engine::Vector2 size,
                                            engine::Color color) {
    engine::Button& button = engine::UiFactory::CreateButton(parent, name);
    engine::RectTransform::Of(button.gameObject()).Place(anchor, position, size);
    if (auto* image = button.GetComponent<engine::Image>()) image->SetColor(color);
    if (engine::Text* label = LabelOf(button)) {
        label->SetFontSize(26);
        label->SetBold(true);
        label->SetColor(kButtonLabel);
        // Keeps the label from taking the pointer hit in place of the button it lies on.
        label->SetRaycastTarget(false);
        if (!term.empty()) Translate(*label, term);
    }
    return button;
}

engine::Text* UIWindowKit::LabelOf(const engine::Button& button) {
    return button.gameObject().GetComponentInChildren<engine::Text>(true);
}

void UIWindowKit::Translate(engine::Text& label, const std::string& term) {
    // A batch of its own, so the label is translated with its term set, inside a template or not.
    engine::Engine::Get().BeginBatch();
    auto* translation = label.gameObject().AddComponent<TranslationTextUI>();
    translation->textLabel = term;
    engine::Engine::Get().EndBatch();
}

}  // namespace game
