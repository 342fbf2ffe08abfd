#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Overrides.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsSystem& PhysicsSystem::Get() {
    static PhysicsSystem* system = [] {
        auto s = std::make_shared<PhysicsSystem>();
        Engine::Get().AddSystem(s);  // the engine keeps it for the life of the program
        return s.get();
    }();
    return *system;
}

namespace {

// Room for `n` entries in a per-step list. assign and resize alone take room for exactly `n` when `n`
// outgrows it, so a world that grows by a few colliders at a time would pay a heap block each time: the
// room doubles, from a battle's worth.
template <class T, class A>
void ReserveGrowing(std::vector<T, A>& v, size_t n) {
    constexpr size_t kBattleRoom = 2048;
    if (n > v.capacity()) v.reserve(std::max({n, v.capacity() * 2, kBattleRoom}));
}

// Fills `v` with `n` copies of `value`.
template <class T, class A>
void AssignGrowing(std::vector<T, A>& v, size_t n, const T& value) {
    ReserveGrowing(v, n);
    v.assign(n, value);
}

template <class T, class A>
void ResizeGrowing(std::vector<T, A>& v, size_t n) {
    ReserveGrowing(v, n);
    v.resize(n);
}

bool BoxesMeet(const Vector3& amin, const Vector3& amax, const Vector3& bmin, const Vector3& bmax) {
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
           amax.z >= bmin.z;
}

// Registered as the program starts, so that it is never added while the engine walks its systems.
[[maybe_unused]] const bool g_registered = (PhysicsSystem::Get(), true);

constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Freeze(Vector3& v, RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    if (HasConstraint(c, rotation ? RC::FreezeRotationX : RC::FreezePositionX)) v.x = 0.0f;
    if (HasConstraint(c, rotation ? RC::FreezeRotationY : RC::FreezePositionY)) v.y = 0.0f;
    if (HasConstraint(c, rotation ? RC::FreezeRotationZ : RC::FreezePositionZ)) v.z = 0.0f;
}

Bounds Inflate(Bounds b, float by) {
    b.extents += Vector3(by, by, by);
    return b;
}

}  // namespace

PhysicsSystem::PhysicsSystem() : grid_(kDefaultCellSize) {
    // Room for a battle's bodies (a soldier or an arrow each), kept across resets.
    bodies_.reserve(1024);
}

PhysicsSystem::~PhysicsSystem() = default;

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsSystem::OnReset() {
    for (Entry& e : entries_)
        if (e.collider) e.collider->slot_ = -1;
    for (Rigidbody* b : bodies_) b->registered_ = false;
    entries_.clear();
    bodySlots_.clear();
    bodySlotsStale_ = true;
    hot_.clear();
    origins_.clear();
    receivers_.clear();
    geom_.clear();
    tagOf_.clear();
    syncedTagCount_ = ~0ull;
    sweepOrder_.clear();
    sorted_.clear();
    long_.clear();
    freeSlots_.clear();
    dirty_.clear();
    bodies_.clear();
    contacts_.clear();
    events_.clear();
    grid_.Reset(kDefaultCellSize);
    syncedChangeCount_ = ~0ull;
    looks_.clear();
    looking_.clear();
    lookAll_ = true;
    gravity_ = {0.0f, -9.81f, 0.0f};
    queriesHitTriggers_ = true;
    std::memset(ignoreMatrix_, 0, sizeof(ignoreMatrix_));
    broadphase_ = Broadphase::Grid;
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) {
        Log::Error("Physics: IgnoreLayerCollision needs layers from 0 to 31, not " + std::to_string(a) +
                   " and " + std::to_string(b));
        return;
    }
    if (ignore) {
        ignoreMatrix_[a] |= 1u << b;
        ignoreMatrix_[b] |= 1u << a;
    } else {
        ignoreMatrix_[a] &= ~(1u << b);
        ignoreMatrix_[b] &= ~(1u << a);
    }
    // Pairs of these layers are decided again at the next step.
    for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i)
        if (entries_[i].collider && (entries_[i].layer == a || entries_[i].layer == b)) MarkDirty(i);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
    return (ignoreMatrix_[a] & (1u << b)) != 0;
}

bool PhysicsSystem::LayersCollide(int a, int b) const {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
    return (ignoreMatrix_[a] & (1u << b)) == 0;
}

void PhysicsSystem::SetCellSize(float size) {
    grid_.Reset(size);
    for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i) {
        Entry& e = entries_[i];
        if (e.collider && e.valid) {
            e.cells = {};
            List(i, true);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Membership

void PhysicsSystem::Register(Collider& c) {
    if (c.slot_ >= 0 || c.destroyRequested()) return;
    AddEntry(c);
}

void PhysicsSystem::Unregister(Collider& c) {
    if (c.slot_ < 0) return;
    RemoveEntry(c.slot_);
}

void PhysicsSystem::ColliderChanged(Collider& c) {
    if (c.slot_ >= 0 && c.slot_ < static_cast<int32_t>(entries_.size()) && entries_[c.slot_].collider == &c)
        LookAgain(c.slot_);
}

void PhysicsSystem::BodyChanged(Rigidbody& b) {
    // Its colliders are those that name it (a collider's body is found again only when asked to).
    for (int32_t i = 0; i < static_cast<int32_t>(hot_.size()); ++i)
        if (hot_[i].body == &b && entries_[i].collider) LookAgain(i);
}

void PhysicsSystem::LookAgain(int32_t slot) {
    if (hot_[slot].flags & kLook) return;
    hot_[slot].flags |= kLook;
    looks_.push_back(slot);
}

void PhysicsSystem::AddEntry(Collider& c) {
    int32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int32_t>(entries_.size());
        entries_.emplace_back();
        hot_.emplace_back();
        origins_.emplace_back();
        receivers_.emplace_back();
        geom_.emplace_back();
        tagOf_.push_back(GameObject::kNoTagId);
    }
    Entry& e = entries_[slot];
    e = Entry{};
    geom_[slot] = Geometry{};
    e.collider = &c;
    e.owner = &c.gameObject();
    e.transform = &c.transform();
    e.id = c.instanceId();
    e.serial = nextSerial_++;
    Transform* parent = e.transform->parent();
    e.parentId = parent ? parent->instanceId() : 0;
    e.layer = c.gameObject().layer();
    tagOf_[slot] = c.gameObject().tagId();
    c.slot_ = slot;
    ResolveBody(slot);
    Refresh(slot, e.transform->version());
    LookAgain(slot);  // whether it moves with its body is settled there
}

void PhysicsSystem::RemoveEntry(int32_t slot) {
    Entry& e = entries_[slot];
    if (e.valid) grid_.Remove(slot, e.cells);
    if (e.collider) e.collider->slot_ = -1;
    e = Entry{};
    hot_[slot] = Hot{};
    // The lists keep their room for the next collider in this slot: arrows come and go every second.
    Receivers& r = receivers_[slot];
    r.componentIds.clear();
    r.behaviours.clear();
    r.componentsVersion = 0;
    r.built = false;
    geom_[slot] = Geometry{};
    tagOf_[slot] = GameObject::kNoTagId;
    freeSlots_.push_back(slot);
    bodySlotsStale_ = true;
}

void PhysicsSystem::Register(Rigidbody& b) {
    if (b.registered_ || b.destroyRequested()) return;
    b.registered_ = true;
    auto it = std::lower_bound(bodies_.begin(), bodies_.end(), b.instanceId(),
                               [](const Rigidbody* x, uint64_t id) { return x->instanceId() < id; });
    bodies_.insert(it, &b);
    // The colliders at and below the body may move with it now: the body's own branch is walked, not
    // every collider in the world (a squad brings a body per soldier).
    MarkNeedsBody(b.transform());
}

void PhysicsSystem::MarkNeedsBody(const Transform& t) {
    for (const auto& comp : t.gameObject().components())
        if (auto* c = dynamic_cast<const Collider*>(comp.get());
            c && c->slot_ >= 0 && c->slot_ < static_cast<int32_t>(entries_.size()) &&
            entries_[c->slot_].collider == c) {
            entries_[c->slot_].needsBody = true;
            LookAgain(c->slot_);
        }
    for (const Transform* child : t.children()) MarkNeedsBody(*child);
}

void PhysicsSystem::Unregister(Rigidbody& b) {
    if (!b.registered_) return;
    b.registered_ = false;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i) {
        Entry& e = entries_[i];
        if (e.body != &b) continue;
        bodySlotsStale_ = true;
        e.body = nullptr;
        e.needsBody = true;
        e.dynamic = false;
        MarkDirty(i);
        UpdateHot(i);
        LookAgain(i);
    }
}

