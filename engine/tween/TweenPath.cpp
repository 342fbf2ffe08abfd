/*
 * Measures a curve once, then finds points on it by length, so that equal steps of the fraction
 * cover roughly equal distances. The constructor walks the curve by its parameter u and adds up
 * the straight distances between samples; Evaluate searches those sums, turns the place found back
 * into a u and has At work out the point. The two sample tables are filled in step, so one index
 * serves both.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int SamplesPerCurve = 24;
}

bool TweenPath::Valid(PathType type, size_t pointCount) {
    if (pointCount == 0) return false;
    return type != PathType::CubicBezier || pointCount % 3 == 0;
}

TweenPath::TweenPath(PathType type, Vector3 start, const std::vector<Vector3>& points) : type_(type) {
    nodes_.push_back(start);
    nodes_.insert(nodes_.end(), points.begin(), points.end());
    // Refused points leave the start alone: no segments, a length of 0, and Evaluate gives the
    // start for every fraction.
    if (!Valid(type, points.size())) {
        nodes_.resize(1);
        type_ = PathType::Linear;
    }
    int segments = segmentCount();
    int samples = type_ == PathType::Linear ? 1 : SamplesPerCurve;
    params_.push_back(0.0f);
    distances_.push_back(0.0f);
    Vector3 prev = start;
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= samples; ++i) {
            // Sample 12 of 24 in segment 1 has u = 1.5. The last sample of a segment has the u
            // where the next begins, which is the same point.
            float u = static_cast<float>(s) + static_cast<float>(i) / static_cast<float>(samples);
            Vector3 p = At(u);
            length_ += Vector3::Distance(prev, p);
            params_.push_back(u);
            distances_.push_back(length_);
            prev = p;
        }
    }
}

int TweenPath::segmentCount() const {
    int n = static_cast<int>(nodes_.size()) - 1;
    return type_ == PathType::CubicBezier ? n / 3 : n;
}

Vector3 TweenPath::At(float u) const {
    int segments = segmentCount();
    if (segments <= 0) return nodes_.empty() ? Vector3{} : nodes_.front();
    // The very end belongs to the last segment: with 3 segments, u = 3 gives s = 2 and t = 1.
    int s = std::clamp(static_cast<int>(u), 0, segments - 1);
    float t = std::clamp(u - static_cast<float>(s), 0.0f, 1.0f);
    switch (type_) {
        case PathType::Linear:
            return Vector3::LerpUnclamped(nodes_[s], nodes_[s + 1], t);
        case PathType::CatmullRom: {
            const Vector3& p0 = nodes_[s > 0 ? s - 1 : s];
            const Vector3& p1 = nodes_[s];
            const Vector3& p2 = nodes_[s + 1];
            const Vector3& p3 = nodes_[s + 2 < static_cast<int>(nodes_.size()) ? s + 2 : s + 1];
            float t2 = t * t, t3 = t2 * t;
            // Gives p1 at t = 0 and p2 at t = 1, which is why the curve meets its way-points.
            return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                    (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                   0.5f;
        }
        case PathType::CubicBezier: {
            const Vector3& p0 = nodes_[s * 3];
            const Vector3& c1 = nodes_[s * 3 + 1];
            const Vector3& c2 = nodes_[s * 3 + 2];
            const Vector3& p3 = nodes_[s * 3 + 3];
            float m = 1.0f - t;
            return p0 * (m * m * m) + c1 * (3.0f * m * m * t) + c2 * (3.0f * m * t * t) + p3 * (t * t * t);
        }
    }
    return nodes_.front();
}

Vector3 TweenPath::Evaluate(float fraction) const {
    if (nodes_.empty()) return {};
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (length_ <= 0.0f) return At(fraction * static_cast<float>(segmentCount()));
    float d = fraction * length_;
    auto it = std::lower_bound(distances_.begin(), distances_.end(), d);
    if (it == distances_.begin()) return At(0.0f);
    if (it == distances_.end()) return At(params_.back());
    size_t i = static_cast<size_t>(it - distances_.begin());
    float span = distances_[i] - distances_[i - 1];
    // With distances 0, 2, 6 at parameters 0, 1, 2, d = 3 finds i = 2 and k = 0.25, so u = 1.25.
    float k = span > 0.0f ? (d - distances_[i - 1]) / span : 0.0f;
    return At(params_[i - 1] + (params_[i] - params_[i - 1]) * k);
}

}  // namespace engine
