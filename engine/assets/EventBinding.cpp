/*
 * Runs the calls attached to an event and converts them to and from JSON. Invoke looks up the
 * target, component and method by name at the moment of the call, and a failed lookup skips just
 * that call. Read does not check component or method names against the registry, so a misspelt one
 * shows up at the first Invoke.
 */
#include "engine/assets/EventBinding.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hf {

void EventBinding::Invoke() const { Invoke(Json()); }

void EventBinding::Invoke(const Json& dynamicArg) const {
  // Copy: a call may destroy the object that owns this binding.
  std::vector<PersistentCall> snapshot = calls;
  for (const PersistentCall& call : snapshot) {
    // Asked in each turn of the loop, because an earlier call may have destroyed this target.
    GameObject* go = call.target.Get();
    if (!go) {
      HF_LOG_ERROR("Event call {}.{}: its target object is absent", call.component, call.method);
      continue;
    }
    Component* found = nullptr;
    const TypeInfo* info = nullptr;
    for (auto& c : go->components()) {
      const TypeInfo* ci = TypeRegistry::Get().Of(*c);
      // The first match wins, and info is the component's own type, which may differ from the type
      // the call names.
      if (ci && ci->IsA(call.component)) {
        found = c.get();
        info = ci;
        break;
      }
    }
    if (!found) {
      HF_LOG_ERROR("Event call on \"{}\": no component {}", go->name(), call.component);
      continue;
    }
    const MethodInfo* m = info->FindMethod(call.method);
    if (!m) {
      HF_LOG_ERROR("Event call on \"{}\": {} has no operation {}", go->name(), call.component, call.method);
      continue;
    }
    // The cast yields the address of the complete object, which can differ from the Component
    // pointer under multiple inheritance. A fixed argument beats the event's value: with arg 1, a
    // slider at 0.7 passes 1.
    m->call(dynamic_cast<void*>(found), call.arg.is_null() ? dynamicArg : call.arg);
  }
}

bool FieldCodec<EventBinding>::Read(const Json& j, EventBinding& b, ReadContext& ctx) {
  if (!j.is_array()) return false;
  b.calls.clear();
  b.calls.reserve(j.size());  // reference fixups keep addresses into this list
  for (const Json& c : j) {
    if (!c.is_object() || !c.contains("method") || !c["method"].is_string()) {
      ctx.Error("an event call needs \"target\", \"component\" and \"method\"");
      continue;
    }
    // Filled in place: reading a "#path" target stores the address of call.target for a later
    // fixup, which a local copy would leave dangling.
    PersistentCall& call = b.calls.emplace_back();
    if (c.contains("target")) FieldCodec<Handle<GameObject>>::Read(c["target"], call.target, ctx);
    call.component = c.value("component", "");
    call.method = c["method"].get<std::string>();
    if (c.contains("arg")) call.arg = c["arg"];
  }
  return true;
}

Json FieldCodec<EventBinding>::Write(const EventBinding& b, WriteContext& ctx) {
  Json out = Json::array();
  for (const PersistentCall& call : b.calls) {
    Json c = Json::object();
    c["target"] = FieldCodec<Handle<GameObject>>::Write(call.target, ctx);
    c["component"] = call.component;
    c["method"] = call.method;
    if (!call.arg.is_null()) c["arg"] = call.arg;
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace hf