void PhysicsSystem::ResolveBody(int32_t slot) {
    Entry& e = entries_[slot];
    Rigidbody* before = e.body;
    e.needsBody = false;
    e.body = nullptr;
    for (Transform* t = e.transform; t && !e.body; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->registered_) {
                e.body = rb;
                break;
            }
    if (e.body != before) {
        bodySlotsStale_ = true;
        MarkDirty(slot);
    }
    UpdateHot(slot);
}

void PhysicsSystem::UpdateHot(int32_t slot) {
    const Entry& e = entries_[slot];
    Hot& h = hot_[slot];
    h.min = geom_[slot].bounds.min();
    h.max = geom_[slot].bounds.max();
    h.id = e.id;
    h.serial = e.serial;
    h.body = e.body;
    h.bodyId = e.body ? e.body->instanceId() : 0;
    h.layer = e.layer;
    h.flags = (h.flags & (kSwept | kDirty | kLook)) | (e.valid ? kValid : 0) |
              (e.trigger ? kTrigger : 0) | (e.dynamic ? kDynamic : 0);
}

void PhysicsSystem::List(int32_t slot, bool fresh) {
    Entry& e = entries_[slot];
    if (!fresh && e.cells.placed) {
        const Bounds& b = geom_[slot].bounds;
        Vector3 mn = b.min(), mx = b.max(), fmn = e.listed.min(), fmx = e.listed.max();
        if (mn.x >= fmn.x && mn.y >= fmn.y && mn.z >= fmn.z && mx.x <= fmx.x && mx.y <= fmx.y &&
            mx.z <= fmx.z)
            return;  // still within the box it is listed by
    }
    e.listed = Inflate(geom_[slot].bounds, kListingMargin);
    e.cells = e.cells.placed ? grid_.Move(slot, e.cells, e.listed) : grid_.Insert(slot, e.listed);
}

void PhysicsSystem::MarkDirty(int32_t slot) {
    if (hot_[slot].flags & kDirty) return;
    hot_[slot].flags |= kDirty;
    dirty_.push_back(slot);
}

// ---------------------------------------------------------------------------------------------
// Keeping the world in step with the scene

void PhysicsSystem::Refresh(int32_t slot, uint64_t version) {
    Entry& e = entries_[slot];
    Collider& c = *e.collider;
    const Transform& t = *e.transform;
    e.transformVersion = version;
    e.trigger = c.isTrigger_;
    Transform* parent = t.parent();
    uint64_t parentId = parent ? parent->instanceId() : 0;
    if (parentId != e.parentId) {
        e.parentId = parentId;
        e.needsBody = true;
        LookAgain(slot);
    }
    // The volume at the origin for this turn and size, kept so that later moves need only carry it to the
    // new position (RefreshMoved; Collider::WorldShape does the same two steps).
    uint64_t stamp;
    const Transform::WorldPose& pose = t.worldPose(stamp);
    const Shape atOrigin = c.ShapeAtOrigin(pose.rotation, pose.scale);
    e.originKnown = atOrigin.IsFinite();  // only a finite volume is kept for moving on
    origins_[slot] = {pose.rotation, pose.scale, atOrigin.center, atOrigin.p0, atOrigin.p1};
    Shape s = atOrigin;
    s.Translate(pose.position);
    const bool finite = s.IsFinite();
    e.shapeVersion = c.shapeVersion_;
    if (!finite) {
        if (e.valid) {
            grid_.Remove(slot, e.cells);
            e.cells = {};
            e.valid = false;
        }
        UpdateHot(slot);
        if (!e.reportedInvalid) {
            Log::Warning("Physics: the collider of '" + c.gameObject().name() +
                         "' is not at a finite place or size; it is left out until it is");
            e.reportedInvalid = true;
        }
    } else {
        geom_[slot].shape = s;
        geom_[slot].bounds = s.bounds();
        bool wasValid = e.valid;
        e.valid = true;
        List(slot, !wasValid);
        e.reportedInvalid = false;
    }
    MarkDirty(slot);
    UpdateHot(slot);
}

bool PhysicsSystem::RefreshMoved(int32_t slot, uint64_t version, const Transform::WorldPose& pose) {
    Entry& e = entries_[slot];
    if (!e.originKnown || !e.valid) return false;
    const Origin& o = origins_[slot];
    if (const Transform* parent = e.transform->parent()) {
        // Under a parent the volume was read with the world turn and scale: while those keep every bit
        // (a soldier's parts as it walks), the volume at the origin is the one a fresh read would make.
        if (parent->instanceId() != e.parentId) return false;
        if (std::memcmp(&pose.rotation, &o.rotation, sizeof pose.rotation) != 0 ||
            std::memcmp(&pose.scale, &o.scale, sizeof pose.scale) != 0)
            return false;
    } else {
        // A root's pose is its local one, copied.
        if (e.parentId != 0 || !(pose.rotation == o.rotation) || !(pose.scale == o.scale)) return false;
    }
    const Vector3 p = pose.position;
    // The same sums as moving the volume at the origin (Shape::Translate): the same volume as a fresh read.
    const Vector3 center = o.center + p, p0 = o.p0 + p, p1 = o.p1 + p;
    if (!(Finite(center) && Finite(p0) && Finite(p1))) return false;
    // Turn, sizes and kind are those of the volume already in place: only its position changes.
    Geometry& g = geom_[slot];
    g.shape.center = center;
    g.shape.p0 = p0;
    g.shape.p1 = p1;
    if (g.shape.kind == Shape::Kind::Box)
        g.bounds.center = center;  // a box's extents depend on its turn and sizes only
    else
        g.bounds = g.shape.bounds();
    e.transformVersion = version;
    Hot& h = hot_[slot];
    h.min = g.bounds.min();
    h.max = g.bounds.max();
    List(slot);
    MarkDirty(slot);
    return true;
}

void PhysicsSystem::RefreshIfChanged(int32_t slot, bool shapeChanged) {
    Entry& e = entries_[slot];
    // One walk up the chain gives both the change stamp and the pose a move needs.
    uint64_t version;
    const Transform::WorldPose& pose = e.transform->worldPose(version);
    if (shapeChanged)
        Refresh(slot, version);  // the volume itself changed: it is read afresh
    else if (version != e.transformVersion && !RefreshMoved(slot, version, pose))
        Refresh(slot, version);
}

void PhysicsSystem::LookThrough(int32_t i) {
    Entry& e = entries_[i];
    Collider& c = *e.collider;
    if (c.destroyRequested()) {
        RemoveEntry(i);  // out of the world at once; its contacts end without exit calls
        return;
    }
    if (e.needsBody) ResolveBody(i);
    bool dynamic = e.body && !e.body->isKinematic_ && !e.body->destroyRequested();
    int layer = e.owner->layer();
    if (dynamic != e.dynamic || layer != e.layer) {
        e.dynamic = dynamic;
        e.layer = layer;
        MarkDirty(i);
        UpdateHot(i);
    }
    RefreshIfChanged(i, e.shapeVersion != c.shapeVersion_);
}

