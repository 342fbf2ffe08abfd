#pragma once
// Builds the common widgets with their usual parts, sizes and wiring, so that a window's template
// builder only places and connects them:
//   Canvas& c = UiFactory::MakeCanvas(root);
//   Button& ok = UiFactory::CreateButton(c.gameObject(), "ButtonAccept", "OK");
//   ok.transform() ... RectTransform::Of(ok.gameObject()).Place({0.5f, 0}, {0, 40}, {200, 60});
//   ok.onClick.AddListener(Callback<>::Bind(window, &Window::ButtonAccept));
// Every creator makes the object under `parent` keeping the parent's layout (as instantiating does).
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

namespace engine {

class Button;
class Canvas;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

class UiFactory {
  public:
    // Makes `object` a screen-space overlay canvas scaled to the reference resolution.
    static Canvas& MakeCanvas(GameObject& object, Vector2 referenceResolution = {1280, 720},
                              float matchWidthOrHeight = 0.5f, int sortingOrder = 0);
    static Canvas& CreateCanvas(const std::string& name, Vector2 referenceResolution = {1280, 720},
                                float matchWidthOrHeight = 0.5f, int sortingOrder = 0);

    // An empty rectangle (100 x 100, centred).
    static RectTransform& CreateRect(GameObject& parent, const std::string& name);
    static Image& CreateImage(GameObject& parent, const std::string& name, Color color = Color::white(),
                              std::shared_ptr<Texture> sprite = nullptr);
    static Text& CreateText(GameObject& parent, const std::string& name, const std::string& text = "",
                            int fontSize = 24, Color color = Color::white());
    // An image with a button and a stretched label child "Text".
    static Button& CreateButton(GameObject& parent, const std::string& name, const std::string& label = "");
    // "Background" with its "Checkmark", and a "Label".
    static Toggle& CreateToggle(GameObject& parent, const std::string& name, const std::string& label = "");
    // "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
    static Slider& CreateSlider(GameObject& parent, const std::string& name);
    // A background image with the scroll rect, a clipping "Viewport" and its "Content" (anchored to
    // the top for vertical lists, to the left for horizontal ones).
    static ScrollRect& CreateScrollView(GameObject& parent, const std::string& name, bool vertical = true,
                                        bool horizontal = false);
    // A background image with the field, its "Placeholder" and its "Text".
    static InputField& CreateInputField(GameObject& parent, const std::string& name,
                                        const std::string& placeholder = "");
};

}  // namespace engine
