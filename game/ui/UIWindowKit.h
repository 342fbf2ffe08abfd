#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace game {
// The parts most windows are made of, in the game's look, for the windows' template builders: a
// window canvas with a backdrop that keeps the pointer off what lies below, a framed panel, a title,
// a text block and a button with a label. Labels given a term are translated when they are made.
// Sizes are canvas units of the 1280 x 720 reference screen.
class UIWindowKit {
  public:
    static constexpr int kWindowSortingOrder = 100;
    static constexpr int kDialogSortingOrder = 200;

    static constexpr engine::Color kBackdrop = engine::Color::FromBytes(10, 8, 6, 150);
    static constexpr engine::Color kFrame = engine::Color::FromBytes(92, 30, 20);
    static constexpr engine::Color kParchment = engine::Color::FromBytes(242, 230, 200);
    static constexpr engine::Color kInk = engine::Color::FromBytes(60, 36, 20);
    static constexpr engine::Color kTitleInk = engine::Color::FromBytes(130, 32, 22);
    static constexpr engine::Color kButton = engine::Color::FromBytes(155, 45, 32);
    static constexpr engine::Color kButtonQuiet = engine::Color::FromBytes(120, 104, 86);
    static constexpr engine::Color kButtonLabel = engine::Color::FromBytes(252, 244, 224);

    // Makes `root` a window canvas with a full-screen backdrop ("Backdrop").
    static engine::Canvas& WindowCanvas(engine::GameObject& root, int sortingOrder = kWindowSortingOrder);
    // A framed panel of the given size, centred on its parent; its parchment is the child "Inner".
    static engine::RectTransform& Panel(engine::GameObject& parent, engine::Vector2 size,
                                        const std::string& name = "Window");
    // A title along the top of a panel.
    static engine::Text& Title(engine::GameObject& panel, const std::string& term = "");
    // A wrapped text block filling a panel inside the insets (left-bottom, right-top).
    static engine::Text& Body(engine::GameObject& panel, const std::string& name, engine::Vector2 insetMin,
                              engine::Vector2 insetMax, const std::string& term = "");
    // A button with a label, placed at `position` from `anchor` of its parent.
    static engine::Button& LabelledButton(engine::GameObject& parent, const std::string& name,
                                          const std::string& term, engine::Vector2 anchor,
                                          engine::Vector2 position, engine::Vector2 size,
                                          engine::Color color = kButton);
    // The label of a button made here.
    static engine::Text* LabelOf(const engine::Button& button);
    // Translates a fixed label from its term now and whenever the label is made again.
    static void Translate(engine::Text& label, const std::string& term);
};
}  // namespace game
