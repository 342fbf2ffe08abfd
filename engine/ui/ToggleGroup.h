/*
 * Membership stays private to the group and its toggles: a toggle joins through its own SetGroup,
 * while outside code asks for the active one or switches all off.
 */
#pragma once
// Keeps at most one of its toggles on (radio buttons, tabs).
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

  private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyToggleOn(Toggle& t, bool notify = true);
    bool AnyOtherOn(const Toggle& t) const;
    // In order of registration; an entry whose toggle is gone stays until the next Register or
    // Unregister.
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
