#pragma once
// The physics world and its fixed step. It is registered with the engine when the program starts; the
// game never has to set it up.
//
// Each fixed step, after the behaviours' FixedUpdate: bodies are integrated; the colliders whose transform
// or shape changed are re-read (each collider's transform is watched: the transforms that moved since the
// last look are listed by Transform::movedWatched, and only their colliders are asked); candidate pairs of
// the changed colliders are gathered by a sweep along x over a packed array of the moving colliders kept in
// order, and by asking the still ones (StillColliders: those that have not changed for a few steps, kept in a
// grid of their own) for the neighbours of each changed one (colliders long along x, such as a floor, are
// tested apart); dynamic bodies are pushed out of the solids among those pairs; the pairs that touch are
// merged with the contacts of the last step, which gives the enter, stay and exit calls; then the calls are
// made. Pairs of colliders that did not change are never looked at again, and trigger contacts between two
// still colliders that nobody listens to are set aside until one of them changes. A still collider is only
// asked whether its transform moved; any change to it makes it a moving one again. Calls go in the order
// of the pair's collider instance ids, so the same inputs always give the same sequence of contacts.
//
// Queries go through a uniform grid that lists each moving collider by its bounds with a little room to
// move (a collider is listed again only when it leaves that room), and through the still ones' own grid:
// a collider that comes to rest leaves the query grid, and is listed there again once it changes.
//
// Contact calls go to every behaviour of each collider's own object (disabled ones too, as on the
// platform), the other collider as argument. They are collected first and made afterwards; a behaviour
// may disable or destroy colliders or objects during a call: calls that would reach a collider that has
// left the world are skipped. A behaviour whose class keeps the do-nothing form of a call is not called
// for it, and a contact none of whose behaviours would act is given no call at all. Which behaviours of
// an object get calls is looked up once a step, before the calls: one added during the calls gets them
// from the next step on. So is whether they want stay calls (Behaviour::wantsTriggerStay): a contact
// where no behaviour of either side wants them gets none, and a side that does not is not called.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Pool.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/physics/StillColliders.h"
#include "engine/physics/TagGrid.h"

namespace engine {

class Behaviour;
struct Collision;
class Collider;
class GameObject;
class Rigidbody;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class PhysicsSystem : public EngineSystem {
  public:
    // How contact pairs and queries find their candidates. AllPairs tests everything against everything:
    // it exists only to measure the sweep and the grid against it.
    enum class Broadphase { Grid, AllPairs };

    static constexpr float kDefaultCellSize = 2.0f;
    // Solid colliders closer than this count as touching, so that a body resting on the floor stays in
    // contact with it.
    static constexpr float kContactOffset = 0.01f;
    // A ray that starts inside a collider, or within this distance of its surface, ignores it.
    static constexpr float kSurfaceTolerance = 1e-4f;
    // Candidate pairs are gathered this much wider, so that a push out of a solid stays among them.
    static constexpr float kSkin = 0.05f;
    // Room to move around a collider's listing in the grid before it is listed again.
    static constexpr float kListingMargin = 0.2f;

    static PhysicsSystem& Get();
    PhysicsSystem();
    ~PhysicsSystem() override;

    void OnFixedStep(float fixedDeltaTime) override;
    void OnReset() override;
    void ReserveForGrowth() override;

    // Settings; back to their defaults at an engine reset.
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g) { gravity_ = g; }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    Broadphase broadphase() const { return broadphase_; }
    void SetBroadphase(Broadphase b) { broadphase_ = b; }
    float cellSize() const { return grid_.cellSize(); }
    // Re-lists every collider in a grid of the new cell size.
    void SetCellSize(float size);

