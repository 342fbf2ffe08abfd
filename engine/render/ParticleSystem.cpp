/*
 * Simulates particles on the CPU and draws each as a screen-aligned quad. Each Update moves and
 * ages the living particles, then emits new ones from the rate and the bursts, and at last checks
 * whether the system has run dry and its stop action is due. Every birth passes through Spawn,
 * which enforces maxParticles and finds room in the list. Positions stay in the simulation space
 * until WorldBounds or Render takes them to the world. Lists too big for the pool are handed from
 * dying systems to growing ones through a shared set of spares.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

constexpr float kGravity = -9.81f;

// Built on first use and shared by every system without a texture. The alpha falls smoothly from
// the centre to nothing at the rim: halfway out d is 0.5 and the alpha 127.
std::shared_ptr<Texture> SoftDot() {
    static std::shared_ptr<Texture> dot = [] {
        const int n = 32;
        std::vector<uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                uint8_t* p = &px[(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(255.0f * d * d * (3 - 2 * d));
            }
        return Texture::FromPixels(n, n, std::move(px));
    }();
    return dot;
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    std::vector<ParticleList>& spares = Spares();
    // Small lists go back to the pool by themselves. A full set of spares takes no more, so it
    // never grows beyond the room it reserved.
    if (particles_.capacity() * sizeof(Particle) <= pool::kLargest || spares.size() == spares.capacity()) return;
    particles_.clear();
    spares.push_back(std::move(particles_));
}

std::vector<ParticleSystem::ParticleList>& ParticleSystem::Spares() {
    // Left for the process's end (a system destroyed at exit still finds it); a few lists are enough
    // for the effects alive at once.
    static auto* spares = [] {
        auto* s = new std::vector<ParticleList>();
        s->reserve(8);
        return s;
    }();
    return *spares;
}

// Called when the list is full, just before a push. If no spare has twice the present room,
// nothing changes and the push grows the vector as usual.
void ParticleSystem::GrowFromSpares() {
    const size_t want = std::max<size_t>(1, 2 * particles_.capacity());
    if (want * sizeof(Particle) <= pool::kLargest) return;  // the pool has a block for it
    std::vector<ParticleList>& spares = Spares();
    for (size_t i = spares.size(); i-- > 0;) {
        if (spares[i].capacity() < want) continue;
        spares[i].assign(particles_.begin(), particles_.end());
        // After the swap the spare's place holds the old, smaller buffer, which the erase lets go.
        particles_.swap(spares[i]);
        spares.erase(spares.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void ParticleSystem::Awake() {
    // The lowest bit is forced on because the xorshift in Random01 would stay at zero for ever if
    // it started there.
    rng_ = static_cast<uint32_t>(instanceId() * 2654435761u) | 1u;
    if (playOnAwake) Play();
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in 0..1 and never reaches 1.
    return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play() {
    // A call while already playing leaves the clock and the carried fraction alone, so the cycle
    // does not start over.
    if (!playing_) {
        time_ = 0;
        emitCarry_ = 0;
    }
    playing_ = true;
    finished_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
    // Arms the stop action again, so particles emitted by hand on a stopped system still lead to
    // it when they are gone.
    if (count > 0) finished_ = false;
}

void ParticleSystem::Detach(float destroyDelay) {
    transform().SetParent(nullptr, true);
    Stop();
    if (destroyDelay >= 0) {
        Engine::Get().Destroy(&gameObject(), destroyDelay);
    } else {
        stopAction = ParticleStopAction::Destroy;
        // Update acts only while this is false; without the reset, a system that had already
        // finished would never be destroyed.
        finished_ = false;
    }
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // A direction within the cone about +z, and a start point on the disc across it.
    float angle = std::clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    float cosMax = std::cos(angle);
    // Choosing z evenly between the cone's edge and 1 spreads directions evenly over the cap of
    // the sphere; choosing the angle evenly would crowd them round the axis. At 60 degrees z runs
    // from 0.5 to 1.
    float z = 1.0f - Random01() * (1.0f - cosMax);
    float phi = Random01() * 2.0f * Mathf::PI;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    Vector3 dir{r * std::cos(phi), r * std::sin(phi), z};
    // The square root spreads the start points evenly over the disc instead of bunching them at
    // its centre.
    float rr = shapeRadius * std::sqrt(Random01()), pa = Random01() * 2.0f * Mathf::PI;
    Vector3 start{rr * std::cos(pa), rr * std::sin(pa), 0};
    Particle p;
    // In world space the object's pose counts only at birth, so living particles stay behind when
    // it moves; local ones follow it.
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(start);
        p.velocity = transform().TransformDirection(dir) * startSpeed;
    } else {
        p.position = start;
        p.velocity = dir * startSpeed;
    }
    p.age = 0;
    // Keeps the division by lifetime in Render away from zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    if (particles_.size() == particles_.capacity()) GrowFromSpares();
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    float dt = Engine::Get().deltaTime();
    // Motion first, in the simulation space (gravity and the constant velocity are world-space); the
    // particles born this frame start where they are emitted.
    bool local = simulationSpace == ParticleSimulationSpace::Local;
    Vector3 gravity{0, kGravity * gravityModifier, 0};
    Vector3 extra = velocity;
    if (local) {
        Quaternion inv = transform().rotation().Inverse();
        gravity = inv * gravity;
        extra = inv * extra;
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the one moved in gets its own
            // step next. The list's order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += (p.velocity + extra) * dt;
        ++i;
    }

    if (isEmitting()) {
        float before = time_;
        float after = time_ + dt;
        // The fraction is carried between frames: at 10 per second and 0.016 s a frame, 0.16 is
        // added each time and the seventh frame emits one, carrying 0.12 on.
        emitCarry_ += rateOverTime * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= n;
        // The window includes its start but not its end, so a burst on the border between two
        // frames fires once.
        for (const ParticleBurst& b : bursts)
            if (b.time >= before && b.time < after) n += b.count;
        Emit(n);
        time_ = after;
        if (looping && duration > 0) {
            // Each turn wraps one cycle and fires the bursts already passed in the new one. With a
            // duration of 5, a step from 4.9 to 5.2 leaves 0.2 and fires bursts set before 0.2; a
            // long frame may wrap several times.
            while (time_ >= duration) {
                time_ -= duration;
                for (const ParticleBurst& b : bursts)
                    if (b.time < time_) Emit(b.count);
            }
        }
    } else if (playing_ && !looping) {
        time_ += dt;
    }

    // A finished non-looping system stops by itself.
    if (playing_ && !looping && time_ >= duration && particles_.empty()) playing_ = false;
    if (!playing_ && particles_.empty() && !finished_) {
        // Set before the action, which therefore runs once until Play, Emit or Detach clears the
        // flag.
        finished_ = true;
        if (stopAction == ParticleStopAction::Destroy)
            Engine::Get().Destroy(&gameObject());
        else if (stopAction == ParticleStopAction::Disable)
            gameObject().SetActive(false);
    }
}

Vector3 ParticleSystem::ToWorld(Vector3 p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p : transform().TransformPoint(p);
}

bool ParticleSystem::WorldBounds(Vector3& center, float& radius) const {
    if (particles_.empty()) return false;
    Vector3 lo = particles_[0].position, hi = lo;
    float size = 0;
    for (const Particle& p : particles_) {
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
        size = std::max(size, p.size);
    }
    float scale = 1.0f;
    if (simulationSpace == ParticleSimulationSpace::Local) {
        Vector3 s = transform().lossyScale();
        // The largest axis is used so that the sphere still holds the particles under uneven
        // scale.
        scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    center = ToWorld((lo + hi) * 0.5f);
    // The full size is added, not half, because a quad's corner lies about 0.71 of its size from
    // its centre. The size is left unscaled, as Render draws it.
    radius = (hi - lo).magnitude() * 0.5f * scale + size;
    return true;
}

void ParticleSystem::Render(const CameraView& view, DrawList& out) const {
    out.Begin(texture ? texture : SoftDot());
    bool local = simulationSpace == ParticleSimulationSpace::Local;
    Vector3 origin = transform().position();
    Quaternion q = transform().rotation();
    Vector3 s = transform().lossyScale();
    for (const Particle& p : particles_) {
        Vector3 w = local ? origin + q * Vector3::Scale(p.position, s) : p.position;
        if (!out.buildsGeometry()) {
            // Counting: one particle in front is enough.
            if (view.ViewZ(w) >= view.nearClip) {
                out.CountPiece();
                return;
            }
            continue;
        }
        Vector3 v = view.ToView(w);
        // A particle is dropped whole by its centre's depth; its quad is not cut at the near
        // plane.
        if (v.z < view.nearClip) continue;
        Vector2 c = view.Project(v);
        float h = p.size * 0.5f * view.PixelsPerUnit(v.z);
        float t = p.age / p.lifetime;
        Color col = Mul(startColor, Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t));
        int a = out.AddVertex({c.x - h, c.y - h}, col, {0, 1});
        out.AddVertex({c.x + h, c.y - h}, col, {1, 1});
        out.AddVertex({c.x + h, c.y + h}, col, {1, 0});
        out.AddVertex({c.x - h, c.y + h}, col, {0, 0});
        // Relies on the four vertices having consecutive indices, counted from a.
        out.AddTriangle(a, a + 1, a + 2);
        out.AddTriangle(a, a + 2, a + 3);
    }
}

}  // namespace engine
