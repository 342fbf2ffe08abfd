// The broad phase of the fixed step: the candidate pairs of the colliders that changed.
#include <algorithm>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CASTRA_SWEEP_EIGHT 1
#endif

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

using namespace physics_internal;

#if defined(CASTRA_SWEEP_EIGHT)
namespace {

// The sweep's packed columns (see GatherAll), padded past the end with lower ends beyond every reach.
struct SweepColumnsView {
    const float *xs, *ends, *yLo, *yHi, *zLo, *zHi, *xMax, *yMax, *zMax;
    const int32_t* dirty;
    size_t n;
};

// Most processors the game runs on compare eight floats at once: the sweep's two loops then take eight
// candidates at a time, by the same tests as the four-wide loops and meeting the pairs in the same order.
bool SweepTakesEight() {
    static const bool eight = [] {
        __builtin_cpu_init();  // harmless when the runtime has made it already
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return eight;
}

// The sweep's packed columns (see GatherAll) for the colliders in `order`, eight at a time: each lane reads
// its collider's packed record, and the ends come out of the same sums as in the plain loop, bit for bit.
// Returns how many it wrote, a multiple of eight; the rest is the plain loop's. One collider at a time, the
// filling cost about a tenth of an army wave's broad phase.
template <class H, class K>
__attribute__((target("avx2"))) size_t FillColumnsByEight(const H* hot, const K* order, size_t n, float reach,
                                                          float* const* col, int32_t* dirty,
                                                          uint8_t dirtyFlag) {
    static_assert(sizeof(H) == 64 && sizeof(K) == 8 && offsetof(K, slot) == 4 && offsetof(H, min) == 0 &&
                  offsetof(H, max) == 12 && offsetof(H, flags) == 28);
    if (n < 8) return 0;
    const float* base = &hot[0].min.x;
    const __m256i keys = _mm256_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15);  // the slots' places among eight keys
    const __m256 vReach = _mm256_set1_ps(reach), sign = _mm256_set1_ps(-0.0f);
    const __m256i flagMask = _mm256_set1_epi32(dirtyFlag);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i at = _mm256_slli_epi32(
            _mm256_i32gather_epi32(reinterpret_cast<const int*>(order + i), keys, 4), 4);  // slot * 16 floats
        const __m256 minX = _mm256_i32gather_ps(base, at, 4);
        const __m256 minY = _mm256_i32gather_ps(base + 1, at, 4);
        const __m256 minZ = _mm256_i32gather_ps(base + 2, at, 4);
        const __m256 maxX = _mm256_i32gather_ps(base + 3, at, 4);
        const __m256 maxY = _mm256_i32gather_ps(base + 4, at, 4);
        const __m256 maxZ = _mm256_i32gather_ps(base + 5, at, 4);
        const __m256i flags =
            _mm256_i32gather_epi32(reinterpret_cast<const int*>(base + 7), at, 4);  // flags in the low byte
        _mm256_storeu_ps(col[0] + i, minX);
        _mm256_storeu_ps(col[1] + i, _mm256_add_ps(maxX, vReach));
        _mm256_storeu_ps(col[2] + i, minY);
        _mm256_storeu_ps(col[3] + i, _mm256_xor_ps(_mm256_add_ps(maxY, vReach), sign));
        _mm256_storeu_ps(col[4] + i, minZ);
        _mm256_storeu_ps(col[5] + i, _mm256_xor_ps(_mm256_add_ps(maxZ, vReach), sign));
        _mm256_storeu_ps(col[6] + i, maxX);
        _mm256_storeu_ps(col[7] + i, maxY);
        _mm256_storeu_ps(col[8] + i, maxZ);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dirty + i),
                            _mm256_cmpeq_epi32(_mm256_and_si256(flags, flagMask), flagMask));
    }
    return i;
}

// The lanes of the block from j that meet, and changed (any of them when vAny is all set), to pair(j + lane)
// in order; false when the block already reaches past the lanes within x (`within`'s bits): sorted by
// lower x, the rest is out of reach.
template <class F>
__attribute__((target("avx2"), always_inline)) inline bool TakeEight(const SweepColumnsView& c, size_t j,
                                                                     int within, __m256 meet, __m256 vAny,
                                                                     F&& pair) {
    const __m256 wanted = _mm256_or_ps(
        vAny, _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.dirty + j))));
    int bits = _mm256_movemask_ps(_mm256_and_ps(meet, wanted));
    while (bits) {
        const int lane = __builtin_ctz(static_cast<unsigned>(bits));
        bits &= bits - 1;
        pair(j + static_cast<size_t>(lane));
    }
    return within == 0xFF;
}

