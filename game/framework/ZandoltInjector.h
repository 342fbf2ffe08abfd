#pragma once
// The process-wide service locator. Objects register under their exact class (or under a text key)
// and others look them up; a registration under a class is not found under its base class, and the
// class and key registries never see each other. The locator refers to scene objects and never owns
// them: a lookup may give a Ref to an object destroyed since, which tests false.
//
// A caller that needs an object not registered yet queues a callback: once (it runs at the next
// registration, then is dropped) or standing (it runs at every later registration). Callbacks run
// unguarded: an exception stops the run and reaches the caller of SetObject or RemoveObject, and a
// one-shot queue whose run failed stays in place, whole, for the next registration.
//
// Main thread only.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/framework/DelegatedInjection.h"
#include "game/framework/InjectedObject.h"

namespace game {

class ZandoltInjector {
  public:
    using Queue = std::vector<DelegatedInjection>;

    // The single injector, made at first use.
    static ZandoltInjector& the();
    static void Initialize();
    // Drops the injector with every registration and queue (tests).
    static void ResetStatics();

    // Registering: replaces any earlier entry, then runs the waiting callbacks.
    template <Injectable T>
    void SetObject(const Injected<T>& instance) {
        SetObject(std::type_index(typeid(T)), InjectedObject(instance));
    }
    // Under a class known only at run time.
    void SetObject(std::type_index objectType, InjectedObject instance);
    void SetObject(const std::string& key, InjectedObject instance);

    // Removes the entry only, whatever the flag says.
    template <Injectable T>
    void RemoveObject(bool clearLiveDelegations) {
        objects.erase(std::type_index(typeid(T)));
    }
    // Removes the entry; with the flag, also calls the waiting and standing callbacks of the class
    // (or key) with nothing, and then drops every standing queue of every class (or every key).
    void RemoveObject(std::type_index objectType, bool clearLiveDelegations);
    void RemoveObject(const std::string& key, bool clearLiveDelegations);

    // Lookups: nothing when there is no entry or the entry holds nothing.
    template <Injectable T>
    Injected<T> InjectInstance() const {
        auto it = objects.find(std::type_index(typeid(T)));
        return it == objects.end() ? Injected<T>() : it->second.As<T>();
    }
    template <Injectable T>
    Injected<T> InjectInstance(const std::string& key) const {
        auto it = objectsByKey.find(key);
        return it == objectsByKey.end() ? Injected<T>() : it->second.As<T>();
    }
    // True (with the object, possibly nothing) when an entry exists.
    template <Injectable T>
    bool TryInjectInstance(Injected<T>& instance) const {
        auto it = objects.find(std::type_index(typeid(T)));
        instance = it == objects.end() ? Injected<T>() : it->second.As<T>();
        return it != objects.end();
    }
    template <Injectable T>
    bool TryInjectInstance(const std::string& key, Injected<T>& instance) const {
        auto it = objectsByKey.find(key);
        instance = it == objectsByKey.end() ? Injected<T>() : it->second.As<T>();
        return it != objectsByKey.end();
    }
    // Whether an entry exists, also when it holds nothing.
    template <Injectable T>
    bool HasInstance() const {
        return objects.count(std::type_index(typeid(T))) > 0;
    }
    bool HasInstance(const std::string& key) const { return objectsByKey.count(key) > 0; }

    // Calls the function at once when an entry exists; otherwise queues it for the next registration.
    template <Injectable T>
    void TryOrDelegateInjection(const DelegatedCallback<T>& function) {
        auto it = objects.find(std::type_index(typeid(T)));
        if (it != objects.end()) {
            function(it->second.As<T>());
        } else {
            Enqueue(delegatedCalls, std::type_index(typeid(T)), DelegatedInjection::Of<T>(function));
        }
    }
    template <Injectable T>
    void TryOrDelegateInjection(const std::string& key, const DelegatedCallback<T>& function) {
        auto it = objectsByKey.find(key);
        if (it != objectsByKey.end()) {
            function(it->second.As<T>());
        } else {
            Enqueue(delegatedCallsByKey, key, DelegatedInjection::Of<T>(function));
        }
    }

