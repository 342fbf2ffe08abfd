#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
  public:
    // An object's components: the list's room comes from the pool, so objects made and dropped each
    // frame reach no heap for it.
    using ComponentVector =
        std::vector<std::unique_ptr<Component>, pool::Allocator<std::unique_ptr<Component>>>;
    // Creates an empty object in the active scene (its components wake as they are added).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return sharedName_ ? *sharedName_ : name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        sharedName_.reset();
    }
    const std::string& tag() const { return *tag_; }
    // By view: a tag written as a literal is compared and set without a string made for it.
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
    // The tag as a number: each tag ever set gets its own, "Untagged" is kUntaggedId. For searches that
    // compare many objects' tags against one.
    static constexpr uint32_t kUntaggedId = 0;
    uint32_t tagId() const { return tagId_; }
    // The number of a tag, or kNoTagId when no object ever carried it.
    static constexpr uint32_t kNoTagId = ~0u;
    static uint32_t FindTagId(std::string_view tag);
    // Bumped whenever any object's tag changes.
    static uint64_t anyTagChangeCount() { return s_anyTagChangeCount; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Bumped whenever any object's layer changes.
    static uint64_t anyLayerChangeCount() { return s_anyLayerChangeCount; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first, in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return false;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const ComponentVector& components() const { return components_; }
    // Whether a component that rules the branch below (a canvas group) was attached and not yet removed.
    bool mayHoldBranchRule() const { return branchRules_ != 0; }
    // Bumped whenever a component is added to or removed from this object: lets caches over the
    // component list know they are stale without walking it.
    uint64_t componentsVersion() const { return componentsVersion_; }
    // Bumped whenever any object's components change: a cache over many objects can skip checking each
    // one when nothing changed since it last looked.
    static uint64_t anyComponentsChangeCount() { return s_anyComponentsChangeCount; }

    // Calls OnMessage on each behaviour until one takes it; false when none did.
    bool SendMessage(const std::string& method, const std::string& argument);

    // Survives scene changes (applies to the root of this object's hierarchy).
    void DontDestroyOnLoad();
    int sceneHandle() const { return sceneHandle_; }

    // Finding, over the active objects of the loaded scenes.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(std::string_view tag);
    // Every object carrying the tag, live or not (the engine's own list).
    static std::span<GameObject* const> TaggedList(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // The same objects in the same order, visited in place: nothing is allocated, so a search made
    // every frame can use it. The visitor must not create, destroy or re-tag objects.
    template <class F>
    static void ForEachWithTag(std::string_view tag, F&& visit) {
        for (GameObject* g : TaggedList(tag))
            if (g->activeInHierarchy_ && !g->destroyRequested()) visit(g);
    }

  private:
    friend class Engine;
    friend class Transform;
    GameObject(std::string name);
    GameObject(std::shared_ptr<const std::string> name);
    void Attach(std::unique_ptr<Component> c);
    void HierarchyChanged();
    void ComponentsChanged() {
        ++componentsVersion_;
        ++s_anyComponentsChangeCount;
    }
    static inline uint64_t s_anyComponentsChangeCount = 0;
    static inline uint64_t s_anyLayerChangeCount = 0;
    static inline uint64_t s_anyTagChangeCount = 0;
    template <class F>
    bool Walk(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return false;
        if (f(*this)) return true;
        for (Transform* c : transform_->children())
            if (c->gameObject().Walk(includeInactive, f)) return true;
        return false;
    }

    std::string name_;
    // The name an object shares with the other instances of its template, in place of its own.
    std::shared_ptr<const std::string> sharedName_;
    // Tags are kept once each, for good (they are few): an object holds its tag's name, setting one
    // copies no string.
    static const std::string& UntaggedName();
    const std::string* tag_ = &UntaggedName();
    uint32_t tagId_ = kUntaggedId;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool everActive_ = false;
    int sceneHandle_ = 0;
    int slot_ = -1;                   // index in the engine's object list
    Transform* transform_ = nullptr;  // the first component
    ComponentVector components_;
    uint64_t componentsVersion_ = 0;
    int branchRules_ = 0;  // attached components with rulesBranch_, counted until they are removed
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
