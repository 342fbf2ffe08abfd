// The contacts of the fixed step: which candidate pairs touch, what that makes of the last step's
// contacts, and the calls it gives.
#include <algorithm>
#include <bit>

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
// Contacts in pair order: by the lower id, then the higher, the order the step's calls come in.
constexpr auto kByPair = [](const auto& x, const auto& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; };
constexpr auto kSamePair = [](const auto& x, const auto& y) { return x.lo == y.lo && x.hi == y.hi; };
}  // namespace

bool PhysicsSystem::Touching(int32_t sa, int32_t sb, PairKind kind) const {
    const Geometry& a = geom_[sa];
    const Geometry& b = geom_[sb];
    const float margin = kind == PairKind::Trigger ? 0.0f : kContactOffset;
    // Bounds::Intersects of the widened bounds, by the same sums, here where it can be inlined: most pairs
    // end at this test.
    const Bounds wide = Inflate(a.bounds, margin);
    if (!BoxesMeet(wide.min(), wide.max(), b.bounds.min(), b.bounds.max())) return false;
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
    if (n < 64) {
        std::sort(v.begin(), v.end(), kByPair);
        return;
    }
    // Both ids in one key, each as its distance from the least of its side, in as few bits as the spread
    // of the ids needs (a battle's ids lie within a few tens of thousands, which takes four or five bytes
    // rather than the eight of the ids themselves); then a radix sort by byte, every byte's count taken in
    // one pass.
    uint64_t loMin = ~0ull, loMax = 0, hiMin = ~0ull, hiMax = 0;
    for (const Contact& c : v) {
        loMin = std::min(loMin, c.lo);
        loMax = std::max(loMax, c.lo);
        hiMin = std::min(hiMin, c.hi);
        hiMax = std::max(hiMax, c.hi);
    }
    const int hiBits = std::bit_width(hiMax - hiMin), bits = std::bit_width(loMax - loMin) + hiBits;
    // The contact's index rides below the key, so that one word a contact is moved in each pass.
    const int indexBits = std::bit_width(n - 1);
    if (bits + indexBits > 64) {
        std::sort(v.begin(), v.end(), kByPair);
        return;
    }
    const int digits = (bits + 7) / 8;
    ResizeGrowing(keyed_, n);
    ResizeGrowing(keyedScratch_, n);
    uint32_t start[8][257] = {};
    for (size_t i = 0; i < n; ++i) {
        const uint64_t key = ((v[i].lo - loMin) << hiBits) | (v[i].hi - hiMin);
        keyed_[i] = (key << indexBits) | i;
        for (int d = 0; d < digits; ++d) ++start[d][((key >> (8 * d)) & 0xffu) + 1];
    }
    const uint64_t indexMask = (uint64_t(1) << indexBits) - 1;
    for (int d = 0; d < digits; ++d) {
        uint32_t* at = start[d];
        const int shift = indexBits + 8 * d;
        if (at[((keyed_[0] >> shift) & 0xffu) + 1] == n) continue;  // one value of this byte for all
        for (int k = 0; k < 256; ++k) at[k + 1] += at[k];
        for (size_t i = 0; i < n; ++i) keyedScratch_[at[(keyed_[i] >> shift) & 0xffu]++] = keyed_[i];
        keyed_.swap(keyedScratch_);
    }
    ResizeGrowing(sortedScratch_, n);
    for (size_t i = 0; i < n; ++i) sortedScratch_[i] = v[keyed_[i] & indexMask];
    v.swap(sortedScratch_);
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

    // Every gathered pair that touches now, in pair order. A pair gathered twice (found again after a push)
    // is one contact: the two copies are alike and sort side by side.
    touching_.clear();
    for (const Candidate& p : pairs_)  // the kind was decided by the gather from the same flags
        if (Touching(p.a, p.b, p.kind)) touching_.push_back(MakeContact(p));
    SortByPair(touching_);
    touching_.erase(std::unique(touching_.begin(), touching_.end(), kSamePair), touching_.end());

    // One walk over the old contacts and the touching ones, both in pair order, so that the calls come in
    // pair order too. A contact whose collider left the world is dropped without a call; one of which
    // neither side changed goes on untested; one with a changed side goes on if it touches now. The
    // touching pairs not known before start. Calls nobody would receive are not made at all.
    nextContacts_.clear();
    events_.clear();
    auto Emit = [&](const Contact& c, EventType type, PairKind kind) {
        // CheckReceivers looks once a step; most emits find it done and need not call it.
        if (seen_[c.a].step != stepCount_) CheckReceivers(c.a);
        if (seen_[c.b].step != stepCount_) CheckReceivers(c.b);
        if ((hot_[c.a].calls | hot_[c.b].calls) & CallBit(kind, type)) events_.push_back(MakeEvent(c, type, kind));
    };
    size_t next = 0;
    auto startBefore = [&](const Contact* limit) {
        for (; next < touching_.size() && (!limit || kByPair(touching_[next], *limit)); ++next) {
            const Contact& c = touching_[next];
            nextContacts_.push_back(c);
            Emit(c, EventType::Enter, c.kind);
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
        if (next == touching_.size() || touching_[next].lo != c.lo || touching_[next].hi != c.hi) {
            Emit(c, EventType::Exit, c.kind);  // no longer touching
            continue;
        }
        const Contact& now = touching_[next++];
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

void PhysicsSystem::TriggerStayWishChanged(Collider& c) {
    if (c.slot_ < 0) return;
    seen_[c.slot_].wishChanged = true;
    ++stayWishChanges_;
}

void PhysicsSystem::CheckReceivers(int32_t slot) {
    Hot& h = hot_[slot];
    ReceiversSeen& seen = seen_[slot];
    if (seen.step == stepCount_) return;
    seen.step = stepCount_;
    const uint64_t stamp = GameObject::anyComponentsChangeCount();
    // No object's components changed since they were found, and no behaviour here changed its wishes.
    if (seen.stamp == stamp && !seen.wishChanged) return;
    seen.stamp = stamp;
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
    } else if (!seen.wishChanged) {
        return;  // the same receivers with the same wishes
    }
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