void PhysicsSystem::Sync(bool onlyBodiesMoved) {
    // The entries to look through: those that something told about since the last look (a destroy
    // request, a layer, a shape, a body, a membership); every other one only needs its transform read.
    // What is told from here on is for the next look.
    const bool all = lookAll_;
    lookAll_ = false;
    looking_.swap(looks_);
    looks_.clear();
    for (int32_t s : looking_) hot_[s].flags &= static_cast<uint8_t>(~kLook);
    if (!all) {
        // In slot order, as a look over all of them would take them.
        std::sort(looking_.begin(), looking_.end());
        looking_.erase(std::unique(looking_.begin(), looking_.end()), looking_.end());
    }
    const int32_t* look = looking_.data();
    const int32_t* const lookEnd = look + (all ? 0 : looking_.size());
    if (!all && (onlyBodiesMoved || Transform::anyChangeCount() == syncedChangeCount_)) {
        // Only the bodies were moved since the last look (or nothing at all): only colliders that move
        // with a body (those on a body's object or below it) can have moved.
        if (bodySlotsStale_) {
            bodySlots_.clear();
            for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i)
                if (entries_[i].collider && entries_[i].body) bodySlots_.push_back(i);
            bodySlotsStale_ = false;
        }
        const bool moved = onlyBodiesMoved;
        // The slots are scattered: fetch the entries well ahead and their transforms a little ahead.
        const size_t n = moved ? bodySlots_.size() : 0;
        for (size_t k = 0; k < n; ++k) {
            if (k + 16 < n) __builtin_prefetch(&entries_[bodySlots_[k + 16]]);
            if (k + 8 < n) __builtin_prefetch(entries_[bodySlots_[k + 8]].transform);
            const int32_t slot = bodySlots_[k];
            for (; look != lookEnd && *look < slot; ++look)
                if (entries_[*look].collider) LookThrough(*look);
            if (look != lookEnd && *look == slot) {
                ++look;
                LookThrough(slot);
            } else {
                RefreshIfChanged(slot, false);
            }
        }
        for (; look != lookEnd; ++look)
            if (entries_[*look].collider) LookThrough(*look);
        syncedChangeCount_ = Transform::anyChangeCount();
        return;
    }
    const int32_t count = static_cast<int32_t>(entries_.size());
    for (int32_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        const bool through = all || (look != lookEnd && *look == i);
        if (look != lookEnd && *look == i) ++look;
        if (i + 8 < count) {
            // Each look reads the transform, one through the collider and its object too: fetch them a
            // few entries ahead.
            const Entry& ahead = entries_[i + 8];
            __builtin_prefetch(ahead.transform);
            if (all) {
                __builtin_prefetch(ahead.collider);
                __builtin_prefetch(ahead.owner);
            }
        }
        if (!e.collider) continue;
        if (through)
            LookThrough(i);
        else
            RefreshIfChanged(i, false);
    }
    syncedChangeCount_ = Transform::anyChangeCount();
}

void PhysicsSystem::SyncForQuery() {
    if (lookAll_ || !looks_.empty() || Transform::anyChangeCount() != syncedChangeCount_) Sync();
}

void PhysicsSystem::SyncTransforms() {
    Sync();
}

template <class F>
void PhysicsSystem::Candidates(const Bounds& b, F&& f) {
    if (broadphase_ == Broadphase::AllPairs) {
        for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i)
            if (entries_[i].collider && entries_[i].valid) f(i);
        return;
    }
    grid_.Query(b, f);
}

template <class F, class S>
void PhysicsSystem::RayCandidates(Vector3 o, Vector3 d, float maxDistance, F&& f, S&& stopAt) {
    if (broadphase_ == Broadphase::AllPairs) {
        for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i)
            if (entries_[i].collider && entries_[i].valid) f(i);
        return;
    }
    grid_.Ray(o, d, maxDistance, f, stopAt);
}

// ---------------------------------------------------------------------------------------------
// The fixed step

void PhysicsSystem::OnFixedStep(float dt) {
    ++stepCount_;
    const uint64_t beforeBodies = Transform::anyChangeCount();
    Integrate(dt);
    Sync(beforeBodies == syncedChangeCount_);
    // Candidate pairs of the colliders that changed, for both the solids and the contacts.
    std::sort(dirty_.begin(), dirty_.end());
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
    pairs_.clear();
    late_.clear();
    if (broadphase_ == Broadphase::AllPairs) {
        for (int32_t d : dirty_) Gather(d, true);
    } else {
        GatherAll();
    }
    ResolveSolids();
    for (int32_t s : late_) Gather(s, false);
    UpdateContacts();
    Dispatch();
}

void PhysicsSystem::Integrate(float dt) {
    for (Rigidbody* rb : bodies_) {
        if (rb->destroyRequested()) continue;
        Transform& t = rb->transform();
        if (rb->isKinematic_) {
            if (rb->movePosition_) t.SetPosition(*rb->movePosition_);
            if (rb->moveRotation_) t.SetRotation(*rb->moveRotation_);
        } else {
            float m = rb->mass_;
            Vector3 v = rb->velocity_;
            if (rb->useGravity_) v += gravity_ * dt;
            v += rb->acceleration_ * dt + rb->force_ * dt / m + rb->impulse_ / m + rb->velocityChange_;
            if (rb->drag_ > 0.0f) v *= std::max(0.0f, 1.0f - rb->drag_ * dt);
            Freeze(v, rb->constraints_, false);
            rb->velocity_ = v;
            // The pose is read only when it is to change: a body at rest under a parent costs no world look.
            const bool moving = v.sqrMagnitude() > 0.0f;
            if (rb->movePosition_ || moving) {
                Vector3 p = rb->movePosition_ ? *rb->movePosition_ : t.position();
                if (moving) p += v * dt;
                t.SetPosition(p);
            }

            Vector3 w = rb->angularVelocity_;
            if (rb->angularDrag_ > 0.0f) w *= std::max(0.0f, 1.0f - rb->angularDrag_ * dt);
            Freeze(w, rb->constraints_, true);
            rb->angularVelocity_ = w;
            const float speed = w.magnitude();
            if (rb->moveRotation_ || speed > 0.0f) {
                Quaternion r = rb->moveRotation_ ? *rb->moveRotation_ : t.rotation();
                if (speed > 0.0f) r = Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed) * r;
                t.SetRotation(r.Normalized());
            }
        }
        rb->force_ = rb->acceleration_ = rb->impulse_ = rb->velocityChange_ = Vector3::zero();
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
    }
}

void PhysicsSystem::Gather(int32_t slot, bool firstRound) {
    const Entry& self = entries_[slot];
    if (!self.collider || !self.valid) return;
    const Hot mine = hot_[slot];
    const float reach = kContactOffset + kSkin;
    const Vector3 qmin = mine.min - Vector3(reach, reach, reach),
                  qmax = mine.max + Vector3(reach, reach, reach);
    Candidates(Bounds::FromMinMax(qmin, qmax), [&](int32_t o) {
        const Hot& h = hot_[o];
        if (o == slot || !(h.flags & kValid)) return;
        if (firstRound && (h.flags & kDirty) && h.id < mine.id) return;  // found from the other side
        if (BoxesMeet(qmin, qmax, h.min, h.max)) AddPair(slot, o);
    });
}

void PhysicsSystem::AddPair(int32_t sa, int32_t sb) {
    const Hot& a = hot_[sa];
    const Hot& b = hot_[sb];
    if (a.body && a.body == b.body) return;
    uint8_t both = a.flags | b.flags;
    if (!(both & (kTrigger | kDynamic))) return;
    if (!LayersCollide(a.layer, b.layer)) return;
    PairKind kind = (both & kTrigger) ? PairKind::Trigger : PairKind::Solid;
    pairs_.push_back(a.id < b.id ? Candidate{sa, sb, kind} : Candidate{sb, sa, kind});
}

PhysicsSystem::Contact PhysicsSystem::MakeContact(const Candidate& p) const {
    const Hot& a = hot_[p.a];
    const Hot& b = hot_[p.b];
    return Contact{a.id, b.id, p.a, p.b, a.serial, b.serial, p.kind};
}

