#include "game/battle/UnitFigures.h"

#include <array>
#include <map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/FigurePainter.h"
#include "game/art/PixelCanvas.h"

namespace game {

namespace {

using art::FigureBody;
using art::FigureLook;
using art::FigurePose;

// How long each clip runs and where its event falls. The event sits early in frame 2, the frame in
// which the blow lands or the missile leaves the hand.
struct ClipTiming {
    const char* name;
    FigurePose pose;
    float length;
    bool loop;
    float eventAt;  // fraction of the clip; below 0 for none
};
constexpr ClipTiming kIdle{"Idle", FigurePose::Idle, 1.2f, true, -1};
constexpr ClipTiming kRun{"Run", FigurePose::Run, 0.5f, true, -1};
constexpr ClipTiming kAttack{"Attack", FigurePose::Attack, 0.8f, true, 0.55f};
constexpr ClipTiming kAttackB{"AttackB", FigurePose::AttackB, 0.8f, true, 0.55f};
constexpr ClipTiming kJavaline{"Javaline", FigurePose::Javaline, 1.0f, true, 0.55f};
constexpr ClipTiming kDie{"Die", FigurePose::Die, 0.6f, false, -1};

engine::AnimationClip MakeClip(const FigureLook& look, const ClipTiming& t, FigurePose pose, const char* event) {
    engine::AnimationClip clip;
    clip.name = t.name;
    clip.length = t.length;
    clip.loop = t.loop;
    clip.frameRate = art::kFramesPerClip / t.length;
    for (int f = 0; f < art::kFramesPerClip; ++f) clip.frames.push_back(art::FigureFrame(look, pose, f));
    if (event && t.eventAt >= 0) clip.events.push_back({t.eventAt * t.length, event, ""});
    return clip;
}

FigureLook LookOf(const FigureSpec& spec, FigureBody body) {
    return {body, spec.faction, spec.line, spec.tier, spec.hero};
}

FigureBody BodyOf(const FigureSpec& spec) {
    if (spec.line == UnitType::Siege) return spec.elephant ? FigureBody::Elephant : FigureBody::Ram;
    return spec.mounted ? FigureBody::Rider : FigureBody::Foot;
}

// The figures' state machines, one per look: a cohort spawned in battle takes those its look already has.
std::map<std::array<int, 5>, std::shared_ptr<const engine::AnimatorController>>& Controllers() {
    static std::map<std::array<int, 5>, std::shared_ptr<const engine::AnimatorController>> controllers;
    return controllers;
}

std::shared_ptr<engine::AnimatorController> MakeController(const FigureLook& look) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = art::FigureKey(look, FigurePose::Idle, 0);
    for (const ClipTiming* t : {&kIdle, &kRun, &kAttack, &kAttackB, &kJavaline, &kDie}) {
        const char* event = t->pose == FigurePose::Javaline ? kEventSpawnJavaline : kEventHitEnemyMeelee;
        // The blow and the throw are the rider's: the horse's clips raise nothing.
        if (t->pose == FigurePose::Idle || t->pose == FigurePose::Run || t->pose == FigurePose::Die ||
            look.body == FigureBody::Horse)
            event = nullptr;
        engine::AnimatorState& s = c->AddState(t->name, MakeClip(look, *t, t->pose, event));
        if (t->loop && t->eventAt < 0) s.cycleOffsetParameter = "RandomFrame";
        c->AddAnyStateTrigger(t->name, t->name);
    }
    // A walker's Run is asked for again at every check, a fighter's blow at every hit: neither may
    // restart its clip.
    for (auto& t : c->anyStateTransitions) t.canTransitionToSelf = false;
    c->defaultState = kIdle.name;
    return c;
}

std::shared_ptr<const engine::AnimatorController> ControllerOf(const FigureLook& look) {
    const std::array<int, 5> key{static_cast<int>(look.body), static_cast<int>(look.faction),
                                 static_cast<int>(look.line), look.tier, static_cast<int>(look.hero)};
    auto& controllers = Controllers();
    auto it = controllers.find(key);
    if (it == controllers.end()) it = controllers.emplace(key, MakeController(look)).first;
    return it->second;
}

// A child with a sprite renderer that shows the frames its animator plays.
engine::GameObject& AddAnimatedSprite(engine::GameObject& parent, const std::string& name, FigureBody body,
                                      std::shared_ptr<const engine::AnimatorController> controller,
                                      engine::Vector3 localPosition, engine::Animator** made = nullptr) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(localPosition);
    auto* sprite = child->AddComponent<engine::SpriteRenderer>();
    const art::FigureFrameSize size = art::FrameSizeOf(body);
    // The feet stand two picture rows above the bottom edge (four for the elephant's broad feet).
    const float feetRows = body == FigureBody::Elephant ? 4.0f : 2.0f;
    engine::Ref<engine::SpriteRenderer> shown(sprite);
    // Frames are cropped to what they show: each one is sized and pinned so that the feet stay put.
    auto show = [shown, size, feetRows](const std::shared_ptr<engine::Texture>& frame) {
        if (!shown) return;
        shown->sprite = frame;
        float w = size.worldWidth, h = size.worldHeight, px = 0.5f, py = feetRows / static_cast<float>(size.height);
        art::ArtCache::Place(frame.get(), size.worldWidth, size.worldHeight, w, h, px, py);
        shown->size = {w, h};
        shown->pivot = {px, py};
    };
    if (!controller->states.empty() && !controller->states.front().clip.frames.empty())
        show(controller->states.front().clip.frames.front());
    auto* animator = child->AddComponent<engine::Animator>();
    static_assert(sizeof(show) <= 48, "the sink keeps its closure in itself only up to its room");
    animator->SetFrameSink(std::move(show));
    animator->SetController(std::move(controller));
    if (made) *made = animator;
    return *child;
}

}  // namespace

