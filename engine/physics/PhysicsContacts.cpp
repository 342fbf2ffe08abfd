// The contacts of the fixed step: which candidate pairs touch, what that makes of the last step's
// contacts, and the calls it gives.
#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Overrides.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_internal;

namespace {
// Four floats of an object from `offset` on, copied as its bytes: a Vector3 there and the float after it
// (each caller asserts that they lie inside the object).
template <class T>
__m128 FieldLanes(const T& object, size_t offset) {
    __m128 v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&object) + offset, sizeof v);
    return v;
}

// FieldLanes of a collider's geometry.
template <class G>
__m128 GeometryLanes(const G& g, size_t offset) {
    static_assert(offsetof(G, bounds) == 0 && offsetof(Bounds, extents) + sizeof(float[4]) <= sizeof(G));
    return FieldLanes(g, offset);
}

// Whether an end of the capsule or sphere `r` lies so well within reach of the aligned box that
// Shape::Overlap surely finds them touching; false leaves the answer to it. Most soldiers' capsules meet
// the aligned boxes around them by an end, and an aligned box is its own bounds: the distance to those,
// in world space, takes neither the move into the box's frame nor the call. The box's axes may stray from
// the world's by 1e-6 (Shape::Box), which shifts the distance by a few millionths of the sizes at hand: the
// reach is taken 1 % short, and only while no half size of the box is past 33 reaches, so that the
// stray stays far inside that room.
[[gnu::always_inline]] inline bool EndSurelyTouchesAlignedBox(const Shape& box, const Shape& r,
                                                              float margin) {
    static_assert(offsetof(Shape, center) + sizeof(float[4]) <= sizeof(Shape) &&
                  offsetof(Shape, boundsExtents) + sizeof(float[4]) <= sizeof(Shape) &&
                  offsetof(Shape, p0) + sizeof(float[4]) <= sizeof(Shape) &&
                  offsetof(Shape, p1) + sizeof(float[4]) <= sizeof(Shape));
    const float reach = r.radius + margin;
    // The three axes' lanes, and their magnitudes; the fourth lane (the next field's bytes) is cleared.
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 xyzAbs = _mm_castsi128_ps(_mm_set_epi32(0, 0x7fffffff, 0x7fffffff, 0x7fffffff));
    const __m128 c = FieldLanes(box, offsetof(Shape, center));
    const __m128 e = _mm_and_ps(FieldLanes(box, offsetof(Shape, boundsExtents)), xyz);
    // No half size past 33 reaches (a NaN one fails too).
    if (_mm_movemask_ps(_mm_cmple_ps(e, _mm_set1_ps(33.0f * reach))) != 15) return false;
    auto dist2 = [&](size_t end) {
        const __m128 d = _mm_and_ps(_mm_sub_ps(FieldLanes(r, end), c), xyzAbs);
        // max(0, x) keeps a NaN x (the second operand is taken when either is NaN).
        const __m128 out = _mm_max_ps(_mm_setzero_ps(), _mm_sub_ps(d, e));
        const __m128 q = _mm_mul_ps(out, out);
        const __m128 s = _mm_add_ps(q, _mm_movehl_ps(q, q));  // x + z, y + 0
        return _mm_cvtss_f32(_mm_add_ss(s, _mm_shuffle_ps(s, s, _MM_SHUFFLE(1, 1, 1, 1))));
    };
    const float d0 = dist2(offsetof(Shape, p0)), d1 = dist2(offsetof(Shape, p1));
    // The other end finite and far from the float's end (a NaN or infinite distance fails), so that the run
    // between the ends is finite in the box's frame too, as Overlap's own end tests ask.
    constexpr float kFar = std::numeric_limits<float>::max();
    const float limit = reach * reach * 0.98f;
    return (d0 <= limit && d1 <= kFar) || (d1 <= limit && d0 <= kFar);
}

// Contacts in pair order: by the lower id, then the higher, the order the step's calls come in.
constexpr auto kByPair = [](const auto& x, const auto& y) {
    return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
};
}  // namespace

