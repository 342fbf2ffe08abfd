/*
 * Drives trails and particle systems through simulated frames and checks what is left after a
 * known time. Each test sets up its components, advances the clock with Step(frames, seconds per
 * frame), then reads counts, bounds or object references. The expected numbers follow from frames
 * × seconds, so changing a step, rate or lifetime means working them out again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class TrailAndParticles : public testsupport::EngineTest {
protected:
    // Rate 0 leaves emission to the bursts or Emit calls a test adds, and the fixed one-second
    // lifetime makes deaths predictable.
    ParticleSystem* Particles(const std::string& name = "Effect") {
        GameObject* o = GameObject::Create(name);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startLifetime = 1.0f;
        return ps;
    }
};

TEST_F(TrailAndParticles, ATrailDropsPointsAsItMovesAndForgetsThemAfterItsTime) {
    GameObject* o = GameObject::Create("Arrow");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    Step(1, 0.1f);
    EXPECT_EQ(trail->positionCount(), 1);
    o->transform().SetPosition({0.2f, 0, 0});  // closer than the minimum distance
    Step(1, 0.1f);
    EXPECT_EQ(trail->positionCount(), 1);
    // Each move of 1 passes the 0.5 minimum and drops a point: 1 + 3 = 4. The first point is only
    // about 0.4 s old by then, so it still counts.
    for (int i = 1; i <= 3; ++i) {
        o->transform().SetPosition({i * 1.0f, 0, 0});
        Step(1, 0.1f);
    }
    EXPECT_EQ(trail->positionCount(), 4);
    trail->emitting = false;
    // 5 × 0.1 s uses up the newest point's 0.5 s as well.
    Step(5, 0.1f);
    EXPECT_EQ(trail->positionCount(), 0);
    Vector3 c;
    float r;
    EXPECT_FALSE(trail->WorldBounds(c, r));
}

TEST_F(TrailAndParticles, RateAndBurstsEmitAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* ps = Particles();
    ps->rateOverTime = 10;
    ps->bursts = {{0.0f, 5}};
    ps->duration = 10;
    Step(1, 0.0f);  // wakes and starts; no time passes
    Step(10, 0.05f);  // half a second
    // Burst of 5, plus 10 per second × 0.5 s; none has reached its one-second lifetime.
    EXPECT_EQ(ps->particleCount(), 5 + 5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // 1.25 s outlasts even the youngest particle.
    Step(25, 0.05f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->maxParticles = 4;
    // The cap cuts the request short: 3 alive + 10 asked for stops at 4.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(TrailAndParticles, GravityAndVelocityMoveParticles) {
    ParticleSystem* ps = Particles();
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->velocity = {2, 0, 0};
    ps->startLifetime = 5;
    ps->Emit(1);
    Step(10, 0.1f);
    Vector3 c;
    float r;
    ASSERT_TRUE(ps->WorldBounds(c, r));
    EXPECT_NEAR(c.x, 2.0f, 0.05f);
    // The loose bound leaves room for the error of stepping in tenths of a second.
    EXPECT_LT(c.y, -4.0f);  // about ½·g·t² = 4.9 after a second
}

TEST_F(TrailAndParticles, WorldSpaceParticlesStayWhenTheEmitterMovesLocalOnesFollow) {
    ParticleSystem* world = Particles("World");
    world->simulationSpace = ParticleSimulationSpace::World;
    ParticleSystem* local = Particles("Local");
    // Emitting before the move gives both particles the origin as birthplace; with no speed, only
    // the simulation space can separate them.
    for (ParticleSystem* ps : {world, local}) {
        ps->startSpeed = 0;
        ps->Emit(1);
        ps->transform().SetPosition({10, 0, 0});
    }
    Step(1, 0.1f);
    Vector3 c;
    float r;
    ASSERT_TRUE(world->WorldBounds(c, r));
    EXPECT_NEAR(c.x, 0, 1e-4f);
    ASSERT_TRUE(local->WorldBounds(c, r));
    EXPECT_NEAR(c.x, 10, 1e-4f);
}

TEST_F(TrailAndParticles, ANonLoopingSystemEndsAndItsStopActionRuns) {
    ParticleSystem* ps = Particles();
    ps->looping = false;
    ps->duration = 0.3f;
    ps->startLifetime = 0.2f;
    ps->bursts = {{0.0f, 4}};
    ps->stopAction = ParticleStopAction::Destroy;
    // Taken while the object exists, because ps must not be used once the stop action has
    // destroyed it.
    Ref<GameObject> obj(&ps->gameObject());
    Step(1, 0.0f);
    Step(2, 0.1f);
    EXPECT_EQ(ps->particleCount(), 4);
    // 0.8 s in total, past both the 0.3 s duration and the 0.2 s lifetime.
    Step(6, 0.1f);
    EXPECT_FALSE(obj);
}

TEST_F(TrailAndParticles, DetachingLeavesTheEmitterAndDestroysAfterTheDelayOrTheLastParticle) {
    GameObject* soldier = GameObject::Create("Soldier");
    ParticleSystem* bleed = Particles("Bleed");
    bleed->transform().SetParent(&soldier->transform(), false);
    bleed->transform().SetLocalPosition({0, 1, 0});
    bleed->simulationSpace = ParticleSimulationSpace::World;
    bleed->rateOverTime = 20;
    Step(1, 0.0f);
    Step(5, 0.05f);
    ASSERT_GT(bleed->particleCount(), 0);
    Ref<GameObject> effect(&bleed->gameObject());
    // Must come before the soldier is destroyed, so that the effect is no longer its child.
    bleed->Detach();
    EXPECT_EQ(bleed->transform().parent(), nullptr);
    EXPECT_NEAR(bleed->transform().position().y, 1.0f, 1e-5f);
    Destroy(soldier);
    int before = bleed->particleCount();
    Step(1, 0.05f);
    EXPECT_LE(bleed->particleCount(), before);  // no new ones
    // 1.5 s outlasts the last particle, which is what ends a detach without a delay.
    Step(30, 0.05f);
    EXPECT_FALSE(effect);

    ParticleSystem* timed = Particles("Timed");
    Ref<GameObject> timedObj(&timed->gameObject());
    timed->Detach(0.5f);
    // Still there at 0.4 s although it has no particles, so the delay decides; 0.7 s is past it.
    Step(4, 0.1f);
    EXPECT_TRUE(timedObj);
    Step(3, 0.1f);
    EXPECT_FALSE(timedObj);
}

}  // namespace
