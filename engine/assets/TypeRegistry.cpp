/*
 * Looks up type descriptions by name or by dynamic type, and moves an object's fields to and from
 * JSON through the accessors those descriptions hold. Registration fills the maps of one shared
 * registry, and the lookups here only read them, giving null for a type that was not entered.
 * ReadFields and WriteFields know nothing of the concrete type: they pass a bare pointer to each
 * accessor, so it must point to the very type the description was built for.
 */
#include "engine/assets/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Component.h"

namespace hf {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

// Methods are not copied into derived descriptions as fields are, so this climbs the base chain;
// the nearest type's method wins over a base's of the same name.
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->name == typeName) return true;
  return false;
}

TypeRegistry& TypeRegistry::Get() {
  // Never deleted, so descriptions stay valid even while other statics are destroyed at exit.
  static TypeRegistry* registry = new TypeRegistry();  // used from static initialisers
  return *registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Of(const Component& c) const {
  return Find(std::type_index(typeid(c)));
}

std::vector<std::string> TypeRegistry::DerivedNames(std::type_index base) const {
  const std::string prefix = Key(base, "");
  std::vector<std::string> names;
  // Keys are the base's type name, "|", then the derived name; the bar stops a base whose name
  // merely begins another's from matching.
  for (const auto& [key, factory] : factories_)
    if (key.rfind(prefix, 0) == 0) names.push_back(key.substr(prefix.size()));
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
  std::vector<std::string> names;
  for (auto& [name, info] : byName_)
    if (info->createComponent) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

std::string TypeRegistry::SimpleName(const std::type_info& t) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string full = status == 0 && demangled ? demangled : t.name();
  // The demangler allocates with malloc, so free it is; null is harmless here.
  std::free(demangled);
  // Drop template arguments' namespaces too: keep what follows the last "::" outside <...>.
  int depth = 0;
  size_t start = 0;
  // For "hf::Foo<hf::Bar>" start becomes 4 and the "::" at depth 1 is passed over, giving
  // "Foo<hf::Bar>".
  for (size_t i = 0; i < full.size(); ++i) {
    char ch = full[i];
    if (ch == '<')
      ++depth;
    else if (ch == '>')
      --depth;
    else if (depth == 0 && ch == ':' && i + 1 < full.size() && full[i + 1] == ':')
      start = i + 2;
  }
  return full.substr(start);
}

bool ReadFields(const TypeInfo& info, void* self, const Json& j, ReadContext& ctx) {
  return ReadFields(info, self, j, ctx, {});
}

// False only when j is not an object; a bad or unknown field is reported and the rest still load.
bool ReadFields(const TypeInfo& info, void* self, const Json& j, ReadContext& ctx,
                std::initializer_list<std::string_view> skip) {
  if (!j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(skip.begin(), skip.end(), std::string_view(it.key())) != skip.end()) continue;
    const FieldInfo* f = info.FindField(it.key());
    if (!f) {
      ctx.Error("unknown field \"{}\" on {}", it.key(), info.name);
      continue;
    }
    if (!f->read(self, it.value(), ctx))
      ctx.Error("field \"{}\" of {} has a value of the wrong kind: {}", it.key(), info.name,
                it.value().dump());
  }
  return true;
}

Json WriteFields(const TypeInfo& info, const void* self, WriteContext& ctx) {
  // Starts as an object so that a type without fields writes {}, which ReadFields accepts, rather
  // than null.
  Json out = Json::object();
  for (const FieldInfo& f : info.fields) out[f.name] = f.write(self, ctx);
  return out;
}

bool FieldCodec<Color>::Read(const Json& j, Color& c, ReadContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    if (*end) return false;
    // Eight digits carry alpha in the low byte: "#FF000080" gives colour 0xFF0000 and alpha
    // 128/255, about 0.5.
    if (s.size() == 7)
      c = Color::Hex(static_cast<uint32_t>(v));
    else
      c = Color::Hex(static_cast<uint32_t>(v >> 8), (v & 255) / 255.0f);
    return true;
  }
  // Alpha starts at 1, so three numbers give an opaque colour.
  float f[4] = {1, 1, 1, 1};
  if (detail::ReadFloats(j, f, 3) || detail::ReadFloats(j, f, 4)) {
    c = {f[0], f[1], f[2], f[3]};
    return true;
  }
  return false;
}

}  // namespace hf
