#pragma once
// The objects carrying one tag, in the order they were made. In a battle they leave mostly from the
// front (a volley's oldest arrows go first) and join at the back: a leaving or joining object shifts
// the shorter side of the list, the front one into a gap before it, given back once it is longer
// than the list.
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class GameObject;

class TagList {
  public:
    std::span<GameObject* const> view() const { return {slots_.data() + head_, slots_.size() - head_}; }
    size_t size() const { return slots_.size() - head_; }
    void reserve(size_t n) { slots_.reserve(head_ + n); }
    void push_back(GameObject* g) { slots_.push_back(g); }
    // Puts g at place i of the view (0 to size()).
    void insert(size_t i, GameObject* g) {
        const auto at = slots_.begin() + static_cast<std::ptrdiff_t>(head_ + i);
        if (head_ > 0 && i < size() / 2) {
            const auto front = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
            std::move(front, at, front - 1);
            --head_;
            *(at - 1) = g;
        } else {
            slots_.insert(at, g);
        }
    }
    // Takes out the object at place i of the view.
    void erase(size_t i) {
        const auto at = slots_.begin() + static_cast<std::ptrdiff_t>(head_ + i);
        if (i >= size() / 2) {
            slots_.erase(at);
            return;
        }
        const auto front = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
        std::move_backward(front, at, at + 1);
        ++head_;
        if (head_ > size()) {
            slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }

  private:
    std::vector<GameObject*> slots_;
    size_t head_ = 0;  // the slots before it are free
};

}  // namespace engine