// pair(i, j): the columns' entries i and j meet (within reach) and one of them changed; j > i, in order.
template <class F>
__attribute__((target("avx2"))) void SweepPairsByEight(const SweepColumnsView& c, F&& pair) {
    for (size_t i = 0; i < c.n; ++i) {
        const __m256 vEnd = _mm256_set1_ps(c.ends[i]), vyLo = _mm256_set1_ps(-c.yHi[i]),
                     vyHi = _mm256_set1_ps(-c.yLo[i]), vzLo = _mm256_set1_ps(-c.zHi[i]),
                     vzHi = _mm256_set1_ps(-c.zLo[i]);
        const __m256 vAny = _mm256_castsi256_ps(_mm256_set1_epi32(c.dirty[i] ? -1 : 0));
        for (size_t j = i + 1;; j += 8) {
            const __m256 inX = _mm256_cmp_ps(_mm256_loadu_ps(c.xs + j), vEnd, _CMP_LE_OS);
            const int within = _mm256_movemask_ps(inX);
            if (!within) break;
            __m256 meet = _mm256_and_ps(inX, _mm256_cmp_ps(_mm256_loadu_ps(c.yLo + j), vyLo, _CMP_LE_OS));
            meet = _mm256_and_ps(meet, _mm256_cmp_ps(_mm256_loadu_ps(c.yHi + j), vyHi, _CMP_LE_OS));
            meet = _mm256_and_ps(meet, _mm256_cmp_ps(_mm256_loadu_ps(c.zLo + j), vzLo, _CMP_LE_OS));
            meet = _mm256_and_ps(meet, _mm256_cmp_ps(_mm256_loadu_ps(c.zHi + j), vzHi, _CMP_LE_OS));
            if (!TakeEight(c, j, within, meet, vAny, [&](size_t k) { pair(i, k); })) break;
        }
    }
}

// The box of eight lanes' lows and highs: the least of each axis' low lanes, the most of its high ones.
[[gnu::always_inline]] inline __attribute__((target("avx2"))) void LaneBox(__m256 xLo, __m256 yLo, __m256 zLo,
                                                                           __m256 xHi, __m256 yHi, __m256 zHi,
                                                                           Vector3& lo, Vector3& hi) {
    alignas(32) float v[6][8];
    _mm256_store_ps(v[0], xLo);
    _mm256_store_ps(v[1], yLo);
    _mm256_store_ps(v[2], zLo);
    _mm256_store_ps(v[3], xHi);
    _mm256_store_ps(v[4], yHi);
    _mm256_store_ps(v[5], zHi);
    lo = Vector3(kInfinity, kInfinity, kInfinity);
    hi = Vector3(-kInfinity, -kInfinity, -kInfinity);
    for (int k = 0; k < 8; ++k) {
        lo = Vector3(std::min(lo.x, v[0][k]), std::min(lo.y, v[1][k]), std::min(lo.z, v[2][k]));
        hi = Vector3(std::max(hi.x, v[3][k]), std::max(hi.y, v[4][k]), std::max(hi.z, v[5][k]));
    }
}

