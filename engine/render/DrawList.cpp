#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/Camera.h"

namespace engine {

void DrawList::SetSortKey(int sortingOrder, float distance, uint64_t tieBreak, uint32_t source) {
    sortingOrder_ = sortingOrder;
    distance_ = distance;
    tieBreak_ = tieBreak;
    source_ = source;
}

void DrawList::SetBuildsGeometry(bool builds) {
    if (builds == builds_) return;
    Clear();
    builds_ = builds;
}

void DrawList::Begin(const std::shared_ptr<Texture>& texture) {
    if (open_) End();
    Item it;
    it.texture = texture.get();
    it.sortingOrder = sortingOrder_;
    it.distance = distance_;
    it.tieBreak = tieBreak_;
    it.source = source_;
    it.firstVertex = VertexEnd();
    it.firstIndex = IndexEnd();
    it.vertexCount = it.indexCount = 0;
    items_.push_back(it);
    open_ = true;
}

void DrawList::End() {
    if (!open_) return;
    open_ = false;
    Item& it = items_.back();
    it.vertexCount = VertexEnd() - it.firstVertex;
    it.indexCount = IndexEnd() - it.firstIndex;
    if (it.indexCount == 0) {
        if (builds_)
            vertices_.resize(it.firstVertex);
        else
            countedVertices_ = it.firstVertex;
        items_.pop_back();
    }
}

int DrawList::AddVertex(Vector2 screen, Color color, Vector2 uv) {
    if (!builds_) return static_cast<int>(countedVertices_++ - items_.back().firstVertex);
    vertices_.push_back({screen, color, uv});
    return static_cast<int>(vertices_.size() - items_.back().firstVertex) - 1;
}

void DrawList::AddTriangle(int a, int b, int c) {
    if (!builds_) {
        countedIndices_ += 3;
        return;
    }
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void DrawList::AddPolygon(const CameraView& view, const ViewVertex* in, int count) {
    if (count < 3) return;
    const float nearZ = view.nearClip;
    if (!builds_) {
        // The cut leaves a polygon exactly when a corner is in front; its size does not matter here.
        for (int i = 0; i < count; ++i)
            if (in[i].position.z >= nearZ) {
                CountPiece();
                return;
            }
        return;
    }
    bool allInside = true;
    for (int i = 0; i < count && allInside; ++i) allInside = in[i].position.z >= nearZ;
    if (allInside) {
        Emit(view, in, count);
        return;
    }
    // Cut at the near plane (Sutherland–Hodgman against z >= near).
    ViewVertex clipped[64];
    int n = 0;
    for (int i = 0; i < count && n < 62; ++i) {
        const ViewVertex& a = in[i];
        const ViewVertex& b = in[(i + 1) % count];
        bool ain = a.position.z >= nearZ, bin = b.position.z >= nearZ;
        if (ain) clipped[n++] = a;
        if (ain != bin) {
            float t = (nearZ - a.position.z) / (b.position.z - a.position.z);
            clipped[n++] = {Vector3::LerpUnclamped(a.position, b.position, t), Color::Lerp(a.color, b.color, t),
                            Vector2{a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t}};
        }
    }
    if (n >= 3) Emit(view, clipped, n);
}

void DrawList::Emit(const CameraView& view, const ViewVertex* poly, int count) {
    int first = AddVertex(view.Project(poly[0].position), poly[0].color, poly[0].uv);
    for (int i = 1; i < count; ++i) AddVertex(view.Project(poly[i].position), poly[i].color, poly[i].uv);
    for (int i = 1; i + 1 < count; ++i) AddTriangle(first, first + i, first + i + 1);
}

void DrawList::CountPiece() {
    countedVertices_ += 3;
    countedIndices_ += 3;
}

namespace {
// The sort key's integer: the sorting order in the high half, the distance in the low half, nearer
// distances larger. Equal distances give equal halves (-0 is taken as 0); NaN is taken as infinity.
uint64_t DrawOrderKey(int sortingOrder, float distance) {
    if (std::isnan(distance)) distance = std::numeric_limits<float>::infinity();  // a lost object's NaN still sorts
    if (distance == 0.0f) distance = 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &distance, sizeof bits);
    // Ascending with the float's value, then turned round so that the farther comes first.
    const uint32_t ascending = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    const uint32_t order = static_cast<uint32_t>(sortingOrder) ^ 0x80000000u;
    return (static_cast<uint64_t>(order) << 32) | static_cast<uint64_t>(~ascending);
}

// How many keys hold each value of each of their lowest Bytes bytes. Packing, each key is first taken
// less the lowest and put above its index, in the same pass: SortItems' packing for a crowd on the move.
template <int Bytes, bool Pack>
void CountDrawKeyBytes(uint64_t* packed, size_t n, uint64_t lowest, int indexBits,
                       uint32_t (&counts)[8][256]) {
    for (size_t i = 0; i < n; ++i) {
        uint64_t key;
        if constexpr (Pack) {
            key = packed[i] - lowest;
            packed[i] = (key << indexBits) | i;
        } else {
            key = packed[i] >> indexBits;
        }
#pragma GCC unroll 8
        for (int b = 0; b < Bytes; ++b) ++counts[b][(key >> (8 * b)) & 0xffu];
    }
}

// The same, its number of bytes chosen once, not for every key (the choice cost a third of the counting).
template <bool Pack>
void CountDrawKeys(int bytes, uint64_t* packed, size_t n, uint64_t lowest, int indexBits,
                   uint32_t (&counts)[8][256]) {
    std::memset(counts, 0, sizeof counts[0] * static_cast<size_t>(bytes));
    switch (bytes) {
        case 8: CountDrawKeyBytes<8, Pack>(packed, n, lowest, indexBits, counts); break;
        case 7: CountDrawKeyBytes<7, Pack>(packed, n, lowest, indexBits, counts); break;
        case 6: CountDrawKeyBytes<6, Pack>(packed, n, lowest, indexBits, counts); break;
        case 5: CountDrawKeyBytes<5, Pack>(packed, n, lowest, indexBits, counts); break;
        case 4: CountDrawKeyBytes<4, Pack>(packed, n, lowest, indexBits, counts); break;
        case 3: CountDrawKeyBytes<3, Pack>(packed, n, lowest, indexBits, counts); break;
        case 2: CountDrawKeyBytes<2, Pack>(packed, n, lowest, indexBits, counts); break;
        default: CountDrawKeyBytes<1, Pack>(packed, n, lowest, indexBits, counts); break;
    }
}

// The parameters in (0, 1) where a + d·s crosses a whole number, in ascending order, between 0 and 1.
int Cuts(float a, float d, float* out, int max) {
    int n = 0;
    out[n++] = 0.0f;
    if (std::fabs(d) > 1e-6f) {
        float lo = std::min(a, a + d), hi = std::max(a, a + d);
        for (float k = std::floor(lo) + 1.0f; k < hi && n < max - 1; k += 1.0f) {
            float s = (k - a) / d;
            if (s > 1e-5f && s < 1.0f - 1e-5f) out[n++] = s;
        }
        std::sort(out + 1, out + n);
    }
    out[n++] = 1.0f;
    return n;
}
}  // namespace

void DrawList::AddTiledQuad(const CameraView& view, Vector3 origin, Vector3 edgeS, Vector3 edgeT, Color color,
                            Vector2 uv0, Vector2 uvS, Vector2 uvT) {
    if (!builds_) {
        // The pieces cover the parallelogram, so one is left after the cut when a corner is in front
        // (the corners' depths summed as the built quad's are).
        const float nearZ = view.nearClip;
        const float zs = origin.z + edgeS.z;
        if (origin.z >= nearZ || zs >= nearZ || zs + edgeT.z >= nearZ || origin.z + edgeT.z >= nearZ)
            CountPiece();
        return;
    }
    float cs[10], ct[10];
    int ns = Cuts(uv0.x, uvS.x, cs, 10);
    int nt = Cuts(uv0.y, uvT.y, ct, 10);
    for (int i = 0; i + 1 < ns; ++i) {
        for (int j = 0; j + 1 < nt; ++j) {
            float s0 = cs[i], s1 = cs[i + 1], t0 = ct[j], t1 = ct[j + 1];
            float sm = (s0 + s1) * 0.5f, tm = (t0 + t1) * 0.5f;
            // Whole texture repeats to take off so this piece maps into 0..1.
            float ku = std::floor(uv0.x + uvS.x * sm + uvT.x * tm);
            float kv = std::floor(uv0.y + uvS.y * sm + uvT.y * tm);
            auto corner = [&](float s, float t) {
                return ViewVertex{origin + edgeS * s + edgeT * t,
                                  color,
                                  {uv0.x + uvS.x * s + uvT.x * t - ku, uv0.y + uvS.y * s + uvT.y * t - kv}};
            };
            ViewVertex q[4] = {corner(s0, t0), corner(s1, t0), corner(s1, t1), corner(s0, t1)};
            AddPolygon(view, q, 4);
        }
    }
}

bool DrawList::PutInPlace(size_t n) {
    // The render system walks in the last frame's drawing order, so with a few figures walking among
    // still ones the items come nearly sorted. Each out of place is walked back to its place; when the
    // walks grow long (a few come from far, or many are new) the rest is left to SortByBytes. What this pass
    // leaves has equal keys in the order of adding (those it placed stand before those it did not reach), as
    // SortByBytes needs.
    uint64_t* p = packed_.data();
    size_t moves = 0;
    const size_t budget = kMovesPerItem * n;
    for (size_t i = 1; i < n; ++i) {
        const uint64_t v = p[i];
        if (v > p[i - 1]) continue;
        size_t j = i;
        do {
            p[j] = p[j - 1];
            --j;
        } while (j > 0 && p[j - 1] > v);
        p[j] = v;
        moves += i - j;
        if (moves > budget) return false;
    }
    return true;
}

void DrawList::SortByBytes(size_t n, int indexBits, int keyBits, bool counted) {
    // A byte of the key at a time from the lowest up, each pass keeping the order of the one before
    // (so equal keys keep theirs), over the bytes in which the keys differ only: a few sorting orders
    // either side of zero take one byte above the distance's four. The counts of every byte's values
    // are taken in one pass over the keys (how they stand does not change them).
    const int bytes = (keyBits + 7) / 8;
    if (!counted) CountDrawKeys<false>(bytes, packed_.data(), n, 0, indexBits, radixCounts_);
    packedScratch_.resize(n);
    for (int b = 0; b < bytes; ++b) {
        const int shift = indexBits + 8 * b;
        const uint32_t* counts = radixCounts_[b];
        // A byte all keys share leaves the order as it is.
        if (counts[(packed_[0] >> shift) & 0xffu] == n) continue;
        // Where each value's run starts, held here so that the stores below need not be read back.
        uint32_t at[256];
        uint32_t sum = 0;
        for (int d = 0; d < 256; ++d) {
            at[d] = sum;
            sum += counts[d];
        }
        uint64_t* out = packedScratch_.data();
        for (const uint64_t v : packed_) out[at[(v >> shift) & 0xffu]++] = v;
        packed_.swap(packedScratch_);
    }
}

void DrawList::SortItems() {
    // Ascending order, then back to front, then the tie-break, then the order of adding: a total order.
    // Each item's packed key, less the smallest, goes above its index in one integer, so that one
    // comparison of two integers orders two items but for the tie-break.
    const size_t n = items_.size();
    packed_.resize(n);
    sorted_.resize(n);
    size_t descents = 0;  // items that come before the one added before them
    uint64_t lowest = ~uint64_t{0}, highest = 0, previous = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const Item& it = items_[i];
        const uint64_t key = DrawOrderKey(it.sortingOrder, it.distance);
        packed_[i] = key;
        lowest = std::min(lowest, key);
        highest = std::max(highest, key);
        if (i > 0 && (key < previous || (key == previous && it.tieBreak < items_[i - 1].tieBreak)))
            ++descents;
        previous = key;
    }
    lastDescents_ = descents;
    // Items that come in their drawing order (a still picture) need no sort.
    if (descents == 0) {
        for (uint32_t i = 0; i < n; ++i) sorted_[i] = i;
        return;
    }
    const int indexBits = std::bit_width(n - 1);
    const int keyBits = std::bit_width(highest - lowest);
    if (keyBits + indexBits > 64) {
        // Sorting orders or distances too far apart to share an integer with the index: compared whole.
        for (uint32_t i = 0; i < n; ++i) sorted_[i] = i;
        std::sort(sorted_.begin(), sorted_.end(), [&](uint32_t x, uint32_t y) {
            if (packed_[x] != packed_[y]) return packed_[x] < packed_[y];
            if (items_[x].tieBreak != items_[y].tieBreak) return items_[x].tieBreak < items_[y].tieBreak;
            return x < y;
        });
        return;
    }
    // A few out of place (a few figures walking among still ones) are put in place one by one; a crowd
    // on the move, where most are, is sorted byte by byte at once (its bytes counted as it is packed).
    if (descents > n / kDescentsForBytes) {
        CountDrawKeys<true>((keyBits + 7) / 8, packed_.data(), n, lowest, indexBits, radixCounts_);
        SortByBytes(n, indexBits, keyBits, true);
    } else {
        for (uint32_t i = 0; i < n; ++i) packed_[i] = ((packed_[i] - lowest) << indexBits) | i;
        if (!PutInPlace(n)) SortByBytes(n, indexBits, keyBits, false);
    }
    // Equal keys stand in the order of adding; the tie-break goes before it.
    const uint64_t indexMask = (uint64_t{1} << indexBits) - 1;
    for (size_t i = 0; i < n; ++i) {
        sorted_[i] = static_cast<uint32_t>(packed_[i] & indexMask);
        if (i == 0 || (packed_[i] >> indexBits) != (packed_[i - 1] >> indexBits)) continue;
        const uint64_t key = packed_[i] >> indexBits;
        const uint32_t index = sorted_[i];
        const uint64_t tie = items_[index].tieBreak;
        size_t j = i;
        for (; j > 0 && (packed_[j - 1] >> indexBits) == key && items_[sorted_[j - 1]].tieBreak > tie; --j) {
            packed_[j] = packed_[j - 1];
            sorted_[j] = sorted_[j - 1];
        }
        packed_[j] = (key << indexBits) | index;
        sorted_[j] = index;
    }
}