void PhysicsSystem::GatherAll() {
    // Bring the sweep up to date: every listed collider by its lower x. The order barely changes from one
    // step to the next, so an insertion sort costs little more than a pass.
    long_.clear();
    size_t w = 0, added = 0;
    for (size_t r = 0; r < sweepOrder_.size(); ++r) {
        int32_t slot = sweepOrder_[r].slot;
        Hot& h = hot_[slot];
        if (!(h.flags & kSwept)) continue;  // left the world or the sweep
        if (!(h.flags & kValid) || h.max.x - h.min.x > kLongAlongX) {
            h.flags &= static_cast<uint8_t>(~kSwept);
            continue;
        }
        sweepOrder_[w++] = {h.min.x, slot};
    }
    sweepOrder_.resize(w);
    for (int32_t i = 0; i < static_cast<int32_t>(hot_.size()); ++i) {
        Hot& h = hot_[i];
        if (!(h.flags & kValid)) continue;
        if (h.max.x - h.min.x > kLongAlongX) {
            long_.push_back(i);
        } else if (!(h.flags & kSwept)) {
            h.flags |= kSwept;
            sweepOrder_.push_back({h.min.x, i});
            ++added;
        }
    }
    auto lower = [](const SweepKey& a, const SweepKey& b) {
        return a.minX < b.minX || (a.minX == b.minX && a.slot < b.slot);
    };
    if (added > 64) {
        std::sort(sweepOrder_.begin(), sweepOrder_.end(), lower);
    } else {
        for (size_t i = 1; i < sweepOrder_.size(); ++i) {
            SweepKey v = sweepOrder_[i];
            size_t j = i;
            for (; j > 0 && lower(v, sweepOrder_[j - 1]); --j) sweepOrder_[j] = sweepOrder_[j - 1];
            sweepOrder_[j] = v;
        }
    }

    // Packed columns in sweep order for the pair loop: lower x, upper x widened by the reach, the y and z
    // ranges (upper ends widened by the reach and negated, so that all four overlap tests read "<=") and
    // whether the collider changed (all bits set) or not. Padded so that the loop may read a few past the
    // end: the padding's lower x is beyond every reach.
    const float reach = kContactOffset + kSkin;
    const size_t n = sweepOrder_.size();
    constexpr size_t kPad = 4;
    // Grown by doubling, from room for a battle's worth: a step that lists a few more colliders than any
    // before it takes no heap block.
    ResizeGrowing(sweepCols_, kColumns * (n + kPad));
    float* xs = &sweepCols_[0 * (n + kPad)];
    float* ends = &sweepCols_[1 * (n + kPad)];
    float* yLo = &sweepCols_[2 * (n + kPad)];
    float* yHi = &sweepCols_[3 * (n + kPad)];
    float* zLo = &sweepCols_[4 * (n + kPad)];
    float* zHi = &sweepCols_[5 * (n + kPad)];
    // The upper ends as they are, for the long ones' loop.
    float* xMax = &sweepCols_[6 * (n + kPad)];
    float* yMax = &sweepCols_[7 * (n + kPad)];
    float* zMax = &sweepCols_[8 * (n + kPad)];
    ResizeGrowing(sweepDirty_, n + kPad);
    int32_t* dirty = sweepDirty_.data();
    for (size_t i = 0; i < n; ++i) {
        const Hot& h = hot_[sweepOrder_[i].slot];
        xs[i] = h.min.x;
        ends[i] = h.max.x + reach;
        yLo[i] = h.min.y;
        yHi[i] = -(h.max.y + reach);
        zLo[i] = h.min.z;
        zHi[i] = -(h.max.z + reach);
        xMax[i] = h.max.x;
        yMax[i] = h.max.y;
        zMax[i] = h.max.z;
        dirty[i] = (h.flags & kDirty) ? -1 : 0;
    }
    for (size_t i = n; i < n + kPad; ++i) {
        xs[i] = ends[i] = yLo[i] = yHi[i] = zLo[i] = zHi[i] = xMax[i] = yMax[i] = zMax[i] = kInfinity;
        dirty[i] = 0;
    }

    // Pairs whose bounds meet (within reach) and of which one side changed. b's lower x is not below a's,
    // so a's lower x is always within b's reach.
    for (size_t i = 0; i < n; ++i) {
        const float endX = ends[i];
        const float qyLo = -yHi[i], qyHi = -yLo[i], qzLo = -zHi[i], qzHi = -zLo[i];
        const int32_t aSlot = sweepOrder_[i].slot;
        const bool aDirty = dirty[i] != 0;
#if defined(__SSE2__)
        // Four candidates at a time; which way these tests go is close to a coin toss, so there is no
        // branch per candidate.
        const __m128 vEnd = _mm_set1_ps(endX), vyLo = _mm_set1_ps(qyLo), vyHi = _mm_set1_ps(qyHi),
                     vzLo = _mm_set1_ps(qzLo), vzHi = _mm_set1_ps(qzHi);
        const __m128 vAny = _mm_castsi128_ps(_mm_set1_epi32(aDirty ? -1 : 0));
        for (size_t j = i + 1;; j += 4) {
            const __m128 inX = _mm_cmple_ps(_mm_loadu_ps(xs + j), vEnd);
            const int within = _mm_movemask_ps(inX);
            if (!within) break;
            __m128 meet = _mm_and_ps(inX, _mm_cmple_ps(_mm_loadu_ps(yLo + j), vyLo));
            meet = _mm_and_ps(meet, _mm_cmple_ps(_mm_loadu_ps(yHi + j), vyHi));
            meet = _mm_and_ps(meet, _mm_cmple_ps(_mm_loadu_ps(zLo + j), vzLo));
            meet = _mm_and_ps(meet, _mm_cmple_ps(_mm_loadu_ps(zHi + j), vzHi));
            const __m128 changed = _mm_or_ps(
                vAny, _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dirty + j))));
            int bits = _mm_movemask_ps(_mm_and_ps(meet, changed));
            while (bits) {
                const int lane = __builtin_ctz(static_cast<unsigned>(bits));
                bits &= bits - 1;
                AddPair(aSlot, sweepOrder_[j + lane].slot);
            }
            if (within != 0xF) break;  // sorted by lower x: the rest is out of reach
        }
#else
        for (size_t j = i + 1; xs[j] <= endX; ++j) {
            if ((aDirty || dirty[j]) && yLo[j] <= qyLo && yHi[j] <= qyHi && zLo[j] <= qzLo && zHi[j] <= qzHi)
                AddPair(aSlot, sweepOrder_[j].slot);
        }
#endif
    }
    // The long ones against the changed ones (all of them when a long one changed itself), and each other.
    const Vector3 r3(reach, reach, reach);
    for (size_t k = 0; k < long_.size(); ++k) {
        int32_t l = long_[k];
        const Vector3 lmin = hot_[l].min - r3, lmax = hot_[l].max + r3;
        bool changed = (hot_[l].flags & kDirty) != 0;
#if defined(__SSE2__)
        // Over the packed columns, four at a time: the same tests as the plain loop below, each written
        // as the negation of its "apart" test so that they agree on every value.
        const __m128 vxHi = _mm_set1_ps(lmax.x), vxLo = _mm_set1_ps(lmin.x), vyHi = _mm_set1_ps(lmax.y),
                     vyLo = _mm_set1_ps(lmin.y), vzHi = _mm_set1_ps(lmax.z), vzLo = _mm_set1_ps(lmin.z);
        const __m128 vAny = _mm_castsi128_ps(_mm_set1_epi32(changed ? -1 : 0));
        for (size_t j = 0;; j += 4) {
            const __m128 inX = _mm_cmple_ps(_mm_loadu_ps(xs + j), vxHi);
            const int within = _mm_movemask_ps(inX);
            if (!within) break;
            __m128 meet = _mm_and_ps(inX, _mm_cmpnlt_ps(_mm_loadu_ps(xMax + j), vxLo));
            meet = _mm_and_ps(meet, _mm_cmpngt_ps(_mm_loadu_ps(yLo + j), vyHi));
            meet = _mm_and_ps(meet, _mm_cmpnlt_ps(_mm_loadu_ps(yMax + j), vyLo));
            meet = _mm_and_ps(meet, _mm_cmpngt_ps(_mm_loadu_ps(zLo + j), vzHi));
            meet = _mm_and_ps(meet, _mm_cmpnlt_ps(_mm_loadu_ps(zMax + j), vzLo));
            const __m128 wanted = _mm_or_ps(
                vAny, _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dirty + j))));
            int bits = _mm_movemask_ps(_mm_and_ps(meet, wanted));
            while (bits) {
                const int lane = __builtin_ctz(static_cast<unsigned>(bits));
                bits &= bits - 1;
                AddPair(l, sweepOrder_[j + lane].slot);
            }
            if (within != 0xF) break;  // sorted by lower x: the rest is beyond it
        }
#else
        for (size_t j = 0; j < n && xs[j] <= lmax.x; ++j) {
            if (!(changed || dirty[j])) continue;
            if (xMax[j] < lmin.x || yLo[j] > lmax.y || yMax[j] < lmin.y || zLo[j] > lmax.z || zMax[j] < lmin.z)
                continue;
            AddPair(l, sweepOrder_[j].slot);
        }
