/*
 * Turns a parsed tree file into live nodes and drives them through their root. Loading has two
 * stages: ReadNode builds the nodes recursively while a ParamCollector notes their variable
 * references, then FromJson checks each reference against the declared variables and binds it to
 * the tree's resolver. Faults gather in one ReadContext and most do not stop the read, so a single
 * load can report several. Parameters hold the resolver's address, which lets the blackboard be
 * set or changed after loading.
 */
#include "engine/bt/BehaviourTree.h"

#include "engine/assets/ReadContext.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/bt/ActionList.h"
#include "engine/bt/ActionNode.h"
#include "engine/bt/Blackboard.h"
#include "engine/bt/Composite.h"
#include "engine/bt/ConditionNode.h"
#include "engine/bt/Decorator.h"
#include "engine/bt/Param.h"
#include "engine/core/Log.h"

namespace hf::bt {

namespace {

// Reads the fields of the object at `self` (of dynamic type `typeName`) from
// `j`, without the members the loader handles itself.
void ReadOwnFields(const std::string& typeName, void* self, const Json& j, ReadContext& ctx) {
  const TypeInfo* info = TypeRegistry::Get().Find(typeName);
  if (!info) return;
  ReadFields(*info, self, j, ctx, {"type", "children", "child", "comment"});
}

// Builds the node for `j` and its subtree. Null means this node failed, but a returned node may
// still have faults below it, so the caller must go by ctx.errorCount().
std::unique_ptr<Node> ReadNode(const Json& j, const std::string& path, int depth,
                               ReadContext& ctx) {
  ctx.objectPath = path;
  // The root has depth 0, so a node at depth 64 is still read and one at 65 is refused.
  if (depth > BehaviourTree::kMaxDepth) {
    ctx.Error("nodes nest deeper than {}", BehaviourTree::kMaxDepth);
    return nullptr;
  }
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    ctx.Error("a node must be an object with a \"type\"");
    return nullptr;
  }
  const std::string type = j["type"].get<std::string>();
  TypeRegistry& registry = TypeRegistry::Get();
  std::unique_ptr<Node> node = registry.CreateDerived<Node>(type);
  if (node) {
    // The cast to void* yields the address of the complete object, which may differ from the Node
    // pointer and is what fields of the concrete type are read into.
    ReadOwnFields(type, dynamic_cast<void*>(node.get()), j, ctx);
  } else if (auto action = registry.CreateDerived<ActionTask>(type)) {
    ReadOwnFields(type, dynamic_cast<void*>(action.get()), j, ctx);
    auto leaf = std::make_unique<ActionNode>();
    // Moving the pointer leaves the task where it is, so the Param addresses already collected
    // from its fields stay valid.
    leaf->task = std::move(action);
    node = std::move(leaf);
  } else if (auto condition = registry.CreateDerived<ConditionTask>(type)) {
    ReadOwnFields(type, dynamic_cast<void*>(condition.get()), j, ctx);
    auto leaf = std::make_unique<ConditionNode>();
    leaf->task = std::move(condition);
    node = std::move(leaf);
  } else {
    ctx.Error("unknown node type \"{}\"", type);
    return nullptr;
  }

  auto* composite = dynamic_cast<Composite*>(node.get());
  auto* decorator = dynamic_cast<Decorator*>(node.get());
  if (j.contains("children")) {
    const Json& children = j["children"];
    if (!composite) {
      ctx.Error("{} takes no \"children\"", type);
    } else if (!children.is_array()) {
      ctx.Error("\"children\" of {} must be a list", type);
    } else {
      for (size_t i = 0; i < children.size(); ++i) {
        // The third child of the root gets the path root/2. A null child is left out, its error
        // being already counted.
        auto child = ReadNode(children[i], path + "/" + std::to_string(i), depth + 1, ctx);
        if (child) composite->children.push_back(std::move(child));
      }
    }
  }
  if (j.contains("child")) {
    if (!decorator)
      ctx.Error("{} takes no \"child\"", type);
    else
      decorator->child = ReadNode(j["child"], path + "/child", depth + 1, ctx);
  }
  ctx.objectPath = path;
  return node;
}

void OutlineInto(const Node& node, int depth, std::string& out) {
  std::string indent(static_cast<size_t>(depth) * 2, ' ');
  const auto* leaf = dynamic_cast<const ActionNode*>(&node);
  const auto* list = leaf ? dynamic_cast<const ActionList*>(leaf->task.get()) : nullptr;
  // An action list is one node holding several actions, so they are written out here. At depth 1
  // the heading is indented two spaces and each action four.
  if (list) {
    out += indent + "Action list\n";
    for (const auto& a : list->actions)
      if (a) out += indent + "  " + a->Caption() + "\n";
    return;
  }
  out += indent + node.Caption() + "\n";
  node.ForEachChild([&](Node& child) { OutlineInto(child, depth + 1, out); });
}

}  // namespace

