/*
 * Turns typed variables into text and JSON and back, and finds scene objects for them by path.
 * Everything branches on type, which picks the one value member in use. Read settles the type
 * first, because both find and value are checked against it; Write puts out the same keys. Refresh
 * runs later, when a variable is looked up, and fills an empty handle from find.
 */
#include "engine/bt/Variable.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace hf::bt {

namespace {
// Indexed by VarType, so the order must match the enum: VarType::Object is 4 and gives "object".
constexpr std::array<const char*, 7> kNames = {"bool",   "int",     "float", "string",
                                               "object", "control", "canvas"};
}

const char* VarTypeName(VarType type) {
  return kNames[static_cast<size_t>(type)];
}

std::optional<VarType> ParseVarType(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<VarType>(i);
  return std::nullopt;
}

void Variable::Refresh() {
  if (find.empty()) return;
  // Only the handle that type selects counts, so a bool, number or string never triggers a search,
  // and a handle that still holds its object is kept.
  bool absent = (type == VarType::Object && !objectValue) ||
                (type == VarType::Control && !controlValue) ||
                (type == VarType::Canvas && !canvasValue);
  if (!absent) return;
  std::string_view path = find;
  size_t slash = path.find('/');
  // Cuts at the first slash: "Root/Child/Hand" gives "Root" here and "Child/Hand" for the
  // transform search below. Without a slash, npos makes substr take the whole path.
  GameObject* found = Engine::Get().Find(path.substr(0, slash));
  if (found && slash != std::string_view::npos) {
    Transform* child = found->transform().Find(path.substr(slash + 1));
    found = child ? &child->gameObject() : nullptr;
  }
  // A failed search leaves the handle empty, so the next Refresh tries again.
  if (!found) return;
  if (type == VarType::Object) objectValue = found;
  if (type == VarType::Control) controlValue = found->GetComponent<ui::Selectable>();
  if (type == VarType::Canvas) canvasValue = found->GetComponent<ui::Canvas>();
}

std::string Variable::ValueText() const {
  auto objectName = [](const GameObject* go) { return go ? go->name() : std::string("NULL"); };
  switch (type) {
    case VarType::Bool:
      return boolValue ? "true" : "false";
    case VarType::Int:
      return std::to_string(intValue);
    case VarType::Float:
      return fmt::format("{}", floatValue);
    case VarType::String:
      return "\"" + stringValue + "\"";
    case VarType::Object:
      return objectName(objectValue.Get());
    case VarType::Control:
      return objectName(controlValue ? &controlValue->gameObject() : nullptr);
    case VarType::Canvas:
      return objectName(canvasValue ? &canvasValue->gameObject() : nullptr);
  }
  // Reached only when type holds a number outside the enum.
  return {};
}

}  // namespace hf::bt

namespace hf {

bool FieldCodec<bt::Variable>::Read(const Json& j, bt::Variable& v, ReadContext& ctx) {
  // False is returned only here, for an entry with no usable name; later problems go to ctx and
  // still return true.
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return false;
  v.name = j["name"].get<std::string>();
  std::string typeName =
      j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : std::string();
  // A missing or non-string type ends in the same error as an unknown name.
  std::optional<bt::VarType> type = bt::ParseVarType(typeName);
  if (!type) {
    ctx.Error("blackboard variable \"{}\" has an unknown type \"{}\"", v.name, typeName);
    return true;  // reported; the variable stays a false bool
  }
  v.type = *type;
  // A misplaced find is reported and dropped, but value is still read.
  if (j.contains("find")) {
    if (!j["find"].is_string() || (v.type != bt::VarType::Object &&
                                   v.type != bt::VarType::Control && v.type != bt::VarType::Canvas))
      ctx.Error(
          "blackboard variable \"{}\": \"find\" is a path, for objects, controls and canvases",
          v.name);
    else
      v.find = j["find"].get<std::string>();
  }
  // Without a value the member keeps what it held; an empty handle can then be filled through
  // find.
  if (!j.contains("value")) return true;
  const Json& value = j["value"];
  bool ok = true;
  switch (v.type) {
    case bt::VarType::Bool:
      ok = FieldCodec<bool>::Read(value, v.boolValue, ctx);
      break;
    case bt::VarType::Int:
      ok = FieldCodec<int32_t>::Read(value, v.intValue, ctx);
      break;
    case bt::VarType::Float:
      ok = FieldCodec<float>::Read(value, v.floatValue, ctx);
      break;
    case bt::VarType::String:
      ok = FieldCodec<std::string>::Read(value, v.stringValue, ctx);
      break;
    case bt::VarType::Object:
      ok = FieldCodec<Handle<GameObject>>::Read(value, v.objectValue, ctx);
      break;
    case bt::VarType::Control:
      ok = FieldCodec<Handle<ui::Selectable>>::Read(value, v.controlValue, ctx);
      break;
    case bt::VarType::Canvas:
      ok = FieldCodec<Handle<ui::Canvas>>::Read(value, v.canvasValue, ctx);
      break;
  }
  if (!ok)
    ctx.Error("blackboard variable \"{}\" ({}) has a value of the wrong kind: {}", v.name,
              bt::VarTypeName(v.type), value.dump());
  return true;
}

Json FieldCodec<bt::Variable>::Write(const bt::Variable& v, WriteContext& ctx) {
  Json out = Json::object();
  out["name"] = v.name;
  out["type"] = bt::VarTypeName(v.type);
  // Left out when empty, so a variable without a path reads back without one.
  if (!v.find.empty()) out["find"] = v.find;
  switch (v.type) {
    case bt::VarType::Bool:
      out["value"] = v.boolValue;
      break;
    case bt::VarType::Int:
      out["value"] = v.intValue;
      break;
    case bt::VarType::Float:
      out["value"] = v.floatValue;
      break;
    case bt::VarType::String:
      out["value"] = v.stringValue;
      break;
    case bt::VarType::Object:
      out["value"] = FieldCodec<Handle<GameObject>>::Write(v.objectValue, ctx);
      break;
    case bt::VarType::Control:
      out["value"] = FieldCodec<Handle<ui::Selectable>>::Write(v.controlValue, ctx);
      break;
    case bt::VarType::Canvas:
      out["value"] = FieldCodec<Handle<ui::Canvas>>::Write(v.canvasValue, ctx);
      break;
  }
  return out;
}

}  // namespace hf
