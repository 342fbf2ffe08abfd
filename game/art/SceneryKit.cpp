/*
 * Hangs ready-made pieces under a parent object. The box, picture and ground tile helpers start
 * from AddPivot, which creates the child and sets its local place and turn, then add one renderer
 * and fill it in. AddParticles creates no child: it adds its component to the object it is given.
 * The new object or component is returned by reference, so a caller can keep building on it.
 */
#include "game/art/SceneryKit.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/PixelCanvas.h"
#include "game/art/SceneryPainter.h"

namespace game::art {

engine::Color ToColor(Rgba c) { return engine::Color::FromBytes(c.r, c.g, c.b, c.a); }

engine::GameObject& AddPivot(engine::GameObject& parent, const std::string& name, engine::Vector3 localPosition,
                             engine::Vector3 localEuler) {
    engine::GameObject* g = engine::GameObject::Create(name, &parent.transform());
    g->transform().SetLocalPosition(localPosition);
    g->transform().SetLocalEulerAngles(localEuler);
    return *g;
}

engine::GameObject& AddBox(engine::GameObject& parent, const std::string& name, engine::Vector3 localPosition,
                           engine::Vector3 size, std::shared_ptr<engine::Texture> texture, Rgba tint) {
    engine::GameObject& g = AddPivot(parent, name, localPosition);
    auto* box = g.AddComponent<engine::ShapeRenderer>();
    box->shape = engine::ShapeKind::Box;
    box->size = size;
    box->texture = std::move(texture);
    box->color = ToColor(tint);
    return g;
}

engine::GameObject& AddPicture(engine::GameObject& parent, const std::string& name, engine::Vector3 localPosition,
                               engine::Vector2 size, std::shared_ptr<engine::Texture> texture, int sortingOrder) {
    engine::GameObject& g = AddPivot(parent, name, localPosition);
    auto* s = g.AddComponent<engine::SpriteRenderer>();
    // The starting values describe a whole picture: full size, pivot at the middle of the bottom
    // edge. Place then adjusts them if the texture was cropped. It needs the pointer, so it must
    // run before the move below empties `texture`.
    float w = size.x, h = size.y, px = 0.5f, py = 0.0f;
    ArtCache::Place(texture.get(), size.x, size.y, w, h, px, py);
    s->sprite = std::move(texture);
    s->size = {w, h};
    s->pivot = {px, py};
    s->sortingOrder = sortingOrder;
    return g;
}

engine::GameObject& AddGroundTile(engine::GameObject& parent, const std::string& name, engine::Vector3 localPosition,
                                  engine::Vector2 size, std::shared_ptr<engine::Texture> texture, int sortingOrder) {
    // The quarter turn about X lays the quad flat, so `size.y` becomes its depth along Z.
    engine::GameObject& g = AddPivot(parent, name, localPosition, {90, 0, 0});
    auto* s = g.AddComponent<engine::ShapeRenderer>();
    s->shape = engine::ShapeKind::Quad;
    s->size = {size.x, size.y, 0};
    s->texture = std::move(texture);
    s->sortingOrder = sortingOrder;
    // Unlit: the ground covers most of the screen, and a picture drawn as it is costs least.
    s->shaded = false;
    return g;
}

engine::ParticleSystem& AddParticles(engine::GameObject& object, Rgba colour, float size, float speed, float lifetime,
                                     int burst, float rate) {
    auto* p = object.AddComponent<engine::ParticleSystem>();
    p->startColor = ToColor(colour);
    p->colorOverLifetimeStart = engine::Color::white();
    // Only the alpha differs from the start value, so the change over a particle's life is a fade
    // with no shift of hue.
    p->colorOverLifetimeEnd = engine::Color{1, 1, 1, 0};
    p->startSize = size;
    p->startSpeed = speed;
    p->startLifetime = lifetime;
    p->shapeAngle = 35;
    p->maxParticles = 64;
    p->texture = SpotTexture(colour);
    // With a burst the `rate` argument is ignored: everything leaves at time 0, and the effect
    // lasts as long as one particle lives.
    if (burst > 0) {
        p->looping = false;
        p->duration = lifetime;
        p->rateOverTime = 0;
        p->bursts = {{0.0f, burst}};
    } else {
        p->rateOverTime = rate;
    }
    return *p;
}

}  // namespace game::art