    // Queues a standing callback; it is not called now, even when an entry exists.
    template <Injectable T>
    void LiveReferenceDelegation(const DelegatedCallback<T>& function) {
        Enqueue(liveDelegatedCalls, std::type_index(typeid(T)), DelegatedInjection::Of<T>(function));
    }
    template <Injectable T>
    void LiveReferenceDelegation(const std::string& key, const DelegatedCallback<T>& function) {
        Enqueue(liveDelegatedCallsByKey, key, DelegatedInjection::Of<T>(function));
    }

    // Removes the callbacks equal to the given one, keeping the order of the others.
    template <Injectable T>
    void RemoveDelegatedInjection(const DelegatedCallback<T>& function) {
        RemoveEqual(delegatedCalls, std::type_index(typeid(T)), DelegatedInjection::Of<T>(function));
    }
    template <Injectable T>
    void RemoveDelegatedInjection(const std::string& key, const DelegatedCallback<T>& function) {
        RemoveEqual(delegatedCallsByKey, key, DelegatedInjection::Of<T>(function));
    }
    template <Injectable T>
    void RemoveLiveDelegation(const DelegatedCallback<T>& function) {
        RemoveEqual(liveDelegatedCalls, std::type_index(typeid(T)), DelegatedInjection::Of<T>(function));
    }
    template <Injectable T>
    void RemoveLiveDelegation(const std::string& key, const DelegatedCallback<T>& function) {
        RemoveEqual(liveDelegatedCallsByKey, key, DelegatedInjection::Of<T>(function));
    }

    // Drops the whole one-shot queue; the function is not used.
    template <Injectable T>
    void RemoveAllDelegatedInjection(const DelegatedCallback<T>& function = {}) {
        delegatedCalls.erase(std::type_index(typeid(T)));
    }
    template <Injectable T = engine::Object>
    void RemoveAllDelegatedInjection(const std::string& key, const DelegatedCallback<T>& function = {}) {
        delegatedCallsByKey.erase(key);
    }
    template <Injectable T>
    void RemoveAllLiveDelegation() {
        liveDelegatedCalls.erase(std::type_index(typeid(T)));
    }
    void RemoveAllLiveDelegation(const std::string& key) { liveDelegatedCallsByKey.erase(key); }
    // Empties every queue, by class and by key.
    void ClearAllDelegations();

    // Registers the component T of the given object under T (or under the key) and returns it; an
    // object without one gets an entry holding nothing.
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static engine::Ref<T> GetAndSetObjectComponent(const engine::GameObject& sceneObject) {
        engine::Ref<T> component(sceneObject.GetComponent<T>());
        the().SetObject<T>(component);
        return component;
    }
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static engine::Ref<T> GetAndSetObjectComponent(const engine::GameObject& sceneObject,
                                                   const std::string& key) {
        engine::Ref<T> component(sceneObject.GetComponent<T>());
        the().SetObject(key, InjectedObject(component));
        return component;
    }

  private:
    template <class K>
    using QueueMap = std::unordered_map<K, Queue>;

    ZandoltInjector() = default;

    template <class K>
    static void Enqueue(QueueMap<K>& map, const K& key, DelegatedInjection callback) {
        map[key].push_back(std::move(callback));
    }
    template <class K>
    static void RemoveEqual(QueueMap<K>& map, const K& key, const DelegatedInjection& callback);
    template <class K>
    static void RunDelegations(QueueMap<K>& oneShot, QueueMap<K>& live, const K& key,
                               const InjectedObject& object);

    static inline std::unique_ptr<ZandoltInjector> _instance;

    std::unordered_map<std::type_index, InjectedObject> objects;
    QueueMap<std::type_index> delegatedCalls;
    QueueMap<std::type_index> liveDelegatedCalls;
    std::unordered_map<std::string, InjectedObject> objectsByKey;
    QueueMap<std::string> delegatedCallsByKey;
    QueueMap<std::string> liveDelegatedCallsByKey;
};

}  // namespace game
