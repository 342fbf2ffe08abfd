/*
 * Fades a dummy's sprites from colorOff to their recorded colours with one linear tween, keeping
 * the collider objects inactive until it completes. The component then destroys itself, which
 * leaves the dummy in place.
 */
#include "game/challenge/minigame/ChallengeTargetDummySpawn.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace game {

void ChallengeTargetDummySpawn::SetColliderActive(bool value) {
    // Switches the collider's whole object, so a sprite on the same object goes off and on with
    // it.
    for (const auto& collider : colliders)
        if (collider) collider->gameObject().SetActive(value);
}

void ChallengeTargetDummySpawn::Paint(float t) {
    for (size_t i = 0; i < sprite.size() && i < originalColor.size(); ++i)
        if (sprite[i]) {
            const engine::Color a = colorOff, b = originalColor[i];
            // With t at 0.25, a red going from 1 to 0.6 is 0.9 and an alpha going from 0 to 1 is
            // 0.25.
            sprite[i]->color = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                                a.a + (b.a - a.a) * t};
        }
}

void ChallengeTargetDummySpawn::Start() {
    SetColliderActive(false);
    originalColor.clear();
    // Recorded before the first Paint overwrites them; an empty sprite still takes a slot, which
    // keeps the indices matched.
    for (const auto& s : sprite) originalColor.push_back(s ? s->color : colorOff);
    Paint(0.0f);
    auto progress = std::make_shared<float>(0.0f);
    engine::Ref<ChallengeTargetDummySpawn> self(this);
    // On game time: a frozen game holds the dummy half-faded and out of reach.
    engine::Tweens::To([progress] { return *progress; },
                       [progress, self](float v) {
                           *progress = v;
                           if (self) self->Paint(v);
                       },
                       1.0f, spawnTime)
        ->SetEase(engine::Ease::Linear)
        ->SetTarget(engine::Ref<engine::Object>(this))
        ->SetLink(engine::Ref<engine::Object>(this))
        ->OnComplete([self] {
            if (!self) return;
            self->Paint(1.0f);
            self->SetColliderActive(true);
            engine::Destroy(self.get());
        });
}

void ChallengeTargetDummySpawn::OnDestroy() {
    engine::Tweens::Kill(engine::Ref<engine::Object>(this));
}

}  // namespace game