#endif
        for (size_t m = k + 1; m < long_.size(); ++m) {
            int32_t o = long_[m];
            if ((changed || (hot_[o].flags & kDirty)) && BoxesMeet(lmin, lmax, hot_[o].min, hot_[o].max))
                AddPair(l, o);
        }
    }
}

void PhysicsSystem::ResolveSolids() {
    // The colliders of each dynamic body, grouped by body in instance-id order. Those of the last step
    // that still qualify keep their places, the others join at the end; the order is then nearly right.
    AssignGrowing(groupOfSlot_, hot_.size(), int32_t{-1});  // here: 0 for a slot already in sorted_
    auto qualifies = [&](int32_t i) { return (hot_[i].flags & (kValid | kDynamic)) == (kValid | kDynamic); };
    size_t kept = 0;
    for (const auto& [id, slot] : sorted_) {
        if (slot >= static_cast<int32_t>(hot_.size()) || !qualifies(slot) || groupOfSlot_[slot] == 0) continue;
        groupOfSlot_[slot] = 0;
        sorted_[kept++] = {hot_[slot].bodyId, slot};
    }
    sorted_.resize(kept);
    ReserveGrowing(sorted_, hot_.size());  // at most one entry a slot
    for (int32_t i = 0; i < static_cast<int32_t>(hot_.size()); ++i)
        if (qualifies(i) && groupOfSlot_[i] != 0) sorted_.emplace_back(hot_[i].bodyId, i);
    if (sorted_.empty()) return;
    if (sorted_.size() - kept > 32) {
        std::sort(sorted_.begin(), sorted_.end());
    } else {
        for (size_t i = 1; i < sorted_.size(); ++i) {
            const std::pair<uint64_t, int32_t> v = sorted_[i];
            size_t j = i;
            for (; j > 0 && v < sorted_[j - 1]; --j) sorted_[j] = sorted_[j - 1];
            sorted_[j] = v;
        }
    }
    groups_.clear();
    for (size_t g = 0; g < sorted_.size();) {
        size_t end = g;
        while (end < sorted_.size() && sorted_[end].first == sorted_[g].first) ++end;
        Rigidbody* rb = entries_[sorted_[g].second].body;
        for (size_t k = g; k < end; ++k)
            groupOfSlot_[sorted_[k].second] = static_cast<int32_t>(groups_.size());
        groups_.push_back({rb, g, end, {}, rb->velocity_, true, 0});
        g = end;
    }
    auto groupOf = [&](int32_t slot) -> BodyGroup* {
        int32_t g = groupOfSlot_[slot];
        return g >= 0 ? &groups_[g] : nullptr;
    };
    // Moves a body's volumes at once, so that the next test sees where it is now.
    auto move = [&](BodyGroup& group, Vector3 push) {
        Freeze(push, group.body->constraints_, false);
        for (size_t j = group.begin; j < group.end; ++j) {
            int32_t slot = sorted_[j].second;
            geom_[slot].shape.Translate(push);
            geom_[slot].bounds.center += push;
            hot_[slot].min += push;
            hot_[slot].max += push;
        }
        group.push += push;
        ++group.pushes;
    };
    // The solid pairs found by the gather, in pair order.
    solid_.clear();
    for (const Candidate& p : pairs_)
        if (p.kind == PairKind::Solid) solid_.push_back(MakeContact(p));
    SortByPair(solid_);
    constexpr int kPasses = 2;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (BodyGroup& g : groups_) g.pushes = 0;
        for (const Contact& c : solid_) {
            BodyGroup* ga = groupOf(c.a);
            BodyGroup* gb = groupOf(c.b);
            if (pass > 0 && !(ga && ga->again) && !(gb && gb->again)) continue;
            if (!BoxesMeet(hot_[c.a].min, hot_[c.a].max, hot_[c.b].min, hot_[c.b].max)) continue;
            auto pen = Shape::Penetrate(geom_[c.a].shape, geom_[c.b].shape);
            if (!pen || !(pen->depth > 0.0f)) continue;
            Vector3 n = pen->normal;  // moves a away from b
            if (ga && gb) {
                // Two dynamic bodies share the way by their inverse masses.
                float ia = 1.0f / ga->body->mass_, ib = 1.0f / gb->body->mass_;
                float share = ia / (ia + ib);
                move(*ga, n * (pen->depth * share));
                move(*gb, n * (-pen->depth * (1.0f - share)));
                float closing = Vector3::Dot(ga->velocity - gb->velocity, n);
                if (closing < 0.0f) {
                    ga->velocity -= n * (closing * share);
                    gb->velocity += n * (closing * (1.0f - share));
                }
                ga->pushes = gb->pushes = 2;
            } else {
                // Against a static or kinematic collider the dynamic body gives all the way.
                BodyGroup& g = ga ? *ga : *gb;
                Vector3 away = ga ? n : -n;
                move(g, away * pen->depth);
                float vn = Vector3::Dot(g.velocity, away);
                if (vn < 0.0f) g.velocity -= away * vn;
            }
        }
        for (BodyGroup& g : groups_) g.again = g.pushes > 1;  // pushed by several: look once more
    }
    for (BodyGroup& group : groups_) {
        Freeze(group.velocity, group.body->constraints_, false);
        group.body->velocity_ = group.velocity;
        if (group.push.sqrMagnitude() == 0.0f) continue;
        Transform& t = group.body->transform();
        t.SetPosition(t.position() + group.push);
        // The volumes were moved with the body; the next step re-reads them from the transform anyway.
        bool far = group.push.sqrMagnitude() > kSkin * kSkin;
        for (size_t j = group.begin; j < group.end; ++j) {
            int32_t s = sorted_[j].second;
            Entry& e = entries_[s];
            e.transformVersion = e.transform->version();
            List(s);
            bool gathered = (hot_[s].flags & kDirty) != 0;
            MarkDirty(s);
            if (far || !gathered) late_.push_back(s);  // pairs it may have gained by the push
        }
    }
}

bool PhysicsSystem::Touching(int32_t sa, int32_t sb, PairKind kind) const {
    const Geometry& a = geom_[sa];
    const Geometry& b = geom_[sb];
    const float margin = kind == PairKind::Trigger ? 0.0f : kContactOffset;
    if (!Inflate(a.bounds, margin).Intersects(b.bounds)) return false;
    // Boxes along the world's axes are their own bounds: the test above was the exact one.
    if (a.shape.kind == Shape::Kind::Box && b.shape.kind == Shape::Kind::Box && a.shape.aligned &&
        b.shape.aligned)
        return true;
    return Shape::Overlap(a.shape, b.shape, margin);
}

PhysicsSystem::Event PhysicsSystem::MakeEvent(const Contact& c, EventType type, PairKind kind) const {
    Event ev{type, kind, c.a, c.b, c.serialA, c.serialB, {}, {}};
    if (kind == PairKind::Solid && type != EventType::Stay) {
        if (auto pen = Shape::Penetrate(geom_[c.a].shape, geom_[c.b].shape, kInfinity)) {
            ev.normal = pen->normal;
            ev.point = pen->point;
        }
    }
    return ev;
}

void PhysicsSystem::SortByPair(std::vector<Contact>& v) {
    const size_t n = v.size();
    bool small = true;
    for (const Contact& c : v) small &= ((c.lo | c.hi) >> 32) == 0;
    if (n < 64 || !small) {
        std::sort(v.begin(), v.end(), [](const Contact& x, const Contact& y) {
            return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
        });
        return;
    }
    // Both ids in one key; a byte-wise radix sort over the bytes in which the keys differ.
    keyed_.resize(n);
    keyedScratch_.resize(n);
    uint64_t any = 0, all = ~0ull;
    for (size_t i = 0; i < n; ++i) {
        uint64_t k = (v[i].lo << 32) | v[i].hi;
        keyed_[i] = {k, static_cast<uint32_t>(i)};
        any |= k;
        all &= k;
    }
    const uint64_t differ = any ^ all;
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differ >> shift) & 0xffu) == 0) continue;
        size_t start[257] = {};
        for (const Keyed& k : keyed_) ++start[((k.key >> shift) & 0xffu) + 1];
        for (int d = 0; d < 256; ++d) start[d + 1] += start[d];
        for (const Keyed& k : keyed_) keyedScratch_[start[(k.key >> shift) & 0xffu]++] = k;
        keyed_.swap(keyedScratch_);
    }
    sortedScratch_.resize(n);
    for (size_t i = 0; i < n; ++i) sortedScratch_[i] = v[keyed_[i].index];
    v.swap(sortedScratch_);
}

