// TypeRegistry: what the engine knows about serialisable types. Each type
// declares its fields (and named operations) once, in a static
//   static void Describe(TypeBuilder<T>& t) { t.Field("mass", &T::mass); }
// and that one declaration drives scene and template loading, copying
// (Instantiate), configuration assets and any tool that lists fields.
//
// Register a component with HF_COMPONENT(T) in its .cpp, a plain object held
// polymorphically by a field (std::unique_ptr<Base>) with HF_TYPE_OF(T, Base),
// and a plain type looked up by name (configuration assets) with HF_TYPE(T).
// Plain structs used only as nested fields need no macro.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/Component.h"

namespace hf {

class Component;
class Object;
class GameObject;
class ReadContext;
class WriteContext;

/// Kind of the single argument of a named operation.
enum class ArgKind { None, Bool, Int, Float, String };

struct FieldInfo {
  std::string name;
  /// Reads `json` into the field of the object at `self` (the most derived object).
  std::function<bool(void* self, const Json& json, ReadContext& ctx)> read;
  std::function<Json(const void* self, WriteContext& ctx)> write;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  /// Calls the operation; `arg` is ignored for ArgKind::None.
  std::function<void(void* self, const Json& arg)> call;
};

class TypeInfo {
 public:
  std::string name;  ///< simple name, without namespaces
  std::type_index type{typeid(void)};
  const TypeInfo* base = nullptr;  ///< for look-up of inherited operations by name
  std::function<std::unique_ptr<Component>()> createComponent;  ///< set for components
  std::vector<FieldInfo> fields;                                ///< own and inherited
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
  bool IsA(std::string_view typeName) const;  ///< this type or a base has that name
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  /// The description of T, built from T::Describe on first use.
  template <class T>
  const TypeInfo& Of();
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  /// Description of the dynamic type of a component.
  const TypeInfo* Of(const Component& c) const;

  template <class T>
  void RegisterComponent();
  template <class T>
  void RegisterName() {
    byName_[Of<T>().name] = &Of<T>();
  }
  template <class T, class Base>
  void RegisterDerived();

  /// Creates a registered type derived from Base by name; null if unknown.
  template <class Base>
  std::unique_ptr<Base> CreateDerived(std::string_view name) const {
    auto it = factories_.find(Key(typeid(Base), name));
    if (it == factories_.end()) return nullptr;
    return std::unique_ptr<Base>(static_cast<Base*>(it->second()));
  }
  /// Names of the types registered as derived from Base, sorted (for tools).
  template <class Base>
  std::vector<std::string> DerivedNames() const {
    return DerivedNames(typeid(Base));
  }
  std::vector<std::string> DerivedNames(std::type_index base) const;
  /// Names of every registered component type, sorted (for tools).
  std::vector<std::string> ComponentNames() const;

  /// Simple type name of T (namespaces removed).
  static std::string SimpleName(const std::type_info& t);

 private:
  static std::string Key(std::type_index t, std::string_view name) {
    return std::string(t.name()) + "|" + std::string(name);
  }
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::unordered_map<std::string, std::function<void*()>> factories_;
};

}  // namespace hf

#include "engine/assets/TypeBuilder.h"

namespace hf {

template <class T>
const TypeInfo& TypeRegistry::Of() {
  auto it = byType_.find(typeid(T));
  if (it != byType_.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  TypeInfo& ref = *info;
  ref.name = SimpleName(typeid(T));
  ref.type = typeid(T);
  byType_[typeid(T)] = std::move(info);
  TypeBuilder<T> builder(ref);
  if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
  return ref;
}

template <class T>
void TypeRegistry::RegisterComponent() {
  TypeInfo& info = const_cast<TypeInfo&>(Of<T>());
  info.createComponent = [] {
    auto* c = new T();
    Component::NotePhases(*c);
    return std::unique_ptr<Component>(c);
  };
  byName_[info.name] = &info;
}

template <class T, class Base>
void TypeRegistry::RegisterDerived() {
  RegisterName<T>();
  factories_[Key(typeid(Base), Of<T>().name)] = [] {
    return static_cast<void*>(static_cast<Base*>(new T()));
  };
}

namespace detail {
template <class T>
struct AutoRegister {
  template <class Fn>
  explicit AutoRegister(Fn fn) {
    fn();
  }
};
}  // namespace detail

}  // namespace hf

#define HF_REG_CAT2(a, b) a##b
#define HF_REG_CAT(a, b) HF_REG_CAT2(a, b)
/// Registers a component type for scene files; put it in the type's .cpp.
#define HF_COMPONENT(T)                                  \
  static const ::hf::detail::AutoRegister<T> HF_REG_CAT( \
      hf_register_, __LINE__)([] { ::hf::TypeRegistry::Get().RegisterComponent<T>(); })
/// Registers a plain type so it can be found by name (configuration assets).
#define HF_TYPE(T)                                       \
  static const ::hf::detail::AutoRegister<T> HF_REG_CAT( \
      hf_register_, __LINE__)([] { ::hf::TypeRegistry::Get().RegisterName<T>(); })
/// Registers T as a type a std::unique_ptr<Base> field can hold, chosen by name in the data.
#define HF_TYPE_OF(T, Base)                              \
  static const ::hf::detail::AutoRegister<T> HF_REG_CAT( \
      hf_register_, __LINE__)([] { ::hf::TypeRegistry::Get().RegisterDerived<T, Base>(); })
