/*
 * Drives an icon's life by colour tweens: Start sets the sprite to colorOff and fades it to white,
 * FadeOut fades it back and ends in DestroyObject. Without a sprite nothing fades, and FadeOut
 * destroys the effect at once.
 */
#include "game/battle/StatusEffectIcon.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

void StatusEffectIcon::Start() {
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer) return;
    spriteRenderer->color = colorOff;
    FadeTo(engine::Color::white());
}

void StatusEffectIcon::FadeOut() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer) {
        DestroyObject();
        return;
    }
    // Stops a fade-in still under way, found by the sprite that FadeTo gives as the tween's
    // target; otherwise both tweens would write the colour.
    engine::Tweens::Kill(engine::Ref<engine::Object>(spriteRenderer.get()));
    engine::Ref<StatusEffectIcon> self(this);
    FadeTo(colorOff)->SetLink(self)->OnComplete([self] {
        if (self) self->DestroyObject();
    });
}

std::shared_ptr<engine::Tween> StatusEffectIcon::FadeTo(engine::Color end) {
    const engine::Ref<engine::SpriteRenderer> sprite = spriteRenderer;
    return engine::Tweens::ColorTo([sprite] { return sprite ? sprite->color : engine::Color::white(); },
                            [sprite](engine::Color c) {
                                if (sprite) sprite->color = c;
                            },
                            end, fadeTime, engine::Ref<engine::Object>(spriteRenderer.get()))
        ->SetUpdate(true);
}

void StatusEffectIcon::DestroyObject() {
    // The effect is the icon's parent; an icon without one destroys only its own object.
    engine::Transform* parent = transform().parent();
    engine::Destroy(parent ? &parent->gameObject() : &gameObject());
}

}  // namespace game
