/*
 * Keeps the game's objects and drives their life cycle and the frame. A new object takes a slot in
 * one array; its behaviours are woken, enabled and entered in per-call running lists, which the
 * frame then walks between timers, routines and systems. Callbacks may create, disable or destroy
 * things at any moment, so loops go by index or weak handle, and removal leaves an empty slot that
 * is closed later, at a point where no walk is under way. Ordinary destruction is queued and
 * carried out at the end of the frame, before and after pending scene loads.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Overrides.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Fonts.h"

namespace engine {

namespace {

GameObject* AsGameObject(Object* o) {
    // The kind tag decides the cast, so the static_cast is made on a real GameObject; other kinds
    // give null.
    return o->objectKind() == Object::Kind::GameObject ? static_cast<GameObject*>(o) : nullptr;
}
// A component of any kind, a transform included.
Component* AsComponent(Object* o) {
    const Object::Kind k = o->objectKind();
    return k == Object::Kind::Component || k == Object::Kind::Transform ? static_cast<Component*>(o) : nullptr;
}

// A cleared list borrowed for the length of a call and given back with its room, so that the engine's
// bookkeeping stops allocating once it has run a while. Calls may nest (a destroy call destroying
// more): each takes a list of its own.
template <class T>
class Scratch {
  public:
    // With no spare list at hand the member starts empty and allocates as it fills; its room then
    // joins the pool when the borrower ends.
    Scratch() {
        auto& spare = Spare();
        if (!spare.empty()) {
            list_ = std::move(spare.back());
            spare.pop_back();
        }
    }
    // Clearing first drops the handles held in the list and guarantees the next borrower an empty
    // one, while the capacity survives the move into the pool.
    ~Scratch() {
        list_.clear();
        Spare().push_back(std::move(list_));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

  private:
    // One pool for each element type T, since the static belongs to the template instance.
    static std::vector<std::vector<T>>& Spare() {
        static auto* spare = new std::vector<std::vector<T>>();  // never destroyed, as the engine
        return *spare;
    }
    std::vector<T> list_;
};

// A tag's list holds its objects in the order they were made (by instance id).
bool MadeBefore(const GameObject* a, const GameObject* b) {
    return a->instanceId() < b->instanceId();
}

// An object is found in its tag's list by halving, not by a walk over every object of its tag (most
// objects are untagged).
void EraseTagged(TagList& list, GameObject* g) {
    // The halving search lands on the first entry not made before g. If that is some other object,
    // a plain walk looks for g, and an object missing from the list leaves it unchanged.
    const std::span<GameObject* const> view = list.view();
    auto it = std::lower_bound(view.begin(), view.end(), g, MadeBefore);
    if (it == view.end() || *it != g) it = std::find(view.begin(), view.end(), g);
    if (it != view.end()) list.erase(static_cast<size_t>(it - view.begin()));
}

// A tag's list, made with some room the first time the tag is used: soldiers take their side's tag
// by the dozen.
template <class Tags>
TagList& TagListOf(Tags& tags, const std::string& tag) {
    constexpr size_t kNewTagRoom = 256;
    // try_emplace leaves an existing list as it is, so room is reserved just once for each tag.
    auto [it, made] = tags.try_emplace(tag);
    if (made) it->second.reserve(kNewTagRoom);
    return it->second;
}

// Answers of the phone's bridge reach the named object's behaviours between frames.
void InstallBridgeDispatcher() {
    // The target is looked up by name when a message arrives, so the dispatcher holds no object
    // pointer that could outlive its object. Engine::Reset installs it again after resetting the
    // bridge.
    JavaBridge::SetMessageDispatcher(
        [](const std::string& object, const std::string& method, const std::string& message) {
            GameObject* target = GameObject::Find(object);
            if (!target) {
                Log::Warning("Bridge message for a missing object '" + Log::Excerpt(object) +
                             "': " + Log::Excerpt(method));
                return;
            }
            if (!target->SendMessage(method, message))
                Log::Warning("Bridge message not handled by '" + Log::Excerpt(object) +
                             "': " + Log::Excerpt(method));
        });
}
}  // namespace

Engine& Engine::Get() {
    // The initializer runs once, on the first call, so the dispatcher is in place before the
    // caller gets the engine.
    static Engine* engine = [] {
        auto* e = new Engine();  // never destroyed: static objects elsewhere may still use it
        InstallBridgeDispatcher();
        return e;
    }();
    return *engine;
}

void Engine::AddSystem(std::shared_ptr<EngineSystem> system) {
    // Frame walks systems_ with range loops, and a push or sort in the middle of one would
    // invalidate its iterators.
    if (inFrame_) {
        // Systems may be made from inside a frame (the first tween of a trigger): they join after it.
        pendingSystems_.push_back(std::move(system));
        return;
    }
    systems_.push_back(std::move(system));
    // The stable sort keeps systems of equal order in the order they joined.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

// ---------------------------------------------------------------------------------------------
// Objects and the life cycle

GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
    return Adopt(std::unique_ptr<GameObject>(new GameObject(name)), parent);
}

GameObject* Engine::CreateObject(std::shared_ptr<const std::string> name, Transform* parent) {
    // A null shared name means an empty name.
    if (!name) return CreateObject(std::string(), parent);
    return Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))), parent);
}

// Takes ownership in the next slot. slot_ must always equal the object's index in objects_,
// because DestroyObjectNow frees the object through it.
GameObject* Engine::Adopt(std::unique_ptr<GameObject> g, Transform* parent) {
    GameObject* raw = g.get();
    raw->slot_ = static_cast<int>(objects_.size());
    raw->sceneHandle_ = activeScene_.handle;
    objects_.push_back(std::move(g));
    ++liveObjects_;
    // Appending keeps the tag's list in order of instance id, as the new object is the latest
    // made.
    TagListOf(tags_, *raw->tag_).push_back(raw);
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        // A child follows its parent's scene, not the active one: made under a parent kept across
        // loads (handle -1), it is marked -1 too.
        raw->sceneHandle_ = parent->gameObject().sceneHandle_;
        raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    if (raw->activeInHierarchy_) raw->everActive_ = true;
    return raw;
}

// Only behaviours of active objects need waking here; those of an inactive object wait for
// OnActiveChanged. While a batch is open the waking is put off to EndBatch, so that Awake runs
// once the template is complete.
void Engine::OnComponentAttached(GameObject& owner, Component& c) {
    auto* b = c.AsBehaviour();
    if (!b || !owner.activeInHierarchy_) return;
    if (!batches_.empty())
        batches_.back().push_back(Ref<Behaviour>(b));
    else
        AwakeAndEnable(*b);
}

void Engine::BeginBatch() {
    // Batches nest as a stack, and attached behaviours go to the innermost one.
    batches_.emplace_back();
    if (!spareBatches_.empty()) {
        batches_.back() = std::move(spareBatches_.back());
        spareBatches_.pop_back();
    }
}

void Engine::EndBatch() {
    if (batches_.empty()) return;
    // The batch leaves the stack before any Awake runs. A behaviour attached by one of those calls
    // then goes to the enclosing batch, or wakes at once if there is none, and this loop's list
    // cannot change under it.
    std::vector<Ref<Behaviour>> batch = std::move(batches_.back());
    batches_.pop_back();
    for (auto& r : batch) {
        Behaviour* b = r.get();
        // An earlier Awake of the batch may have destroyed this behaviour or asked for its
        // destruction.
        if (!b || b->destroyRequested()) continue;
        if (b->gameObject().activeInHierarchy_) AwakeAndEnable(*b);
    }
    batch.clear();
    spareBatches_.push_back(std::move(batch));  // its room serves the next template
}

void Engine::AwakeAndEnable(Behaviour& b) {
    // Awake may destroy the behaviour, so b may be touched afterwards only if this weak handle is
    // still alive.
    Ref<Behaviour> keep(&b);
    if (!b.awoken_) {
        // Set before the call, so that an activation change made inside Awake cannot call Awake a
        // second time.
        b.awoken_ = true;
        SafeCall([&] { b.Awake(); });
        if (!keep) return;
    }
    // Awake may have switched the behaviour or its object off, or already brought it through
    // Enable by toggling it; enabledState_ prevents a second OnEnable.
    if (b.enabled_ && b.gameObject().activeInHierarchy_ && !b.enabledState_ && !b.destroyRequested())
        Enable(b);
}

// The state, the running lists and the start queue are settled before OnEnable, so that an
// OnEnable which switches the behaviour off again meets a complete state that Disable can undo.
void Engine::Enable(Behaviour& b) {
    b.enabledState_ = true;
    AddToRunning(b);
    // Switching off and on again before the first Start must not queue it twice, hence the
    // separate startQueued_ mark.
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.emplace_back(&b);
    }
    SafeCall([&] { b.OnEnable(); });
}

// Leaves an entry in the start queue where it is: RunStarts skips it while the behaviour is off.
// Routines keep running too; they stop when the object goes inactive or the behaviour is
// destroyed.
void Engine::Disable(Behaviour& b) {
    b.enabledState_ = false;
    RemoveFromRunning(b);
    SafeCall([&] { b.OnDisable(); });
}

namespace {

// Which of the per-frame calls a behaviour's class overrides, so each list holds only the behaviours
// that do work there. g++ can resolve a bound virtual member function to its address.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
using RawFn = void (*)(Behaviour*);
// Overrides nothing, so its methods resolve to Behaviour's own.
struct PlainBehaviourOf final : Behaviour {};
// One for each call asked about, made at its first ask.
template <void (Behaviour::*M)()>
Behaviour& PlainFor() {
    static PlainBehaviourOf* plain = new PlainBehaviourOf();  // outlives every engine reset
    return *plain;
}
template <void (Behaviour::*M)()>
bool Overrides(Behaviour& b) {
    // Binding the member to an object resolves it through the virtual table. A class without its
    // own Update yields the same address as the plain behaviour and gives false; one that
    // overrides it yields another address and gives true.
    return reinterpret_cast<RawFn>(b.*M) != reinterpret_cast<RawFn>(PlainFor<M>().*M);
}
#pragma GCC diagnostic pop
#else
template <void (Behaviour::*M)()>
bool Overrides(Behaviour&) {
    // Without address resolution each behaviour counts as overriding, so it joins all the lists,
    // at the cost of some calls that may do nothing.
    return true;
}
#endif

}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
Behaviour& PlainBehaviour() {
    return PlainFor<&Behaviour::Update>();
}
#endif

// The index in kAllList doubles as the "is running" mark, since a running behaviour is in that
// list whatever it overrides.
void Engine::AddToRunning(Behaviour& b) {
    if (b.runIndex_[kAllList] >= 0) return;
    // The answer depends on the class alone, so it is worked out once and kept for later enables.
    if (!b.overridesKnown_) {
        b.overridesKnown_ = true;
        b.inList_[kUpdateList] = Overrides<&Behaviour::Update>(b);
        b.inList_[kLateUpdateList] = Overrides<&Behaviour::LateUpdate>(b);
        b.inList_[kFixedUpdateList] = Overrides<&Behaviour::FixedUpdate>(b);
    }
    for (int l = 0; l < kListCount; ++l) {
        if (l != kAllList && !b.inList_[l]) continue;
        b.runIndex_[l] = static_cast<int>(lists_[l].size());
        lists_[l].push_back(&b);
    }
}

// Empties the entry instead of erasing it: ForRunning may be walking this list, and a shift would
// make it skip the next behaviour. A behaviour that is not listed is left alone, so a repeated
// call does no harm.
void Engine::RemoveFromRunning(Behaviour& b) {
    for (int l = 0; l < kListCount; ++l) {
        if (b.runIndex_[l] < 0) continue;
        const size_t at = static_cast<size_t>(b.runIndex_[l]);
        lists_[l][at] = nullptr;
        b.runIndex_[l] = -1;
        // The lowest hole is where CompactRunning starts; entries before it need no move.
        firstListHole_[l] = std::min(firstListHole_[l], at);
        ++listHoles_[l];
    }
}

// Closes holes while keeping the order of calls. For [A, -, B, -, C] the first hole is 1: B moves
// to 1, C to 2, and the list shrinks to 3. It must not run during a ForRunning pass, whose index
// would then point at the wrong entry.
void Engine::CompactRunning(bool always) {
    for (int l = 0; l < kListCount; ++l) {
        if (firstListHole_[l] == kNoHole) continue;
        auto& list = lists_[l];
        // A list with too few holes keeps them, along with its first-hole mark and count, for a
        // later frame.
        if (!always && !WorthClosing(listHoles_[l], list.size())) continue;
        size_t w = firstListHole_[l];
        for (size_t r = w; r < list.size(); ++r) {
            if (Behaviour* b = list[r]) {
                b->runIndex_[l] = static_cast<int>(w);
                list[w++] = b;
            }
        }
        list.resize(w);
        firstListHole_[l] = kNoHole;
        listHoles_[l] = 0;
    }
}

// Lists parents before their children. OnActiveChanged needs that order to work out states, and
// DestroyObjectNow walks it backwards to free children first.
void Engine::CollectSubtree(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (Transform* c : g.transform_->children_) CollectSubtree(c->gameObject(), out);
}

void Engine::OnActiveChanged(GameObject& root, bool wasActiveInHierarchy) {
    Scratch<GameObject*> subtree;
    CollectSubtree(root, *subtree);
    // Work out the new hierarchy state of the whole subtree first, then dispatch.
    Scratch<char> before;
    for (GameObject* g : *subtree) {
        before->push_back(g->activeInHierarchy_);
        Transform* p = g->transform_->parent_;
        // The parent comes earlier in the list, so its state is already the new one by the time a
        // child reads it.
        g->activeInHierarchy_ = g->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    }
    // The callbacks below may destroy objects of this very subtree, so from here on they are
    // reached through weak handles.
    Scratch<Ref<GameObject>> refs;
    refs->assign(subtree->begin(), subtree->end());
    for (size_t i = 0; i < refs->size(); ++i) {
        GameObject* g = (*refs)[i].get();
        // An object whose state stays the same gets no calls, such as a child switched off by
        // itself under a parent that was just activated.
        if (!g || static_cast<bool>((*before)[i]) == g->activeInHierarchy_) continue;
        if (g->activeInHierarchy_) g->everActive_ = true;
        // A copy of the behaviours, because a callback may add or remove components while they are
        // walked.
        Scratch<Ref<Behaviour>> behaviours;
        for (auto& c : g->components_)
            if (auto* b = c->AsBehaviour()) behaviours->emplace_back(b);
        for (auto& rb : *behaviours) {
            Behaviour* b = rb.get();
            if (!b || !(*refs)[i]) continue;
            if (g->activeInHierarchy_) {
                // A behaviour still waiting in an open batch is left to EndBatch, so that it does
                // not wake before its template is complete.
                bool pendingInBatch = false;
                if (!b->awoken_)
                    for (auto& batch : batches_)
                        for (auto& e : batch)
                            if (e.get() == b) pendingInBatch = true;
                if (!pendingInBatch) AwakeAndEnable(*b);
            } else {
                // Deactivation ends the routines even of a behaviour that was itself switched off,
                // as those had gone on running.
                StopRoutines(b);
                if (b->enabledState_) Disable(*b);
            }
        }
    }
    (void)wasActiveInHierarchy;
}

// enabled_ is what was asked for and enabledState_ what was last told to the behaviour; a call is
// made only where the two differ.
void Engine::OnBehaviourEnabledChanged(Behaviour& b) {
    if (!b.gameObject().activeInHierarchy_ || b.destroyRequested()) return;
    if (!b.awoken_) return;  // it wakes with its object
    if (b.enabled_ && !b.enabledState_) Enable(b);
    if (!b.enabled_ && b.enabledState_) Disable(b);
}

// Expects tag_ to hold the new tag already. The object goes in by instance id, not at the end:
// with ids 3, 7, 9 in the list, object 5 lands at index 1, which keeps the halving search in
// EraseTagged working.
void Engine::OnTagChanged(GameObject& g, const std::string& oldTag) {
    EraseTagged(tags_[oldTag], &g);
    TagList& list = TagListOf(tags_, *g.tag_);
    const std::span<GameObject* const> view = list.view();
    list.insert(static_cast<size_t>(std::lower_bound(view.begin(), view.end(), &g, MadeBefore) - view.begin()), &g);
}

std::span<GameObject* const> Engine::TaggedObjects(std::string_view tag) const {
    // Looks up without inserting, so asking for an unknown tag gives an empty span and makes no
    // list.
    auto it = tags_.find(tag);
    return it == tags_.end() ? std::span<GameObject* const>() : it->second.view();
}

// The mark takes effect long before the objects are freed: EndBatch, AwakeAndEnable and RunStarts
// pass marked behaviours over.
void Engine::MarkDestroyRequested(const std::vector<GameObject*>& subtree) {
    for (GameObject* s : subtree) {
        s->destroyRequested_ = true;
        for (auto& c : s->components_) c->destroyRequested_ = true;
    }
    // Told once the whole branch is marked, so that each sees it as it will stay.
    for (GameObject* s : subtree)
        for (auto& c : s->components_) c->OnDestroyRequested();
}

void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    // Nothing is marked until the delay has passed on the game clock, which stands still at time
    // scale 0. RunScheduled then calls Destroy again without a delay, or drops the entry if the
    // object has gone by then.
    if (delay > 0.0f) {
        // A scheduled call of its own kind: no function to keep.
        scheduled_.push_back({nextScheduleId_++, gameTime_ + delay, false, true, Ref<Object>(object), {}, false, true});
        return;
    }
    // A repeated request, or one for a child of a branch already marked, adds nothing to the
    // queue.
    if (object->destroyRequested_) return;
    if (object->objectKind() == Object::Kind::Transform) {
        Log::Error("A transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    if (GameObject* g = AsGameObject(object)) {
        Scratch<GameObject*> subtree;
        CollectSubtree(*g, *subtree);
        MarkDestroyRequested(*subtree);
    } else {
        object->destroyRequested_ = true;
        if (Component* c = AsComponent(object)) c->OnDestroyRequested();
    }
    ++Object::s_destroyRequestCount;
    // Only the branch's root is queued; DestroyObjectNow collects the rest again when
    // ProcessDestroys reaches it.
    destroyQueue_.emplace_back(object);
}

// Skips the queue, so the object is gone on return. If it was also waiting in destroyQueue_, its
// weak handle there reads null and is passed over.
void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    if (GameObject* g = AsGameObject(object))
        DestroyObjectNow(g);
    else if (Component* c = AsComponent(object); c && c->objectKind() != Object::Kind::Transform)
        DestroyComponentNow(c);
}

void Engine::DestroyComponentNow(Component* c) {
    // OnDisable and OnDestroy may themselves destroy this component, so the handle is checked
    // again after each.
    Ref<Component> ref(c);
    if (auto* b = c->AsBehaviour()) {
        StopRoutines(b);
        if (b->enabledState_) Disable(*b);
        // OnDestroy is the counterpart of Awake: a behaviour that never woke does not get it.
        if (ref && b->awoken_) SafeCall([&] { b->OnDestroy(); });
        // The running lists hold raw pointers, so the behaviour must be out of them before it is
        // freed, even if its last callbacks switched it on again.
        if (ref) RemoveFromRunning(*b);
    }
    if (!ref) return;
    GameObject& owner = c->gameObject();
    auto& comps = owner.components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            // Taken out of the owner's list first, so that the destructor runs when the list and
            // the rule count no longer include it.
            std::unique_ptr<Component> dying = std::move(*it);
            comps.erase(it);
            if (dying->rulesBranch_) --owner.branchRules_;
            owner.ComponentsChanged();
            break;  // freed here
        }
    }
}

void Engine::DestroyObjectNow(GameObject* root) {
    // A slot of -1 means the object has already been unlinked and is being freed.
    if (!root || root->slot_ < 0) return;
    Scratch<GameObject*> subtree;
    CollectSubtree(*root, *subtree);
    Scratch<Ref<GameObject>> refs;
    refs->assign(subtree->begin(), subtree->end());
    MarkDestroyRequested(*subtree);
    ++Object::s_destroyRequestCount;
    // Disable, then the destroy calls, parents before children.
    for (auto& r : *refs) {
        GameObject* g = r.get();
        if (!g) continue;
        // The behaviours are copied for the callbacks, then walked twice, so that the whole object
        // is disabled before its first OnDestroy.
        Scratch<Ref<Behaviour>> bs;
        for (auto& c : g->components_)
            if (auto* b = c->AsBehaviour()) bs->emplace_back(b);
        for (auto& rb : *bs)
            if (Behaviour* b = rb.get()) {
                StopRoutines(b);
                if (b->enabledState_) Disable(*b);
            }
        for (auto& rb : *bs)
            if (Behaviour* b = rb.get(); b && b->awoken_) SafeCall([&] { b->OnDestroy(); });
    }
    // Unlink and free, children first.
    for (auto it = refs->rbegin(); it != refs->rend(); ++it) {
        GameObject* g = it->get();
        // A callback above may have destroyed part of the branch already.
        if (!g || g->slot_ < 0) continue;
        // A last look at the running lists, as a destroy call may have enabled a behaviour again.
        for (auto& c : g->components_)
            if (auto* b = c->AsBehaviour()) RemoveFromRunning(*b);
        EraseTagged(tags_[*g->tag_], g);
        if (Transform* p = g->transform_->parent_) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), g->transform_), sib.end());
            g->transform_->parent_ = nullptr;
        }
        // The collected children have unlinked themselves by now. One that was attached during the
        // callbacks becomes a root, so it keeps no pointer to a freed parent.
        for (Transform* c : g->transform_->children_) c->parent_ = nullptr;
        g->transform_->children_.clear();
        int slot = g->slot_;
        g->slot_ = -1;
        g->ComponentsChanged();
        // The slot stays behind as null, so that index walks over objects_ keep their place; the
        // object is freed at the end of this round.
        std::unique_ptr<GameObject> dying = std::move(objects_[slot]);
        firstObjectHole_ = std::min(firstObjectHole_, static_cast<size_t>(slot));
        --liveObjects_;
    }
}

void Engine::ProcessDestroys(bool always) {
    // A destroy call may request further destroys. They land in the emptied queue and are handled
    // in the next round, so the queue is empty when the loop ends.
    while (!destroyQueue_.empty()) {
        Scratch<Ref<Object>> queue;
        queue->swap(destroyQueue_);
        for (auto& r : *queue) {
            Object* o = r.get();
            // Already freed, for example along with its parent or by DestroyImmediate.
            if (!o) continue;
            if (GameObject* g = AsGameObject(o))
                DestroyObjectNow(g);
            else if (Component* c = AsComponent(o))
                DestroyComponentNow(c);
        }
    }
    // The walks over the objects skip the empty slots; they are closed once there are enough of them.
    if (firstObjectHole_ != kNoHole &&
        (always || WorthClosing(objects_.size() - liveObjects_, objects_.size()))) {
        // Slides the remaining objects down in order and renews each slot_ as it moves, since
        // slot_ must match the index.
        size_t w = firstObjectHole_;
        for (size_t r = w; r < objects_.size(); ++r) {
            if (objects_[r]) {
                objects_[r]->slot_ = static_cast<int>(w);
                if (w != r) objects_[w] = std::move(objects_[r]);
                ++w;
            }
        }
        objects_.resize(w);
        firstObjectHole_ = kNoHole;
    }
}

// Works on the whole tree from its root, whichever member is passed. The handle -1 is what
// LoadSceneNow checks before it destroys a root.
void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform_->root();
    std::vector<GameObject*> subtree;
    CollectSubtree(root->gameObject(), subtree);
    for (GameObject* g : subtree) g->sceneHandle_ = -1;
}

// ---------------------------------------------------------------------------------------------
// The frame

template <class F>
void Engine::ForRunning(int listIndex, F&& f) {
    // Entries added during the loop run in this pass too (they are started); removed ones are holes.
    auto& list = lists_[listIndex];
    // The size is read again at each step and entries are taken by index, because a callback may
    // grow the list and move its storage.
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        // A behaviour enabled for the first time during the pass has not had its Start yet and
        // waits for RunStarts.
        if (!b || !b->started_) continue;
        SafeCall([&] { f(*b); });
    }
}

void Engine::RunStarts() {
    // Runs in rounds: a behaviour enabled by one of these Starts gets its own Start in the same
    // call, ahead of its first Update.
    while (!startQueue_.empty()) {
        Scratch<Ref<Behaviour>> queue;
        queue->swap(startQueue_);
        for (auto& r : *queue) {
            Behaviour* b = r.get();
            if (!b) continue;
            // Cleared before the checks, so that a behaviour skipped here because it is off can be
            // queued again by its next Enable.
            b->startQueued_ = false;
            if (b->started_ || !b->enabledState_ || b->destroyRequested()) continue;
            b->started_ = true;
            SafeCall([&] { b->Start(); });
        }
    }
}

void Engine::Frame(float dt) {
    if (dt < 0) dt = 0;
    inFrame_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    realTime_ += dt;
    // The limit applies before the scale: with a limit of 0.333, a stall of 0.5 s advances the
    // game by 0.333 at scale 1 and 0.667 at scale 2, while realTime_ advances by the full 0.5.
    deltaTime_ = std::min(dt, maximumDeltaTime_) * timeScale_;
    gameTime_ += deltaTime_;

    Log::DeliverPending();
    JavaBridge::DeliverMessages();
    Http::Poll();
    Input::BeginFrame();
    for (auto& s : systems_) SafeCall([&] { s->OnFrameBegin(); });
    // Comes before the fixed steps and Update, so that behaviours enabled since the last frame
    // take part in this one.
    RunStarts();

    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // Spends game time in equal steps and carries the rest over: with a step of 0.02, a frame of
    // 0.05 runs two steps and leaves 0.01. The small tolerance keeps rounding from delaying a step
    // that is due, and a step of zero skips the loop, which would otherwise subtract nothing.
    while (fixedAccumulator_ >= fixedDeltaTime_ - 1e-7 && fixedDeltaTime_ > 0) {
        if (steps == maxFixedSteps_) {
            fixedAccumulator_ = 0;  // falling behind: drop the rest rather than spiral
            break;
        }
        fixedAccumulator_ -= fixedDeltaTime_;
        fixedTime_ += fixedDeltaTime_;
        inFixedStep_ = true;
        ForRunning(kFixedUpdateList, [](Behaviour& b) { b.FixedUpdate(); });
        for (auto& s : systems_) SafeCall([&] { s->OnFixedStep(fixedDeltaTime_); });
        inFixedStep_ = false;
        ++steps;
    }

    ForRunning(kUpdateList, [](Behaviour& b) { b.Update(); });
    RunInvokes();
    RunScheduled();
    // This pass resumes routines whose wait is over, except those waiting for the end of the
    // frame; the pass with true, after rendering, takes just those.
    ResumeRoutines(false);
    for (auto& s : systems_) SafeCall([&] { s->OnUpdate(); });
    ForRunning(kLateUpdateList, [](Behaviour& b) { b.LateUpdate(); });
    for (auto& s : systems_) SafeCall([&] { s->OnLateUpdate(); });
    for (auto& s : systems_) SafeCall([&] { s->OnRender(); });
    ResumeRoutines(true);
    for (auto& s : systems_) SafeCall([&] { s->OnEndOfFrame(); });

    // The first round clears what the frame destroyed before a new scene is built; the second
    // handles requests made by scene builders, their objects and the load listeners.
    ProcessDestroys();
    ProcessSceneLoads();
    ProcessDestroys();
    // The frame's last walk over the running lists is over, so entries may move.
    CompactRunning();
    Input::EndFrame();
    // Must be cleared before the loop below, or AddSystem would put the systems straight back in
    // the pending list.
    inFrame_ = false;
    std::vector<std::shared_ptr<EngineSystem>> pending;
    pending.swap(pendingSystems_);
    for (auto& sys : pending) AddSystem(std::move(sys));
}

void Engine::SetTimeScale(float s) {
    // Negative scales count as 0, which halts game time but not real time.
    timeScale_ = s < 0 ? 0 : s;
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Engine::Invoke(Behaviour* owner, const std::string& name, float delay, float repeatRate,
                    std::function<void()> fn) {
    if (!owner) return;
    // The owner is kept twice: the weak handle tells whether it still lives, the plain pointer is
    // just a key to compare with. A repeat rate of zero or less means a single call.
    invokes_.push_back({Ref<Behaviour>(owner), owner, name, gameTime_ + std::max(0.0f, delay), repeatRate,
                        std::move(fn), invokeSeq_++});
}

void Engine::CancelInvoke(const Behaviour* owner, const std::string* name) {
    // Marks without erasing, as the cancel may come from a call that RunInvokes is making;
    // RunInvokes erases the entry at its end.
    for (auto& e : invokes_)
        if (e.ownerKey == owner && (!name || e.name == *name)) e.cancelled = true;
}

// A single call is marked cancelled just before it runs, so it no longer counts as pending inside
// its own function.
bool Engine::IsInvoking(const Behaviour* owner, const std::string* name) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.ownerKey == owner && e.owner && (!name || e.name == *name)) return true;
    return false;
}

void Engine::RunInvokes() {
    // Due calls in order of due time, then of request; calls added while running wait for their time.
    Scratch<size_t> due;
    for (size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].due <= gameTime_ + 1e-9) due->push_back(i);
    std::sort(due->begin(), due->end(), [&](size_t a, size_t b) {
        if (invokes_[a].due != invokes_[b].due) return invokes_[a].due < invokes_[b].due;
        return invokes_[a].seq < invokes_[b].seq;
    });
    // The calls are remembered by sequence number, because a call that adds invokes may move the
    // array's storage.
    Scratch<uint64_t> seqs;
    for (size_t i : *due) seqs->push_back(invokes_[i].seq);
    for (uint64_t seq : *seqs) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(), [&](auto& e) { return e.seq == seq; });
        if (it == invokes_.end() || it->cancelled) continue;
        if (!it->owner) {
            it->cancelled = true;
            continue;
        }
        // A copy, since the entry it came from may move while the function runs.
        std::function<void()> fn = it->fn;
        if (it->repeat > 0) {
            // Counts from the due time, not from now, so that repeats do not drift with the frame
            // rate. Each entry runs once per frame at most: due at 1.0 with a rate of 0.1, at time
            // 1.35 it runs once and becomes due at 1.1.
            it->due += it->repeat;
        } else {
            it->cancelled = true;
        }
        SafeCall(fn);
    }
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](auto& e) { return e.cancelled || !e.owner; }),
        invokes_.end());
}

uint64_t Engine::Schedule(float delay, bool realTime, std::function<void()> fn, Ref<Object> owner) {
    uint64_t id = nextScheduleId_++;
    double now = realTime ? realTime_ : gameTime_;
    // Recorded now, so that RunScheduled can tell a call that had no owner from one whose owner
    // has since died: the first still runs, the second is dropped.
    bool hasOwner = owner.alive();
    scheduled_.push_back({id, now + std::max(0.0f, delay), realTime, hasOwner, owner, std::move(fn)});
    return id;
}

void Engine::CancelScheduled(uint64_t id) {
    for (auto& e : scheduled_)
        if (e.id == id) e.cancelled = true;
}

void Engine::RunScheduled() {
    // The count is fixed up front, so calls scheduled during the pass wait for the next frame even
    // with no delay.
    size_t n = scheduled_.size();
    for (size_t i = 0; i < n; ++i) {
        auto& e = scheduled_[i];
        if (e.cancelled) continue;
        if (e.hasOwner && !e.owner) {
            e.cancelled = true;
            continue;
        }
        double now = e.realTime ? realTime_ : gameTime_;
        if (e.due > now + 1e-9) continue;
        // Marked before it runs, so that it is erased below whatever the call does.
        e.cancelled = true;
        if (e.destroysOwner) {
            if (Object* o = e.owner.get()) SafeCall([&] { Destroy(o, 0.0f); });
            continue;
        }
        std::function<void()> fn = std::move(e.fn);
        SafeCall(fn);  // may push to scheduled_: re-read by index only
    }
    scheduled_.erase(
        std::remove_if(scheduled_.begin(), scheduled_.end(), [](auto& e) { return e.cancelled; }),
        scheduled_.end());
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine routine) {
    if (!owner || !routine) return {};
    if (!owner->gameObject().activeInHierarchy_ || owner->destroyRequested()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner->gameObject().name() +
                   "' is inactive");
        return {};
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutineId_++;
    e->owner = Ref<Behaviour>(owner);
    e->ownerKey = owner;
    e->routine = std::move(routine);
    // The entry lives on the heap, so this pointer stays good even if the routine starts others
    // and routines_ grows.
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    RoutineHandle h{raw->id};
    // A raised depth keeps PruneRoutines from erasing entries while a routine is being resumed.
    ++routinePassDepth_;
    Resume(*raw);  // the first segment runs at once
    --routinePassDepth_;
    PruneRoutines();
    return h;
}

void Engine::Resume(RoutineEntry& e) {
    auto h = e.routine.handle();
    // Marks the coroutine as executing, so that it is not erased, and its frame destroyed, by a
    // stop it requests itself.
    e.running = true;
    // The old wait is wiped first; the routine sets a new one when it next suspends.
    h.promise().wait = {};
    h.resume();
    e.running = false;
    if (h.done()) {
        // An exception that ended the routine was kept in its promise. It is thrown again here
        // just to be logged, and goes no further.
        if (auto err = h.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log::LogException(ex);
            } catch (...) {
                Log::LogException("Unknown exception in a routine", Log::StackTrace(1));
            }
        }
        // A finished routine is removed the same way as a stopped one.
        e.stopRequested = true;
    }
}

bool Engine::WaitSatisfied(const RoutineWait& w, bool endOfFrame) const {
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            // Holds for the rest of the frame in which the wait began: with frame 10 it is over
            // once frameCount_ reaches 11.
            return frameCount_ > w.frame;
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::GameSeconds:
            return gameTime_ + 1e-9 >= w.until;
        case WaitKind::RealSeconds:
            return realTime_ + 1e-9 >= w.until;
        case WaitKind::Until:
            // A missing condition counts as met, so the routine is not left waiting for good.
            return !w.condition || w.condition();
        case WaitKind::While:
            return !w.condition || !w.condition();
        case WaitKind::SceneLoad:
            return false;  // resumed by the scene load itself
        case WaitKind::Async:
            return !w.operation || w.operation->isDone();
        case WaitKind::Routine:
            // The counter holds the awaited routine's id. One that has finished, was stopped or is
            // no longer listed counts as over.
            return !IsRoutineRunning(RoutineHandle{w.counter});
    }
    return true;
}

void Engine::ResumeRoutines(bool endOfFrame) {
    // Routines started during the pass have already run their first segment and are looked at from
    // the next pass on.
    size_t n = routines_.size();
    ++routinePassDepth_;
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopRequested) continue;
        if (!e->owner) {
            e->stopRequested = true;
            continue;
        }
        // Stays false unless the check completes, in which case the routine goes on waiting.
        bool ok = false;
        SafeCall([&] { ok = WaitSatisfied(e->routine.handle().promise().wait, endOfFrame); });
        if (ok) Resume(*e);
    }
    --routinePassDepth_;
    PruneRoutines();
}

void Engine::PruneRoutines() {
    // Only outside a pass over the list; a routine that is running stays until it suspends.
    if (routinePassDepth_ > 0) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](auto& e) { return e->stopRequested && !e->running; }),
                    routines_.end());
}

// A stopped routine gets no further segment but finishes the one it is in. A handle whose routine
// is already gone matches nothing.
void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& e : routines_)
        if (e->id == handle.id) e->stopRequested = true;
    PruneRoutines();
}

void Engine::StopRoutines(const Behaviour* owner) {
    bool any = false;
    for (auto& e : routines_)
        if (e->ownerKey == owner) {
            e->stopRequested = true;
            any = true;
        }
    if (any) PruneRoutines();
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const {
    for (auto& e : routines_)
        if (e->id == handle.id) return !e->stopRequested;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Application

void Engine::SendFocus(bool hasFocus) {
    focused_ = hasFocus;
    // Uses the list of all running behaviours, whatever they override; ForRunning still leaves out
    // those not yet started.
    ForRunning(kAllList, [&](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void Engine::SendPause(bool paused) {
    ForRunning(kAllList, [&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::Shutdown() {
    // The quit calls come first, while the objects they may refer to still exist.
    ForRunning(kAllList, [](Behaviour& b) { b.OnApplicationQuit(); });
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        // Roots are enough, since each takes its branch along. The loop goes by index because a
        // destroy call may add objects.
        if (g && !g->transform_->parent_) DestroyObjectNow(g);
    }
    ProcessDestroys(true);
    CompactRunning(true);
    // Nothing draws text after this: the open fonts and the font library are released.
    Fonts::Shutdown();
}

void Engine::ReserveForGrowth() {
    // A battle brings about as many objects again as the camp holds, each with a behaviour or two,
    // and any of them may carry any one tag.
    const size_t more = liveObjects_;
    // Reserves on top of the present size: a list of 400 entries with 300 live objects gets room
    // for 1000 in the running lists below.
    auto grow = [](auto& list, size_t by) { list.reserve(list.size() + by); };
    grow(objects_, more);
    for (auto& list : lists_) grow(list, 2 * more);
    grow(startQueue_, more);
    grow(destroyQueue_, more);
    for (auto& [tag, list] : tags_) grow(list, more);
    for (auto& s : systems_) SafeCall([&] { s->ReserveForGrowth(); });
}

void Engine::Reset() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        if (g && !g->transform_->parent_) DestroyObjectNow(g);
    }
    destroyQueue_.clear();
    ProcessDestroys(true);
    objects_.clear();
    liveObjects_ = 0;
    // Lists and hole marks are cleared together; a stale mark would send CompactRunning to an
    // index the list no longer has.
    for (int l = 0; l < kListCount; ++l) {
        lists_[l].clear();
        firstListHole_[l] = kNoHole;
        listHoles_[l] = 0;
    }
    startQueue_.clear();
    tags_.clear();
    batches_.clear();
    invokes_.clear();
    scheduled_.clear();
    // The counters for schedule, routine, invoke, listener and scene ids are not set back, so an
    // old handle cannot match something made after the reset.
    routines_.clear();
    deltaTime_ = unscaledDeltaTime_ = 0;
    gameTime_ = realTime_ = fixedTime_ = fixedAccumulator_ = 0;
    timeScale_ = 1.0f;
    maximumDeltaTime_ = 0.3333333f;
    inFixedStep_ = false;
    frameCount_ = 0;
    targetFrameRate_ = -1;
    quitRequested_ = false;
    focused_ = true;
    screenNeverSleeps = false;
    activeScene_ = {};
    sceneLoadCount_ = 0;
    pendingLoads_.clear();
    sceneBuilders_.clear();
    buildList.clear();
    sceneLoadedListeners_.clear();
    Input::Reset();
    Http::Reset();
    JavaBridge::Reset();
    // Follows the bridge's own reset, so that messages reach the new game's objects.
    InstallBridgeDispatcher();
    // Systems and reset hooks stay registered; they are told last, when the engine's own state is
    // back to its start.
    for (auto& s : systems_) SafeCall([&] { s->OnReset(); });
    for (auto& hook : resetHooks_) SafeCall(hook);
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    // Registering a name again replaces its builder.
    sceneBuilders_[name] = std::move(builder);
}

void Engine::RequestSceneLoad(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return;
    }
    // No operation attached means the scene is loaded at the next ProcessSceneLoads, not inside
    // this call.
    pendingLoads_.push_back({name, nullptr});
}

std::shared_ptr<AsyncOperation> Engine::RequestSceneLoadAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return nullptr;
    }
    // Shared with the caller, who can follow its progress while the pending load updates it.
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    pendingLoads_.push_back({name, op});
    return op;
}

void Engine::ProcessSceneLoads() {
    // Background loads advance to 0.9 over three frames and activate, in request order, once allowed.
    // A held load never blocks the ones after it.
    std::vector<PendingLoad> ready;
    // Ready loads are taken out before any is run, because a scene builder may request more loads
    // and so change pendingLoads_.
    for (auto it = pendingLoads_.begin(); it != pendingLoads_.end();) {
        if (!it->op) {
            ready.push_back(*it);
            it = pendingLoads_.erase(it);
            continue;
        }
        auto& op = *it->op;
        // Read before progress is raised: it goes 0.3, 0.6, 0.9 over three frames, and the
        // earliest activation is on the fourth. The tolerance absorbs rounding in those sums.
        bool reached = op.progress_ >= 0.9f - 1e-6f;
        if (!reached) op.progress_ = std::min(0.9f, op.progress_ + 0.3f);
        if (reached && op.allow_) {
            ready.push_back(*it);
            it = pendingLoads_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : ready) {
        LoadSceneNow(load.name);
        if (load.op) {
            // Set after the builder and the load listeners have run, so done means that the scene
            // is in place.
            load.op->progress_ = 1.0f;
            load.op->done_ = true;
        }
    }
}

void Engine::LoadSceneNow(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) return;
    // A copy, so that the builder stays whole even if it registers scenes while it runs.
    std::function<void()> builder = it->second;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        // Roots marked -1 by DontDestroyOnLoad stay, together with their branches.
        if (g && !g->transform_->parent_ && g->sceneHandle_ != -1) DestroyObjectNow(g);
    }
    // Stays -1 for a scene that is registered but missing from the build list.
    int index = -1;
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i] == name) index = static_cast<int>(i);
    // Set before the builder runs, because Adopt stamps new objects with this handle.
    activeScene_ = {name, index, nextSceneHandle_++};
    // The batch holds back Awake until the whole scene is built, so that its objects can find one
    // another.
    BeginBatch();
    SafeCall(builder);
    EndBatch();
    ++sceneLoadCount_;
    // A copy, as a listener may add or remove listeners. One removed during this round still gets
    // the current call.
    auto listeners = sceneLoadedListeners_;
    // Not a structured binding: clang 14 cannot capture one in the lambda.
    for (auto& listener : listeners) SafeCall([&] { listener.second(activeScene_); });
    // Routines waiting for a scene load are resumed here and not by the frame's passes. The raised
    // depth keeps the indexes valid while they run.
    ++routinePassDepth_;
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e->stopRequested && e->owner && e->routine.handle().promise().wait.kind == WaitKind::SceneLoad)
            Resume(*e);
    }
    --routinePassDepth_;
    PruneRoutines();
}

// The returned id is the way to remove the listener later, as function objects cannot be compared.
int Engine::AddSceneLoadedListener(std::function<void(const SceneInfo&)> fn) {
    int id = nextListenerId_++;
    sceneLoadedListeners_.emplace_back(id, std::move(fn));
    return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
    sceneLoadedListeners_.erase(std::remove_if(sceneLoadedListeners_.begin(), sceneLoadedListeners_.end(),
                                               [&](auto& p) { return p.first == id; }),
                                sceneLoadedListeners_.end());
}

}  // namespace engine
