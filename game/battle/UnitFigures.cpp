#include "game/battle/UnitFigures.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

engine::Color PeopleColour(Faction faction) {
    switch (faction) {
        case Faction::Roman:
            return engine::Color::FromBytes(178, 40, 36);
        case Faction::Italian:
            return engine::Color::FromBytes(74, 132, 62);
        case Faction::Gallic:
            return engine::Color::FromBytes(52, 92, 170);
        case Faction::Iberian:
            return engine::Color::FromBytes(196, 150, 48);
        case Faction::Carthaginian:
            return engine::Color::FromBytes(120, 62, 140);
    }
    return engine::Color::gray();
}

engine::AnimationClip Clip(const std::string& name, float length, bool loop) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    return clip;
}

void Key(engine::AnimationClip& clip, float time, engine::Vector3 position, engine::Vector3 euler) {
    engine::PoseKey key;
    key.time = time;
    key.position = position;
    key.euler = euler;
    clip.pose.push_back(key);
}

void Event(engine::AnimationClip& clip, float time, const char* method) {
    clip.events.push_back({time, method, ""});
}

std::shared_ptr<engine::AnimatorController> MakeController(bool rider) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = rider ? "Rider" : "Soldier";
    auto idle = Clip("Idle", 1.0f, true);
    Key(idle, 0, {}, {});
    auto run = Clip("Run", 0.4f, true);
    Key(run, 0.0f, {}, {0, 0, 0});
    Key(run, 0.2f, {0, 0.08f, 0}, {0, 0, 6});
    Key(run, 0.4f, {}, {0, 0, 0});
    auto attack = Clip("Attack", 0.9f, true);
    Key(attack, 0.0f, {}, {});
    Key(attack, 0.45f, {0.15f, 0, 0}, {0, 0, -18});
    Key(attack, 0.9f, {}, {});
    Event(attack, 0.45f, "HitEnemyMeelee");
    auto attackB = Clip("AttackB", 1.1f, true);
    Key(attackB, 0.0f, {}, {});
    Key(attackB, 0.6f, {0.2f, 0.05f, 0}, {0, 0, -28});
    Key(attackB, 1.1f, {}, {});
    Event(attackB, 0.6f, "HitEnemyMeelee");
    auto javaline = Clip("Javaline", 0.8f, false);
    Key(javaline, 0.0f, {}, {});
    Key(javaline, 0.3f, {-0.05f, 0, 0}, {0, 0, 12});
    Key(javaline, 0.45f, {0.1f, 0, 0}, {0, 0, -14});
    Key(javaline, 0.8f, {}, {});
    Event(javaline, 0.45f, "SpawnJavaline");
    auto die = Clip("Die", 0.5f, false);
    Key(die, 0.0f, {}, {});
    Key(die, 0.5f, {0, -0.1f, 0}, {0, 0, 88});
    for (auto* clip : {&idle, &run, &attack, &attackB, &javaline, &die}) {
        auto& state = controller->AddState(clip->name, *clip);
        if (clip->loop) state.cycleOffsetParameter = "RandomFrame";
        controller->AddAnyStateTrigger(clip->name, clip->name);
    }
    // A walker's Run is asked for again at every check; it must not restart the stride.
    for (auto& t : controller->anyStateTransitions) t.canTransitionToSelf = false;
    controller->defaultState = "Idle";
    return controller;
}

engine::GameObject& Piece(engine::GameObject& parent, const char* name, engine::Vector3 at,
                          engine::Vector2 size, engine::Color colour, int order) {
    engine::GameObject* part = engine::GameObject::Create(name, &parent.transform());
    part->transform().SetLocalPosition(at);
    auto* sprite = part->AddComponent<engine::SpriteRenderer>();
    sprite->size = size;
    sprite->pivot = {0.5f, 0.0f};
    sprite->color = colour;
    sprite->sortingOrder = order;
    return *part;
}

}  // namespace

void DressSoldierFigure(engine::GameObject& soldier, const FigureSpec& spec) {
    const engine::Color colour = PeopleColour(spec.faction);
    const float grow = 1.0f + 0.04f * static_cast<float>(spec.tier);
    if (spec.line == UnitType::Siege) {
        const engine::Color body =
            spec.elephant ? engine::Color::FromBytes(128, 124, 120) : engine::Color::FromBytes(110, 78, 48);
        engine::GameObject& hull =
            Piece(soldier, "Figure", {}, {spec.elephant ? 2.2f : 2.0f, spec.elephant ? 2.0f : 1.2f}, body, 2);
        hull.AddComponent<engine::Animator>()->SetController(MakeController(false));
        return;
    }
    if (spec.mounted) {
        engine::GameObject& horse =
            Piece(soldier, "Horse", {}, {1.3f, 0.9f}, engine::Color::FromBytes(120, 84, 52), 2);
        engine::GameObject& rider =
            Piece(soldier, "Figure", {0, 0.6f, 0}, {0.45f * grow, 1.0f * grow}, colour, 3);
        // The rider's animator comes first: the soldier takes the first one as its figure's.
        rider.AddComponent<engine::Animator>()->SetController(MakeController(true));
        horse.AddComponent<engine::Animator>()->SetController(MakeController(false));
        return;
    }
    const engine::Color trim = spec.hero != HeroeType::None ? engine::Color::FromBytes(236, 200, 64) : colour;
    engine::GameObject& figure = Piece(soldier, "Figure", {}, {0.5f * grow, 1.4f * grow}, trim, 3);
    Piece(figure, "Body", {0, 0.1f, -0.01f}, {0.42f * grow, 0.9f * grow}, colour, 4);
    figure.AddComponent<engine::Animator>()->SetController(MakeController(false));
}

}  // namespace game