void UnitFigures::ResetStatics() {
    Controllers().clear();
}

std::shared_ptr<const engine::AnimatorController> SoldierFigureController(const FigureSpec& spec) {
    return ControllerOf(LookOf(spec, BodyOf(spec)));
}

engine::Animator& DressSoldierFigure(engine::GameObject& soldier, const FigureSpec& spec) {
    const FigureBody body = BodyOf(spec);
    // A rider sits in the saddle: his hips at the height of the horse's back.
    const engine::Vector3 seat = body == FigureBody::Rider ? engine::Vector3{-0.04f, 0.455f, 0} : engine::Vector3{};
    engine::Animator* figure = nullptr;
    AddAnimatedSprite(soldier, kFigureChild, body, SoldierFigureController(spec), seat, &figure);
    if (body == FigureBody::Rider)
        AddAnimatedSprite(soldier, kHorseChild, FigureBody::Horse, ControllerOf(LookOf(spec, FigureBody::Horse)), {});
    return *figure;
}

namespace {

// An archer's figure: "Idle", and "Attack" played once with the arrow event; a child "Bow" where the
// missiles start.
engine::GameObject& DressShooterFigure(engine::GameObject& archer, const FigureLook& look,
                                       engine::Vector3 bowAt) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = art::FigureKey(look, FigurePose::Idle, 0);
    c->AddState(kIdle.name, MakeClip(look, kIdle, FigurePose::Idle, nullptr)).cycleOffsetParameter = "RandomFrame";
    // The draw and release, once; the archer sets "Idle" when the arrow has left.
    ClipTiming shot{"Attack", FigurePose::Javaline, 0.7f, false, 0.55f};
    c->AddState(shot.name, MakeClip(look, shot, FigurePose::Javaline, kEventSpawnArrow));
    c->AddAnyStateTrigger(kIdle.name, kIdle.name);
    c->AddAnyStateTrigger(shot.name, shot.name);
    c->AddExitTransition(shot.name, kIdle.name);
    engine::GameObject& sprite = AddAnimatedSprite(archer, "Sprite", look.body, std::move(c), {});
    engine::GameObject* bow = engine::GameObject::Create("Bow", &sprite.transform());
    bow->transform().SetLocalPosition(bowAt);
    return sprite;
}

}  // namespace

engine::GameObject& DressWallArcherFigure(engine::GameObject& archer, Faction faction, int tier) {
    return DressShooterFigure(archer, {FigureBody::WallArcher, faction, UnitType::Archer, tier, HeroeType::None},
                              {0.25f, 0.75f, 0});
}

engine::GameObject& DressElephantRiderFigure(engine::GameObject& rider, int tier) {
    // A javelin man of the elephant's people: his throw is the clip's release, his hand the start.
    return DressShooterFigure(rider, {FigureBody::Foot, Faction::Carthaginian, UnitType::Archer, tier, HeroeType::None},
                              {0.2f, 1.1f, 0});
}

engine::GameObject& DressGeneralFigure(engine::GameObject& general, int model) {
    FigureLook look{FigureBody::General, Faction::Roman, UnitType::Sword, model + 1, HeroeType::None};
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = art::FigureKey(look, FigurePose::Idle, 0);
    c->AddState(kIdle.name, MakeClip(look, kIdle, FigurePose::Idle, nullptr));
    ClipTiming order{"Order", FigurePose::Order, 0.9f, false, -1};
    c->AddState(order.name, MakeClip(look, order, FigurePose::Order, nullptr));
    c->AddAnyStateTrigger(order.name, order.name);
    c->AddAnyStateTrigger(kIdle.name, kIdle.name);
    c->AddExitTransition(order.name, kIdle.name);
    return AddAnimatedSprite(general, "Sprite", FigureBody::General, std::move(c), {});
}

}  // namespace game
