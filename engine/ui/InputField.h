#pragma once
// A one-line text entry: focused by a press on it, it takes typed text (Input::inputString), deletes
// with Backspace, ends with Return (onEndEdit), and gives up on Escape, putting back the text it had
// when focused (onEndEdit too). Pressing elsewhere ends the edit as well.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    // At most this many characters (code points); 0 for no limit.
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);
    // Where the text shows, and what shows while it is empty.
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override;
    void Update() override;

  private:
    void Set(std::string t, bool notify);
    void UpdateLabel();
    void End(bool cancelled);
    std::string text_, original_;
    int limit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    bool caretShown_ = false;
};

}  // namespace engine
