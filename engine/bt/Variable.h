// Variable: one named, typed value of a blackboard. The types a tree can use:
// bool, int, float, string, a scene object, a UI control (any Selectable) and
// a canvas. Only the member that matches `type` is meaningful; object values
// are handles, so a variable whose object was destroyed reads as null.
//
// In scene data a variable is {"name": "Hand", "type": "object", "value": "#Tutorial/Hand"};
// the value follows the type's usual field format (references are "#path").
// An object made at run time (a copy of a template) cannot be referenced in
// the file; such a variable names it by `find` instead, "Root/Child/...": the
// first active object named Root, then its children by name. The search runs
// whenever the variable is read while its value is absent, so the copy is
// found once it exists and again after it is replaced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace hf {
namespace ui {
class Selectable;
class Canvas;
}  // namespace ui

namespace bt {

enum class VarType { Bool, Int, Float, String, Object, Control, Canvas };

/// "bool", "int", "float", "string", "object", "control", "canvas".
const char* VarTypeName(VarType type);
std::optional<VarType> ParseVarType(std::string_view name);

/// The variable type that holds values of T.
template <class T>
struct VarTypeOf;
template <>
struct VarTypeOf<bool> {
  static constexpr VarType value = VarType::Bool;
};
template <>
struct VarTypeOf<int32_t> {
  static constexpr VarType value = VarType::Int;
};
template <>
struct VarTypeOf<float> {
  static constexpr VarType value = VarType::Float;
};
template <>
struct VarTypeOf<std::string> {
  static constexpr VarType value = VarType::String;
};
template <>
struct VarTypeOf<Handle<GameObject>> {
  static constexpr VarType value = VarType::Object;
};
template <>
struct VarTypeOf<Handle<ui::Selectable>> {
  static constexpr VarType value = VarType::Control;
};
template <>
struct VarTypeOf<Handle<ui::Canvas>> {
  static constexpr VarType value = VarType::Canvas;
};

struct Variable {
  std::string name;
  VarType type = VarType::Bool;
  bool boolValue = false;
  int32_t intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  Handle<GameObject> objectValue;
  Handle<ui::Selectable> controlValue;
  Handle<ui::Canvas> canvasValue;
  std::string find;

  /// Looks `find` up when the value is an absent object, control or canvas.
  void Refresh();

  /// The value as T; T must be the type's value type (see VarTypeOf).
  template <class T>
  const T& As() const {
    return const_cast<Variable*>(this)->Slot<T>();
  }
  template <class T>
  void Set(const T& value) {
    Slot<T>() = value;
  }
  /// The value as text, for captions and listings ("NULL" for no object).
  std::string ValueText() const;

 private:
  template <class T>
  T& Slot() {
    constexpr VarType kType = VarTypeOf<T>::value;
    if constexpr (kType == VarType::Bool) return boolValue;
    if constexpr (kType == VarType::Int) return intValue;
    if constexpr (kType == VarType::Float) return floatValue;
    if constexpr (kType == VarType::String) return stringValue;
    if constexpr (kType == VarType::Object) return objectValue;
    if constexpr (kType == VarType::Control) return controlValue;
    if constexpr (kType == VarType::Canvas) return canvasValue;
  }
};

}  // namespace bt

template <>
struct FieldCodec<bt::Variable> {
  static bool Read(const Json& j, bt::Variable& v, ReadContext& ctx);
  static Json Write(const bt::Variable& v, WriteContext& ctx);
};

}  // namespace hf
