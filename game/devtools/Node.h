#pragma once
// One link of a singly linked chain, for the linked-node example. A node owns the rest of the chain
// it points to, so a chain lives as long as its first node.
#include <memory>

namespace game {

template <class T>
class Node {
  public:
    explicit Node(T value) : data(std::move(value)) {}

    T data;
    std::shared_ptr<Node<T>> point;

    void SetNodePoint(std::shared_ptr<Node<T>> next) { point = std::move(next); }
};

}  // namespace game
