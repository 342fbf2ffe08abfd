#include "game/ui/GemIconAnimation.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace game {

void GemIconAnimation::Start() {
    tweener = engine::Tweens::LocalRotate(transform(), {0, 0, 5}, 0.5f);
    std::weak_ptr<engine::Tween> self = tweener;
    tweener->SetAutoKill(false)->SetUpdate(true)->OnComplete([self] {
        if (auto t = self.lock()) t->PlayBackwards();
    });
    tweener->Pause();
}

void GemIconAnimation::OnEnable() {
    Nudge();
}

void GemIconAnimation::Update() {
    if (engine::Time::realtimeSinceStartup() - timer > kInterval) Nudge();
}

void GemIconAnimation::OnDestroy() {
    if (tweener) tweener->Kill();
}

void GemIconAnimation::Nudge() {
    timer = engine::Time::realtimeSinceStartup();
    // Enabled before its first start the tween does not exist yet: the first nudge waits its turn.
    if (tweener) tweener->PlayForward();
}

}  // namespace game