void PhysicsSystem::PairTable::Reset(size_t count) {
    size_t capacity = 1024;
    while (capacity < count * 2) capacity <<= 1;
    if (places.size() != capacity) {
        places.assign(capacity, Place{});
        now = 0;
    }
    if (++now == 0) {
        for (Place& p : places) p.stamp = 0;
        now = 1;
    }
    mask = capacity - 1;
}

std::pair<int32_t*, bool> PhysicsSystem::PairTable::Insert(uint64_t key) {
    for (size_t i = SpatialGrid::Mix(key) & mask;; i = (i + 1) & mask) {
        Place& p = places[i];
        if (p.stamp != now) {
            p.stamp = now;
            p.key = key;
            return {&p.value, true};
        }
        if (p.key == key) return {&p.value, false};
    }
}

int32_t PhysicsSystem::PairTable::Find(uint64_t key) const {
    for (size_t i = SpatialGrid::Mix(key) & mask;; i = (i + 1) & mask) {
        const Place& p = places[i];
        if (p.stamp != now) return -1;
        if (p.key == key) return p.value;
    }
}

void PhysicsSystem::UpdateContacts() {
    auto byPair = [](const Contact& x, const Contact& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; };
    // Pairs are looked up by their two entries: a pair of live entries names the same two colliders.
    auto keyOf = [](const auto& c) { return (uint64_t(uint32_t(c.a)) << 32) | uint32_t(c.b); };

    // Every gathered pair that touches now, each pair once (a pair may be gathered twice).
    touching_.clear();
    pairTable_.Reset(pairs_.size());
    for (const Candidate& p : pairs_) {  // the kind was decided by the gather from the same flags
        auto [value, fresh] = pairTable_.Insert(keyOf(p));
        if (!fresh) continue;
        const bool touching = Touching(p.a, p.b, p.kind);
        *value = touching ? static_cast<int32_t>(touching_.size()) : -1;
        if (touching) touching_.push_back(MakeContact(p));
    }

    // Which old contacts go on: a contact whose collider left the world is dropped without a call; one of
    // which neither side changed goes on untested; one with a changed side goes on if it touches now.
    const size_t oldCount = contacts_.size();
    oldMatch_.resize(oldCount);
    AssignGrowing(touchingMatched_, touching_.size(), uint8_t{0});
    for (size_t i = 0; i < oldCount; ++i) {
        const Contact& c = contacts_[i];
        const Hot& ha = hot_[c.a];
        const Hot& hb = hot_[c.b];
        int32_t match = kDropped;
        if (ha.serial == c.serialA && hb.serial == c.serialB) {
            if (!((ha.flags | hb.flags) & kDirty)) {
                match = kUnchanged;
            } else {
                match = pairTable_.Find(keyOf(c));  // -1 (kEnded): no longer touching
                if (match >= 0) touchingMatched_[match] = 1;
            }
        }
        oldMatch_[i] = match;
    }
    // The touching pairs not known before start, in pair order.
    starts_.clear();
    for (size_t k = 0; k < touching_.size(); ++k)
        if (!touchingMatched_[k]) starts_.push_back(static_cast<int32_t>(k));
    std::sort(starts_.begin(), starts_.end(),
              [&](int32_t x, int32_t y) { return byPair(touching_[x], touching_[y]); });

    // One walk over the old contacts and the new ones, both in pair order, so that the calls come in pair
    // order too. Calls nobody would receive are not made at all.
    nextContacts_.clear();
    events_.clear();
    auto Emit = [&](const Contact& c, EventType type, PairKind kind) {
        // CheckReceivers looks once a step; most emits find it done and need not call it.
        if (hot_[c.a].receiversStep != stepCount_) CheckReceivers(c.a);
        if (hot_[c.b].receiversStep != stepCount_) CheckReceivers(c.b);
        if ((hot_[c.a].calls | hot_[c.b].calls) & CallBit(kind, type)) events_.push_back(MakeEvent(c, type, kind));
    };
    size_t next = 0;
    auto startBefore = [&](const Contact* limit) {
        for (; next < starts_.size() && (!limit || byPair(touching_[starts_[next]], *limit)); ++next) {
            const Contact& c = touching_[starts_[next]];
            nextContacts_.push_back(c);
            Emit(c, EventType::Enter, c.kind);
        }
    };
    for (size_t i = 0; i < oldCount; ++i) {
        const int32_t match = oldMatch_[i];
        if (match == kDropped) continue;
        const Contact& c = contacts_[i];
        startBefore(&c);
        if (match == kUnchanged) {
            nextContacts_.push_back(c);
            if (c.kind == PairKind::Trigger) Emit(c, EventType::Stay, c.kind);
            continue;
        }
        if (match == kEnded) {
            Emit(c, EventType::Exit, c.kind);
            continue;
        }
        const Contact& now = touching_[match];
        nextContacts_.push_back(now);
        if (now.kind == c.kind) {
            if (now.kind == PairKind::Trigger) Emit(now, EventType::Stay, now.kind);
        } else {
            Emit(c, EventType::Exit, c.kind);
            Emit(now, EventType::Enter, now.kind);
        }
    }
    startBefore(nullptr);
    contacts_.swap(nextContacts_);

    for (int32_t d : dirty_) {
        hot_[d].flags &= static_cast<uint8_t>(~kDirty);
    }
    dirty_.clear();
}

void PhysicsSystem::Dispatch() {
    if (events_.empty()) return;
    std::vector<Event> events;
    events.swap(events_);
    // The step's look took every collider asked to be destroyed out of the world: until a call asks for a
    // destroy, a collider whose slot still has its serial is live.
    dispatchDestroys_ = Object::anyDestroyRequestCount();
    // Who gets calls was settled for both sides when the events were made, in this step.
    for (const Event& ev : events) {
        const Calls bit = CallBit(ev.kind, ev.type);
        if (hot_[ev.a].calls & bit) Deliver(ev, true);
        if (hot_[ev.b].calls & bit) Deliver(ev, false);
    }
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the buffer
}

PhysicsSystem::Calls PhysicsSystem::ContactCallsOf(Behaviour& b) {
    return (OverridesCall<&Behaviour::OnTriggerExit>(b) ? kTriggerExit : 0) |
           (OverridesCall<&Behaviour::OnTriggerEnter>(b) ? kTriggerEnter : 0) |
           (OverridesCall<&Behaviour::OnTriggerStay>(b) ? kTriggerStay : 0) |
           (OverridesCall<&Behaviour::OnCollisionExit>(b) ? kCollisionExit : 0) |
           (OverridesCall<&Behaviour::OnCollisionEnter>(b) ? kCollisionEnter : 0);
}

void PhysicsSystem::CheckReceivers(int32_t slot) {
    Hot& h = hot_[slot];
    if (h.receiversStep == stepCount_) return;
    h.receiversStep = stepCount_;
    const uint64_t stamp = GameObject::anyComponentsChangeCount();
    if (h.receiversStamp == stamp) return;  // no object's components changed since they were found
    h.receiversStamp = stamp;
    Entry& e = entries_[slot];
    Receivers& r = receivers_[slot];
    const Collider* collider = e.collider;
    const GameObject& owner = *e.owner;
    if (r.built && r.componentsVersion == owner.componentsVersion()) return;
    const auto& comps = owner.components();
    if (comps.size() == 2 && comps[1].get() == collider) {  // the transform and this collider: nobody to call
        r.built = false;
        h.calls = 0;
        return;
    }
    {
        r.componentIds.clear();
        r.behaviours.clear();
        // Room for a whole object at once, and for most objects that take this slot after it.
        constexpr size_t kRoom = 16;
        if (r.componentIds.capacity() < comps.size()) r.componentIds.reserve(std::max(comps.size(), kRoom));
        if (r.behaviours.capacity() < comps.size()) r.behaviours.reserve(std::max(comps.size(), kRoom));
        for (uint32_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            r.componentIds.push_back(c->instanceId());
            auto* b = dynamic_cast<Behaviour*>(c);
            if (b && !dynamic_cast<Collider*>(b) && !dynamic_cast<Rigidbody*>(b))
                if (const Calls calls = ContactCallsOf(*b)) r.behaviours.push_back({i, calls});
        }
        r.componentsVersion = owner.componentsVersion();
        r.built = true;
    }
    Calls all = 0;
    for (const Receiver& receiver : r.behaviours) all |= receiver.calls;
    h.calls = all;
}

