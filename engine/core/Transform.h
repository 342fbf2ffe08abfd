#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"

namespace engine {

class Transform : public Component {
  public:
    Transform() { kind_ = Kind::Transform; }
    ~Transform() override;
    // Children lists come and go with the objects of a battle: their room comes from the pool.
    using ChildList = std::vector<Transform*, pool::Allocator<Transform*>>;
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const ChildList& children() const { return children_; }
    Transform* Find(const std::string& childName) const;  // direct child by name, or a "a/b" path
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Changed();
        Turned();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
        Turned();
    }

    Vector3 position() const { return parent_ ? World().position : localPosition_; }
    void SetPosition(Vector3 p);
    Quaternion rotation() const { return parent_ ? World().rotation : localRotation_; }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return parent_ ? World().scale : localScale_; }

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());
    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }

    // Changes on every change of this transform or an ancestor (and on re-parenting); lets caches know
    // they are stale. It is the latest change stamp along the chain, so it only ever grows.
    uint64_t version() const { return stale_ ? ChainVersion() : worldStamp_; }
    // Bumped on every change of any transform: a cache over many transforms can skip checking each one
    // when nothing has moved since it last looked.
    static uint64_t anyChangeCount() { return s_anyChangeCount; }

    // The world pose, computed from the parent's as the chain's products would be (the same operands in
    // the same order) and kept until a transform along the chain changes.
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // The world pose (the very values position(), rotation() and lossyScale() give) with the chain's
    // latest change stamp (what version() gives): what a cache of things worked out from the pose keeps
    // and compares, the stamp found without a second walk up the chain.
    const WorldPose& worldPose(uint64_t& stamp) const {
        const WorldPose& w = World();
        stamp = worldStamp_;
        return w;
    }
    // The same, with the chain's latest turn stamp too: it changes with every turn, scale or re-parenting
    // of the transform or one above it, and only then. While it holds, the pose's rotation and scale keep
    // every bit (they are not even made again) and the parent is the same one.
    const WorldPose& worldPose(uint64_t& stamp, uint64_t& turnStamp) const {
        const WorldPose& w = World();
        stamp = worldStamp_;
        turnStamp = worldTurnStamp_;
        return w;
    }

    // Watching for moves, for the one system that keeps what it works out from many transforms' poses (the
    // physics world, for the transforms that carry colliders): while a transform holds a watch key (any
    // number from 0 up; the watcher's own), each change of it or of a transform above it (a move, a turn,
    // a scale, a re-parenting, a sibling order) puts it once on the list of moved watched transforms. The
    // watcher reads the list when it looks and then clears it, instead of asking every transform.
    int32_t watchKey() const { return watchKey_; }
    // -1 stops watching. A transform watched while its pose is out of date is listed at once.
    void SetWatchKey(int32_t key);
    // The watched transforms moved since the list was last cleared, each once (a null where one was freed).
    static const std::vector<Transform*>& movedWatched() { return s_movedWatched; }
    // Clearing brings each listed transform's pose up to date: a change above it then reaches it again.
    static void ClearMovedWatched();

  private:
    friend class GameObject;
    friend class Engine;
    void Changed() {
        localVersion_ = ++s_anyChangeCount;
        if (!stale_) MarkSubtreeStale();
    }
    // After Changed(), for a change of the rotation, the scale or the parent: the ones a world rotation
    // and scale follow from. Most changes only move.
    void Turned() { localTurnVersion_ = localVersion_; }
    static inline uint64_t s_anyChangeCount = 0;

    // A transform whose chain has not changed since its pose was made answers from it without looking
    // up the chain: every change marks the changed transform and everything under it stale.
    const WorldPose& World() const { return stale_ ? Rebuild() : world_; }
    const WorldPose& Rebuild() const;
    void MarkSubtreeStale();
    uint64_t ChainVersion() const;
    // A transform never changed, under parents never changed, stands at the identity pose.
    mutable WorldPose world_{{}, {}, {1, 1, 1}};
    mutable uint64_t worldStamp_ = 0;  // the chain's latest change stamp when world_ was made
    // The chain's latest turn stamp when world_'s rotation and scale were made: while it holds, a rebuild
    // after a move works out the position alone (the rotation and scale would come out as they are).
    mutable uint64_t worldTurnStamp_ = 0;
    // The parent's rotation times its scale times localPosition_, with what it was made from: this
    // transform's change stamp and the parent's turn stamp (a parent's rotation and scale are made anew
    // only when its turn stamp changes). No stamp is ever the maximum, so the first rebuild makes it.
    mutable Vector3 offset_{};
    mutable uint64_t offsetStamp_ = ~uint64_t(0);
    mutable uint64_t offsetTurnStamp_ = ~uint64_t(0);
    // world_ and worldStamp_ may not match the chain. A stale transform has only stale children, so a
    // change stops marking where it finds one already stale and a rebuild leaves the whole chain fresh.
    mutable bool stale_ = true;
    // Beside stale_: a change that marks the transform reads them too.
    int32_t watchKey_ = -1;
    // Its place in s_movedWatched, -1 when not listed. A watched transform whose pose is out of date is
    // always listed: it became so by a change (which lists it) or was out of date when watched (listed
    // then), and clearing the list brings every listed pose up to date.
    int32_t movedAt_ = -1;

    Transform* parent_ = nullptr;       // engine-maintained: cleared before either side is freed
    ChildList children_;  // in sibling order
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    // This transform's latest change stamp: a value of the global change count, so stamps never repeat
    // (0 until its first change).
    uint64_t localVersion_ = 0;
    // This transform's latest turn stamp (Turned()): a stamp of a change to its rotation, scale or parent.
    uint64_t localTurnVersion_ = 0;
    [[gnu::always_inline]] void ListMoved() {
        movedAt_ = static_cast<int32_t>(s_movedWatched.size());
        s_movedWatched.push_back(this);
    }
    // This transform alone marked stale, and listed as moved if watched and not listed yet.
    [[gnu::always_inline]] void MarkStale() {
        stale_ = true;
        if (watchKey_ >= 0 && movedAt_ < 0) ListMoved();
    }
    static inline std::vector<Transform*> s_movedWatched;
};

}  // namespace engine
