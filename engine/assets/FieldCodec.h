// FieldCodec<T>: how a field of type T is read from and written to JSON.
// Provided here: bool, integers, floats, enums (as integers), strings,
// Vec2/Vec3 (arrays), Quat ([x,y,z] Euler degrees or [x,y,z,w]), Color
// ([r,g,b,a] or "#rrggbb[aa]"), Rect, std::vector, std::optional, Handle<T>
// (a reference "#path" within the file), std::unique_ptr<Base> (an object
// {"type": "Name", ...fields} of a registered derived type) and any struct
// with a static Describe (an object of its fields). Other modules add
// specialisations for their own types (curves, clips).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

class TypeRegistry;

template <class T, class Enable = void>
struct FieldCodec;  // no codec: the field's type cannot be saved

template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& v, ReadContext&) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number_integer())
      v = j.get<int64_t>() != 0;
    else
      return false;
    return true;
  }
  static Json Write(const bool& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& v, ReadContext&) {
    if (!j.is_number()) return false;
    if constexpr (std::is_integral_v<T>) {
      if (j.is_number_float()) return false;
    }
    v = j.get<T>();
    return true;
  }
  static Json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Read(const Json& j, T& v, ReadContext&) {
    if (!j.is_number_integer()) return false;
    v = static_cast<T>(j.get<int64_t>());
    return true;
  }
  static Json Write(const T& v, WriteContext&) { return static_cast<int64_t>(v); }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& v, ReadContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
};

namespace detail {
inline bool ReadFloats(const Json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static bool Read(const Json& j, Vec2& v, ReadContext&) { return detail::ReadFloats(j, &v.x, 2); }
  static Json Write(const Vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static bool Read(const Json& j, Vec3& v, ReadContext&) { return detail::ReadFloats(j, &v.x, 3); }
  static Json Write(const Vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Quat> {
  static bool Read(const Json& j, Quat& q, ReadContext&) {
    float f[4];
    if (detail::ReadFloats(j, f, 3)) {
      q = Quat::Euler(f[0], f[1], f[2]);
      return true;
    }
    if (!detail::ReadFloats(j, f, 4)) return false;
    q = Quat{f[0], f[1], f[2], f[3]}.Normalized();
    return true;
  }
  static Json Write(const Quat& q, WriteContext&) { return Json::array({q.x, q.y, q.z, q.w}); }
};

template <>
struct FieldCodec<Color> {
  static bool Read(const Json& j, Color& c, ReadContext&);
  static Json Write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<Rect> {
  static bool Read(const Json& j, Rect& r, ReadContext&) { return detail::ReadFloats(j, &r.x, 4); }
  static Json Write(const Rect& r, WriteContext&) {
    return Json::array({r.x, r.y, r.width, r.height});
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
    if (!j.is_array()) return false;
    v.clear();
    v.reserve(j.size());
    for (const Json& e : j) {
      v.emplace_back();
      if (!FieldCodec<T>::Read(e, v.back(), ctx)) return false;
    }
    return true;
  }
  static Json Write(const std::vector<T>& v, WriteContext& ctx) {
    Json a = Json::array();
    for (const T& e : v) a.push_back(FieldCodec<T>::Write(e, ctx));
    return a;
  }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static bool Read(const Json& j, std::optional<T>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    // Read in place: reference fixups keep the address of what they fill.
    v.emplace();
    if (FieldCodec<T>::Read(j, *v, ctx)) return true;
    v.reset();
    return false;
  }
  static Json Write(const std::optional<T>& v, WriteContext& ctx) {
    return v ? FieldCodec<T>::Write(*v, ctx) : Json();
  }
};

/// References: "#path" within the file, null for none. A component reference
/// names the object; the first component of the field's type on it is taken.
/// In a copy, references to objects outside the copied tree stay as they are
/// ({"$id": [slot, generation]}).
template <class T>
struct FieldCodec<Handle<T>> {
  static bool Read(const Json& j, Handle<T>& h, ReadContext& ctx) {
    if (j.is_null()) {
      h = nullptr;
      return true;
    }
    if (j.is_object() && j.contains("$id")) {
      const Json& id = j["$id"];
      h = dynamic_cast<T*>(Object::Resolve({id[0].get<uint32_t>(), id[1].get<uint32_t>()}));
      return true;
    }
    if (!j.is_string()) return false;
    std::string ref = j.get<std::string>();
    std::string where = ctx.objectPath;
    Handle<T>* target = &h;
    // The field lives in an object that outlives the read, so filling it later is safe.
    ctx.fixups.push_back([target, ref, where, &ctx] {
      std::string saved = ctx.objectPath;
      ctx.objectPath = where;
      GameObject* go = ctx.ResolveObject(ref);
      if (go) {
        if constexpr (std::is_same_v<T, GameObject>) {
          *target = go;
        } else {
          T* c = go->GetComponent<T>();
          if (!c) ctx.Error("reference \"{}\" names an object without the wanted component", ref);
          *target = c;
        }
      }
      ctx.objectPath = saved;
    });
    return true;
  }
  static Json Write(const Handle<T>& h, WriteContext& ctx) {
    T* p = h.Get();
    if (!p) return Json();
    const GameObject* go;
    if constexpr (std::is_same_v<T, GameObject>)
      go = p;
    else
      go = &p->gameObject();
    std::string path = ctx.PathOf(*go);
    if (!path.empty()) return path;
    ObjectId id = p->id();
    return Json{{"$id", Json::array({id.index, id.generation})}};
  }
};

}  // namespace hf