// The box around the still ones' queries of the changed entries among [begin, end) of the columns (upper
// ends widened by the reach), eight at a time; false when none of them changed. Past end the entries are
// the padding's or another run's, left out of the box like unchanged ones.
__attribute__((target("avx2"))) bool BoundChangedByEight(const SweepColumnsView& c, size_t begin, size_t end,
                                                         Vector3& lo, Vector3& hi) {
    const __m256 inf = _mm256_set1_ps(kInfinity), negInf = _mm256_set1_ps(-kInfinity);
    __m256 xLo = inf, yLo = inf, zLo = inf, xEnd = negInf, yHi = inf, zHi = inf, any = _mm256_setzero_ps();
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (size_t j = begin; j < end; j += 8) {
        const __m256i inRun = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int32_t>(end - j)), lanes);
        const __m256 m = _mm256_castsi256_ps(
            _mm256_and_si256(inRun, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.dirty + j))));
        any = _mm256_or_ps(any, m);
        xLo = _mm256_min_ps(xLo, _mm256_blendv_ps(inf, _mm256_loadu_ps(c.xs + j), m));
        yLo = _mm256_min_ps(yLo, _mm256_blendv_ps(inf, _mm256_loadu_ps(c.yLo + j), m));
        zLo = _mm256_min_ps(zLo, _mm256_blendv_ps(inf, _mm256_loadu_ps(c.zLo + j), m));
        xEnd = _mm256_max_ps(xEnd, _mm256_blendv_ps(negInf, _mm256_loadu_ps(c.ends + j), m));
        yHi = _mm256_min_ps(yHi, _mm256_blendv_ps(inf, _mm256_loadu_ps(c.yHi + j), m));  // negated ends
        zHi = _mm256_min_ps(zHi, _mm256_blendv_ps(inf, _mm256_loadu_ps(c.zHi + j), m));
    }
    if (!_mm256_movemask_ps(any)) return false;
    // The least of the negated upper ends, turned back: the most of the ends.
    const __m256 sign = _mm256_set1_ps(-0.0f);
    LaneBox(xLo, yLo, zLo, xEnd, _mm256_xor_ps(yHi, sign), _mm256_xor_ps(zHi, sign), lo, hi);
    return true;
}

// Runs of this many entries of the sweep's columns, for the long ones' loop.
constexpr size_t kSweepGroup = 64;

// The box around each run of kSweepGroup entries of the columns (the last run may be shorter), for the long
// ones' loop. The columns hold the bounds of valid colliders only, finite or infinite but never NaN, so the
// box holds every entry of its run.
__attribute__((target("avx2"))) void BoundSweepGroups(const SweepColumnsView& c, Vector3* out) {
    constexpr size_t kGroup = kSweepGroup;
    static_assert(kGroup % 8 == 0);
    const __m256 inf = _mm256_set1_ps(kInfinity), negInf = _mm256_set1_ps(-kInfinity);
    for (size_t g = 0; g * kGroup < c.n; ++g) {
        const size_t begin = g * kGroup, end = std::min(c.n, begin + kGroup);
        __m256 xLo = inf, yLo = inf, zLo = inf, xHi = negInf, yHi = negInf, zHi = negInf;
        size_t j = begin;
        for (; j + 8 <= end; j += 8) {
            xLo = _mm256_min_ps(xLo, _mm256_loadu_ps(c.xs + j));
            yLo = _mm256_min_ps(yLo, _mm256_loadu_ps(c.yLo + j));
            zLo = _mm256_min_ps(zLo, _mm256_loadu_ps(c.zLo + j));
            xHi = _mm256_max_ps(xHi, _mm256_loadu_ps(c.xMax + j));
            yHi = _mm256_max_ps(yHi, _mm256_loadu_ps(c.yMax + j));
            zHi = _mm256_max_ps(zHi, _mm256_loadu_ps(c.zMax + j));
        }
        Vector3 lo, hi;
        LaneBox(xLo, yLo, zLo, xHi, yHi, zHi, lo, hi);
        for (; j < end; ++j) {  // the last run's few past its last eight
            lo = Vector3(std::min(lo.x, c.xs[j]), std::min(lo.y, c.yLo[j]), std::min(lo.z, c.zLo[j]));
            hi = Vector3(std::max(hi.x, c.xMax[j]), std::max(hi.y, c.yMax[j]), std::max(hi.z, c.zMax[j]));
        }
        out[2 * g] = lo;
        out[2 * g + 1] = hi;
    }
}

