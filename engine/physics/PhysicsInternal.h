#pragma once
// Small helpers shared by the physics world's source files (the world itself, its broad phase, its
// contacts and its queries). Not for use outside engine/physics.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine::physics_internal {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A battle's worth of entries in a per-step list: where the lists' room starts.
inline constexpr size_t kBattleRoom = 2048;

// Room for `n` entries in a per-step list. assign and resize alone take room for exactly `n` when `n`
// outgrows it, so a world that grows by a few colliders at a time would pay a heap block each time: the
// room doubles, from a battle's worth.
template <class T, class A>
void ReserveGrowing(std::vector<T, A>& v, size_t n) {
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

// Sorts slots and drops repeats. The changed slots of a step come as a run or two already in order (each
// look walks the slots in order), so two runs are merged rather than sorted; `scratch` keeps the room.
inline void SortSlots(std::vector<int32_t>& v, std::vector<int32_t>& scratch) {
    const auto descent = std::is_sorted_until(v.begin(), v.end());
    if (descent != v.end()) {
        if (std::is_sorted(descent, v.end())) {
            ReserveGrowing(scratch, v.size());
            scratch.resize(v.size());
            std::merge(v.begin(), descent, descent, v.end(), scratch.begin());
            v.swap(scratch);
        } else {
            std::sort(v.begin(), v.end());
        }
    }
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

inline bool BoxesMeet(const Vector3& amin, const Vector3& amax, const Vector3& bmin, const Vector3& bmax) {
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
           amax.z >= bmin.z;
}

#if defined(__SSE2__)
// A collider's packed box (the world's per-slot record: its lower and upper ends in a row, then its layer)
// as two vectors, each end read whole with the next field in its fourth lane: the box tests that take
// them leave that lane out.
template <class H>
[[gnu::always_inline]] inline void BoxLanes(const H& h, __m128& lo, __m128& hi) {
    static_assert(sizeof(Vector3) == 3 * sizeof(float) &&
                  offsetof(H, max) == offsetof(H, min) + sizeof(Vector3) &&
                  offsetof(H, layer) == offsetof(H, max) + sizeof(Vector3));
    lo = _mm_loadu_ps(&h.min.x);
    hi = _mm_loadu_ps(&h.max.x);
}
#endif

inline bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// All nine ends finite, in one test: x - x is 0 for a finite x and NaN for an infinite or NaN one.
inline bool AllFinite(Vector3 a, Vector3 b, Vector3 c) {
    const float z = ((a.x - a.x) + (a.y - a.y) + (a.z - a.z)) + ((b.x - b.x) + (b.y - b.y) + (b.z - b.z)) +
                    ((c.x - c.x) + (c.y - c.y) + (c.z - c.z));
    return z == 0.0f;
}

inline Bounds Inflate(Bounds b, float by) {
    b.extents += Vector3(by, by, by);
    return b;
}

}  // namespace engine::physics_internal

namespace engine {

// Small members the step's loops call from several files, inlined in each.
inline bool PhysicsSystem::LayersCollide(int a, int b) const {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
    return (ignoreMatrix_[a] & (1u << b)) == 0;
}

inline void PhysicsSystem::AddPair(int32_t sa, int32_t sb) {
    const Hot& a = hot_[sa];
    const Hot& b = hot_[sb];
    if (a.body && a.body == b.body) return;
    uint8_t both = a.flags | b.flags;
    if (!(both & (kTrigger | kDynamic))) return;
    if (!LayersCollide(a.layer, b.layer)) return;
    PairKind kind = (both & kTrigger) ? PairKind::Trigger : PairKind::Solid;
    pairs_.push_back(a.id < b.id ? Candidate{sa, sb, kind} : Candidate{sb, sa, kind});
}

inline PhysicsSystem::Contact PhysicsSystem::MakeContact(const Candidate& p) const {
    const Hot& a = hot_[p.a];
    const Hot& b = hot_[p.b];
    return Contact{a.id, b.id, p.a, p.b, a.serial, b.serial, p.kind};
}

// The candidates of a box or a ray: the moving colliders through the grid and the still ones through
// still_ (each collider is in one of them), or every listed collider when measuring against them. Each
// comes once; the callers test the bounds themselves, so a wider answer costs time only.
template <class F>
void PhysicsSystem::Candidates(const Bounds& b, F&& f) {
    if (broadphase_ == Broadphase::AllPairs) {
        for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i)
            if (entries_[i].collider && entries_[i].valid) f(i);
        return;
    }
    grid_.Query(b, f);
    const Vector3 mn = b.min(), mx = b.max();
    // As the grid, which answers a box without finite ends from its large ones only.
    if (physics_internal::Finite(mn) && physics_internal::Finite(mx)) still_.Query(mn, mx, f);
}

template <class P, class F, class S>
void PhysicsSystem::RayCandidates(Vector3 o, Vector3 d, float maxDistance, P&& passes, F&& f, S&& stopAt) {
    if (broadphase_ == Broadphase::AllPairs) {
        for (int32_t i = 0; i < static_cast<int32_t>(entries_.size()); ++i)
            if (entries_[i].collider && entries_[i].valid && passes(i)) f(i);
        return;
    }
    grid_.Ray(o, d, maxDistance, passes, f, stopAt);
    // The still ones along the ray's stretch within their span (an endless ray's too), a few cells' length
    // at a time and nearest first, so that a ray stops at its hit as the grid's walk does: an endless ray
    // down a long field of stakes would otherwise ask about every cell of it.
    Vector3 spanMin, spanEnd;
    if (!still_.Span(spanMin, spanEnd)) return;
    float t0 = 0.0f, t1 = std::min(maxDistance, stopAt());
    if (!Bounds::ClipRay(o, d, spanMin, spanEnd, t0, t1)) return;
    Vector3 from = o + d * t0;
    // One margin for every stretch, far wider than rounding in the clips (as ReachOf's): the stretches'
    // boxes then follow each other along every axis, so an item met in two stretches is met in every one
    // between them, and one met in the stretch before is passed over.
    const Vector3 end = o + d * t1;
    const float size = std::max({std::fabs(from.x), std::fabs(from.y), std::fabs(from.z), std::fabs(end.x),
                                 std::fabs(end.y), std::fabs(end.z)});
    const float m = 1e-3f + size * 1e-4f;
    const Vector3 pad(m, m, m);
    constexpr float kStretch = 4.0f * StillColliders::kCellSize;
    const float widen = kContactOffset + kSkin;  // as the still ones widen their upper ends
    Vector3 lastMin, lastMax;
    bool first = true;
    for (float a = t0;;) {
        if (a > stopAt()) return;
        // The rest at once where a stretch would not move on from so far out.
        const float b = t1 - a > kStretch && a + kStretch > a ? a + kStretch : t1;
        const Vector3 to = b < t1 ? o + d * b : end;
        const Vector3 lo = Vector3::Min(from, to) - pad, hi = Vector3::Max(from, to) + pad;
        still_.Query(lo, hi, [&](int32_t s) {
            if (!passes(s)) return;
            const Hot& h = hot_[s];
            if (!first && h.min.x <= lastMax.x && lastMin.x <= h.max.x + widen && h.min.y <= lastMax.y &&
                lastMin.y <= h.max.y + widen && h.min.z <= lastMax.z && lastMin.z <= h.max.z + widen)
                return;  // met in the stretch before, by the still ones' own test
            f(s);
        });
        if (!(b < t1)) return;
        lastMin = lo;
        lastMax = hi;
        first = false;
        from = to;
        a = b;
    }
}

}  // namespace engine
