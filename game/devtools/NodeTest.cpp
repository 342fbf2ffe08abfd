#include "game/devtools/NodeTest.h"

#include "engine/platform/Log.h"

namespace game {

void NodeTest::Start() {
    auto first = std::make_shared<Node<std::string>>("1");
    auto second = std::make_shared<Node<std::string>>("2");
    auto third = std::make_shared<Node<std::string>>("3");
    first->SetNodePoint(second);
    second->SetNodePoint(third);
    Read(*first);
}

void NodeTest::Read(const Node<std::string>& node) {
    // A walk instead of a recursion, so a long chain cannot exhaust the stack.
    for (const Node<std::string>* n = &node; n; n = n->point.get()) engine::Log::Info(n->data);
}

}  // namespace game
