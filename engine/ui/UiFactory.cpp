/*
 * Assembles widgets from game objects: a creator makes a child with a rectangle, adds the main
 * component, builds the parts beneath it and hands those parts to the component it returns. The
 * image and text creators are also the building blocks of the larger widgets. Where a widget has a
 * background of its own size, the image and the main component share one object; the toggle and
 * the slider keep theirs in a child.
 */
#include "engine/ui/UiFactory.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

const Color kLabel = Color::FromBytes(50, 50, 50);

// The object is created already under its parent. RectTransform::Of is called for its effect
// alone, before a caller adds any component.
GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject* g = GameObject::Create(name, &parent.transform());
    RectTransform::Of(*g);
    return *g;
}

}  // namespace

Canvas& UiFactory::MakeCanvas(GameObject& object, Vector2 reference, float match, int sortingOrder) {
    // An existing scaler or canvas is reused, so calling this again on the same object
    // reconfigures it instead of adding a second one.
    auto* scaler = object.GetComponent<CanvasScaler>();
    if (!scaler) scaler = object.AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(reference);
    scaler->SetMatchWidthOrHeight(match);
    auto* canvas = object.GetComponent<Canvas>();
    if (!canvas) canvas = object.AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // Comes last, so that the refresh runs with the scaler's settings and the sorting order
    // already in place.
    canvas->Refresh();
    return *canvas;
}

Canvas& UiFactory::CreateCanvas(const std::string& name, Vector2 reference, float match, int sortingOrder) {
    return MakeCanvas(*GameObject::Create(name), reference, match, sortingOrder);
}

RectTransform& UiFactory::CreateRect(GameObject& parent, const std::string& name) {
    return RectTransform::Of(Child(parent, name));
}

Image& UiFactory::CreateImage(GameObject& parent, const std::string& name, Color color,
                              std::shared_ptr<Texture> sprite) {
    auto* img = Child(parent, name).AddComponent<Image>();
    img->SetColor(color);
    if (sprite) img->SetSprite(std::move(sprite));
    return *img;
}

Text& UiFactory::CreateText(GameObject& parent, const std::string& name, const std::string& text,
                            int fontSize, Color color) {
    GameObject& g = Child(parent, name);
    RectTransform::Of(g).SetSizeDelta({160, 30});
    auto* t = g.AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    return *t;
}

Button& UiFactory::CreateButton(GameObject& parent, const std::string& name, const std::string& label) {
    // The image's own object becomes the button, so the background is also the graphic the button
    // targets, and the label is its child.
    Image& bg = CreateImage(parent, name);
    GameObject& g = bg.gameObject();
    RectTransform::Of(g).SetSizeDelta({160, 30});
    auto* button = g.AddComponent<Button>();
    button->SetTargetGraphic(&bg);
    Text& text = CreateText(g, "Text", label, 14, kLabel);
    text.rectTransform().Stretch();
    text.SetAlignment(TextAnchor::MiddleCenter);
    return *button;
}

Toggle& UiFactory::CreateToggle(GameObject& parent, const std::string& name, const std::string& label) {
    GameObject& g = Child(parent, name);
    RectTransform::Of(g).SetSizeDelta({160, 20});
    auto* toggle = g.AddComponent<Toggle>();
    Image& bg = CreateImage(g, "Background");
    // The box takes the left 20 of the toggle's 160; the label starts at 23, which leaves a gap of
    // 3.
    bg.rectTransform().Place({0, 1}, {0, 0}, {20, 20});
    Image& mark = CreateImage(bg.gameObject(), "Checkmark", kLabel);
    // An inset of 4 on each side leaves a mark of 12 x 12 in the box of 20 x 20.
    mark.rectTransform().Stretch({4, 4}, {4, 4});
    Text& text = CreateText(g, "Label", label, 14, kLabel);
    text.rectTransform().Stretch({23, 1}, {5, 2});
    text.SetAlignment(TextAnchor::MiddleLeft);
    toggle->SetTargetGraphic(&bg);
    // SetGraphic tints the mark at once. A new toggle is off, so its checkmark is clear from here
    // on.
    toggle->SetGraphic(&mark);
    return *toggle;
}

