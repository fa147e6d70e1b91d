// Composite: a node with an ordered list of children ("children" in a tree
// file). Sequence, Selector and Parallel are the composites.
#pragma once

#include <memory>
#include <vector>

#include "engine/bt/Node.h"

namespace hf::bt {

class Composite : public Node {
 public:
  std::vector<std::unique_ptr<Node>> children;

  void ForEachChild(const std::function<void(Node&)>& fn) const override {
    for (const auto& c : children)
      if (c) fn(*c);
  }
};

}  // namespace hf::bt
