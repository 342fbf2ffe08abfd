#pragma once
// Lookups shared by the console's tabs. A command whose collaborator is missing stops by throwing;
// the console writes the reason to the debug log and carries on.
#include <stdexcept>
#include <string>

#include "game/framework/ZandoltInjector.h"

namespace game::debugcommands {

template <class T>
T& Need(const engine::Ref<T>& ref, const std::string& what) {
    if (!ref) throw std::runtime_error(what + " is not there; the command stopped");
    return *ref;
}

// The collaborator registered now, which the command cannot do without.
template <class T>
T& Registered(const std::string& what) {
    return Need(ZandoltInjector::the().InjectInstance<T>(), what);
}

// The collaborator registered now, or nothing: the step that needs it is skipped.
template <class T>
T* WhenRegistered() {
    engine::Ref<T> ref = ZandoltInjector::the().InjectInstance<T>();
    return ref ? ref.get() : nullptr;
}

}  // namespace game::debugcommands
