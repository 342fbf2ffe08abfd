// The world's queries: rays, overlaps and the nearest object with a tag.
#include <algorithm>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

using namespace physics_internal;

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

[[gnu::always_inline]] inline bool PhysicsSystem::RayMayMeet(const Hot& h, const RayReach& reach,
                                                             int layerMask) {
    // Bounds apart from all the ray could reach (the clip in RayTestClose would refuse them too) first: a
    // short ray in a crowd passes by nearly every collider of the cells it crosses.
#if defined(__SSE2__)
    // As the plain tests below, each is an "apart" test, so that a NaN end keeps the collider.
    __m128 lo, hi;
    BoxLanes(h, lo, hi);
    const __m128 reachMin = _mm_setr_ps(reach.min.x, reach.min.y, reach.min.z, 0.0f);
    const __m128 reachMax = _mm_setr_ps(reach.max.x, reach.max.y, reach.max.z, 0.0f);
    if (_mm_movemask_ps(_mm_or_ps(_mm_cmplt_ps(hi, reachMin), _mm_cmpgt_ps(lo, reachMax))) & 7) return false;
#else
    if (h.max.x < reach.min.x || h.min.x > reach.max.x || h.max.y < reach.min.y || h.min.y > reach.max.y ||
        h.max.z < reach.min.z || h.min.z > reach.max.z)
        return false;
#endif
    return (h.flags & kValid) &&
           static_cast<uint32_t>(h.layer) < static_cast<uint32_t>(LayerMask::kLayerCount) &&
           ((static_cast<uint32_t>(layerMask) >> h.layer) & 1u) != 0;
}

