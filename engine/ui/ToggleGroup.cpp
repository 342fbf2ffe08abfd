/*
 * Turns the other members off when one goes on, and finds the one that is on. Toggles register
 * themselves and report here. The group then writes their state directly, past the setter's check
 * that keeps the last one on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& t) {
    // Drops dead references and any earlier entry for this toggle, so registering twice leaves one
    // entry, now at the end.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
    toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    // Listeners called below may change the membership, so the loop runs over a copy.
    auto copy = toggles_;
    for (auto& r : copy) {
        Toggle* t = r.get();
        if (!t || t == &on || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowMark();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyOtherOn(const Toggle& t) const {
    return std::any_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) {
        return r && r.get() != &t && r->isOn() && r->isActiveAndEnabled();
    });
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& r : toggles_)
        if (r && r->isOn() && r->isActiveAndEnabled()) return r.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff_;
    // Without this the last toggle on would refuse to go off; the group's own setting returns
    // after the loop.
    allowSwitchOff_ = true;
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get()) t->Set(false, notify);
    allowSwitchOff_ = keep;
}

}  // namespace engine