// pair(j): the columns' entry j meets the box lmin..lmax (already widened by the reach), and it or the
// box's own collider (`changed`) changed; in order of j. A long one meets few of the moving ones (a wall
// along the field's edge, a floor under them): the runs whose box (`groups`, from BoundSweepGroups) it
// misses are passed over, as their entries' own tests would each refuse it.
template <class F>
__attribute__((target("avx2"))) void SweepLongByEight(const SweepColumnsView& c, const Vector3* groups,
                                                      Vector3 lmin, Vector3 lmax, bool changed, F&& pair) {
    const __m256 vxHi = _mm256_set1_ps(lmax.x), vxLo = _mm256_set1_ps(lmin.x), vyHi = _mm256_set1_ps(lmax.y),
                 vyLo = _mm256_set1_ps(lmin.y), vzHi = _mm256_set1_ps(lmax.z), vzLo = _mm256_set1_ps(lmin.z);
    const __m256 vAny = _mm256_castsi256_ps(_mm256_set1_epi32(changed ? -1 : 0));
    constexpr size_t kGroup = kSweepGroup;
    for (size_t g = 0; g * kGroup < c.n; ++g) {
        const Vector3 &lo = groups[2 * g], &hi = groups[2 * g + 1];
        if (lo.x > lmax.x) return;  // sorted by lower x: this run and the rest are beyond
        if (!BoxesMeet(lmin, lmax, lo, hi)) continue;
        for (size_t j = g * kGroup, end = std::min(c.n, j + kGroup); j < end; j += 8) {
            const __m256 inX = _mm256_cmp_ps(_mm256_loadu_ps(c.xs + j), vxHi, _CMP_LE_OS);
            const int within = _mm256_movemask_ps(inX);
            if (!within) return;
            __m256 meet = _mm256_and_ps(inX, _mm256_cmp_ps(_mm256_loadu_ps(c.xMax + j), vxLo, _CMP_NLT_US));
            meet = _mm256_and_ps(meet, _mm256_cmp_ps(_mm256_loadu_ps(c.yLo + j), vyHi, _CMP_NGT_US));
            meet = _mm256_and_ps(meet, _mm256_cmp_ps(_mm256_loadu_ps(c.yMax + j), vyLo, _CMP_NLT_US));
            meet = _mm256_and_ps(meet, _mm256_cmp_ps(_mm256_loadu_ps(c.zLo + j), vzHi, _CMP_NGT_US));
            meet = _mm256_and_ps(meet, _mm256_cmp_ps(_mm256_loadu_ps(c.zMax + j), vzLo, _CMP_NLT_US));
            if (!TakeEight(c, j, within, meet, vAny, pair)) return;
        }
    }
}

}  // namespace
#endif

void PhysicsSystem::Gather(int32_t slot, bool firstRound) {
    const Entry& self = entries_[slot];
    if (!self.collider || !self.valid) return;
    const Hot mine = hot_[slot];
    const float reach = kContactOffset + kSkin;
    const Vector3 qmin = mine.min - Vector3(reach, reach, reach),
                  qmax = mine.max + Vector3(reach, reach, reach);
#if defined(__SSE2__)
    // The box test first: most of a crowded cell's colliders are out of reach, and those need none of the
    // others. The tests are BoxesMeet's, ordered, so that a NaN end meets nothing as there.
    const __m128 vqmin = _mm_setr_ps(qmin.x, qmin.y, qmin.z, 0.0f),
                 vqmax = _mm_setr_ps(qmax.x, qmax.y, qmax.z, 0.0f);
    auto meets = [&](const Hot& h) {
        __m128 lo, hi;
        BoxLanes(h, lo, hi);
        return (_mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(vqmin, hi), _mm_cmpge_ps(vqmax, lo))) & 7) == 7;
    };
#else
    auto meets = [&](const Hot& h) { return BoxesMeet(qmin, qmax, h.min, h.max); };
#endif
    Candidates(Bounds::FromMinMax(qmin, qmax), [&](int32_t o) {
        const Hot& h = hot_[o];
        if (!meets(h) || o == slot || !(h.flags & kValid)) return;
        if (firstRound ? (h.flags & kDirty) && h.id < mine.id : lateStep_[o] == stepCount_ && h.id < mine.id)
            return;  // found from the other side
        AddPair(slot, o);
    });
}

void PhysicsSystem::Unsettle(int32_t slot, bool staying) {
    still_.Remove(slot);
    hot_[slot].flags &= static_cast<uint8_t>(~kStill);
    ++unsettleCount_;  // its parked contacts go back to the walk
    // Back among the moving ones at the next gather: it is changing, so it is in dirty_ (or leaving). The
    // queries find it in the grid again from now on (a move has listed it there already).
    const Entry& e = entries_[slot];
    if (staying && e.collider && e.valid && !e.cells.placed) List(slot, true);
}

bool PhysicsSystem::Settle(int32_t slot) {
    const Hot& h = hot_[slot];
    if (!still_.Insert(slot, h.min, h.max, kContactOffset + kSkin)) return false;
    hot_[slot].flags = static_cast<uint8_t>((h.flags & ~kSwept) | kStill);
    // The queries ask the still ones apart: the grid keeps only what moves, so a ray or a box among the
    // soldiers passes over the stakes and zones in packed blocks instead of one by one.
    settled_.push_back(slot);
    return true;
}

