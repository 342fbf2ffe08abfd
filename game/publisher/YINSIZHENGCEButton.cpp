#include "game/publisher/YINSIZHENGCEButton.h"

#include "engine/core/Transform.h"
#include "game/campaign/army/UIWindowAttack.h"

namespace game {

void YINSIZHENGCEButton::OnEnable() {
    if (!UIWindowAttack::isRotate) return;
    // Set, not added: a second enabling in the same invasion must not turn it back.
    engine::Vector3 euler = transform().localEulerAngles();
    euler.y = 180.0f;
    transform().SetLocalEulerAngles(euler);
}

void YINSIZHENGCEButton::OnDestroy() {
    UIWindowAttack::isRotate = false;
}

}  // namespace game
