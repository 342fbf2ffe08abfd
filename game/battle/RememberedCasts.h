#pragma once
// Component look-ups for what a battle makes by the hundred (soldiers, arrows, javelins). GetComponent's
// dynamic_cast walks the class tree comparing type names each time it fails, and such an object holds
// several components of a handful of classes: whether a class is a T is remembered by its type instead. A
// class met once the table is full is cast as usual.
#include <array>
#include <cstddef>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

template <class T>
T* RememberedCast(engine::Component& c) {
    struct Known {
        const std::type_info* type;
        bool is;
    };
    static std::array<Known, 24> known{};
    static std::size_t count = 0;
    const std::type_info* type = &typeid(c);
    for (std::size_t i = 0; i < count; ++i)
        if (known[i].type == type) return known[i].is ? static_cast<T*>(&c) : nullptr;
    T* cast = dynamic_cast<T*>(&c);
    if (count < known.size()) known[count++] = {type, cast != nullptr};
    return cast;
}

// What GetComponent<T>() finds: the object's first T not being destroyed.
template <class T>
T* RememberedComponent(const engine::GameObject& g) {
    for (const auto& c : g.components())
        if (T* t = RememberedCast<T>(*c); t && !c->destroyRequested()) return t;
    return nullptr;
}

// What GetComponentInChildren<T>(true) finds: the object first, then its children depth first.
template <class T>
T* RememberedComponentInTree(const engine::GameObject& g) {
    if (T* t = RememberedComponent<T>(g)) return t;
    for (const engine::Transform* child : g.transform().children())
        if (T* t = RememberedComponentInTree<T>(child->gameObject())) return t;
    return nullptr;
}

// What GetComponentInParent<T>() finds: the object first, then up its parents.
template <class T>
T* RememberedComponentInParent(const engine::GameObject& g) {
    for (const engine::Transform* t = &g.transform(); t; t = t->parent())
        if (T* c = RememberedComponent<T>(t->gameObject())) return c;
    return nullptr;
}

}  // namespace game
