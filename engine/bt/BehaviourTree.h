// BehaviourTree: one tree built from a tree file, with its own node and
// task objects and the resolver its parameters read variables through.
//
// Tree files live in assets/trees/<Name>.json (format: docs/behaviour-trees.md):
//   {"variables": {"Hand": "object"}, "root": {"type": "Sequence", "children": [...]}}
// Reading reports each fault once, with the file and the node's path: an
// unknown node or task type, a reference to a variable the file does not
// declare, a reference whose declared type differs from the parameter's, an
// unknown field, a value of the wrong kind, nesting deeper than kMaxDepth.
// A file with any fault gives no tree (it never runs half-built).
//
// Tick() runs the root once; when it finishes the tree rests and the next
// tick starts it from the beginning. Destroy() tears it down (each node's
// Destroyed, once); the destructor does it if nobody did.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/bt/Node.h"
#include "engine/bt/VariableResolver.h"

namespace hf::bt {

class Blackboard;

class BehaviourTree {
 public:
  static constexpr int kMaxDepth = 64;

  ~BehaviourTree();

  /// Reads assets/trees/<name>.json; null (with the faults logged) when it cannot be used.
  static std::unique_ptr<BehaviourTree> Load(std::string_view name);
  /// Builds a tree from parsed JSON; `file` names it in error lines.
  static std::unique_ptr<BehaviourTree> FromJson(const Json& json, std::string file);

  void SetBlackboard(Blackboard* blackboard);
  Status Tick();
  /// Stops whatever runs (early stops) and rests.
  void Stop();
  void Destroy();

  Node* Root() const { return root_.get(); }
  const std::string& Name() const { return resolver_.treeName; }
  const VariableResolver& Variables() const { return resolver_; }
  /// The tree as indented captions, one node (or listed action) a line.
  std::string Outline() const;

 private:
  BehaviourTree() = default;
  std::unique_ptr<Node> root_;
  VariableResolver resolver_;
  bool destroyed_ = false;
};

}  // namespace hf::bt
