#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::tag() const {
    return owner_->tag();
}
bool Component::CompareTag(const std::string& t) const {
    return owner_->CompareTag(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() == head) {
            if (slash == std::string::npos) return c;
            if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    parent_->Changed();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot parent a transform under its own child");
        return;
    }
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    Changed();
    Turned();
    gameObject().HierarchyChanged();
}

Transform::~Transform() {
    // The list never holds a freed transform.
    if (movedAt_ >= 0) s_movedWatched[movedAt_] = nullptr;
}

void Transform::SetWatchKey(int32_t key) {
    watchKey_ = key < 0 ? -1 : key;
    if (watchKey_ >= 0 && stale_ && movedAt_ < 0) ListMoved();
}

void Transform::ClearMovedWatched() {
    for (Transform* t : s_movedWatched)
        if (t) {
            if (t->stale_) t->Rebuild();
            t->movedAt_ = -1;
        }
    s_movedWatched.clear();
}

void Transform::MarkSubtreeStale() {
    MarkStale();
    for (Transform* c : children_) {
        if (c->stale_) continue;
        // Most parts of a moving body (its colliders, sprites and bars) have no parts of their own: they
        // are marked here, in the same order, without a call each.
        if (c->children_.empty())
            c->MarkStale();
        else
            c->MarkSubtreeStale();
    }
}

const Transform::WorldPose& Transform::Rebuild() const {
    if (!parent_) {
        if (worldStamp_ != localVersion_) {
            world_ = {localPosition_, localRotation_, localScale_};
            worldStamp_ = localVersion_;
            worldTurnStamp_ = localTurnVersion_;
        }
        stale_ = false;
        return world_;
    }
    const WorldPose& up = parent_->World();
    const uint64_t stamp = std::max(localVersion_, parent_->worldStamp_);
    if (worldStamp_ != stamp) {
        // A part carried by a moving body (a collider, a sprite, a bar on a walking soldier) keeps its
        // place on the body while the body only moves: the turned and scaled offset is the same product
        // again, kept until this transform changes or the parent's rotation or scale is made anew.
        if (offsetStamp_ != localVersion_ || offsetTurnStamp_ != parent_->worldTurnStamp_) {
            offset_ = up.rotation * Vector3::Scale(up.scale, localPosition_);
            offsetStamp_ = localVersion_;
            offsetTurnStamp_ = parent_->worldTurnStamp_;
        }
        world_.position = up.position + offset_;
        // A transform never turned, under parents never turned, keeps the identity rotation and unit
        // scale it was made with: what these products give for them.
        const uint64_t turn = std::max(localTurnVersion_, parent_->worldTurnStamp_);
        if (worldTurnStamp_ != turn) {
            world_.rotation = up.rotation * localRotation_;
            world_.scale = Vector3::Scale(up.scale, localScale_);
            worldTurnStamp_ = turn;
        }
        worldStamp_ = stamp;
    }
    stale_ = false;
    return world_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
    Changed();
    Turned();
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 d = worldPoint - position();
    if (d.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 e, bool worldSpace) {
    Quaternion q = Quaternion::Euler(e);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    const WorldPose& w = World();
    return w.position + w.rotation * Vector3::Scale(w.scale, p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // The pose looked up once (a root's is its local one, copied): a walking soldier's body is placed on
    // its squad through here every step.
    const WorldPose& w = World();
    const Vector3 local = w.rotation.Inverse() * (p - w.position);
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(local.x, w.scale.x), div(local.y, w.scale.y), div(local.z, w.scale.z)};
}

uint64_t Transform::ChainVersion() const {
    uint64_t v = localVersion_;
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->localVersion_);
    return v;
}

}  // namespace engine
