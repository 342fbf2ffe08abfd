#pragma once
// How a service component registers itself in the service locator without disturbing the engine
// host's own: a copy on a second engine object never replaces nor removes the entry of the live one.
#include "game/framework/ZandoltInjector.h"

namespace game {

// Registers the component under its class unless a live one of that class is registered already.
template <class T>
void RegisterServiceComponent(T& component) {
    engine::Ref<T> current = ZandoltInjector::the().InjectInstance<T>();
    if (current && current.get() != &component) return;
    ZandoltInjector::the().SetObject<T>(engine::Ref<T>(&component));
}

// Removes the class's entry when it is this component's (its destroy step, while it still lives).
template <class T>
void RemoveServiceComponent(const T& component) {
    engine::Ref<T> current = ZandoltInjector::the().InjectInstance<T>();
    if (current.get() == &component) ZandoltInjector::the().RemoveObject<T>(false);
}

}  // namespace game
