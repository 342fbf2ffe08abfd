#include "engine/render/DrawList.h"

#include <algorithm>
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

int DrawList::Submit(Graphics& g, std::vector<uint32_t>* drawnSources) {
    End();
    // Ascending order, then back to front, then the tie-break, then the order of adding: a total order,
    // so any sort gives what a stable one would, without the buffer a stable sort takes per call.
    keys_.resize(items_.size());
    for (uint32_t i = 0; i < keys_.size(); ++i) {
        const Item& it = items_[i];
        keys_[i] = {DrawOrderKey(it.sortingOrder, it.distance), it.tieBreak, i};
    }
    auto before = [](const SortKey& x, const SortKey& y) {
        if (x.orderAndDistance != y.orderAndDistance) return x.orderAndDistance < y.orderAndDistance;
        if (x.tieBreak != y.tieBreak) return x.tieBreak < y.tieBreak;
        return x.index < y.index;
    };
    // Items come nearly in order (the render system walks in the last frame's drawing order): each is
    // put in place among the last few dozen of a sorted run (a crowd on the move shifts many by a
    // few dozen places), and one that lands farther back (a renderer new this frame, or one that moved
    // far in the order) is set aside. The strays alone are sorted and
    // merged in, so a few hundred new projectiles cost their own sort, not the whole list's.
    run_.clear();
    strays_.clear();
    for (const SortKey& k : keys_) {
        const size_t n = run_.size();
        if (n == 0 || !before(k, run_.back())) {
            run_.push_back(k);
            continue;
        }
        // One look at the farthest place it may take tells a stray from one to put in place.
        if (n >= kMaxShift && before(k, run_[n - kMaxShift])) {
            strays_.push_back(k);
            continue;
        }
        const auto from = run_.begin() + static_cast<std::ptrdiff_t>(n >= kMaxShift ? n - kMaxShift : 0);
        run_.insert(std::upper_bound(from, run_.end(), k, before), k);
    }
    if (strays_.empty()) {
        keys_.swap(run_);
    } else {
        std::sort(strays_.begin(), strays_.end(), before);
        keys_.resize(run_.size() + strays_.size());
        std::merge(run_.begin(), run_.end(), strays_.begin(), strays_.end(), keys_.begin(), before);
    }
    if (drawnSources) {
        drawnSources->resize(keys_.size());
        for (size_t i = 0; i < keys_.size(); ++i) (*drawnSources)[i] = items_[keys_[i].index].source;
    }
    int calls = 0;
    const size_t count = keys_.size();
    for (size_t i = 0; i < count;) {
        const Item& head = items_[keys_[i].index];
        size_t j = i + 1;
        while (j < count && items_[keys_[j].index].texture == head.texture) ++j;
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
                const Item& it = items_[keys_[k].index];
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

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    countedVertices_ = countedIndices_ = 0;
    open_ = false;
}

}  // namespace engine
