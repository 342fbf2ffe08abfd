#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

void Behaviour::SetWantsTriggerStay(bool wants) {
    if (wants == wantsTriggerStay_) return;
    wantsTriggerStay_ = wants;
    // The object's colliders tell the physics, which then reads the wishes of that object alone.
    if (owner_)
        for (auto& c : owner_->components()) c->OnTriggerStayWishChanged();
}

}  // namespace engine
