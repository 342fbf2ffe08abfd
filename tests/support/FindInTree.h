#pragma once
// The first object of a name in a tree, the root included, active or not: templates name their parts
// for the editor, and tests look the parts up the way it does.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace testsupport {

inline engine::GameObject* FindInTree(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindInTree(child->gameObject(), name)) return found;
    return nullptr;
}

}  // namespace testsupport
