// EventBinding: calls that scene data attaches to an event (a button's click,
// a slider's change), each naming an object, a component type on it and a
// named operation with at most one argument:
//   "onClick": [{"target": "#Screens/Shop", "component": "UIScreen",
//                "method": "Open", "arg": "UIShop"}]
// A call whose target, component or operation is missing logs one error when
// it is invoked and the other calls still run.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Json.h"
#include "engine/core/Handle.h"

namespace hf {

class GameObject;

struct PersistentCall {
  Handle<GameObject> target;
  std::string component;
  std::string method;
  Json arg;  ///< null for an operation without argument
};

class EventBinding {
 public:
  std::vector<PersistentCall> calls;

  void Invoke() const;
  /// Invoke with the event's own value where a call's operation takes one and
  /// the data gave no fixed argument (a slider passing its value).
  void Invoke(const Json& dynamicArg) const;
  bool empty() const { return calls.empty(); }
};

template <>
struct FieldCodec<EventBinding> {
  static bool Read(const Json& j, EventBinding& b, ReadContext& ctx);
  static Json Write(const EventBinding& b, WriteContext& ctx);
};

}  // namespace hf