    // Queries; see Physics for the game-facing forms.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask,
                                      QueryTriggerInteraction q);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                       QueryTriggerInteraction q);
    int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                        QueryTriggerInteraction q);
    std::vector<Collider*> Overlap(const Shape& volume, int layerMask, QueryTriggerInteraction q);
    GameObject* FindNearestWithTag(Vector3 point, float radius, const std::string& tag, int layerMask,
                                   const std::function<bool(const GameObject&)>& accept);
    // False only when none of these rays, each cast alone with Raycast(ray, maxDistance, layerMask, q),
    // would hit anything: every collider they could meet is filtered out, holds the ray's origin, or has
    // bounds the ray passes by. True may still mean no hit (the colliders' own volumes are not tested).
    bool RaysMayHit(std::span<const Ray> rays, float maxDistance, int layerMask, QueryTriggerInteraction q);
    // Re-reads every collider whose transform changed. Queries do it themselves when anything moved.
    void SyncTransforms();

    // Counts, for tests and measurements.
    size_t colliderCount() const { return entries_.size() - freeSlots_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    size_t contactCount() const { return contacts_.size() + parked_.size(); }
    uint64_t stepCount() const { return stepCount_; }

    // Membership, called by the components. A collider whose shape or layer changed, or that was asked
    // to be destroyed, and the colliders of a body that changed or was asked to be destroyed, are looked
    // at again (and no other) at the next look.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void ColliderChanged(Collider& c);
    // A behaviour of the collider's object changed whether it wants trigger-stay calls.
    void TriggerStayWishChanged(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void BodyChanged(Rigidbody& b);

  private:
    enum class PairKind : uint8_t { None, Trigger, Solid };
    enum class EventType : uint8_t { Exit = 0, Enter = 1, Stay = 2 };

    // Which contact calls a behaviour's class makes its own (see CallBit).
    using Calls = uint8_t;
    struct Receiver {
        uint32_t index;  // into the components
        Calls calls;
    };
    // Who on a collider's object gets its contact calls: the object's components by instance id when the
    // list was made, the object's components version then, and which of them are game behaviours.
    // A slot new to the world takes its lists' room from the pool, where dropped objects leave theirs.
    struct Receivers {
        std::vector<uint64_t, pool::Allocator<uint64_t>> componentIds;
        std::vector<Receiver, pool::Allocator<Receiver>> behaviours;
        uint64_t componentsVersion = 0;
        bool built = false;
    };
    struct Entry {
        Collider* collider = nullptr;  // cleared when the collider leaves the world, before it is freed
        GameObject* owner = nullptr;   // the collider's object and transform: they live as long as it
        Transform* transform = nullptr;
        Rigidbody* body = nullptr;  // the attached body; cleared when the body leaves the world
        uint64_t id = 0;            // the collider's instance id
        uint64_t serial = 0;        // this membership: a collider that comes back gets a new one
        uint64_t transformVersion = 0;
        uint64_t parentId = 0;
        uint32_t shapeVersion = 0;
        // The ends of the box it is listed by in the grid: its bounds with room to move.
        Vector3 listedMin, listedMax;
        SpatialGrid::Cells cells;
        int layer = 0;
        bool valid = false;  // the volume is finite and listed in the grid
        bool trigger = false;
        bool dynamic = false;  // moves with a body that is not kinematic
        bool needsBody = true;
        bool reportedInvalid = false;
        // Its volume at the origin (see origins_) is finite and kept for moving on.
        bool originKnown = false;
    };
    // A collider's volume and its bounds, by slot beside entries_, packed for the contact tests.
    struct Geometry {
        Bounds bounds;
        Shape shape;
    };
    // What the candidate loops read, kept apart from the entries and packed so that they stay in cache:
    // one cache line each, so that a look at a slot's pair fields costs one line.
    struct alignas(64) Hot {
        Vector3 min, max;
        int32_t layer = 0;
        uint8_t flags = 0;
        Calls calls = 0;             // the contact calls some behaviour of the object makes its own
        uint8_t unchangedSteps = 0;  // steps in a row it did not change, up to kStepsToRest
        uint64_t id = 0;
        uint64_t serial = 0;
        const Rigidbody* body = nullptr;
        uint64_t bodyId = 0;  // the body's instance id, 0 without one
    };
    static_assert(sizeof(Hot) == 64);
    // By slot beside hot_: when the receivers of its contact calls were last checked.
    struct ReceiversSeen {
        uint64_t step = 0;  // the step in which they were last checked
        // GameObject::anyComponentsChangeCount() when they were last found up to date.
        uint64_t stamp = ~0ull;
        bool wishChanged = false;  // a behaviour of the object changed whether it wants stay calls
    };
    // kSwept: in the sweep of the moving colliders; kStill: among the still ones (still_); kLong: among the
    // long ones (long_).
    static constexpr uint8_t kValid = 1, kTrigger = 2, kDynamic = 4, kDirty = 8, kLook = 16, kSwept = 32,
                             kStill = 64, kLong = 128;
    // A collider that has not changed for this many steps (and moves with no body that pushes it) joins
    // the still ones.
    static constexpr uint8_t kStepsToRest = 8;
    // One collider in the sweep along x, by its lower x.
    struct SweepKey {
        float minX;
        int32_t slot;
    };
    // Colliders longer than this along x (a floor) are tested against the changed ones directly.
    static constexpr float kLongAlongX = 8.0f;
    struct Contact {
        uint64_t lo, hi;  // the two colliders' instance ids, lo < hi
        int32_t a, b;     // entries of lo and hi
        uint64_t serialA, serialB;
        PairKind kind;
    };
    // The candidate pairs of a step, by entry: a is the collider with the lower instance id.
    struct Candidate {
        int32_t a, b;
        PairKind kind;
    };
    struct BodyGroup {
        Rigidbody* body;
        size_t begin, end;  // its colliders in sorted_
        Vector3 push;
        Vector3 velocity;
        bool again;  // to be looked at in the next pass
        int pushes;
    };
    struct Event {
        EventType type;
        PairKind kind;
        int32_t a, b;
        uint64_t serialA, serialB;
        Vector3 point, normal;  // solid contacts: normal from b towards a
    };

    void AddEntry(Collider& c);
    void RemoveEntry(int32_t slot);
    void Refresh(int32_t slot, uint64_t version);
    // Refresh of a collider that only moved to `pose` (its transform's world pose, with the stamp
    // `version`); false when it did more than move, and nothing was done. Its shape is the one last read.
    bool RefreshMoved(int32_t slot, uint64_t version, uint64_t turnStamp, const Transform::WorldPose& pose);
    // RefreshMoved's part for a root that turned as it moved, its size, shape and place in the world as
    // they were: its volume at the origin is read again for the new turn. False, and nothing done, when
    // that volume is not finite.
    bool RefreshTurned(int32_t slot, uint64_t version, uint64_t turnStamp, const Transform::WorldPose& pose);
    // Puts a moved volume's new points in place, with its bounds (a box's extents kept unless it turned),
    // the ends the gathers read, its listing when it left it and its change mark.
    void PlaceMoved(int32_t slot, uint64_t version, Vector3 center, Vector3 p0, Vector3 p1, bool turned);
    // Re-reads a collider whose transform moved (or whose shape changed) since it was last read.
    void RefreshIfChanged(int32_t slot, bool shapeChanged);
    void ResolveBody(int32_t slot);
    // Marks every collider in the world at or below t to find its body again.
    void MarkNeedsBody(const Transform& t);
    void UpdateHot(int32_t slot);
    void MarkDirty(int32_t slot);
    // Has the next look check the entry through and through (leaving, body, layer, shape), not only
    // its transform.
    void LookAgain(int32_t slot);
    // That check, of a live entry.
    void LookThrough(int32_t slot);
    // Lists the entry in the grid again when its bounds left the box it is listed by.
    void List(int32_t slot, bool fresh = false);
    // Lists the entry in the grid by its bounds now, with room to move.
    void Relist(int32_t slot);
    // Lists a flying one (an arrow, moved and turned each frame) by its bounds alone, in as few cells as
    // they touch, and lets it move within those cells before it is listed again.
    void RelistFlying(int32_t slot);
    static bool ListedWithin(const Entry& e, Vector3 min, Vector3 max) {
        return e.cells.placed && min.x >= e.listedMin.x && min.y >= e.listedMin.y && min.z >= e.listedMin.z &&
               max.x <= e.listedMax.x && max.y <= e.listedMax.y && max.z <= e.listedMax.z;
    }
    // Candidate pairs of one changed collider into pairs_, through the grid.
    void Gather(int32_t slot, bool firstRound);
    // Candidate pairs of all changed colliders into pairs_: those among the moving ones by sweeping along
    // x, those with still ones through still_.
    void GatherAll();
    // Brings the sweep, the long ones and the still ones up to date for a gather.
    void SortSweep();
    // Takes a collider out of the still ones, before its bounds change or it leaves (staying false), and
    // lists it in the grid again.
    void Unsettle(int32_t slot, bool staying = true);
    // Puts a collider that has not changed for a while among the still ones; false when it does not fit.
    // It leaves the query grid at the next UnlistSettled.
    bool Settle(int32_t slot);
    // Takes the colliders that came to rest in this sweep out of the query grid.
    void UnlistSettled();
    // Makes the query grid again at a cell size, from the colliders that are not still.
    void RelistMoving(float cellSize);
    void AddPair(int32_t a, int32_t b);
    Contact MakeContact(const Candidate& p) const;
    // Looks at the colliders something told about (LookAgain) and those whose transform moved.
    void Sync();
    // The entries on one transform form a chain: the transform's watch key is the first one's slot.
    void Watch(int32_t slot);
    void Unwatch(int32_t slot);
    // The entries moving with one body form a chain too, from the body's firstSlot_. SetBody keeps an
    // entry's body and that chain together; every change of an entry's body goes through it.
    void SetBody(int32_t slot, Rigidbody* body);
    // The slots of the body's colliders, in slot order, into bodySlots_.
    void SlotsOf(const Rigidbody& b);
    // Lists the entry in the grid of its tag where its object stands, when its tag is searched for.
    void PlaceTagged(int32_t slot) {
        if (tagGrid_.Lists(tagOf_[slot])) tagGrid_.Place(slot, tagOf_[slot], entries_[slot].transform->position());
    }
    // Reads every entry's tag again when any object's tag changed since the last read.
    void ReadTags();
    void SyncForQuery();
    void Integrate(float dt);
    void ResolveSolids();
    void UpdateContacts();
    // Brings the parked contacts that may no longer be quiet back among the contacts.
    void UnparkContacts();
    // Puts pairs_ from `from` on in pair order (by the lower id, then the higher), through each side's
    // rank among the colliders by id. The solids take the gather's pairs in that order, and the contacts
    // merge the late ones in: sortedPairs_ says how far pairs_ is in order.
    void SortPairs(size_t from);
    // Gives the colliders new to the world their rank by id (rankOf_), before the step's pairs are sorted.
    void RankColliders();
    // Pair order of two candidates of this step, by their sides' ranks.
    bool PairBefore(const Candidate& x, const Candidate& y) const {
        return rankOf_[x.a] != rankOf_[y.a] ? rankOf_[x.a] < rankOf_[y.a] : rankOf_[x.b] < rankOf_[y.b];
    }
    void Dispatch();
    void Deliver(const Event& ev, bool sideA);
    // Whether the slot still holds the collider of this membership, not asked to be destroyed.
    bool StillLive(int32_t slot, uint64_t serial) const;
    // No call of this step asked for a destroy, and no collider joined or left the world since they began.
    bool WorldAsCallsBegan() const;
    // What a solid contact's call tells the behaviour of one side (sideA: the side of ev.a).
    Collision MakeCollision(const Event& ev, bool sideA, Collider* other) const;
    // The call an event makes: a trigger's exit, enter and stay, then a solid contact's exit and enter (a
    // solid contact that stays makes none).
    static constexpr Calls kTriggerExit = 1, kTriggerEnter = 2, kTriggerStay = 4, kCollisionExit = 8,
                           kCollisionEnter = 16;
    static constexpr Calls CallBit(PairKind kind, EventType type) {
        if (kind == PairKind::Trigger) return static_cast<Calls>(kTriggerExit << static_cast<int>(type));
        return type == EventType::Stay ? 0 : static_cast<Calls>(kCollisionExit << static_cast<int>(type));
    }
    // The contact calls the behaviour's class makes its own (all of them where that cannot be told).
    static Calls ContactCallsOf(Behaviour& b);
    // Checks, at most once a step, which behaviours of the collider's object get its contact calls.
    void CheckReceivers(int32_t slot);
    // Its slow part, apart so that the checks that find nothing to do stay small: finds them afresh when
    // the object's components changed, or their wishes when a behaviour changed whether it wants stay calls.
    void ReadReceivers(int32_t slot);
    bool Touching(int32_t a, int32_t b, PairKind kind) const;
    Event MakeEvent(const Contact& c, EventType type, PairKind kind) const;
    bool LayersCollide(int a, int b) const;
    bool QueryAccepts(const Entry& e, int layerMask, QueryTriggerInteraction q) const;
    // A box around a ray's first maxDistance, widened: bounds that miss it are surely missed by the ray.
    struct RayReach {
        Vector3 min, max;
    };
    static RayReach ReachOf(Vector3 origin, Vector3 direction, float maxDistance);
    // A ray against one collider, as the queries see it, in two parts: none when filtered out or starting
    // inside. RayMayMeet's looks, at the world's own copy of the layer and bounds (`reach` is ReachOf the
    // ray for maxDistance or more), end most candidates of a ray, so the rays' loops make them in line;
    // RayTestClose makes the rest for the few that pass.
    static bool RayMayMeet(const Hot& h, const RayReach& reach, int layerMask);
    std::optional<Shape::RayHit> RayTestClose(int32_t slot, Vector3 origin, Vector3 direction,
                                              float maxDistance, int layerMask,
                                              QueryTriggerInteraction q) const;
    RaycastHit MakeHit(const Ray& ray, float distance, Vector3 normal, int32_t slot) const;
    template <class F>
    void Candidates(const Bounds& b, F&& f);
    // The candidates of a ray that pass `passes` (a plain test, which may be asked more than once of one).
    template <class P, class F, class S>
    void RayCandidates(Vector3 o, Vector3 d, float maxDistance, P&& passes, F&& f, S&& stopAt);
    // Every hit of a ray, nearest first.
    void CollectHits(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q,
                     std::vector<RaycastHit>& out);
    std::optional<Ray> CleanRay(const Ray& ray, float maxDistance) const;

    std::vector<Entry> entries_;
    std::vector<int32_t> freeSlots_;
    std::vector<int32_t> dirty_;
    std::vector<int32_t> slotScratch_;  // room for SortSlots
    // The entries to look through at the next look (marked kLook), and those of the look under way.
    std::vector<int32_t> looks_, looking_;
    bool lookAll_ = true;  // every entry is looked through at the next look (the first, after a reset)
    // By slot: the next entry on the same transform, -1 at the chain's end (see Watch).
    std::vector<int32_t> nextOnTransform_;
    // By slot: the next entry moving with the same body, -1 at the chain's end (see SetBody).
    std::vector<int32_t> nextOnBody_;
    std::vector<int32_t> bodySlots_;
    std::vector<uint64_t> syncBits_;  // the entries a look is to look at, a bit each; clear between looks
    std::vector<Rigidbody*> bodies_;  // in instance-id order; each removes itself before it goes
    std::vector<Contact> contacts_;   // sorted by (lo, hi)
    // Trigger contacts between two still colliders of which no behaviour wants the stay calls: the step
    // does not walk them. Sorted by (lo, hi); back in contacts_ once a side moves, leaves or gets a
    // listener (looked for when a collider left the still ones, any object's components changed or a
    // behaviour changed whether it wants stay calls).
    std::vector<Contact> parked_, toPark_, unparked_;
    uint64_t unsettleCount_ = 0, parkedUnsettleStamp_ = 0, parkedComponentsStamp_ = ~0ull;
    uint64_t stayWishChanges_ = 0, parkedWishStamp_ = 0;  // wishes for stay calls changed, and at the last look
    std::vector<Contact> nextContacts_, touching_, sortedScratch_;
    std::vector<Candidate> pairs_, pairScratch_;
    size_t sortedPairs_ = 0;  // pairs_ is in pair order up to here (see SortPairs)
    // The colliders by instance id, as of their ranking: a rank says where a collider stands in id order,
    // in a number about the size of the world, so that pairs come in order by two counting passes. Those that
    // left keep their place (their rank is never asked) until the list is made again.
    struct RankedSlot {
        uint64_t id, serial;
        int32_t slot;
    };
    std::vector<RankedSlot> byId_, byIdScratch_;
    std::vector<uint32_t> rankOf_;        // by slot
    std::vector<uint64_t> rankedSerial_;  // by slot: the membership its rank is of, 0 for none
    std::vector<int32_t> joining_;        // slots to rank
    std::vector<uint32_t> rankCountA_, rankCountB_;
    std::vector<int32_t> late_;
    std::vector<uint64_t> lateStep_;  // by slot: the step in which it was last in late_
    std::vector<SweepKey> sweepOrder_;  // in order of lower x
    std::vector<SweepKey> sweepFar_, sweepMerged_;  // SortSweep's room for the keys that move far
    static constexpr size_t kColumns = 9;
    std::vector<float> sweepCols_;  // packed columns of the sweep for the pair loop
    std::vector<int32_t> sweepDirty_;
    std::vector<Vector3> sweepGroups_;  // the box of each run of the sweep's columns (lower, upper ends)
    uint64_t stillRunsAfter_ = 0;       // the step from which the gather asks the still ones by runs again
    std::vector<int32_t> long_;  // in slot order
    std::vector<int32_t> settled_;  // came to rest in this sweep, still in the query grid
    StillColliders still_;
    // The next gather looks at every collider for those new to the sweep, not only the changed ones: the
    // first after a reset, and after gathers that went past the sweep.
    bool sweepEverything_ = true;
    std::vector<Event> events_;  // in pair order
    std::vector<Hot> hot_;       // by slot, beside entries_
    std::vector<ReceiversSeen> seen_;  // by slot, beside entries_
    // By slot: the turn and scale a collider's volume was last read with, and the points of that volume at
    // the origin. While the turn, scale and shape stay the same, a move only adds the new position to them.
    struct Origin {
        Quaternion rotation;
        Vector3 scale;
        Vector3 center, p0, p1;
        // The transform's turn stamp when rotation and scale were last found to be its pose's: while it
        // holds, they still are, under the same parent.
        uint64_t turnStamp;
    };
    std::vector<Origin> origins_;
    std::vector<Receivers> receivers_;  // by slot
    std::vector<Geometry> geom_;        // by slot, beside entries_
    // By slot: the tag number of the collider's object (GameObject::kNoTagId for a free slot), read again
    // whenever any object's tag changed, so that a search by tag looks at a packed column.
    std::vector<uint32_t> tagOf_;
    uint64_t syncedTagCount_ = ~0ull;
    TagGrid tagGrid_;  // the entries of the tags searched for, by where their objects stand
    // FindNearestWithTag's candidates, kept for their room.
    struct NearFound {
        float d2;
        uint64_t id;
        GameObject* object;
        int32_t ref;  // its handle in nearRefs_, when a filter is asked
    };
    std::vector<NearFound> nearFound_;
    std::vector<Ref<GameObject>> nearRefs_;
    // The colliders of dynamic bodies by (body id, slot); kept from step to step, as the order barely changes.
    std::vector<std::pair<uint64_t, int32_t>> sorted_;
    std::vector<BodyGroup> groups_;
    // The step's solid pairs with their bodies' groups (-1 for none), for ResolveSolids' second pass.
    struct SolidPair {
        int32_t a, b, groupA, groupB;
    };
    std::vector<SolidPair> solidPairs_;
    std::vector<int32_t> groupOfSlot_;
    std::vector<RaycastHit> hits_;
    struct RayFound {
        float distance;
        uint64_t id;
        int32_t slot;
        Vector3 normal;
    };
    std::vector<RayFound> rayFound_;
    SpatialGrid grid_;
    uint64_t nextSerial_ = 1;
    uint64_t dispatchDestroys_ = 0;  // Object::anyDestroyRequestCount() as the step's calls began
    // nextSerial_, the free slots and the slots as the step's calls began (see WorldAsCallsBegan).
    uint64_t dispatchSerial_ = 0;
    size_t dispatchFreeSlots_ = 0, dispatchSlots_ = 0;
    uint64_t stepCount_ = 0;

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    uint32_t ignoreMatrix_[LayerMask::kLayerCount] = {};
    Broadphase broadphase_ = Broadphase::Grid;
};

}  // namespace engine
