#pragma once
// A callback queued in the service locator, waiting for an object of one class (or key) to be
// registered. It takes the object as the class it was queued for; two are equal when they call the
// same function on the same target for the same class.
#include <memory>
#include <typeindex>

#include "engine/core/Callback.h"
#include "game/framework/InjectedObject.h"

namespace game {

template <class T>
using DelegatedCallback = engine::Callback<Injected<T>>;

class DelegatedInjection {
  public:
    template <Injectable T>
    static DelegatedInjection Of(DelegatedCallback<T> callback) {
        DelegatedInjection d;
        d.type_ = std::type_index(typeid(T));
        d.callback_ = std::make_shared<const DelegatedCallback<T>>(std::move(callback));
        d.invoke_ = [](const void* cb, const InjectedObject& object) {
            (*static_cast<const DelegatedCallback<T>*>(cb))(object.As<T>());
        };
        d.equals_ = [](const void* a, const void* b) {
            return *static_cast<const DelegatedCallback<T>*>(a) ==
                   *static_cast<const DelegatedCallback<T>*>(b);
        };
        return d;
    }

    // Calls the callback with the object as its class; a mismatch throws before the call.
    void operator()(const InjectedObject& object) const;
    bool operator==(const DelegatedInjection& o) const;

  private:
    DelegatedInjection() = default;
    std::type_index type_ = std::type_index(typeid(void));
    std::shared_ptr<const void> callback_;
    void (*invoke_)(const void*, const InjectedObject&) = nullptr;
    bool (*equals_)(const void*, const void*) = nullptr;
};

}  // namespace game