void PhysicsSystem::UnlistSettled() {
    if (settled_.empty()) return;
    // Most of the world coming to rest at once (a field's stakes and walls, soon after a battle starts):
    // the grid is made again from those that stay in it, rather than each taken out of every cell it is in.
    size_t staying = 0;
    if (settled_.size() > kBattleRoom / 8)
        for (const Hot& h : hot_) staying += (h.flags & kValid) && !(h.flags & kStill);
    if (settled_.size() > kBattleRoom / 8 && staying < settled_.size()) {
        RelistMoving(grid_.cellSize());
    } else {
        for (int32_t s : settled_) {
            Entry& e = entries_[s];
            grid_.Remove(s, e.cells);
            e.cells = {};
        }
    }
    settled_.clear();
}

void PhysicsSystem::SortSweep() {
    auto isLong = [](const Hot& h) { return h.max.x - h.min.x > kLongAlongX; };
    size_t added = 0;
    // The long ones that are no longer long, or left, go back to the sweep.
    size_t w = 0;
    bool longAdded = false;
    for (int32_t slot : long_) {
        Hot& h = hot_[slot];
        if (!(h.flags & kLong)) continue;  // left the world
        if ((h.flags & kValid) && isLong(h)) {
            long_[w++] = slot;
            continue;
        }
        h.flags &= static_cast<uint8_t>(~kLong);
        if (h.flags & kValid) {
            h.flags |= kSwept;
            sweepOrder_.push_back({h.min.x, slot});
            ++added;
        }
    }
    long_.resize(w);
    // Every moving collider by its lower x. The order barely changes from one step to the next, so an
    // insertion sort of those kept costs little more than a pass: each is put in its place as soon as its
    // key is made, in the pass below. Those that would move far in it (new ones, an arrow that wraps round
    // the field) are sorted apart and merged in: a handful of arrows spawned at the far end of a long sweep
    // would otherwise each be carried across all of it.
    auto lower = [](const SweepKey& a, const SweepKey& b) {
        return a.minX < b.minX || (a.minX == b.minX && a.slot < b.slot);
    };
    constexpr size_t kFarMove = 16;
    sweepFar_.clear();
    // The moving ones: those that left the world or the sweep are dropped, those that have not changed for
    // a while join the still ones. Only the entries before r are written, and r's is read first.
    w = 0;
    const size_t swept = sweepOrder_.size();
    for (size_t r = 0; r < swept; ++r) {
        int32_t slot = sweepOrder_[r].slot;
        Hot& h = hot_[slot];
        if (!(h.flags & kSwept)) continue;  // left the world or the sweep
        if (!(h.flags & kValid)) {
            h.flags &= static_cast<uint8_t>(~kSwept);
            continue;
        }
        if (isLong(h)) {
            h.flags = static_cast<uint8_t>((h.flags & ~kSwept) | kLong);
            long_.push_back(slot);
            longAdded = true;
            continue;
        }
        if (!(h.flags & (kDirty | kDynamic)) && ++h.unchangedSteps >= kStepsToRest) {
            h.unchangedSteps = kStepsToRest;
            if (Settle(slot)) continue;
        }
        const SweepKey v{h.min.x, slot};
        // In order after the one before (most are): no further test. Then the one kFarMove back is not
        // after it either, the sorted ones before w being in order.
        if (w == 0 || !lower(v, sweepOrder_[w - 1])) {
            sweepOrder_[w++] = v;
            continue;
        }
        if (w >= kFarMove && lower(v, sweepOrder_[w - kFarMove])) {
            sweepFar_.push_back(v);
            continue;
        }
        size_t j = w;
        for (; j > 0 && lower(v, sweepOrder_[j - 1]); --j) sweepOrder_[j] = sweepOrder_[j - 1];
        sweepOrder_[j] = v;
        ++w;
    }
    sweepOrder_.resize(w);
    UnlistSettled();
    // Colliders new to the sweep: every listed collider in none of the three lists has changed (it is new,
    // listed again, or left the still ones), unless the last gathers went past the sweep.
    auto join = [&](int32_t i) {
        Hot& h = hot_[i];
        if (!(h.flags & kValid) || (h.flags & (kSwept | kLong | kStill))) return;
        if (isLong(h)) {
            h.flags |= kLong;
            long_.push_back(i);
            longAdded = true;
        } else {
            h.flags |= kSwept;
            sweepOrder_.push_back({h.min.x, i});
            ++added;
        }
    };
    if (sweepEverything_) {
        for (int32_t i = 0; i < static_cast<int32_t>(hot_.size()); ++i) join(i);
        sweepEverything_ = false;
    } else {
        for (int32_t d : dirty_) join(d);
    }
    if (longAdded) std::sort(long_.begin(), long_.end());
    // Many new ones: all of them sorted at once. Keys never tie (each slot has one), so the order is the
    // same whatever the order they come in.
    if (added > (sweepOrder_.size() + sweepFar_.size()) / 4) {
        sweepOrder_.insert(sweepOrder_.end(), sweepFar_.begin(), sweepFar_.end());
        std::sort(sweepOrder_.begin(), sweepOrder_.end(), lower);
        return;
    }
    // The new ones go with those that moved far.
    sweepFar_.insert(sweepFar_.end(), sweepOrder_.begin() + static_cast<std::ptrdiff_t>(w),
                     sweepOrder_.end());
    sweepOrder_.resize(w);
    if (sweepFar_.empty()) return;
    std::sort(sweepFar_.begin(), sweepFar_.end(), lower);
    ResizeGrowing(sweepMerged_, w + sweepFar_.size());
    std::merge(sweepOrder_.begin(), sweepOrder_.end(), sweepFar_.begin(), sweepFar_.end(), sweepMerged_.begin(),
               lower);
    sweepOrder_.swap(sweepMerged_);
}