Slider& UiFactory::CreateSlider(GameObject& parent, const std::string& name) {
    GameObject& g = Child(parent, name);
    RectTransform::Of(g).SetSizeDelta({160, 20});
    auto* slider = g.AddComponent<Slider>();
    Image& bg = CreateImage(g, "Background", Color::FromBytes(200, 200, 200));
    // The anchors span the middle half of the height: a bar 10 high in a slider 20 high, which
    // follows the slider when it is resized.
    bg.rectTransform().SetAnchors({0, 0.25f}, {1, 0.75f});
    bg.rectTransform().SetSizeDelta({0, 0});
    RectTransform& fillArea = CreateRect(g, "Fill Area");
    fillArea.SetAnchors({0, 0.25f}, {1, 0.75f});
    fillArea.SetSizeDelta({0, 0});
    // 5 off the left and 15 off the right leave 140 of the 160, the same length as the handle's
    // area below with 10 off each side. Change the two together, or the fill and the handle travel
    // different distances.
    fillArea.SetOffsetMin({5, 0});
    fillArea.SetOffsetMax({-15, 0});
    Image& fill = CreateImage(fillArea.gameObject(), "Fill");
    fill.rectTransform().SetSizeDelta({10, 0});
    RectTransform& handleArea = CreateRect(g, "Handle Slide Area");
    handleArea.Stretch({10, 0}, {10, 0});
    Image& handle = CreateImage(handleArea.gameObject(), "Handle");
    // A handle 20 wide centred on an end of its area reaches 10 past it, which is just the inset
    // given to that area.
    handle.rectTransform().SetSizeDelta({20, 0});
    slider->SetTargetGraphic(&handle);
    slider->SetFillRect(&fill.rectTransform());
    slider->SetHandleRect(&handle.rectTransform());
    return *slider;
}

ScrollRect& UiFactory::CreateScrollView(GameObject& parent, const std::string& name, bool vertical,
                                        bool horizontal) {
    Image& bg = CreateImage(parent, name, Color(1, 1, 1, 0.4f));
    GameObject& g = bg.gameObject();
    RectTransform::Of(g).SetSizeDelta({200, 200});
    auto* scroll = g.AddComponent<ScrollRect>();
    scroll->vertical = vertical;
    scroll->horizontal = horizontal;
    RectTransform& viewport = CreateRect(g, "Viewport");
    viewport.Stretch();
    // The mask sits on the viewport, so it clips the content beneath it and leaves the background,
    // its parent, alone.
    viewport.gameObject().AddComponent<RectMask2D>();
    RectTransform& content = CreateRect(viewport.gameObject(), "Content");
    // A list that scrolls one way spans the viewport across and has a length of its own along the
    // scroll. With both directions, or neither, the content gets a fixed 300 x 300 at the top
    // left.
    if (vertical && !horizontal) {
        // Both anchors lie on the top edge, a full width apart, so the width delta of 0 follows
        // the viewport while 300 is the height itself. The pivot at the top makes a taller content
        // grow downwards.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0, 1});
        content.SetSizeDelta({0, 300});
    } else if (horizontal && !vertical) {
        // The same turned on its side: full height, 300 wide, growing to the right from the left
        // edge.
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({300, 0});
    } else {
        content.Place({0, 1}, {0, 0}, {300, 300});
    }
    // Set after the anchors and the pivot, since they decide where zero is: here the content's
    // start lies on the viewport's edge.
    content.SetAnchoredPosition({0, 0});
    scroll->SetViewport(&viewport);
    scroll->SetContent(&content);
    return *scroll;
}

InputField& UiFactory::CreateInputField(GameObject& parent, const std::string& name,
                                        const std::string& placeholder) {
    Image& bg = CreateImage(parent, name);
    GameObject& g = bg.gameObject();
    RectTransform::Of(g).SetSizeDelta({160, 30});
    auto* field = g.AddComponent<InputField>();
    // The hint is the label colour at half opacity. It takes the same insets, size and alignment
    // as the typed text below, so the two line up.
    Text& hint = CreateText(g, "Placeholder", placeholder, 14, Color(kLabel.r, kLabel.g, kLabel.b, 0.5f));
    hint.rectTransform().Stretch({10, 6}, {10, 7});
    hint.SetAlignment(TextAnchor::MiddleLeft);
    // Neither text takes raycasts, so a pointer over them reaches the background, whose object
    // carries the field.
    hint.SetRaycastTarget(false);
    Text& text = CreateText(g, "Text", "", 14, kLabel);
    text.rectTransform().Stretch({10, 6}, {10, 7});
    text.SetAlignment(TextAnchor::MiddleLeft);
    // Typed text stays on one line however long it gets, as the box is only 30 high.
    text.SetWrapping(false);
    text.SetRaycastTarget(false);
    field->SetTargetGraphic(&bg);
    field->SetTextComponent(&text);
    field->SetPlaceholder(&hint);
    return *field;
}

}  // namespace engine
