#pragma once
// The base of a persistent singleton component: Instance finds the one object of class T in the
// loaded scenes or, when there is none, creates it on a new object that survives scene changes.
// Once any instance of T has been destroyed the lookup hands out nothing for the rest of the run.
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

namespace singleton_detail {
// The class name of a type without its namespaces ("VyrelCallSDK").
std::string ClassName(const std::type_info& type);
void LogAlreadyDestroyed(const std::string& className);
void LogMoreThanOne();
void LogCreated(const std::string& className, const engine::GameObject& object);
// Adds a reset hook to the engine once per call site flag.
void RegisterResetOnce(bool& registered, void (*reset)());
}  // namespace singleton_detail

template <class T>
class SingletonNew : public engine::Behaviour {
  public:
    // The instance: the one already known, else the one found in the loaded scenes, else a new one.
    // Nothing once an instance of T was destroyed. Valid handles test true.
    static engine::Ref<T> Instance() {
        EnsureResetHook();
        if (applicationIsQuitting) {
            singleton_detail::LogAlreadyDestroyed(singleton_detail::ClassName(typeid(T)));
            return {};
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance) {
            std::vector<T*> found = engine::FindObjectsOfType<T>();
            _instance = found.empty() ? engine::Ref<T>() : engine::Ref<T>(found.front());
            if (found.size() > 1) {
                singleton_detail::LogMoreThanOne();
                return _instance;
            }
            if (!_instance) {
                const std::string name = singleton_detail::ClassName(typeid(T));
                engine::GameObject* singleton = engine::GameObject::Create(name);
                _instance = engine::Ref<T>(singleton->AddComponent<T>());
                singleton->DontDestroyOnLoad();
                singleton_detail::LogCreated(name, *singleton);
            }
        }
        return _instance;
    }

    // Back to the state at program start (the engine's reset runs it).
    static void ResetStatics() {
        _instance.reset();
        applicationIsQuitting = false;
    }

  protected:
    SingletonNew() { EnsureResetHook(); }

    // Derived classes that extend the destroy step call this one.
    void OnDestroy() override { applicationIsQuitting = true; }

  private:
    static void EnsureResetHook() { singleton_detail::RegisterResetOnce(resetHookRegistered, &ResetStatics); }

    static inline engine::Ref<T> _instance;
    // Reentrant: a component created by the lookup may ask for the instance while it wakes.
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
    static inline bool resetHookRegistered = false;
};

}  // namespace game