void PhysicsSystem::GatherAll() {
    SortSweep();

    // Packed columns in sweep order for the pair loop: lower x, upper x widened by the reach, the y and z
    // ranges (upper ends widened by the reach and negated, so that all four overlap tests read "<=") and
    // whether the collider changed (all bits set) or not. Padded so that the loop may read a few past the
    // end: the padding's lower x is beyond every reach.
    const float reach = kContactOffset + kSkin;
    const size_t n = sweepOrder_.size();
    constexpr size_t kPad = 8;  // as many as the widest loop reads at once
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
#if defined(CASTRA_SWEEP_EIGHT)
    const bool byEight = SweepTakesEight();
    float* const cols9[kColumns] = {xs, ends, yLo, yHi, zLo, zHi, xMax, yMax, zMax};
    const size_t filled =
        byEight ? FillColumnsByEight(hot_.data(), sweepOrder_.data(), n, reach, cols9, dirty, kDirty) : 0;
#else
    const bool byEight = false;
    const size_t filled = 0;
#endif
    for (size_t i = filled; i < n; ++i) {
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

#if defined(CASTRA_SWEEP_EIGHT)
    const SweepColumnsView cols{xs, ends, yLo, yHi, zLo, zHi, xMax, yMax, zMax, dirty, n};
#endif

    // Pairs whose bounds meet (within reach) and of which one side changed. b's lower x is not below a's,
    // so a's lower x is always within b's reach.
#if defined(CASTRA_SWEEP_EIGHT)
    if (byEight)
        SweepPairsByEight(cols,
                          [&](size_t i, size_t j) { AddPair(sweepOrder_[i].slot, sweepOrder_[j].slot); });
#endif
    for (size_t i = 0; i < n && !byEight; ++i) {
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
    // The changed ones against the still ones, by the same test. Taken along the sweep, so that one
    // query's cells are mostly those the last one read. The still ones stand round the field's edges and
    // across it here and there: a run of the sweep is asked first with the box around its changed ones'
    // queries, and only a run whose box meets a still one asks for each of them. Where most runs meet one
    // (soldiers crowding a gate), the boxes are left out for a while.
    constexpr size_t kStillRun = 64;
    constexpr uint64_t kStillRunsRest = 32;  // steps without the runs' boxes after they paid too little
    const bool byRuns = stepCount_ >= stillRunsAfter_;
    size_t runsAsked = 0, runsMissed = 0;
    // Whether a still one meets the box around the queries of the changed ones among the run's entries.
    auto runNearStill = [&](size_t run, size_t runEnd) {
        Vector3 lo(kInfinity, kInfinity, kInfinity), hi(-kInfinity, -kInfinity, -kInfinity);
        bool changed = false;
#if defined(CASTRA_SWEEP_EIGHT)
        if (byEight) changed = BoundChangedByEight(cols, run, runEnd, lo, hi);
#endif
        for (size_t i = run; i < runEnd && !byEight; ++i) {
            if (!dirty[i]) continue;
            changed = true;
            lo = Vector3(std::min(lo.x, xs[i]), std::min(lo.y, yLo[i]), std::min(lo.z, zLo[i]));
            hi = Vector3(std::max(hi.x, ends[i]), std::max(hi.y, -yHi[i]), std::max(hi.z, -zHi[i]));
        }
        if (!changed) return false;
        bool near = false;
        still_.Query(lo, hi, [&](int32_t) { near = true; });
        ++runsAsked;
        runsMissed += !near;
        return near;
    };
    if (still_.size() > 0)
        for (size_t run = 0; run < n; run += kStillRun) {
            const size_t runEnd = std::min(n, run + kStillRun);
            if (byRuns && !runNearStill(run, runEnd)) continue;
            for (size_t i = run; i < runEnd; ++i) {
                if (!dirty[i]) continue;
                const int32_t d = sweepOrder_[i].slot;
                still_.Query(Vector3(xs[i], yLo[i], zLo[i]), Vector3(ends[i], -yHi[i], -zHi[i]),
                             [&](int32_t s) { AddPair(d, s); });
            }
        }
    if (runsAsked > 0 && runsMissed * 4 < runsAsked) stillRunsAfter_ = stepCount_ + kStillRunsRest;
    // The long ones against the changed ones (all of them, the still ones too, when a long one changed
    // itself), and each other.
    const Vector3 r3(reach, reach, reach);
#if defined(CASTRA_SWEEP_EIGHT)
    if (byEight && !long_.empty()) {
        ResizeGrowing(sweepGroups_, 2 * ((n + kSweepGroup - 1) / kSweepGroup));
        BoundSweepGroups(cols, sweepGroups_.data());
    }
#endif
    for (size_t k = 0; k < long_.size(); ++k) {
        int32_t l = long_[k];
        const Vector3 lmin = hot_[l].min - r3, lmax = hot_[l].max + r3;
        bool changed = (hot_[l].flags & kDirty) != 0;
#if defined(CASTRA_SWEEP_EIGHT)
        if (byEight)
            SweepLongByEight(cols, sweepGroups_.data(), lmin, lmax, changed,
                             [&](size_t j) { AddPair(l, sweepOrder_[j].slot); });
#endif
#if defined(__SSE2__)
        // Over the packed columns, four at a time: the same tests as the plain loop below, each written
        // as the negation of its "apart" test so that they agree on every value.
        const __m128 vxHi = _mm_set1_ps(lmax.x), vxLo = _mm_set1_ps(lmin.x), vyHi = _mm_set1_ps(lmax.y),
                     vyLo = _mm_set1_ps(lmin.y), vzHi = _mm_set1_ps(lmax.z), vzLo = _mm_set1_ps(lmin.z);
        const __m128 vAny = _mm_castsi128_ps(_mm_set1_epi32(changed ? -1 : 0));
        for (size_t j = 0; !byEight; j += 4) {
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
        for (size_t j = 0; !byEight && j < n && xs[j] <= lmax.x; ++j) {
            if (!(changed || dirty[j])) continue;
            if (xMax[j] < lmin.x || yLo[j] > lmax.y || yMax[j] < lmin.y || zLo[j] > lmax.z || zMax[j] < lmin.z)
                continue;
            AddPair(l, sweepOrder_[j].slot);
        }
#endif
        if (changed)
            still_.ForEach([&](int32_t s) {
                const Hot& h = hot_[s];
                if (!(h.min.x > lmax.x || h.max.x < lmin.x || h.min.y > lmax.y || h.max.y < lmin.y ||
                      h.min.z > lmax.z || h.max.z < lmin.z))
                    AddPair(l, s);
            });
        for (size_t m = k + 1; m < long_.size(); ++m) {
            int32_t o = long_[m];
            if ((changed || (hot_[o].flags & kDirty)) && BoxesMeet(lmin, lmax, hot_[o].min, hot_[o].max))
                AddPair(l, o);
        }
    }
}

}  // namespace engine
