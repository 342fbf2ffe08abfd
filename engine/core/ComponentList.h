#pragma once
// The enabled components of one kind (cameras, renderers, lights, audio sources), kept as weak handles
// so that a frame walks them without searching the scene. Each component keeps its slot in an int
// member; removal swaps the last entry into the gap.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class T, int T::*Slot>
class ComponentList {
  public:
    void Add(T* item) {
        if (item->*Slot >= 0) return;
        item->*Slot = static_cast<int>(items_.size());
        items_.emplace_back(item);
    }
    void Remove(T* item) {
        int i = item->*Slot;
        if (i < 0 || i >= static_cast<int>(items_.size()) || items_[i].get() != item) return;
        RemoveAt(i);
        item->*Slot = -1;
    }
    // Calls f for every live entry; entries whose object is gone are dropped on the way.
    template <class F>
    void ForEach(F&& f) {
        for (size_t i = 0; i < items_.size();) {
            // Each entry's liveness is read from its reference block, spread over the heap: ask for
            // the block a few entries ahead while this one is handled.
            if (i + 8 < items_.size()) __builtin_prefetch(items_[i + 8].block());
            T* p = items_[i].get();
            if (!p) {
                RemoveAt(static_cast<int>(i));
                continue;
            }
            f(*p);
            ++i;
        }
    }
    size_t size() const { return items_.size(); }
    void Clear() { items_.clear(); }

  private:
    void RemoveAt(int i) {
        int last = static_cast<int>(items_.size()) - 1;
        if (i != last) {
            items_[i] = items_[last];
            if (T* moved = items_[i].get()) moved->*Slot = i;
        }
        items_.pop_back();
    }
    std::vector<Ref<T>> items_;
};

}  // namespace engine
