/*
 * Keeps the enabled listeners in a shared list and picks from it the position that sources measure
 * their distance to.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Transform.h"

namespace engine {

float AudioListener::volume = 1.0f;

auto& AudioListener::List() {
    static ComponentList<AudioListener, &AudioListener::slot_> list;
    return list;
}

void AudioListener::OnEnable() {
    List().Add(this);
}

void AudioListener::OnDisable() {
    List().Remove(this);
}

bool AudioListener::Position(Vector3& out) {
    const AudioListener* first = nullptr;
    List().ForEach([&](AudioListener& l) {
        // The lowest instance id wins, so the choice does not depend on list order.
        if (!first || l.instanceId() < first->instanceId()) first = &l;
    });
    // With no listener, `out` is left untouched.
    if (first) out = first->transform().position();
    return first != nullptr;
}

}  // namespace engine
