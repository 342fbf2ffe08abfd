#pragma once
// What the service locator holds for one registration: a scene object (through a Ref, so a
// destroyed object reads as gone and is never reached), a data asset (shared), or nothing at all.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"

namespace game {

// How a registered object of class T is handed out: a Ref for scene objects, a shared pointer for
// data assets.
template <class T>
using Injected = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, std::shared_ptr<T>>;

template <class T>
concept Injectable = std::is_base_of_v<engine::Object, T> || std::is_base_of_v<engine::Asset, T>;

class InjectedObject {
  public:
    InjectedObject() = default;
    InjectedObject(std::nullptr_t) {}
    InjectedObject(engine::Object* object) : object_(object) {}
    template <class U>
    requires std::is_base_of_v<engine::Object, U> InjectedObject(const engine::Ref<U>& object)
        : object_(object) {}
    template <class U>
    requires std::is_base_of_v<engine::Asset, U> InjectedObject(std::shared_ptr<U> asset)
        : asset_(std::move(asset)) {}

    // The object as a T: empty when nothing was registered or the object has been destroyed. An
    // object of another class throws engine::Exception (the lookup's type mismatch).
    template <Injectable T>
    Injected<T> As() const {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            if (asset_) ThrowMismatch(typeid(T));
            engine::Object* o = object_.get();
            if (!o) return {};
            T* t = dynamic_cast<T*>(o);
            if (!t) ThrowMismatch(typeid(T));
            return engine::Ref<T>(t);
        } else {
            if (object_.block()) ThrowMismatch(typeid(T));
            if (!asset_) return {};
            auto t = std::dynamic_pointer_cast<T>(asset_);
            if (!t) ThrowMismatch(typeid(T));
            return t;
        }
    }

    // True when something was registered, also when that object has been destroyed since.
    bool registered() const { return object_.block() != nullptr || asset_ != nullptr; }

  private:
    [[noreturn]] static void ThrowMismatch(const std::type_info& wanted);

    engine::Ref<engine::Object> object_;
    std::shared_ptr<engine::Asset> asset_;
};

}  // namespace game