bool PhysicsSystem::StillLive(int32_t slot, uint64_t serial) const {
    if (slot < 0 || slot >= static_cast<int32_t>(hot_.size()) || hot_[slot].serial != serial) return false;
    return Object::anyDestroyRequestCount() == dispatchDestroys_ || !entries_[slot].collider->destroyRequested();
}

void PhysicsSystem::Deliver(const Event& ev, bool sideA) {
    const int32_t selfSlot = sideA ? ev.a : ev.b, otherSlot = sideA ? ev.b : ev.a;
    const uint64_t selfSerial = sideA ? ev.serialA : ev.serialB,
                   otherSerial = sideA ? ev.serialB : ev.serialA;
    if (!StillLive(selfSlot, selfSerial) || !StillLive(otherSlot, otherSerial)) return;
    Collider* other = entries_[otherSlot].collider;
    GameObject& owner = *entries_[selfSlot].owner;

    // The receivers are not looked up again during this step's calls, but their entry is read afresh for
    // each call: a call may add colliders (and so move the entries). A slot that a call frees and reuses
    // has a new serial, which StillLive refuses.
    const Calls bit = CallBit(ev.kind, ev.type);
    bool called = false;
    for (size_t k = 0;; ++k) {
        const Receivers& r = receivers_[selfSlot];
        if (k >= r.behaviours.size()) break;
        if (!(r.behaviours[k].calls & bit)) continue;
        if (called && (!StillLive(selfSlot, selfSerial) || !StillLive(otherSlot, otherSerial))) break;
        called = true;
        const uint32_t index = r.behaviours[k].index;
        const auto& comps = owner.components();
        Component* c;
        if (GameObject::anyComponentsChangeCount() == hot_[selfSlot].receiversStamp) {
            c = comps[index].get();  // no object's components changed since the receivers were found
        } else {
            // A call before may have changed the object's components.
            const uint64_t id = r.componentIds[index];
            c = index < comps.size() && comps[index]->instanceId() == id ? comps[index].get() : nullptr;
            if (!c)
                for (auto& comp : comps)
                    if (comp->instanceId() == id) c = comp.get();
        }
        if (!c || c->destroyRequested()) continue;
        auto* b = static_cast<Behaviour*>(c);  // the component with this id was found to be one
        if (ev.kind == PairKind::Trigger) {
            switch (ev.type) {
                case EventType::Enter:
                    SafeCall([&] { b->OnTriggerEnter(other); });
                    break;
                case EventType::Stay:
                    SafeCall([&] { b->OnTriggerStay(other); });
                    break;
                case EventType::Exit:
                    SafeCall([&] { b->OnTriggerExit(other); });
                    break;
            }
        } else if (ev.type != EventType::Stay) {
            const Collision collision = MakeCollision(ev, sideA, other);
            if (ev.type == EventType::Enter)
                SafeCall([&] { b->OnCollisionEnter(collision); });
            else
                SafeCall([&] { b->OnCollisionExit(collision); });
        }
    }
}

Collision PhysicsSystem::MakeCollision(const Event& ev, bool sideA, Collider* other) const {
    const Entry& se = entries_[sideA ? ev.a : ev.b];
    const Entry& oe = entries_[sideA ? ev.b : ev.a];
    Vector3 vSelf = se.body ? se.body->velocity_ : Vector3::zero();
    Vector3 vOther = oe.body ? oe.body->velocity_ : Vector3::zero();
    Collision collision;
    collision.collider = Ref<Collider>(other);
    collision.rigidbody = Ref<Rigidbody>(oe.body);
    collision.point = ev.point;
    collision.normal = sideA ? ev.normal : -ev.normal;
    collision.relativeVelocity = vOther - vSelf;
    return collision;
}

// ---------------------------------------------------------------------------------------------
// Queries

bool PhysicsSystem::QueryAccepts(const Entry& e, int layerMask, QueryTriggerInteraction q) const {
    if (!e.collider || !e.valid) return false;
    const Collider& c = *e.collider;
    if (c.destroyRequested()) return false;
    int layer = c.gameObject().layer();
    if (layer < 0 || layer >= LayerMask::kLayerCount) return false;
    if ((static_cast<uint32_t>(layerMask) & (1u << layer)) == 0) return false;
    if (c.isTrigger_) {
        bool hit = q == QueryTriggerInteraction::Collide ||
                   (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
        if (!hit) return false;
    }
    return true;
}

std::optional<Ray> PhysicsSystem::CleanRay(const Ray& ray, float maxDistance) const {
    if (!(maxDistance >= 0.0f) || !Finite(ray.origin) || !Finite(ray.direction)) return std::nullopt;
    float len = ray.direction.magnitude();
    if (!(len > 1e-12f)) return std::nullopt;
    return Ray{ray.origin, ray.direction / len};
}

PhysicsSystem::RayReach PhysicsSystem::ReachOf(Vector3 o, Vector3 d, float maxDistance) {
    if (!std::isfinite(maxDistance))
        return {Vector3(-kInfinity, -kInfinity, -kInfinity), Vector3(kInfinity, kInfinity, kInfinity)};
    const Vector3 end = o + d * maxDistance;
    // Far wider than rounding in the clip could ever reach (overflow widens it to everything).
    const float size = std::max({std::fabs(o.x), std::fabs(o.y), std::fabs(o.z), std::fabs(end.x),
                                 std::fabs(end.y), std::fabs(end.z)});
    const float m = 1e-3f + size * 1e-4f;
    return {Vector3::Min(o, end) - Vector3(m, m, m), Vector3::Max(o, end) + Vector3(m, m, m)};
}

std::optional<Shape::RayHit> PhysicsSystem::RayTest(int32_t slot, Vector3 o, Vector3 d, float maxDistance,
                                                    const RayReach& reach, int layerMask,
                                                    QueryTriggerInteraction q) const {
    const Hot& h = hot_[slot];
    // The layer from the world's own copy first: most candidates of a masked ray end here.
    if (!(h.flags & kValid) || h.layer < 0 || h.layer >= LayerMask::kLayerCount ||
        (static_cast<uint32_t>(layerMask) & (1u << h.layer)) == 0)
        return std::nullopt;
    // Bounds apart from all the ray could reach: the clip below would refuse them too.
    if (h.max.x < reach.min.x || h.min.x > reach.max.x || h.max.y < reach.min.y || h.min.y > reach.max.y ||
        h.max.z < reach.min.z || h.min.z > reach.max.z)
        return std::nullopt;
    float t0 = 0.0f, t1 = maxDistance;
    if (!Bounds::ClipRay(o, d, h.min, h.max, t0, t1)) return std::nullopt;
    const Entry& e = entries_[slot];
    const Shape& shape = geom_[slot].shape;
    if (!QueryAccepts(e, layerMask, q) || shape.Contains(o, kSurfaceTolerance)) return std::nullopt;
    return shape.Raycast(o, d, maxDistance);
}

RaycastHit PhysicsSystem::MakeHit(const Ray& ray, float distance, Vector3 normal, int32_t slot) const {
    RaycastHit hit;
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.colliderRef = Ref<Collider>(entries_[slot].collider);
    return hit;
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction q) {
    auto clean = CleanRay(ray, maxDistance);
    if (!clean) return std::nullopt;
    SyncForQuery();
    Vector3 o = clean->origin, d = clean->direction;
    const RayReach reach = ReachOf(o, d, maxDistance);
    float best = maxDistance;
    int32_t bestSlot = -1;
    Vector3 bestNormal;
    RayCandidates(
        o, d, maxDistance,
        [&](int32_t s) {
            auto hit = RayTest(s, o, d, best, reach, layerMask, q);
            if (!hit) return;
            if (bestSlot < 0 || hit->distance < best ||
                (hit->distance == best && hot_[s].id < hot_[bestSlot].id)) {
                best = hit->distance;
                bestSlot = s;
                bestNormal = hit->normal;
            }
        },
        [&] { return best; });
    if (bestSlot < 0) return std::nullopt;
    return MakeHit(*clean, best, bestNormal, bestSlot);
}

void PhysicsSystem::CollectHits(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q,
                                std::vector<RaycastHit>& out) {
    out.clear();
    auto clean = CleanRay(ray, maxDistance);
    if (!clean) return;
    SyncForQuery();
    Vector3 o = clean->origin, d = clean->direction;
    const RayReach reach = ReachOf(o, d, maxDistance);
    std::vector<RayFound>& found = rayFound_;  // no game code runs in here: the buffer is not shared
    found.clear();
    RayCandidates(
        o, d, maxDistance,
        [&](int32_t s) {
            if (auto hit = RayTest(s, o, d, maxDistance, reach, layerMask, q))
                found.push_back({hit->distance, hot_[s].id, s, hit->normal});
        },
        [&] { return maxDistance; });
    std::sort(found.begin(), found.end(), [](const RayFound& x, const RayFound& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.id < y.id;
    });
    out.reserve(found.size());
    for (const RayFound& f : found) out.push_back(MakeHit(*clean, f.distance, f.normal, f.slot));
    found.clear();
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                  QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    CollectHits(ray, maxDistance, layerMask, q, out);
    return out;
}

int PhysicsSystem::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                                   int layerMask, QueryTriggerInteraction q) {
    CollectHits(ray, maxDistance, layerMask, q, hits_);
    size_t n = std::min(hits_.size(), results.size());
    for (size_t i = 0; i < n; ++i) results[i] = hits_[i];
    hits_.clear();
    return static_cast<int>(n);
}

