/*
 * Keeps the enabled lights in one list and answers shading queries from the one with the lowest
 * instance id, or with a fixed direction and white when none is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/ComponentList.h"

namespace engine {

auto& Light::List() {
    static ComponentList<Light, &Light::slot_> list;
    return list;
}

void Light::OnEnable() {
    List().Add(this);
}

void Light::OnDisable() {
    List().Remove(this);
}

Light* Light::First() {
    Light* first = nullptr;
    // Comparing ids keeps the choice independent of the order the list is walked in.
    List().ForEach([&](Light& l) {
        if (!first || l.instanceId() < first->instanceId()) first = &l;
    });
    return first;
}

Vector3 Light::MainDirection() {
    if (Light* l = First()) return l->transform().forward();
    return Quaternion::Euler(50, -30, 0) * Vector3::forward();
}

Color Light::MainColor() {
    if (Light* l = First()) {
        Color c = l->color;
        return {c.r * l->intensity, c.g * l->intensity, c.b * l->intensity, 1};
    }
    return Color::white();
}

}  // namespace engine
