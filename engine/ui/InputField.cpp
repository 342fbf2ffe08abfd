/*
 * Every change of text, whether set by code, typed or restored, goes through Set, which cuts it to
 * the limit, stores it and refreshes the label before listeners hear of it. An edit opens in
 * ActivateInputField, which keeps a copy of the text, runs in Update while focused, and closes in
 * End. End does nothing without focus, so the several ways of ending an edit can follow each other
 * freely.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FallbackTextMeasurer.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Cuts by code points, not bytes, so a character is kept or dropped whole; a limit of 0 cuts
// nothing.
std::u32string Limit(std::u32string s, int limit) {
    if (limit > 0 && static_cast<int>(s.size()) > limit) s.resize(limit);
    return s;
}

}  // namespace

void InputField::SetText(std::string t) {
    Set(std::move(t), true);
}

void InputField::SetTextWithoutNotify(std::string t) {
    Set(std::move(t), false);
}

void InputField::Set(std::string t, bool notify) {
    t = FallbackTextMeasurer::Encode(Limit(FallbackTextMeasurer::Decode(t), limit_));
    // Compared after the cut: with a limit of 3, setting "abcd" over "abc" raises no event.
    if (t == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(t);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    // The caret is added to the label only; text_ never holds it.
    if (Text* t = textComponent_.get()) t->SetText(caretShown_ ? text_ + "|" : text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    End(false);
}

void InputField::End(bool cancelled) {
    if (!focused_) return;
    // Cleared before the listeners run, so one that ends the edit again finds nothing to end.
    focused_ = false;
    caretShown_ = false;
    if (cancelled) Set(original_, true);
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    End(false);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    End(false);
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        End(false);
        return;
    }
    std::u32string s = FallbackTextMeasurer::Decode(text_);
    bool changed = false;
    for (char32_t c : FallbackTextMeasurer::Decode(Input::inputString())) {
        if (c < 0x20 || c == 0x7F) continue;  // keys below handle the control characters
        if (limit_ > 0 && static_cast<int>(s.size()) >= limit_) break;
        s.push_back(c);
        changed = true;
    }
    // Comes after the typed characters: with both in one frame, the last one typed goes.
    if (Input::GetKeyDown(KeyCode::Backspace) && !s.empty()) {
        s.pop_back();
        changed = true;
    }
    if (changed) Set(FallbackTextMeasurer::Encode(s), true);
    if (Input::GetKeyDown(KeyCode::Return)) {
        End(false);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        End(true);
        return;
    }
    // Shown for the first half of each second, hidden for the second half.
    bool caret = static_cast<long long>(Time::unscaledTime() * 2.0f) % 2 == 0;
    if (caret != caretShown_) {
        caretShown_ = caret;
        UpdateLabel();
    }
}

}  // namespace engine
