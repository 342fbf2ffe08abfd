#pragma once
// The linked-node example: links the text nodes "1", "2" and "3" and logs the chain in order.
#include <string>

#include "engine/core/Component.h"
#include "game/devtools/Node.h"

namespace game {

class NodeTest : public engine::Behaviour {
  public:
    void Start() override;
    // Logs the node's data and that of every node after it.
    void Read(const Node<std::string>& node);
};

}  // namespace game