std::optional<Shape::RayHit> PhysicsSystem::RayTestClose(int32_t slot, Vector3 o, Vector3 d,
                                                         float maxDistance, int layerMask,
                                                         QueryTriggerInteraction q) const {
    const Hot& h = hot_[slot];
    float t0 = 0.0f, t1 = maxDistance;
    if (!Bounds::ClipRay(o, d, h.min, h.max, t0, t1)) return std::nullopt;
    // Whether it starts inside before the collider's own fields: a soldier's looks start inside its own
    // colliders, and the volume is one read where the collider and its object are two more.
    const Shape& shape = geom_[slot].shape;
    if (shape.Contains(o, kSurfaceTolerance) || !QueryAccepts(entries_[slot], layerMask, q))
        return std::nullopt;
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
        o, d, maxDistance, [&](int32_t s) { return RayMayMeet(hot_[s], reach, layerMask); },
        [&](int32_t s) {
            auto hit = RayTestClose(s, o, d, best, layerMask, q);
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
        o, d, maxDistance, [&](int32_t s) { return RayMayMeet(hot_[s], reach, layerMask); },
        [&](int32_t s) {
            if (auto hit = RayTestClose(s, o, d, maxDistance, layerMask, q))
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
    // Each ray's own tests before the collider's volume, as RayMayMeet and RayTestClose make them: any
    // collider the ray could meet is listed in a cell of the box around all the rays' reaches.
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

void PhysicsSystem::ReadTags() {
    if (GameObject::anyTagChangeCount() == syncedTagCount_) return;
    for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i) {
        const uint32_t tag = entries_[i].collider ? entries_[i].owner->tagId() : GameObject::kNoTagId;
        if (tag == tagOf_[i]) continue;
        tagOf_[i] = tag;
        if (tagGrid_.Lists(tag))
            PlaceTagged(i);
        else
            tagGrid_.Remove(i);
    }
    syncedTagCount_ = GameObject::anyTagChangeCount();
}

GameObject* PhysicsSystem::FindNearestWithTag(Vector3 point, float radius, const std::string& tag,
                                              int layerMask,
                                              const std::function<bool(const GameObject&)>& accept) {
    if (!(radius >= 0.0f) || !Finite(point)) return nullptr;
    const uint32_t tagId = GameObject::FindTagId(tag);
    if (tagId == GameObject::kNoTagId) return nullptr;  // nobody ever carried it
    SyncForQuery();
    ReadTags();
    if (!tagGrid_.Lists(tagId)) {
        // The first search for this tag: from now on its colliders are kept in its grid.
        tagGrid_.StartListing(tagId);
        for (int32_t s = 0; s < static_cast<int32_t>(tagOf_.size()); ++s)
            if (tagOf_[s] == tagId) PlaceTagged(s);
    }
    const float r2 = radius * radius;
    // The buffers are taken for the call: the filter is game code and may search again.
    std::vector<NearFound> found;
    found.swap(nearFound_);
    found.clear();
    std::vector<Ref<GameObject>> refs;
    refs.swap(nearRefs_);
    refs.clear();
    auto consider = [&](int32_t s) {
        if (tagOf_[s] != tagId) return;
        const Entry& e = entries_[s];
        if (!QueryAccepts(e, layerMask, QueryTriggerInteraction::Collide) ||
            geom_[s].bounds.SqrDistance(point) > r2)
            return;
        GameObject& g = *e.owner;
        float d2 = (g.transform().position() - point).sqrMagnitude();
        if (d2 <= r2) found.push_back({d2, g.instanceId(), &g, -1});
    };
    auto nearer = [](const NearFound& x, const NearFound& y) {
        return x.d2 != y.d2 ? x.d2 < y.d2 : x.id < y.id;
    };
    // Offers the candidates [taken, upTo) in order: the first the filter takes (or the first at all
    // without one) is the answer. An object with several colliders comes once.
    GameObject* result = nullptr;
    size_t taken = 0;
    bool offered = false;
    uint64_t lastId = 0;
    auto offer = [&](size_t upTo) {
        for (; taken < upTo && !result; ++taken) {
            const NearFound& f = found[taken];
            if (offered && f.id == lastId) continue;
            offered = true;
            lastId = f.id;
            if (!accept) {
                result = f.object;
                break;
            }
            // The filter is game code: it may destroy objects, so the candidates are held by reference.
            const Ref<GameObject>& r = refs[f.ref];
            GameObject* g = r.get();
            if (!g || g->destroyRequested()) continue;
            bool ok = false;
            SafeCall([&] { ok = accept(*g); });
            if (ok && r) result = r.get();
        }
    };
    // Handles for the candidates found since the last offer, before any game code runs.
    auto hold = [&](size_t from) {
        if (!accept) return;
        for (size_t i = from; i < found.size(); ++i) {
            found[i].ref = static_cast<int32_t>(refs.size());
            refs.emplace_back(found[i].object);
        }
    };
    if (!std::isfinite(r2)) {
        // Without a bound (an endless radius, or one past any finite square) every collider of the tag is
        // a candidate: the rings would go on until one took in the whole grid, however far off it lies.
        tagGrid_.VisitAll(tagId, consider);
        std::sort(found.begin(), found.end(), nearer);
        hold(0);
        offer(found.size());
    } else {
        // Ring by ring outward. Once a ring is looked at, every candidate nearer than all the ground
        // beyond it is in its final place among those of a scan (ties by instance id, as the scan of the
        // tag list in creation order takes them), so it can be offered before the next ring is looked at.
        const TagGrid::Search around = tagGrid_.Around(tagId, point);
        // Rounding in the distances found may bring them below the true ones by a few parts in 10^7:
        // the ground beyond is counted nearer by much more than that.
        constexpr double kShort = 1.0 - 1e-5;
        for (int64_t k = 0; !result; ++k) {
            const size_t before = found.size();
            const bool more = tagGrid_.VisitRing(around, k, consider);
            hold(before);
            std::sort(found.begin() + static_cast<std::ptrdiff_t>(taken), found.end(), nearer);
            const double beyond = TagGrid::Beyond(around, k);
            const double beyond2 = beyond > 0.0 ? beyond * beyond * kShort : 0.0;
            if (!more || static_cast<double>(r2) < beyond2) {
                offer(found.size());
                break;
            }
            size_t upTo = taken;
            while (upTo < found.size() && static_cast<double>(found[upTo].d2) < beyond2) ++upTo;
            offer(upTo);
        }
    }
    found.clear();
    if (nearFound_.capacity() < found.capacity()) nearFound_.swap(found);
    refs.clear();
    if (nearRefs_.capacity() < refs.capacity()) nearRefs_.swap(refs);
    return result;
}

}  // namespace engine
