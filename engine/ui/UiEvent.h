#pragma once
// An interface event (a button's click, a slider's new value): a list of listeners called in the order
// they were added. A listener is a Callback (removable by equality) or a closure (removable by the id
// AddListener returned). Listeners whose target object is gone are skipped; a listener may add or
// remove listeners while the event runs, which takes effect from the next call.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using Id = uint64_t;

    Id AddListener(Callback<Args...> callback) {
        Id id = nextId_++;
        listeners_.push_back({id, std::move(callback)});
        return id;
    }
    // A closure; with an owner it is skipped once the owner is destroyed.
    Id AddListener(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        return AddListener(Callback<Args...>::Lambda(std::move(fn), owner));
    }
    void RemoveListener(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveListener(const Callback<Args...>& callback) {
        std::erase_if(listeners_, [&](const Entry& e) { return e.callback == callback; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Calls every listener; one that throws is logged and the others still run.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& e : snapshot) SafeCall([&] { e.callback(args...); });
    }

  private:
    struct Entry {
        Id id;
        Callback<Args...> callback;
    };
    std::vector<Entry> listeners_;
    Id nextId_ = 1;
};

}  // namespace engine