BehaviourTree::~BehaviourTree() {
  // Done here, while root_ and resolver_ both exist; left to member destruction, the resolver
  // would go before the nodes.
  Destroy();
}

std::unique_ptr<BehaviourTree> BehaviourTree::Load(std::string_view name) {
  std::string file = "trees/" + std::string(name) + ".json";
  // Cached: every shot's ragdoll loads the same trees.
  std::shared_ptr<const Json> json = Resources::CachedJson(file);
  if (!json) return nullptr;  // CachedJson has said why
  return FromJson(*json, file);
}

std::unique_ptr<BehaviourTree> BehaviourTree::FromJson(const Json& json, std::string file) {
  ReadContext ctx(file);
  std::unique_ptr<BehaviourTree> tree(new BehaviourTree());
  tree->resolver_.treeName = file;
  if (!json.is_object() || !json.contains("root")) {
    ctx.Error("a tree file is an object with a \"root\" node");
    return nullptr;
  }
  for (auto it = json.begin(); it != json.end(); ++it)
    if (it.key() != "root" && it.key() != "variables" && it.key() != "comment")
      ctx.Error("unknown member \"{}\"", it.key());

  if (json.contains("variables")) {
    const Json& vars = json["variables"];
    if (!vars.is_object()) {
      ctx.Error("\"variables\" must be an object of names and types");
    } else {
      for (auto it = vars.begin(); it != vars.end(); ++it) {
        std::optional<VarType> type =
            it.value().is_string() ? ParseVarType(it.value().get<std::string>()) : std::nullopt;
        if (!type)
          ctx.Error("variable \"{}\" has an unknown type {}", it.key(), it.value().dump());
        else
          tree->resolver_.declared[it.key()] = *type;
      }
    }
  }

  // Must exist before ReadNode runs, since each Param finds it through ParamCollector::Current().
  // A reference it missed would stay unbound and read as T{}.
  ParamCollector collector;
  tree->root_ = ReadNode(json["root"], "root", 0, ctx);
  ctx.RunFixups();
  for (const ParamReference& ref : collector.references) {
    ctx.objectPath = ref.where;
    auto it = tree->resolver_.declared.find(ref.name);
    if (it == tree->resolver_.declared.end())
      ctx.Error("unknown variable \"{}\" (declare it under \"variables\")", ref.name);
    else if (it->second != ref.type)
      ctx.Error("variable \"{}\" is declared {}, the parameter wants {}", ref.name,
                VarTypeName(it->second), VarTypeName(ref.type));
    else
      ref.param->Bind(&tree->resolver_);
  }
  // Dropping a faulty tree still runs its destructor, so nodes already under root_ get Destroyed
  // without ever having been ticked.
  if (ctx.errorCount() > 0 || !tree->root_) return nullptr;
  return tree;
}

void BehaviourTree::SetBlackboard(Blackboard* blackboard) {
  resolver_.blackboard = blackboard;
}

Status BehaviourTree::Tick() {
  if (!root_ || destroyed_) return Status::Failure;
  Status s = root_->Execute();
  // Reset puts the root back to Resting, so the answer has to be taken first.
  if (s != Status::Running) root_->Reset();
  return s;
}

void BehaviourTree::Stop() {
  if (root_ && !destroyed_) root_->Reset();
}

void BehaviourTree::Destroy() {
  if (destroyed_) return;
  // Set before the callbacks, so a Tick, Stop or Destroy made from a node's OnDestroyed does
  // nothing. The nodes themselves live on until the destructor.
  destroyed_ = true;
  if (root_) root_->Destroyed();
}

std::string BehaviourTree::Outline() const {
  std::string out;
  if (root_) OutlineInto(*root_, 0, out);
  return out;
}

}  // namespace hf::bt
