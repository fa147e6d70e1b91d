// Decorator: a node with at most one child ("child" in a tree file) whose
// answer it changes or whose running it watches. Without a child a
// decorator answers Optional and its parent ignores it.
#pragma once

#include <memory>

#include "engine/bt/Node.h"

namespace hf::bt {

class Decorator : public Node {
 public:
  std::unique_ptr<Node> child;

  void ForEachChild(const std::function<void(Node&)>& fn) const override {
    if (child) fn(*child);
  }
};

}  // namespace hf::bt
