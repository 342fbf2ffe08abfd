#include "engine/physics/PhysicsSystem.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_internal;

PhysicsSystem& PhysicsSystem::Get() {
    static PhysicsSystem* system = [] {
        auto s = std::make_shared<PhysicsSystem>();
        Engine::Get().AddSystem(s);  // the engine keeps it for the life of the program
        return s.get();
    }();
    return *system;
}
namespace {

// Registered as the program starts, so that it is never added while the engine walks its systems.
[[maybe_unused]] const bool g_registered = (PhysicsSystem::Get(), true);

// The component as a collider or a body, by the kind their constructors set: a type lookup walks the class
// tree, for each component of a squad's soldiers as their bodies join.
const Collider* WorldColliderOf(Component& comp) {
    const Behaviour* b = comp.AsBehaviour();
    return b && b->role() == Behaviour::Role::Collider ? static_cast<const Collider*>(b) : nullptr;
}

Rigidbody* WorldBodyOf(Component& comp) {
    Behaviour* b = comp.AsBehaviour();
    return b && b->role() == Behaviour::Role::Body ? static_cast<Rigidbody*>(b) : nullptr;
}

// In line: the pushes and the steps ask it of every body, and most freeze nothing of the kind asked.
[[gnu::always_inline]] inline void Freeze(Vector3& v, RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    if (!(static_cast<uint32_t>(c) &
          static_cast<uint32_t>(rotation ? RC::FreezeRotation : RC::FreezePosition)))
        return;
    if (HasConstraint(c, rotation ? RC::FreezeRotationX : RC::FreezePositionX)) v.x = 0.0f;
    if (HasConstraint(c, rotation ? RC::FreezeRotationY : RC::FreezePositionY)) v.y = 0.0f;
    if (HasConstraint(c, rotation ? RC::FreezeRotationZ : RC::FreezePositionZ)) v.z = 0.0f;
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
        if (e.collider) {
            e.collider->slot_ = -1;
            e.transform->SetWatchKey(-1);
        }
    Transform::ClearMovedWatched();
    for (Rigidbody* b : bodies_) {
        b->registered_ = false;
        b->firstSlot_ = -1;
    }
    entries_.clear();
    nextOnTransform_.clear();
    nextOnBody_.clear();
    hot_.clear();
    seen_.clear();
    origins_.clear();
    receivers_.clear();
    geom_.clear();
    tagOf_.clear();
    syncedTagCount_ = ~0ull;
    tagGrid_.Clear();
    sweepOrder_.clear();
    sorted_.clear();
    groupOfSlot_.clear();
    lateStep_.clear();
    long_.clear();
    still_.Clear();
    sweepEverything_ = true;
    freeSlots_.clear();
    dirty_.clear();
    bodies_.clear();
    contacts_.clear();
    parked_.clear();  // set-aside contacts are of the old world too
    events_.clear();
    grid_.Reset(kDefaultCellSize);
    looks_.clear();
    looking_.clear();
    lookAll_ = true;
    gravity_ = {0.0f, -9.81f, 0.0f};
    queriesHitTriggers_ = true;
    std::memset(ignoreMatrix_, 0, sizeof(ignoreMatrix_));
    broadphase_ = Broadphase::Grid;
}

void PhysicsSystem::ReserveForGrowth() {
    // The step's lists grow with the pairs and contacts of the battle, which outnumber its colliders: a
    // battle's worth of room, or twice what the world holds now, so that a step that meets a few more
    // pairs than any before it takes no heap block in the middle of the fight.
    const size_t room = std::max({kBattleRoom, 2 * hot_.size(), 2 * (contacts_.size() + parked_.size())});
    auto reserve = [room](auto&... lists) { (ReserveGrowing(lists, room), ...); };
    reserve(contacts_, nextContacts_, touching_, sortedScratch_, parked_, toPark_, unparked_);
    reserve(pairs_, events_, late_, dirty_, sweepOrder_, sweepFar_, sweepMerged_, long_, settled_);
    reserve(pairScratch_, solidPairs_, looks_, looking_);
    reserve(byId_, byIdScratch_, rankOf_, rankedSerial_, joining_, rankCountA_, rankCountB_);
    // By slot: colliders that join take new slots past those of today.
    still_.Reserve(room);
    tagGrid_.Reserve(room);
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

void PhysicsSystem::SetCellSize(float size) {
    RelistMoving(size);
}

void PhysicsSystem::RelistMoving(float cellSize) {
    grid_.Reset(cellSize);
    for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i) {
        Entry& e = entries_[i];
        e.cells = {};
        // The still ones are not in the query grid: they answer queries from their own.
        if (e.collider && e.valid && !(hot_[i].flags & kStill)) List(i, true);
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
    SlotsOf(b);
    for (int32_t i : bodySlots_)
        if (entries_[i].collider) LookAgain(i);
}

void PhysicsSystem::SlotsOf(const Rigidbody& b) {
    bodySlots_.clear();
    if (!b.registered_) return;  // a body out of the world names no entry
    for (int32_t s = b.firstSlot_; s >= 0; s = nextOnBody_[s]) bodySlots_.push_back(s);
    std::sort(bodySlots_.begin(), bodySlots_.end());  // as a walk over the slots would meet them
}

void PhysicsSystem::SetBody(int32_t slot, Rigidbody* body) {
    Entry& e = entries_[slot];
    if (e.body == body) return;
    if (Rigidbody* old = e.body) {
        if (old->firstSlot_ == slot) {
            old->firstSlot_ = nextOnBody_[slot];
        } else {
            for (int32_t s = old->firstSlot_; s >= 0; s = nextOnBody_[s])
                if (nextOnBody_[s] == slot) {
                    nextOnBody_[s] = nextOnBody_[slot];
                    break;
                }
        }
    }
    nextOnBody_[slot] = -1;
    e.body = body;
    if (body) {
        nextOnBody_[slot] = body->firstSlot_;
        body->firstSlot_ = slot;
    }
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
        seen_.emplace_back();
        origins_.emplace_back();
        receivers_.emplace_back();
        geom_.emplace_back();
        tagOf_.push_back(GameObject::kNoTagId);
        nextOnTransform_.push_back(-1);
        nextOnBody_.push_back(-1);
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
    Watch(slot);
    ResolveBody(slot);
    Refresh(slot, e.transform->version());
    PlaceTagged(slot);
    LookAgain(slot);  // whether it moves with its body is settled there
}

void PhysicsSystem::Watch(int32_t slot) {
    Transform& t = *entries_[slot].transform;
    int32_t first = t.watchKey();
    // A key is only ever this world's: one that names no entry on this transform is not kept.
    if (first >= static_cast<int32_t>(entries_.size()) || (first >= 0 && entries_[first].transform != &t))
        first = -1;
    nextOnTransform_[slot] = first;
    t.SetWatchKey(slot);
}

void PhysicsSystem::Unwatch(int32_t slot) {
    // Entries leave before their transforms go (a collider is disabled before its object is freed).
    Transform& t = *entries_[slot].transform;
    const int32_t next = nextOnTransform_[slot];
    nextOnTransform_[slot] = -1;
    if (t.watchKey() == slot) {
        t.SetWatchKey(next);
        return;
    }
    for (int32_t s = t.watchKey(); s >= 0; s = nextOnTransform_[s])
        if (nextOnTransform_[s] == slot) {
            nextOnTransform_[s] = next;
            return;
        }
}

void PhysicsSystem::RemoveEntry(int32_t slot) {
    Entry& e = entries_[slot];
    if (e.valid) grid_.Remove(slot, e.cells);
    if (hot_[slot].flags & kStill) Unsettle(slot, false);
    if (e.collider) e.collider->slot_ = -1;
    if (e.transform) Unwatch(slot);
    tagGrid_.Remove(slot);
    SetBody(slot, nullptr);
    e = Entry{};
    hot_[slot] = Hot{};
    seen_[slot] = ReceiversSeen{};
    // The lists keep their room for the next collider in this slot: arrows come and go every second.
    Receivers& r = receivers_[slot];
    r.componentIds.clear();
    r.behaviours.clear();
    r.componentsVersion = 0;
    r.built = false;
    geom_[slot] = Geometry{};
    tagOf_[slot] = GameObject::kNoTagId;
    freeSlots_.push_back(slot);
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
        if (const Collider* c = WorldColliderOf(*comp);
            c && c->slot_ >= 0 && c->slot_ < static_cast<int32_t>(entries_.size()) &&
            entries_[c->slot_].collider == c) {
            entries_[c->slot_].needsBody = true;
            LookAgain(c->slot_);
        }
    for (const Transform* child : t.children()) MarkNeedsBody(*child);
}

void PhysicsSystem::Unregister(Rigidbody& b) {
    if (!b.registered_) return;
    SlotsOf(b);
    b.registered_ = false;
    // Kept in instance-id order: the body is where that order puts it.
    auto it = std::lower_bound(bodies_.begin(), bodies_.end(), b.instanceId(),
                               [](const Rigidbody* x, uint64_t id) { return x->instanceId() < id; });
    if (it != bodies_.end() && *it == &b)
        bodies_.erase(it);
    else
        bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    for (int32_t i : bodySlots_) {
        Entry& e = entries_[i];
        SetBody(i, nullptr);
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
    Rigidbody* found = nullptr;
    for (Transform* t = e.transform; t && !found; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (Rigidbody* rb = WorldBodyOf(*comp); rb && rb->registered_) {
                found = rb;
                break;
            }
    SetBody(slot, found);
    if (e.body != before) MarkDirty(slot);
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
    h.flags = (h.flags & (kSwept | kDirty | kLook | kStill | kLong)) | (e.valid ? kValid : 0) |
              (e.trigger ? kTrigger : 0) | (e.dynamic ? kDynamic : 0);
}

void PhysicsSystem::List(int32_t slot, bool fresh) {
    Entry& e = entries_[slot];
    if (!fresh && e.cells.placed) {
        const Bounds& b = geom_[slot].bounds;
        if (ListedWithin(e, b.min(), b.max())) return;  // still within the box it is listed by
    }
    Relist(slot);
}

void PhysicsSystem::Relist(int32_t slot) {
    Entry& e = entries_[slot];
    const Bounds listed = Inflate(geom_[slot].bounds, kListingMargin);
    e.listedMin = listed.min();
    e.listedMax = listed.max();
    e.cells = e.cells.placed ? grid_.Move(slot, e.cells, listed) : grid_.Insert(slot, listed);
}

namespace {
// The next float from f up or down (f finite; past the largest ones it gives an infinity or a NaN, which
// the test below refuses).
float ListedStep(float f, bool up) {
    if (f == 0.0f)
        return up ? std::numeric_limits<float>::denorm_min() : -std::numeric_limits<float>::denorm_min();
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    bits = (f > 0.0f) == up ? bits + 1 : bits - 1;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The lowest and highest places along one axis whose cells, by the grid's own sums (the place times the
// inverse cell size, rounded down), lie within cells lo to hi. An end the plain product leaves a hair
// outside is stepped in one float at a time; false when that does not settle within a few steps (an end
// too far out for floats to tell the cells apart).
bool ListedCellSpan(int32_t lo, int32_t hi, float cell, float inv, float& from, float& to) {
    const float first = static_cast<float>(lo), past = static_cast<float>(hi) + 1.0f;
    from = first * cell;
    to = past * cell;
    for (int step = 0; !(from * inv >= first); ++step) {
        if (step == 4) return false;
        from = ListedStep(from, true);
    }
    for (int step = 0; !(to * inv < past); ++step) {
        if (step == 4) return false;
        to = ListedStep(to, false);
    }
    return from <= to;
}
}  // namespace

void PhysicsSystem::RelistFlying(int32_t slot) {
    Entry& e = entries_[slot];
    const Bounds& b = geom_[slot].bounds;
    e.cells = e.cells.placed ? grid_.Move(slot, e.cells, b) : grid_.Insert(slot, b);
    e.listedMin = b.min();
    e.listedMax = b.max();
    const SpatialGrid::Cells& c = e.cells;
    if (c.large) return;
    const float cell = grid_.cellSize(), inv = 1.0f / cell;  // the grid's own inverse, by its own sum
    Vector3 from, to;
    if (ListedCellSpan(c.x0, c.x1, cell, inv, from.x, to.x) &&
        ListedCellSpan(c.y0, c.y1, cell, inv, from.y, to.y) &&
        ListedCellSpan(c.z0, c.z1, cell, inv, from.z, to.z)) {
        e.listedMin = from;
        e.listedMax = to;
    }
}

// In line wherever it is called: most calls come from a move of a collider marked in a step before, where
// it ends at its first tests.
[[gnu::always_inline]] inline void PhysicsSystem::MarkDirty(int32_t slot) {
    Hot& h = hot_[slot];
    h.unchangedSteps = 0;
    if (h.flags & kStill) Unsettle(slot);
    if (h.flags & kDirty) return;
    h.flags |= kDirty;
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
    uint64_t stamp, turnStamp;
    const Transform::WorldPose& pose = t.worldPose(stamp, turnStamp);
    const Shape atOrigin = c.ShapeAtOrigin(pose.rotation, pose.scale);
    e.originKnown = atOrigin.IsFinite();  // only a finite volume is kept for moving on
    origins_[slot] = {pose.rotation, pose.scale, atOrigin.center, atOrigin.p0, atOrigin.p1, turnStamp};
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

// In line in both moves' refreshes (RefreshMoved, RefreshTurned): the end of each.
[[gnu::always_inline]] inline void PhysicsSystem::PlaceMoved(int32_t slot, uint64_t version, Vector3 center,
                                                             Vector3 p0, Vector3 p1, bool turned) {
    Entry& e = entries_[slot];
    Geometry& g = geom_[slot];
    g.shape.center = center;
    g.shape.p0 = p0;
    g.shape.p1 = p1;
    if (!turned && g.shape.kind == Shape::Kind::Box)
        g.bounds.center = center;  // a box's extents depend on its turn and sizes only
    else
        g.bounds = g.shape.bounds();
    e.transformVersion = version;
    Hot& h = hot_[slot];
    h.min = g.bounds.min();
    h.max = g.bounds.max();
    // Most moves stay within the box it is listed by: List's test made here on the ends just worked out,
    // its work only when due.
    if (!ListedWithin(e, h.min, h.max)) {
        if (turned)
            RelistFlying(slot);
        else
            Relist(slot);
    }
    MarkDirty(slot);
}

// In line in the looks: a walking soldier's three colliders come here every step.
[[gnu::always_inline]] inline bool PhysicsSystem::RefreshMoved(int32_t slot, uint64_t version,
                                                               uint64_t turnStamp,
                                                               const Transform::WorldPose& pose) {
    Entry& e = entries_[slot];
    if (!e.originKnown || !e.valid) return false;
    Origin& o = origins_[slot];
    // A walking soldier's parts keep their turn stamp step after step: the turn, the scale and the parent
    // they were last checked with are theirs still, and need no look.
    if (turnStamp != o.turnStamp) {
        if (const Transform* parent = e.transform->parent()) {
            // Under a parent the volume was read with the world turn and scale: while those keep every bit
            // (a soldier's parts as it walks), the volume at the origin is the one a fresh read would make.
            if (parent->instanceId() != e.parentId) return false;
            if (std::memcmp(&pose.rotation, &o.rotation, sizeof pose.rotation) != 0 ||
                std::memcmp(&pose.scale, &o.scale, sizeof pose.scale) != 0)
                return false;
        } else {
            // A root's pose is its local one, copied. One that turned with its size kept (an arrow in flight,
            // turned each frame) needs its volume at the origin again, and nothing more than a move besides.
            if (e.parentId != 0 || !(pose.scale == o.scale)) return false;
            if (!(pose.rotation == o.rotation)) return RefreshTurned(slot, version, turnStamp, pose);
        }
        o.turnStamp = turnStamp;  // the same turn and scale, under the same parent
    }
    const Vector3 p = pose.position;
    // The same sums as moving the volume at the origin (Shape::Translate): the same volume as a fresh read.
    const Vector3 center = o.center + p, p0 = o.p0 + p, p1 = o.p1 + p;
    if (!AllFinite(center, p0, p1)) return false;
    // Turn, sizes and kind are those of the volume already in place: only its position changes.
    PlaceMoved(slot, version, center, p0, p1, false);
    return true;
}

// The same volume, origin, bounds and listing as Refresh makes of a collider whose shape and membership
// stand as they were: an arrow is turned with every move of its flight, and the rest of a full read (its
// parent, its kind, its finiteness after the move, its membership fields) would come out as it is.
bool PhysicsSystem::RefreshTurned(int32_t slot, uint64_t version, uint64_t turnStamp,
                                  const Transform::WorldPose& pose) {
    const Shape atOrigin = entries_[slot].collider->ShapeAtOrigin(pose.rotation, pose.scale);
    if (!atOrigin.IsFinite()) return false;  // Refresh reads it again and warns of it
    const Vector3 p = pose.position;
    // Shape::Translate's sums.
    const Vector3 center = atOrigin.center + p, p0 = atOrigin.p0 + p, p1 = atOrigin.p1 + p;
    if (!AllFinite(center, p0, p1)) return false;
    origins_[slot] = {pose.rotation, pose.scale, atOrigin.center, atOrigin.p0, atOrigin.p1, turnStamp};
    geom_[slot].shape = atOrigin;  // its axes and its box's extents of the new turn
    PlaceMoved(slot, version, center, p0, p1, true);
    return true;
}

[[gnu::always_inline]] inline void PhysicsSystem::RefreshIfChanged(int32_t slot, bool shapeChanged) {
    Entry& e = entries_[slot];
    // One walk up the chain gives both stamps and the pose a move needs.
    uint64_t version, turnStamp;
    const Transform::WorldPose& pose = e.transform->worldPose(version, turnStamp);
    if (shapeChanged)
        Refresh(slot, version);  // the volume itself changed: it is read afresh
    else if (version != e.transformVersion && !RefreshMoved(slot, version, turnStamp, pose))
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

void PhysicsSystem::Sync() {
    // The entries to look through: those that something told about since the last look (a destroy
    // request, a layer, a shape, a body, a membership); of the others only those on a transform that moved
    // (it, or one above it) need their transform read. What is told from here on is for the next look.
    const bool all = lookAll_;
    lookAll_ = false;
    looking_.swap(looks_);
    looks_.clear();
    for (int32_t s : looking_) hot_[s].flags &= static_cast<uint8_t>(~kLook);
    if (all) {
        Transform::ClearMovedWatched();  // every entry is looked through
        const int32_t count = static_cast<int32_t>(entries_.size());
        for (int32_t i = 0; i < count; ++i) {
            if (i + 8 < count) {
                // Each look reads the collider, its object and its transform: fetch them a few entries ahead.
                const Entry& ahead = entries_[i + 8];
                __builtin_prefetch(ahead.transform);
                __builtin_prefetch(ahead.collider);
                __builtin_prefetch(ahead.owner);
            }
            if (!entries_[i].collider) continue;
            LookThrough(i);
            if (entries_[i].collider) PlaceTagged(i);
        }
        return;
    }
    // The entries on the moved transforms, by a bit each: walked in slot order, as a look over all of them
    // would take them.
    const size_t words = (entries_.size() + 63) / 64;
    if (syncBits_.size() < words) syncBits_.resize(words, 0);
    size_t lo = words, hi = 0;
    auto mark = [&](int32_t s) {
        const size_t w = static_cast<size_t>(s) / 64;
        syncBits_[w] |= uint64_t(1) << (s % 64);
        lo = std::min(lo, w);
        hi = std::max(hi, w + 1);
    };
    for (const Transform* t : Transform::movedWatched())
        if (t)
            for (int32_t s = t->watchKey(); s >= 0; s = nextOnTransform_[s]) mark(s);
    Transform::ClearMovedWatched();
    std::sort(looking_.begin(), looking_.end());
    looking_.erase(std::unique(looking_.begin(), looking_.end()), looking_.end());
    for (int32_t s : looking_) mark(s);
    const int32_t* through = looking_.data();  // the next look to meet in the walk
    const int32_t* const lookEnd = through + looking_.size();
    for (size_t w = lo; w < hi; ++w) {
        uint64_t bits = syncBits_[w];
        syncBits_[w] = 0;
        while (bits) {
            const int32_t i = static_cast<int32_t>(w * 64) + __builtin_ctzll(bits);
            bits &= bits - 1;
            if (!entries_[i].collider) continue;
            while (through != lookEnd && *through < i) ++through;
            if (through != lookEnd && *through == i)
                LookThrough(i);
            else
                RefreshIfChanged(i, false);
            if (entries_[i].collider) PlaceTagged(i);
        }
    }
}

void PhysicsSystem::SyncForQuery() {
    if (lookAll_ || !looks_.empty() || !Transform::movedWatched().empty()) Sync();
}

void PhysicsSystem::SyncTransforms() {
    Sync();
}

// ---------------------------------------------------------------------------------------------
// The fixed step

void PhysicsSystem::OnFixedStep(float dt) {
    ++stepCount_;
    Integrate(dt);
    Sync();
    // Candidate pairs of the colliders that changed, for both the solids and the contacts.
    SortSlots(dirty_, slotScratch_);
    pairs_.clear();
    late_.clear();
    if (broadphase_ == Broadphase::AllPairs) {
        for (int32_t d : dirty_) Gather(d, true);
        sweepEverything_ = true;
    } else {
        GatherAll();
    }
    ResolveSolids();
    // Pairs the pushed colliders may have gained. A pair of two pushed ones is taken from its lower id's
    // side only: both gathers see the same bounds.
    if (lateStep_.size() < hot_.size()) ResizeGrowing(lateStep_, hot_.size());
    for (int32_t s : late_) lateStep_[s] = stepCount_;
    for (int32_t s : late_) Gather(s, false);
    UpdateContacts();
    Dispatch();
}

namespace {
// The vectors are all +0, bit for bit (as the step leaves them).
[[gnu::always_inline]] inline uint32_t IntegrateBitsOf(const Vector3& v) {
    uint32_t x, y, z;
    std::memcpy(&x, &v.x, sizeof x);
    std::memcpy(&y, &v.y, sizeof y);
    std::memcpy(&z, &v.z, sizeof z);
    return x | y | z;
}
template <class... V>
[[gnu::always_inline]] inline bool AllPlusZero(const V&... v) {
    return (IntegrateBitsOf(v) | ...) == 0;
}
}  // namespace

void PhysicsSystem::Integrate(float dt) {
    // A step's forces, accelerations, impulses and velocity changes of +0 add +0 to the velocity, as their
    // sums give it for a finite step of at least +0 and a mass above zero (the body keeps no other).
    const bool plainStep = dt >= 0.0f && dt <= std::numeric_limits<float>::max();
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
            // Most bodies (walking soldiers) are given nothing but a velocity.
            const bool nothingAdded =
                plainStep && AllPlusZero(rb->force_, rb->acceleration_, rb->impulse_, rb->velocityChange_);
            if (nothingAdded)
                v += Vector3::zero();
            else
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

            // A body that does not turn (a soldier's turns are frozen) keeps an angular velocity of +0: the
            // drag's factor lies between +0 and 1, and no speed comes of it.
            if (rb->moveRotation_ || !AllPlusZero(rb->angularVelocity_)) {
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
        }
        rb->force_ = rb->acceleration_ = rb->impulse_ = rb->velocityChange_ = Vector3::zero();
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
    }
}
namespace {
// A push added to a collider's stored points by the same sums as Vector3's +=, four floats at a time: a
// point and the float after it (that float gets -0, which leaves any float as it was, +0 and -0 too), or
// two points side by side in two overlapping adds, which give the floats both cover alike.
struct SolidsPush {
    __m128 one, low, high;
    explicit SolidsPush(Vector3 p)
        : one(_mm_set_ps(-0.0f, p.z, p.y, p.x)),
          low(_mm_set_ps(p.x, p.z, p.y, p.x)),
          high(_mm_set_ps(p.z, p.y, p.x, p.z)) {}
    void AddOne(unsigned char* at) const {
        __m128 v;
        std::memcpy(&v, at, sizeof v);
        v = _mm_add_ps(v, one);
        std::memcpy(at, &v, sizeof v);
    }
    void AddTwo(unsigned char* at) const {
        __m128 a, b;
        std::memcpy(&a, at, sizeof a);
        std::memcpy(&b, at + 8, sizeof b);
        a = _mm_add_ps(a, low);
        b = _mm_add_ps(b, high);
        std::memcpy(at, &a, sizeof a);
        std::memcpy(at + 8, &b, sizeof b);
    }
};
static_assert(offsetof(Shape, p1) == offsetof(Shape, p0) + sizeof(Vector3) &&
              offsetof(Shape, p0) + 2 * sizeof(Vector3) + sizeof(float) <= sizeof(Shape) &&
              offsetof(Shape, center) + sizeof(float[4]) <= sizeof(Shape) &&
              offsetof(Bounds, center) + sizeof(float[4]) <= sizeof(Bounds) && sizeof(Vector3) == 12);
}  // namespace

void PhysicsSystem::ResolveSolids() {
    // The solids are resolved in pair order, and the contacts walk the same order: one sort for both.
    RankColliders();
    SortPairs(0);
    // The colliders of each dynamic body, grouped by body in instance-id order. Those of the last step
    // that still qualify keep their places, the others join at the end; the order is then nearly right.
    // Every slot's group is -1 but those of the last step's colliders, which keep last step's group here,
    // and one of them that no longer qualifies gets -1 in the same walk: a slot of -1 is not in sorted_.
    if (groupOfSlot_.size() < hot_.size()) {
        ReserveGrowing(groupOfSlot_, hot_.size());
        groupOfSlot_.resize(hot_.size(), -1);
    }
    const Hot* const hot = hot_.data();
    const int32_t slots = static_cast<int32_t>(hot_.size());
    auto qualifies = [&](int32_t i) { return (hot[i].flags & (kValid | kDynamic)) == (kValid | kDynamic); };
    // Last step's list is in order: while every kept collider stays with the body it had, the kept ones are
    // too, and only the newcomers need placing.
    size_t kept = 0;
    bool sameBodies = true;
    const size_t lastCount = sorted_.size();
    for (size_t k = 0; k < lastCount; ++k) {
        const auto [id, slot] = sorted_[k];
        if (slot >= slots || !qualifies(slot)) {
            groupOfSlot_[slot] = -1;
            continue;
        }
        const uint64_t body = hot[slot].bodyId;
        sameBodies &= body == id;
        sorted_[kept++] = {body, slot};
    }
    sorted_.resize(kept);
    ReserveGrowing(sorted_, hot_.size());  // at most one entry a slot
    // A collider comes to move with a dynamic body only by a change that marks it (a new one, a body or a
    // body's kind found, a volume made finite): the newcomers are among the changed ones, in slot order.
    for (int32_t i : dirty_)
        if (qualifies(i) && groupOfSlot_[i] < 0) sorted_.emplace_back(hot[i].bodyId, i);
    if (sorted_.empty()) return;
    if (sorted_.size() - kept > 32) {
        std::sort(sorted_.begin(), sorted_.end());
    } else {
        for (size_t i = sameBodies && kept > 0 ? kept : 1; i < sorted_.size(); ++i) {
            const std::pair<uint64_t, int32_t> v = sorted_[i];
            size_t j = i;
            for (; j > 0 && v < sorted_[j - 1]; --j) sorted_[j] = sorted_[j - 1];
            sorted_[j] = v;
        }
    }
    if (sameBodies && kept == lastCount && sorted_.size() == kept) {
        // The same colliders with the same bodies as last step, whose groups made of this very list stand,
        // and each slot still has its group: each starts afresh, as it would be made.
        for (BodyGroup& group : groups_) {
            Rigidbody* rb = entries_[sorted_[group.begin].second].body;
            group = {rb, group.begin, group.end, {}, rb->velocity_, true, 0};
        }
    } else {
        // One walk: a body's group opens at its first collider and closes where the next body's opens.
        groups_.clear();
        int32_t open = -1;
        for (size_t k = 0; k < sorted_.size(); ++k) {
            if (k == 0 || sorted_[k].first != sorted_[k - 1].first) {
                if (open >= 0) groups_[open].end = k;
                Rigidbody* rb = entries_[sorted_[k].second].body;
                groups_.push_back({rb, k, k, {}, rb->velocity_, true, 0});
                ++open;
            }
            groupOfSlot_[sorted_[k].second] = open;
        }
        groups_[open].end = sorted_.size();
    }
    // Moves a body's volumes at once, so that the next test sees where it is now.
    static_assert(offsetof(Hot, max) == offsetof(Hot, min) + sizeof(Vector3) &&
                  offsetof(Hot, min) + 2 * sizeof(Vector3) <= sizeof(Hot));
    auto move = [&](BodyGroup& group, Vector3 push) {
        Freeze(push, group.body->constraints_, false);
        const SolidsPush by(push);
        for (size_t j = group.begin; j < group.end; ++j) {
            const int32_t slot = sorted_[j].second;
            auto* g = reinterpret_cast<unsigned char*>(&geom_[slot]);
            by.AddOne(g + offsetof(Geometry, bounds) + offsetof(Bounds, center));
            by.AddOne(g + offsetof(Geometry, shape) + offsetof(Shape, center));
            by.AddTwo(g + offsetof(Geometry, shape) + offsetof(Shape, p0));
            by.AddTwo(reinterpret_cast<unsigned char*>(&hot_[slot]) + offsetof(Hot, min));
        }
        group.push += push;
        ++group.pushes;
    };
    // One pair's push, where the two volumes overlap.
    auto resolve = [&](const SolidPair& c) {
        if (!BoxesMeet(hot_[c.a].min, hot_[c.a].max, hot_[c.b].min, hot_[c.b].max)) return;
        auto pen = Shape::Separation(geom_[c.a].shape, geom_[c.b].shape);
        if (!pen || !(pen->depth > 0.0f)) return;
        BodyGroup* ga = c.groupA >= 0 ? &groups_[c.groupA] : nullptr;
        BodyGroup* gb = c.groupB >= 0 ? &groups_[c.groupB] : nullptr;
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
    };
    // The first pass takes the solid pairs out of the gather's (in pair order, SortPairs above) with their
    // bodies' groups, for the second to walk alone.
    solidPairs_.clear();
    ReserveGrowing(solidPairs_, pairs_.size());
    for (const Candidate& c : pairs_) {
        if (c.kind != PairKind::Solid) continue;
        solidPairs_.push_back({c.a, c.b, groupOfSlot_[c.a], groupOfSlot_[c.b]});
        resolve(solidPairs_.back());
    }
    // Pushed by several: look once more.
    auto again = [&](int32_t g) { return g >= 0 && groups_[g].again; };
    for (BodyGroup& g : groups_) {
        g.again = g.pushes > 1;
        g.pushes = 0;
    }
    for (const SolidPair& c : solidPairs_)
        if (again(c.groupA) || again(c.groupB)) resolve(c);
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
}  // namespace engine
