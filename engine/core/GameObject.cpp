/*
 * Implements the objects of a scene and the calls their behaviours make on the engine. An object
 * owns its components and keeps its own tag, layer and active flag; changes to the active state,
 * the tag of a listed object or the components are passed on to the single Engine, which does the
 * life-cycle work. Setters return early when nothing changes, and otherwise store the new value
 * before telling the engine. Tag names live in one table shared by all objects, while searches by
 * name or tag walk lists held by the engine. The Behaviour methods at the end mostly forward to
 * the engine with `this` as the owner.
 */
#include "engine/core/GameObject.h"

#include <array>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    kind_ = Kind::GameObject;
    components_.reserve(8);  // room for what a unit carries, taken at once
    auto t = std::unique_ptr<Transform>(new Transform());
    t->owner_ = this;
    transform_ = t.get();
    // Put in the list directly, not through Attach, so the engine gets no attach call and the
    // change counters stay as they were.
    components_.push_back(std::move(t));
}

// The own name stays empty, since name() prefers the shared one while it is set.
GameObject::GameObject(std::shared_ptr<const std::string> name) : GameObject(std::string()) {
    sharedName_ = std::move(name);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Engine::Get().CreateObject(name, parent);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    if (c->rulesBranch_) ++branchRules_;
    // Taken before the move below empties `c`; the component itself stays at the same address.
    Component& ref = *c;
    components_.push_back(std::move(c));
    ComponentsChanged();
    // Comes last, so that the component already has its owner and can be found in the list if it
    // wakes during this call.
    Engine::Get().OnComponentAttached(*this, ref);
}

namespace {

// Every tag ever set, by number. Tags are few and never forgotten.
// Found by a view as well as by a string.
struct GameObjectTagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using GameObjectTagIds = std::unordered_map<std::string, uint32_t, GameObjectTagHash, std::equal_to<>>;
GameObjectTagIds& TagIds() {
    static GameObjectTagIds ids{{"Untagged", GameObject::kUntaggedId}};
    return ids;
}

}  // namespace

const std::string& GameObject::UntaggedName() {
    static const std::string& name = TagIds().find(std::string_view("Untagged"))->first;
    return name;
}

uint32_t GameObject::FindTagId(std::string_view tag) {
    const auto& ids = TagIds();
    auto it = ids.find(tag);
    return it == ids.end() ? kNoTagId : it->second;
}

// Objects point at the table's keys. Growing an unordered_map does not move its elements and none
// is erased here, so `tag_` and `old` stay valid after an insertion. Numbers follow the table's
// size: with only "Untagged" (0) present, the next new tag gets 1.
void GameObject::SetTag(std::string_view tag) {
    if (tag == *tag_) return;
    const std::string& old = *tag_;
    auto& ids = TagIds();
    auto it = ids.find(tag);
    if (it == ids.end()) it = ids.emplace(std::string(tag), static_cast<uint32_t>(ids.size())).first;  // a tag new to all
    tag_ = &it->first;
    tagId_ = it->second;
    ++s_anyTagChangeCount;
    // An object with no slot in the engine's list has no listing by tag to move.
    if (slot_ >= 0) Engine::Get().OnTagChanged(*this, old);
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++s_anyLayerChangeCount;
    // Walks the live list, so a handler must not add or remove components of this object.
    for (auto& c : components_) c->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // `activeInHierarchy_` is not written here; the engine receives the value from before the
    // change.
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    Engine::Get().OnActiveChanged(*this, was);
}

// Brings a branch in line with its new parent. An active object moved under an inactive parent
// gets `should` = false against a stored true, so the engine is told. Without a parent, the scene
// handle is kept.
void GameObject::HierarchyChanged() {
    Transform* p = transform_->parent();
    bool should = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (p && sceneHandle_ != p->gameObject().sceneHandle_) {
        std::vector<Transform*> stack{transform_};
        int handle = p->gameObject().sceneHandle_;
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject().sceneHandle_ = handle;
            for (Transform* c : t->children()) stack.push_back(c);
        }
    }
    if (should != activeInHierarchy_) Engine::Get().OnActiveChanged(*this, activeInHierarchy_);
}

bool GameObject::SendMessage(const std::string& method, const std::string& argument) {
    // The receivers are taken first (a receiver may add or remove components); an object rarely has
    // more than a few, so they are kept on the stack.
    constexpr std::size_t kOnStack = 8;
    std::array<Ref<Behaviour>, kOnStack> near;
    std::vector<Ref<Behaviour>> far;
    std::size_t count = 0;
    for (auto& c : components_)
        if (auto* b = c->AsBehaviour()) {
            if (count < kOnStack)
                near[count] = Ref<Behaviour>(b);
            else
                far.emplace_back(b);
            ++count;
        }
    // With 10 behaviours, indexes 0 to 7 read `near` and 8 and 9 read far[0] and far[1]. A
    // receiver destroyed by an earlier one gives null and is skipped; one that throws leaves
    // `handled` false, so the next is tried.
    for (std::size_t i = 0; i < count; ++i) {
        const Ref<Behaviour>& r = i < kOnStack ? near[i] : far[i - kOnStack];
        bool handled = false;
        if (Behaviour* b = r.get()) SafeCall([&] { handled = b->OnMessage(method, argument); });
        if (handled) return true;
    }
    return false;
}

void GameObject::DontDestroyOnLoad() {
    Engine::Get().DontDestroyOnLoad(this);
}

GameObject* GameObject::Find(const std::string& name) {
    for (auto& g : Engine::Get().objects())
        if (g && g->activeInHierarchy_ && !g->destroyRequested() && g->name() == name) return g.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* g : Engine::Get().TaggedObjects(tag))
        if (g->activeInHierarchy_ && !g->destroyRequested()) return g;
    return nullptr;
}

std::span<GameObject* const> GameObject::TaggedList(std::string_view tag) {
    return Engine::Get().TaggedObjects(tag);
}

// The result is a copy, so unlike TaggedList it can be walked while objects are created or
// re-tagged.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : Engine::Get().TaggedObjects(tag))
        if (g->activeInHierarchy_ && !g->destroyRequested()) out.push_back(g);
    return out;
}

// Behaviour

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::Get().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    // The repeat rate of 0 is all that sets this apart from InvokeRepeating.
    Engine::Get().Invoke(this, name, delay, 0.0f, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    Engine::Get().Invoke(this, name, delay, rate, std::move(fn));
}

void Behaviour::CancelInvoke(const std::string& name) {
    Engine::Get().CancelInvoke(this, &name);
}
void Behaviour::CancelInvoke() {
    // Null in place of a name means the call is not limited to one name.
    Engine::Get().CancelInvoke(this, nullptr);
}
bool Behaviour::IsInvoking(const std::string& name) const {
    return Engine::Get().IsInvoking(this, &name);
}
bool Behaviour::IsInvoking() const {
    return Engine::Get().IsInvoking(this, nullptr);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Engine::Get().StartRoutine(this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineHandle handle) {
    // Only the handle is passed, so the engine is not told which behaviour asks.
    Engine::Get().StopRoutine(handle);
}
void Behaviour::StopAllCoroutines() {
    Engine::Get().StopRoutines(this);
}

}  // namespace engine
