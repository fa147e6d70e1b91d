// TypeBuilder<T>: the fluent declaration a type's Describe makes of itself.
//   t.Base<Component>();                        // inherit the base's fields
//   t.Field("mass", &Rigidbody::mass);          // a member (also one a base declares)
//   t.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic);
//   t.Method("Open", &UIScreen::Open);          // a named operation, 0 or 1 argument
#pragma once

#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "engine/assets/FieldCodec.h"

namespace hf {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& base = TypeRegistry::Get().Of<B>();
    info_.base = &base;
    for (const FieldInfo& f : base.fields) {
      // The base's accessors expect a B*; adjust from T* (bases need not sit at offset 0).
      info_.fields.push_back({f.name,
                              [read = f.read](void* self, const Json& j, ReadContext& ctx) {
                                return read(static_cast<B*>(static_cast<T*>(self)), j, ctx);
                              },
                              [write = f.write](const void* self, WriteContext& ctx) {
                                return write(static_cast<const B*>(static_cast<const T*>(self)),
                                             ctx);
                              }});
    }
    return *this;
  }

  template <class M>
  TypeBuilder& Field(const char* name, M T::*member) {
    info_.fields.push_back({name,
                            [member](void* self, const Json& j, ReadContext& ctx) {
                              return FieldCodec<M>::Read(j, static_cast<T*>(self)->*member, ctx);
                            },
                            [member](const void* self, WriteContext& ctx) {
                              return FieldCodec<M>::Write(static_cast<const T*>(self)->*member,
                                                          ctx);
                            }});
    return *this;
  }

  /// A member that a base class declares, listed where this type wants it
  /// (Base<B>() would put all of the base's fields first).
  template <class M, class B>
  requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) TypeBuilder& Field(const char* name,
                                                                                M B::*member) {
    return Field(name, static_cast<M T::*>(member));
  }

  /// A field read through a getter and written through a setter.
  template <class V, class G, class S>
  TypeBuilder& Property(const char* name, G getter, S setter) {
    info_.fields.push_back({name,
                            [setter](void* self, const Json& j, ReadContext& ctx) {
                              V v{};
                              if (!FieldCodec<V>::Read(j, v, ctx)) return false;
                              (static_cast<T*>(self)->*setter)(v);
                              return true;
                            },
                            [getter](const void* self, WriteContext& ctx) {
                              return FieldCodec<V>::Write((static_cast<const T*>(self)->*getter)(),
                                                          ctx);
                            }});
    return *this;
  }

  TypeBuilder& Method(const char* name, void (T::*fn)()) {
    info_.methods.push_back(
        {name, ArgKind::None, [fn](void* self, const Json&) { (static_cast<T*>(self)->*fn)(); }});
    return *this;
  }
  template <class A>
  TypeBuilder& Method(const char* name, void (T::*fn)(A)) {
    using V = std::remove_cvref_t<A>;
    ArgKind kind;
    if constexpr (std::is_same_v<V, bool>)
      kind = ArgKind::Bool;
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
      kind = ArgKind::Int;
    else if constexpr (std::is_floating_point_v<V>)
      kind = ArgKind::Float;
    else {
      static_assert(std::is_same_v<V, std::string>, "operations take bool, int, float or string");
      kind = ArgKind::String;
    }
    info_.methods.push_back({name, kind, [fn](void* self, const Json& arg) {
                               V v{};
                               if constexpr (std::is_enum_v<V>) {
                                 if (arg.is_number_integer())
                                   v = static_cast<V>(arg.get<int64_t>());
                               } else if constexpr (std::is_same_v<V, std::string>) {
                                 if (arg.is_string()) v = arg.get<std::string>();
                               } else {
                                 if (arg.is_number() || arg.is_boolean()) v = arg.get<V>();
                               }
                               (static_cast<T*>(self)->*fn)(v);
                             }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

/// Reads the fields named in `j` into `self` (described by `info`); fields
/// absent from `j` keep their values; unknown fields are reported.
bool ReadFields(const TypeInfo& info, void* self, const Json& j, ReadContext& ctx);
/// The same, passing over the members named in `skip` (the "type" and
/// "enabled" that sit beside a component's fields), without copying `j`.
bool ReadFields(const TypeInfo& info, void* self, const Json& j, ReadContext& ctx,
                std::initializer_list<std::string_view> skip);
Json WriteFields(const TypeInfo& info, const void* self, WriteContext& ctx);

/// Structs that describe themselves are objects of their fields.
template <class T>
    struct FieldCodec < T,
    std::enable_if_t < std::is_class_v<T>&& requires(TypeBuilder<T>& b) {
  T::Describe(b);
} >> {static bool Read(const Json& j, T& v, ReadContext& ctx){if (!j.is_object()) return false;
return ReadFields(TypeRegistry::Get().Of<T>(), &v, j, ctx);
}  // namespace hf
static Json Write(const T& v, WriteContext& ctx) {
  return WriteFields(TypeRegistry::Get().Of<T>(), &v, ctx);
}
}
;

/// A polymorphic object chosen by name: {"type": "UIMainMenu", ...fields}.
template <class Base>
struct FieldCodec<std::unique_ptr<Base>, std::enable_if_t<std::is_polymorphic_v<Base>>> {
  static bool Read(const Json& j, std::unique_ptr<Base>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) return false;
    std::string name = j["type"].get<std::string>();
    v = TypeRegistry::Get().CreateDerived<Base>(name);
    if (!v) {
      ctx.Error("unknown type \"{}\"", name);
      return true;  // reported; the field stays empty
    }
    const TypeInfo* info = TypeRegistry::Get().Find(name);
    return ReadFields(*info, dynamic_cast<void*>(v.get()), j, ctx, {"type"});
  }
  static Json Write(const std::unique_ptr<Base>& v, WriteContext& ctx) {
    if (!v) return Json();
    const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(*v)));
    if (!info) return Json();
    Json out = WriteFields(*info, dynamic_cast<const void*>(v.get()), ctx);
    out["type"] = info->name;  // last: a field of that name must not hide the type
    return out;
  }
};

}  // namespace hf