bool PhysicsSystem::RaysMayHit(std::span<const Ray> rays, float maxDistance, int layerMask,
                               QueryTriggerInteraction q) {
    // Beyond a handful of rays, or without an end to them, the rays are left to find out for themselves.
    constexpr size_t kMostRays = 8;
    if (rays.size() > kMostRays || !std::isfinite(maxDistance)) return true;
    Vector3 origins[kMostRays], directions[kMostRays];
    RayReach reaches[kMostRays];
    size_t n = 0;
    Vector3 lo(kInfinity, kInfinity, kInfinity), hi(-kInfinity, -kInfinity, -kInfinity);
    for (const Ray& ray : rays) {
        const auto clean = CleanRay(ray, maxDistance);
        if (!clean) continue;  // a ray that is refused hits nothing
        origins[n] = clean->origin;
        directions[n] = clean->direction;
        reaches[n] = ReachOf(origins[n], directions[n], maxDistance);
        lo = Vector3::Min(lo, reaches[n].min);
        hi = Vector3::Max(hi, reaches[n].max);
        ++n;
    }
    if (n == 0) return false;
    if (!Finite(lo) || !Finite(hi)) return true;
    SyncForQuery();
    // Each ray's own tests before the collider's volume, as RayTest makes them: any collider the ray could
    // meet is listed in a cell of the box around all the rays' reaches.
    bool may = false;
    Candidates(Bounds::FromMinMax(lo, hi), [&](int32_t s) {
        if (may) return;
        const Hot& h = hot_[s];
        // Most of the cells' colliders lie apart from all the rays.
        if (h.max.x < lo.x || h.min.x > hi.x || h.max.z < lo.z || h.min.z > hi.z || h.max.y < lo.y ||
            h.min.y > hi.y)
            return;
        if (!(h.flags & kValid) || h.layer < 0 || h.layer >= LayerMask::kLayerCount ||
            (static_cast<uint32_t>(layerMask) & (1u << h.layer)) == 0)
            return;
        for (size_t i = 0; i < n; ++i) {
            const RayReach& r = reaches[i];
            if (h.max.x < r.min.x || h.min.x > r.max.x || h.max.y < r.min.y || h.min.y > r.max.y ||
                h.max.z < r.min.z || h.min.z > r.max.z)
                continue;
            float t0 = 0.0f, t1 = maxDistance;
            if (!Bounds::ClipRay(origins[i], directions[i], h.min, h.max, t0, t1)) continue;
            if (!QueryAccepts(entries_[s], layerMask, q) ||
                geom_[s].shape.Contains(origins[i], kSurfaceTolerance))
                continue;
            may = true;
            return;
        }
    });
    return may;
}

std::vector<Collider*> PhysicsSystem::Overlap(const Shape& volume, int layerMask, QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    if (!volume.IsFinite()) return out;
    SyncForQuery();
    Bounds b = volume.bounds();
    std::vector<std::pair<uint64_t, int32_t>> found;
    Candidates(b, [&](int32_t s) {
        const Entry& e = entries_[s];
        const Geometry& g = geom_[s];
        if (!QueryAccepts(e, layerMask, q) || !g.bounds.Intersects(b) || !Shape::Overlap(volume, g.shape))
            return;
        found.emplace_back(e.id, s);
    });
    std::sort(found.begin(), found.end());
    out.reserve(found.size());
    for (auto& [id, s] : found) out.push_back(entries_[s].collider);
    return out;
}

GameObject* PhysicsSystem::FindNearestWithTag(Vector3 point, float radius, const std::string& tag,
                                              int layerMask,
                                              const std::function<bool(const GameObject&)>& accept) {
    if (!(radius >= 0.0f) || !Finite(point)) return nullptr;
    const uint32_t tagId = GameObject::FindTagId(tag);
    if (tagId == GameObject::kNoTagId) return nullptr;  // nobody ever carried it
    SyncForQuery();
    if (GameObject::anyTagChangeCount() != syncedTagCount_) {
        for (size_t i = 0; i < entries_.size(); ++i)
            tagOf_[i] = entries_[i].collider ? entries_[i].owner->tagId() : GameObject::kNoTagId;
        syncedTagCount_ = GameObject::anyTagChangeCount();
    }
    const float r2 = radius * radius;
    // The buffers are taken for the call: the filter is game code and may search again.
    std::vector<NearFound> found;
    found.swap(nearFound_);
    found.clear();
    auto consider = [&](int32_t s) {
        if (tagOf_[s] != tagId) return;
        const Entry& e = entries_[s];
        if (!QueryAccepts(e, layerMask, QueryTriggerInteraction::Collide) ||
            geom_[s].bounds.SqrDistance(point) > r2)
            return;
        GameObject& g = *e.owner;
        float d2 = (g.transform().position() - point).sqrMagnitude();
        if (d2 <= r2) found.push_back({d2, g.instanceId(), &g});
    };
    const Bounds box(point, Vector3(radius, radius, radius) * 2.0f);
    if (Finite(box.min()) && Finite(box.max())) {
        // Every collider whose bounds come within the radius is listed in the grid's cells of the box
        // around it: looking at those of the tag alone finds the same ones, without the cells.
        for (int32_t s = 0; s < static_cast<int32_t>(tagOf_.size()); ++s)
            if (tagOf_[s] == tagId) consider(s);
    } else {
        Candidates(box, consider);
    }
    std::sort(found.begin(), found.end(), [](const NearFound& x, const NearFound& y) {
        return x.d2 != y.d2 ? x.d2 < y.d2 : x.id < y.id;
    });
    GameObject* result = nullptr;
    if (found.empty()) {
    } else if (!accept) {
        result = found.front().object;
    } else {
        // The filter is game code: it may destroy objects, so the candidates are held by reference.
        std::vector<Ref<GameObject>> refs;
        refs.swap(nearRefs_);
        refs.clear();
        for (size_t i = 0; i < found.size(); ++i)
            if (i == 0 || found[i].id != found[i - 1].id) refs.emplace_back(found[i].object);
        for (auto& r : refs) {
            GameObject* g = r.get();
            if (!g || g->destroyRequested()) continue;
            bool ok = false;
            SafeCall([&] { ok = accept(*g); });
            if (ok && r) {
                result = r.get();
                break;
            }
        }
        refs.clear();
        if (nearRefs_.capacity() < refs.capacity()) nearRefs_.swap(refs);
    }
    found.clear();
    if (nearFound_.capacity() < found.capacity()) nearFound_.swap(found);
    return result;
}

}  // namespace engine
