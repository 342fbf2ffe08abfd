/*
 * Stores an on/off state and keeps the group, the mark and the listeners in step with it. A click
 * and both public setters end in one private setter. That setter may refuse the change; otherwise
 * it stores it, has the group turn the others off, retints the mark and calls the listeners last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // A toggle set on while inactive left the group's others alone, so it claims its place here.
    if (ToggleGroup* g = group_.get(); g && isOn_) g->NotifyToggleOn(*this);
    ShowMark();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowMark();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    if (group) {
        group->Register(*this);
        if (isOn_ && isActiveAndEnabled()) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    // The last one on in a group that must keep one stays on.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff() && !g->AnyOtherOn(*this)) return;
    // Stored before anything is called, so a listener that sets the same value again returns at
    // the first check.
    isOn_ = on;
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
    ShowMark();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowMark() {
    if (Graphic* m = graphic_.get()) m->SetTint(isOn_ ? Color::white() : Color::clear());
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