int DrawList::Submit(Graphics& g, std::vector<uint32_t>* drawnSources) {
    End();
    SortItems();
    if (drawnSources) {
        drawnSources->resize(sorted_.size());
        for (size_t i = 0; i < sorted_.size(); ++i) (*drawnSources)[i] = items_[sorted_[i]].source;
    }
    int calls = 0;
    const size_t count = sorted_.size();
    for (size_t i = 0; i < count;) {
        const Item& head = items_[sorted_[i]];
        size_t j = i + 1;
        while (j < count && items_[sorted_[j]].texture == head.texture) ++j;
        const Texture* tex = head.texture;
        if (!builds_) {
            g.DrawGeometry(tex, nullptr, 0, nullptr, 0);
        } else if (j == i + 1) {
            g.DrawGeometry(tex, &vertices_[head.firstVertex], static_cast<int>(head.vertexCount),
                           &indices_[head.firstIndex], static_cast<int>(head.indexCount));
        } else {
            batchVertices_.clear();
            batchIndices_.clear();
            for (size_t k = i; k < j; ++k) {
                const Item& it = items_[sorted_[k]];
                int base = static_cast<int>(batchVertices_.size());
                batchVertices_.insert(batchVertices_.end(), vertices_.begin() + it.firstVertex,
                                      vertices_.begin() + it.firstVertex + it.vertexCount);
                for (uint32_t m = 0; m < it.indexCount; ++m)
                    batchIndices_.push_back(base + indices_[it.firstIndex + m]);
            }
            g.DrawGeometry(tex, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size()));
        }
        ++calls;
        i = j;
    }
    Clear();
    return calls;
}

void DrawList::AddCountedPieceOutOfLine(const Texture* texture) {
    if (open_) End();
    if (items_.size() == items_.capacity()) items_.reserve(std::max<size_t>(64, 2 * items_.capacity()));
    AddCountedPiece(texture);
}

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    countedVertices_ = countedIndices_ = 0;
    open_ = false;
}

}  // namespace engine
