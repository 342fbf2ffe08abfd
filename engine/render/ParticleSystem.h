#pragma once
// Particles: emitted at a rate and in bursts from a cone along the object's forward, each living
// startLifetime seconds of game time, moving at startSpeed plus a constant velocity under a share of
// gravity, and tinted from startColor through the colour over its life. Drawn as camera-facing dots.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Pool.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
// What happens once a stopped or finished system has no particles left.
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

class ParticleSystem : public Renderer {
  public:
    ~ParticleSystem() override;
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float shapeAngle = 25.0f;   // degrees off forward a particle may start moving; 180 for all round
    float shapeRadius = 0.0f;   // particles start within this radius of the object, across forward
    Vector3 velocity{0, 0, 0};  // added to every particle's motion, in world space
    Color colorOverLifetimeStart = Color::white(), colorOverLifetimeEnd = Color::white();
    std::shared_ptr<Texture> texture;  // null: a soft round dot

    void Play();
    // Stops emitting; the particles alive finish their lives unless clear is true.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Leaves the emitter: the system's object is unparented where it stands and stops emitting; it is
    // destroyed destroyDelay seconds later, or once its last particle is gone when destroyDelay < 0.
    void Detach(float destroyDelay = -1.0f);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (looping || time_ < duration); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    void Awake() override;
    void Update() override;
    bool WorldBounds(Vector3& center, float& radius) const override;
    void Render(const CameraView& view, DrawList& out) const override;

  private:
    struct Particle {
        Vector3 position, velocity;  // in the simulation space
        float age, lifetime, size;
    };
    float Random01();
    void Spawn();
    Vector3 ToWorld(Vector3 p) const;
    // A burst's room comes from the pool, and goes back to it with the effect; a list too long for the
    // pool's blocks is kept for the next effect that grows as long (Spares).
    using ParticleList = std::vector<Particle, pool::Allocator<Particle>>;
    static std::vector<ParticleList>& Spares();
    void GrowFromSpares();
    ParticleList particles_;
    bool playing_ = false;
    bool finished_ = true;  // the stop action ran, or nothing has played
    float time_ = 0;
    float emitCarry_ = 0;
    uint32_t rng_ = 0;
};

}  // namespace engine