// In line in the step's loop over the pairs, where most pairs end at its first test.
[[gnu::always_inline]] inline bool PhysicsSystem::Touching(int32_t sa, int32_t sb, PairKind kind) const {
    const Geometry& a = geom_[sa];
    const Geometry& b = geom_[sb];
    const float margin = kind == PairKind::Trigger ? 0.0f : kContactOffset;
    // Bounds::Intersects of the widened bounds, by the same sums: most pairs end at this test. The three
    // axes go in one vector each; the lane after z (the next field's bytes, read within the geometry)
    // takes no part in the answer. Beyond the extents it is the shape's kind and padding, which could read
    // as a tiny denormal that slows the sums: it is cleared.
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 ca = GeometryLanes(a, offsetof(Bounds, center));
    const __m128 cb = GeometryLanes(b, offsetof(Bounds, center));
    const __m128 ea =
        _mm_add_ps(_mm_and_ps(GeometryLanes(a, offsetof(Bounds, extents)), xyz), _mm_set1_ps(margin));
    const __m128 eb = _mm_and_ps(GeometryLanes(b, offsetof(Bounds, extents)), xyz);
    const __m128 meet = _mm_and_ps(_mm_cmple_ps(_mm_sub_ps(ca, ea), _mm_add_ps(cb, eb)),
                                   _mm_cmple_ps(_mm_sub_ps(cb, eb), _mm_add_ps(ca, ea)));
    if ((_mm_movemask_ps(meet) & 7) != 7) return false;
    // Boxes along the world's axes are their own bounds: the test above was the exact one.
    if (a.shape.kind == Shape::Kind::Box && b.shape.kind == Shape::Kind::Box && a.shape.aligned &&
        b.shape.aligned)
        return true;
    if (a.shape.kind != b.shape.kind) {
        const Shape& box = a.shape.kind == Shape::Kind::Box ? a.shape : b.shape;
        const Shape& rounded = a.shape.kind == Shape::Kind::Box ? b.shape : a.shape;
        if (box.aligned && EndSurelyTouchesAlignedBox(box, rounded, margin)) return true;
    }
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

void PhysicsSystem::RankColliders() {
    if (rankOf_.size() < hot_.size()) {
        ResizeGrowing(rankOf_, hot_.size());
        ResizeGrowing(rankedSerial_, hot_.size());
    }
    // A collider that joins the world is read, and so marked changed, before the first step it can be in
    // a pair of: the changed slots whose membership was not ranked are those new to the world (or back).
    joining_.clear();
    for (const int32_t s : dirty_)
        if (const uint64_t serial = hot_[s].serial; serial != 0 && rankedSerial_[s] != serial) {
            rankedSerial_[s] = serial;
            joining_.push_back(s);
        }
    if (joining_.empty()) return;
    std::sort(joining_.begin(), joining_.end(),
              [&](int32_t x, int32_t y) { return hot_[x].id < hot_[y].id; });
    // Colliders made since the last ranking have the highest ids: they take the next ranks. The list is
    // made again when one comes in below them, or when those that left would make it twice the world (so
    // that the ranks stay within the room a battle's start gives by slot).
    const size_t live = entries_.size() - freeSlots_.size();
    if ((byId_.empty() || byId_.back().id < hot_[joining_.front()].id) &&
        byId_.size() + joining_.size() < 2 * live) {
        for (const int32_t s : joining_) {
            rankOf_[s] = static_cast<uint32_t>(byId_.size());
            byId_.push_back({hot_[s].id, hot_[s].serial, s});
        }
        return;
    }
    auto gone = [&](const RankedSlot& r) {
        return r.slot >= static_cast<int32_t>(hot_.size()) || hot_[r.slot].serial != r.serial;
    };
    byId_.erase(std::remove_if(byId_.begin(), byId_.end(), gone), byId_.end());
    ResizeGrowing(byIdScratch_, byId_.size() + joining_.size());
    size_t w = 0, j = 0;
    auto join = [&] {
        const int32_t s = joining_[j++];
        byIdScratch_[w++] = {hot_[s].id, hot_[s].serial, s};
    };
    for (const RankedSlot& r : byId_) {
        while (j < joining_.size() && hot_[joining_[j]].id < r.id) join();
        byIdScratch_[w++] = r;
    }
    while (j < joining_.size()) join();
    byId_.swap(byIdScratch_);
    for (size_t k = 0; k < byId_.size(); ++k) rankOf_[byId_[k].slot] = static_cast<uint32_t>(k);
}

void PhysicsSystem::SortPairs(size_t from) {
    sortedPairs_ = pairs_.size();
    const size_t n = pairs_.size() - from;
    if (n < 2) return;
    Candidate* p = pairs_.data() + from;
    // By the higher side's rank, then stably by the lower side's: two counting passes, each as long as the
    // pairs and the ranks. A comparison sort (copies of one pair are alike, so their order does not matter)
    // takes a few comparisons a pair for each halving: the cheaper where the ranks far outnumber the pairs,
    // as in a late sort in a big battle.
    const size_t ranks = byId_.size();
    if (n < 64 || 2 * n * static_cast<size_t>(std::bit_width(n)) < ranks + 10 * n) {
        std::sort(p, p + n, [&](const Candidate& x, const Candidate& y) { return PairBefore(x, y); });
        return;
    }
    // The counts are cleared as bytes, and their room and the scratch's only grow: the scratch shrunk for a
    // step's short late sort would be filled afresh for the next step's long one.
    if (rankCountA_.size() < ranks + 1) {
        ResizeGrowing(rankCountA_, ranks + 1);
        ResizeGrowing(rankCountB_, ranks + 1);
    }
    std::memset(rankCountA_.data(), 0, (ranks + 1) * sizeof(uint32_t));
    std::memset(rankCountB_.data(), 0, (ranks + 1) * sizeof(uint32_t));
    for (size_t i = 0; i < n; ++i) {
        ++rankCountA_[rankOf_[p[i].a] + 1];
        ++rankCountB_[rankOf_[p[i].b] + 1];
    }
    for (size_t k = 0; k < ranks; ++k) {
        rankCountA_[k + 1] += rankCountA_[k];
        rankCountB_[k + 1] += rankCountB_[k];
    }
    if (pairScratch_.size() < n) ResizeGrowing(pairScratch_, n);
    for (size_t i = 0; i < n; ++i) pairScratch_[rankCountB_[rankOf_[p[i].b]]++] = p[i];
    for (size_t i = 0; i < n; ++i) p[rankCountA_[rankOf_[pairScratch_[i].a]]++] = pairScratch_[i];
}

void PhysicsSystem::UnparkContacts() {
    if (parked_.empty()) return;
    const uint64_t components = GameObject::anyComponentsChangeCount();
    const bool receiversMayHaveChanged = components != parkedComponentsStamp_ || stayWishChanges_ != parkedWishStamp_;
    if (unsettleCount_ == parkedUnsettleStamp_ && !receiversMayHaveChanged) return;
    parkedUnsettleStamp_ = unsettleCount_;
    parkedComponentsStamp_ = components;
    parkedWishStamp_ = stayWishChanges_;
    unparked_.clear();
    size_t w = 0;
    for (const Contact& c : parked_) {
        const Hot& ha = hot_[c.a];
        const Hot& hb = hot_[c.b];
        bool stays = (ha.flags & hb.flags & kStill) && ha.serial == c.serialA && hb.serial == c.serialB;
        if (stays && receiversMayHaveChanged) {
            // Someone may have come to listen for the stay calls, or come to want them again.
            if (seen_[c.a].step != stepCount_) CheckReceivers(c.a);
            if (seen_[c.b].step != stepCount_) CheckReceivers(c.b);
            stays = !((ha.calls | hb.calls) & kTriggerStay);
        }
        if (stays)
            parked_[w++] = c;
        else
            unparked_.push_back(c);
    }
    parked_.resize(w);
    if (unparked_.empty()) return;
    // Back among the contacts the step walks, in pair order.
    ResizeGrowing(sortedScratch_, contacts_.size() + unparked_.size());
    std::merge(contacts_.begin(), contacts_.end(), unparked_.begin(), unparked_.end(), sortedScratch_.begin(), kByPair);
    contacts_.swap(sortedScratch_);
}

void PhysicsSystem::UpdateContacts() {
    UnparkContacts();

    // Every gathered pair that touches now, in pair order: the gather's pairs were put in order for the
    // solids, the late ones are put in order here and walked beside them. A pair gathered twice (found
    // again after a push) is one contact: the copies are alike and come side by side, and only the first
    // is tested.
    const size_t late = std::min(sortedPairs_, pairs_.size());
    SortPairs(late);
    sortedPairs_ = 0;  // the next step's gather starts again
    // The touching ones are written into room kept for as many as the pairs; it only grows.
    if (touching_.size() < pairs_.size()) ResizeGrowing(touching_, pairs_.size());
    Contact* touchingEnd = touching_.data();
    {
        const Candidate* gathered = pairs_.data();
        const Candidate* const gatheredEnd = gathered + late;
        const Candidate* lateNext = gatheredEnd;
        const Candidate* const lateEnd = pairs_.data() + pairs_.size();
        const uint32_t* const rank = rankOf_.data();
        // The ranks of the late pair next in line, kept while the gathered ones before it go by.
        uint32_t lateA = 0, lateB = 0;
        if (lateNext != lateEnd) lateA = rank[lateNext->a], lateB = rank[lateNext->b];
        int32_t lastA = -1, lastB = -1;
        for (;;) {
            const Candidate* p;
            if (gathered != gatheredEnd) {
                const uint32_t ga = rank[gathered->a];
                // PairBefore(late, gathered) false: the gathered one comes first.
                if (lateNext == lateEnd || !(lateA != ga ? lateA < ga : lateB < rank[gathered->b])) {
                    p = gathered++;
                } else {
                    p = lateNext++;
                    if (lateNext != lateEnd) lateA = rank[lateNext->a], lateB = rank[lateNext->b];
                }
            } else if (lateNext != lateEnd) {
                p = lateNext++;
            } else {
                break;
            }
            if (p->a == lastA && p->b == lastB) continue;
            lastA = p->a;
            lastB = p->b;
            // The kind was decided by the gather, from the same flags.
            if (Touching(p->a, p->b, p->kind)) *touchingEnd++ = MakeContact(*p);
        }
    }

    // One walk over the old contacts and the touching ones, both in pair order, so that the calls come in
    // pair order too. A contact whose collider left the world is dropped without a call; one of which
    // neither side changed goes on untested; one with a changed side goes on if it touches now. The
    // touching pairs not known before start. Calls nobody would receive are not made at all.
    nextContacts_.clear();
    events_.clear();
    const uint64_t step = stepCount_;
    auto Emit = [&](const Contact& c, EventType type, PairKind kind) {
        // CheckReceivers looks once a step; most emits find it done and need not call it.
        if (seen_[c.a].step != step) CheckReceivers(c.a);
        if (seen_[c.b].step != step) CheckReceivers(c.b);
        if ((hot_[c.a].calls | hot_[c.b].calls) & CallBit(kind, type))
            events_.push_back(MakeEvent(c, type, kind));
    };
    const Contact* next = touching_.data();
    // The touching pairs not known before, up to the old contact `limit` (all the rest without one), start.
    auto startBefore = [&](const Contact* limit) {
        for (; next != touchingEnd && (!limit || kByPair(*next, *limit)); ++next) {
            nextContacts_.push_back(*next);
            Emit(*next, EventType::Enter, next->kind);
        }
    };
    for (const Contact& c : contacts_) {
        const Hot& ha = hot_[c.a];
        const Hot& hb = hot_[c.b];
        if (ha.serial != c.serialA || hb.serial != c.serialB) continue;  // a side left the world
        startBefore(&c);
        if (!((ha.flags | hb.flags) & kDirty)) {
            if (c.kind == PairKind::Trigger) {
                Emit(c, EventType::Stay, c.kind);
                // Between two still colliders with nobody to tell of it, the contact is set aside until
                // one of them moves or gets a listener.
                if ((hot_[c.a].flags & hot_[c.b].flags & kStill) &&
                    !((hot_[c.a].calls | hot_[c.b].calls) & kTriggerStay)) {
                    toPark_.push_back(c);
                    continue;
                }
            }
            nextContacts_.push_back(c);
            continue;
        }
        if (next == touchingEnd || next->lo != c.lo || next->hi != c.hi) {
            Emit(c, EventType::Exit, c.kind);  // no longer touching
            continue;
        }
        const Contact& now = *next++;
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
    if (!toPark_.empty()) {
        ResizeGrowing(sortedScratch_, parked_.size() + toPark_.size());
        std::merge(parked_.begin(), parked_.end(), toPark_.begin(), toPark_.end(), sortedScratch_.begin(), kByPair);
        parked_.swap(sortedScratch_);
        toPark_.clear();
    }

    for (int32_t d : dirty_) {
        hot_[d].flags &= static_cast<uint8_t>(~kDirty);
    }
    dirty_.clear();
}

bool PhysicsSystem::StillLive(int32_t slot, uint64_t serial) const {
    if (slot < 0 || slot >= static_cast<int32_t>(hot_.size()) || hot_[slot].serial != serial) return false;
    return Object::anyDestroyRequestCount() == dispatchDestroys_ ||
           !entries_[slot].collider->destroyRequested();
}

bool PhysicsSystem::WorldAsCallsBegan() const {
    // Each collider that joins takes the next serial, each that leaves frees its slot, and a reset empties
    // the slots: with none of them, every slot holds the membership it held.
    return Object::anyDestroyRequestCount() == dispatchDestroys_ && nextSerial_ == dispatchSerial_ &&
           freeSlots_.size() == dispatchFreeSlots_ && hot_.size() == dispatchSlots_;
}

// In line in the loop of Dispatch, where it is called once or twice an event.
[[gnu::always_inline]] inline void PhysicsSystem::Deliver(const Event& ev, bool sideA) {
    const int32_t selfSlot = sideA ? ev.a : ev.b, otherSlot = sideA ? ev.b : ev.a;
    const uint64_t selfSerial = sideA ? ev.serialA : ev.serialB,
                   otherSerial = sideA ? ev.serialB : ev.serialA;
    // Both sides of every event were live as the calls began (the events were made in this step, of live
    // contacts): they are looked at one by one only once a call changed the world.
    auto bothLive = [&] {
        return WorldAsCallsBegan() || (StillLive(selfSlot, selfSerial) && StillLive(otherSlot, otherSerial));
    };
    if (!bothLive()) return;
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
        if (called && !bothLive()) break;
        called = true;
        const uint32_t index = r.behaviours[k].index;
        const auto& comps = owner.components();
        Component* c;
        if (GameObject::anyComponentsChangeCount() == seen_[selfSlot].stamp) {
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

void PhysicsSystem::Dispatch() {
    if (events_.empty()) return;
    std::vector<Event> events;
    events.swap(events_);
    // The step's look took every collider asked to be destroyed out of the world: until a call asks for a
    // destroy, a collider whose slot still has its serial is live.
    dispatchDestroys_ = Object::anyDestroyRequestCount();
    dispatchSerial_ = nextSerial_;
    dispatchFreeSlots_ = freeSlots_.size();
    dispatchSlots_ = hot_.size();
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

void PhysicsSystem::TriggerStayWishChanged(Collider& c) {
    if (c.slot_ < 0) return;
    seen_[c.slot_].wishChanged = true;
    ++stayWishChanges_;
}

void PhysicsSystem::CheckReceivers(int32_t slot) {
    ReceiversSeen& seen = seen_[slot];
    if (seen.step == stepCount_) return;
    seen.step = stepCount_;
    const uint64_t stamp = GameObject::anyComponentsChangeCount();
    // No object's components changed since they were found, and no behaviour here changed its wishes.
    if (seen.stamp == stamp && !seen.wishChanged) return;
    seen.stamp = stamp;
    // Most of the rest find their object's components as they were, and the same wishes.
    const Receivers& r = receivers_[slot];
    if (r.built && r.componentsVersion == entries_[slot].owner->componentsVersion() && !seen.wishChanged)
        return;
    ReadReceivers(slot);
}

[[gnu::noinline]] void PhysicsSystem::ReadReceivers(int32_t slot) {
    Hot& h = hot_[slot];
    ReceiversSeen& seen = seen_[slot];
    Entry& e = entries_[slot];
    Receivers& r = receivers_[slot];
    const Collider* collider = e.collider;
    const GameObject& owner = *e.owner;
    const auto& comps = owner.components();
    if (!r.built || r.componentsVersion != owner.componentsVersion()) {
        if (comps.size() == 2 && comps[1].get() == collider) {  // the transform and this collider: nobody to call
            r.built = false;
            seen.wishChanged = false;
            h.calls = 0;
            return;
        }
        r.componentIds.clear();
        r.behaviours.clear();
        // Room for a whole object at once, and for most objects that take this slot after it.
        constexpr size_t kRoom = 16;
        if (r.componentIds.capacity() < comps.size()) r.componentIds.reserve(std::max(comps.size(), kRoom));
        if (r.behaviours.capacity() < comps.size()) r.behaviours.reserve(std::max(comps.size(), kRoom));
        for (uint32_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            r.componentIds.push_back(c->instanceId());
            Behaviour* b = c->AsBehaviour();
            if (b && b->role() == Behaviour::Role::Game)
                if (const Calls calls = ContactCallsOf(*b)) r.behaviours.push_back({i, calls});
        }
        r.componentsVersion = owner.componentsVersion();
        r.built = true;
    }
    // Found afresh, or the same receivers whose wishes changed (CheckReceivers returns for neither).
    seen.wishChanged = false;
    // The stay calls count for the contacts only while one of the behaviours that takes them wants them.
    Calls all = 0;
    for (const Receiver& receiver : r.behaviours) {
        Calls calls = receiver.calls;
        if ((calls & kTriggerStay) && !static_cast<const Behaviour*>(comps[receiver.index].get())->wantsTriggerStay())
            calls &= static_cast<Calls>(~kTriggerStay);
        all |= calls;
    }
    h.calls = all;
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

}  // namespace engine
