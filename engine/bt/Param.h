// Param<T>: a task parameter that holds either a fixed value or a reference
// to a blackboard variable of the tree. In a tree file a fixed value is
// written as the plain value (true, 3, "text"); a reference as
// {"var": "Name"}. Object parameters (scene objects, controls, canvases) are
// always references, since a tree file holds no scene objects; an unset one
// is null. Get() reads the current value on every call, so a variable that
// changes or appears later (a merged one) is seen at once.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/bt/Variable.h"
#include "engine/bt/VariableResolver.h"

namespace hf::bt {

class ParamBase {
 public:
  bool IsReference() const { return !ref_.empty(); }
  const std::string& VariableName() const { return ref_; }
  void Bind(const VariableResolver* resolver) { resolver_ = resolver; }

 protected:
  std::string ref_;
  const VariableResolver* resolver_ = nullptr;
};

/// The references met while a tree file is read, checked once it is built.
struct ParamReference {
  ParamBase* param;
  std::string name;
  VarType type;
  std::string where;  ///< node path, for the error line
};
class ParamCollector {
 public:
  ParamCollector();
  ~ParamCollector();
  ParamCollector(const ParamCollector&) = delete;
  ParamCollector& operator=(const ParamCollector&) = delete;
  /// The collector of the tree file being read on this thread, or null.
  static ParamCollector* Current();
  std::vector<ParamReference> references;

 private:
  ParamCollector* previous_;
};

template <class T>
class Param : public ParamBase {
 public:
  Param() = default;
  Param(T value) : value_(std::move(value)) {}  // NOLINT: a fixed value reads naturally

  T Get() const {
    if (!IsReference()) return value_;
    const Variable* v = resolver_ ? resolver_->Resolve(ref_, VarTypeOf<T>::value) : nullptr;
    return v ? v->As<T>() : T{};
  }
  /// For captions: the variable's name with a leading '$', or the fixed value.
  std::string Text() const {
    if (IsReference()) return "$" + ref_;
    Variable v;
    v.type = VarTypeOf<T>::value;
    v.Set(value_);
    return v.ValueText();
  }

  void SetReference(std::string name) { ref_ = std::move(name); }
  T& FixedValue() { return value_; }
  const T& FixedValue() const { return value_; }

 private:
  T value_{};
};

}  // namespace hf::bt

namespace hf {

template <class T>
struct FieldCodec<bt::Param<T>> {
  static bool Read(const Json& j, bt::Param<T>& p, ReadContext& ctx) {
    if (j.is_object() && j.contains("var")) {
      if (!j["var"].is_string()) return false;
      std::string name = j["var"].get<std::string>();
      if (bt::ParamCollector* c = bt::ParamCollector::Current())
        c->references.push_back({&p, name, bt::VarTypeOf<T>::value, ctx.objectPath});
      p.SetReference(std::move(name));
      return true;
    }
    return FieldCodec<T>::Read(j, p.FixedValue(), ctx);
  }
  static Json Write(const bt::Param<T>& p, WriteContext& ctx) {
    if (p.IsReference()) return Json{{"var", p.VariableName()}};
    return FieldCodec<T>::Write(p.FixedValue(), ctx);
  }
};

}  // namespace hf
