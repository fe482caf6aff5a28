#pragma once
/// Registration of types with the engine's type registry:
///
///   RegisterComponent<PlayerMovement>(r, "PlayerMovement")
///       .Field("speed", &PlayerMovement::speed)
///       .Method("Stop", &PlayerMovement::Stop);
///   RegisterRecord<CameraInfo>(r, "CameraInfo").Field("name", &CameraInfo::name);
///   RegisterEnum<HapticKind>(r, "HapticKind", {{"Selection", 0}, ...});
///   RegisterAsset<AudioData>(r, "AudioData").Field("volume", &AudioData::volume);
///
/// Fields are read from content and copied by Instantiate; methods can be bound
/// to content events and delayed calls; routines can be started by name.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/codec.h"
#include "platform/content/data_asset.h"
#include "platform/content/field_rules.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace boxer {

/// True when values of F can be written back as JSON text.
template <class F>
concept WritableField = requires(const F& v, WriteContext& w) {
  { Codec<F>::Write(v, w) } -> std::convertible_to<std::string>;
};

/// How a method parameter travels in a content event.
template <class A, class Enable = void>
struct ArgCodec {
  static bool Parse(const JsonValue& v, ArgValue& out, ReadContext& ctx) {
    A value{};
    if (!Codec<A>::Read(value, v, ctx)) return false;
    out = value;
    return true;
  }
  static A From(const ArgValue& v) {
    const A* p = std::get_if<A>(&v);
    return p ? *p : A{};
  }
};

template <class E>
struct ArgCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Parse(const JsonValue& v, ArgValue& out, ReadContext& ctx) {
    E value{};
    if (!Codec<E>::Read(value, v, ctx)) return false;
    out = static_cast<int>(value);
    return true;
  }
  static E From(const ArgValue& v) {
    const int* p = std::get_if<int>(&v);
    return static_cast<E>(p ? *p : 0);
  }
};

template <class T>
struct ArgCodec<Ref<T>> {
  static bool Parse(const JsonValue& v, ArgValue& out, ReadContext& ctx) {
    out = ObjectId{};
    ArgValue* slot = &out;
    constexpr bool object = std::is_same_v<T, GameObject>;
    return codec_detail::ReadRef(
        v, ctx, object,
        [slot](GameObject* g, const JsonValue& at, const std::string& component, ReadContext& c) {
          if (!g) return;
          if constexpr (object) {
            (void)at;
            (void)component;
            *slot = g->id();
          } else {
            if (Component* comp =
                    codec_detail::FindComponent(*g, c.types().Find<T>(), component, c, at))
              *slot = comp->id();
          }
        },
        !object);
  }
  static Ref<T> From(const ArgValue& v) {
    const ObjectId* p = std::get_if<ObjectId>(&v);
    return p ? Ref<T>::FromId(*p) : Ref<T>();
  }
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  TypeInfo& info() { return info_; }

  /// A field read from content and copied by Instantiate.
  template <class F>
  TypeBuilder& Field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = Codec<F>::Name();
    f.read = [member](void* self, const JsonValue& v, ReadContext& ctx) {
      return Codec<F>::Read(static_cast<T*>(self)->*member, v, ctx);
    };
    f.copy = [member](void* dst, const void* src, CopyContext& ctx) {
      Codec<F>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, ctx);
    };
    if constexpr (WritableField<F>)
      f.write = [member](const void* self, WriteContext& ctx) {
        return Codec<F>::Write(static_cast<const T*>(self)->*member, ctx);
      };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A field whose value must also keep rule (field_rules.h); a value that
  /// breaks it is reported at its place in the file.
  template <class F>
  TypeBuilder& Field(std::string name, F T::*member, FieldRule<F> rule) {
    Field(std::move(name), member);
    auto read = std::move(info_.fields.back().read);
    info_.fields.back().read = [member, read, rule](void* self, const JsonValue& v,
                                                    ReadContext& ctx) {
      if (!read(self, v, ctx)) return false;
      if (std::string why = rule(static_cast<T*>(self)->*member, ctx); !why.empty()) {
        ctx.Error(v, why);
        return false;
      }
      return true;
    };
    return *this;
  }

  /// A field of run state: copied by Instantiate and shown read-only by the
  /// inspector; content that sets it is refused.
  template <class F>
  TypeBuilder& ReadOnlyField(std::string name, F T::*member) {
    Field(std::move(name), member);
    FieldInfo& f = info_.fields.back();
    f.readOnly = true;
    f.read = [n = f.name](void*, const JsonValue& v, ReadContext& ctx) {
      ctx.Error(v, n + " is run state: shown in the inspector, not set by content");
      return false;
    };
    return *this;
  }

  /// A float getter that content may bind a callback to by name (a duration source).
  template <class R>
  TypeBuilder& Source(std::string name, R (T::*get)() const) {
    info_.sources.push_back({std::move(name), [get](const void* self) {
                               return float((static_cast<const T*>(self)->*get)());
                             }});
    return *this;
  }

  /// An inspector button that calls method, a registered method without arguments.
  TypeBuilder& Button(std::string label, std::string method) {
    info_.editorButtons.push_back({std::move(label), std::move(method)});
    return *this;
  }

  /// The wire spheres the inspector draws while an object with this component is selected.
  TypeBuilder& WireSpheres(std::function<void(const T& self, std::vector<WireSphere>& out)> fn) {
    info_.wireSpheres = [fn = std::move(fn)](const void* self, std::vector<WireSphere>& out) {
      fn(*static_cast<const T*>(self), out);
    };
    return *this;
  }

  /// A value set through a setter (which may act at once) and read through a getter.
  template <class G, class S>
  TypeBuilder& Property(std::string name, G (T::*get)() const, void (T::*set)(S)) {
    using V = std::decay_t<G>;
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = Codec<V>::Name();
    f.read = [set](void* self, const JsonValue& v, ReadContext& ctx) {
      // References in the value resolve once the whole file is read, into this
      // value, so it lives on the heap and the setter gets it again then.
      auto value = std::make_shared<V>();
      size_t deferred = ctx.pendingCount();
      if (!Codec<V>::Read(*value, v, ctx)) return false;
      T* obj = static_cast<T*>(self);
      (obj->*set)(*value);
      if (ctx.pendingCount() != deferred)
        ctx.AfterResolve([obj, set, value] { (obj->*set)(*value); });
      return true;
    };
    f.copy = [get, set](void* dst, const void* src, CopyContext& ctx) {
      V value{};
      Codec<V>::Copy(value, (static_cast<const T*>(src)->*get)(), ctx);
      (static_cast<T*>(dst)->*set)(value);
    };
    if constexpr (WritableField<V>)
      f.write = [get](const void* self, WriteContext& ctx) {
        return Codec<V>::Write((static_cast<const T*>(self)->*get)(), ctx);
      };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A method that content events and delayed calls can call.
  template <class R, class... A>
  TypeBuilder& Method(std::string name, R (T::*fn)(A...)) {
    MethodInfo m = MakeMethod<A...>(std::move(name));
    m.invoke = [fn](void* self, const ArgValue* args) {
      CallWith(static_cast<T*>(self), fn, args, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  template <class R, class... A>
  TypeBuilder& Method(std::string name, R (T::*fn)(A...) const) {
    MethodInfo m = MakeMethod<A...>(std::move(name));
    m.invoke = [fn](void* self, const ArgValue* args) {
      CallWith(static_cast<const T*>(self), fn, args, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  /// A timed routine that can be started by name.
  TypeBuilder& Routine(std::string name, boxer::Routine (T::*fn)()) {
    RoutineInfo r;
    r.name = std::move(name);
    r.start = [fn](void* self) { return (static_cast<T*>(self)->*fn)(); };
    info_.routines.push_back(std::move(r));
    return *this;
  }

 private:
  template <class... A>
  static MethodInfo MakeMethod(std::string name) {
    MethodInfo m;
    m.name = std::move(name);
    (m.params.push_back(
         ParamInfo{Codec<std::decay_t<A>>::Name(), &ArgCodec<std::decay_t<A>>::Parse}),
     ...);
    return m;
  }
  template <class Self, class Fn, size_t... I>
  static void CallWith(Self* self, Fn fn, const ArgValue* args, std::index_sequence<I...>) {
    (void)args;
    (self->*fn)(ArgCodec<std::decay_t<ArgAt<Fn, I>>>::From(args[I])...);
  }
  template <class Fn, size_t I>
  struct ArgOf;
  template <class R, class C, class... A, size_t I>
  struct ArgOf<R (C::*)(A...), I> {
    using type = std::tuple_element_t<I, std::tuple<A...>>;
  };
  template <class R, class C, class... A, size_t I>
  struct ArgOf<R (C::*)(A...) const, I> {
    using type = std::tuple_element_t<I, std::tuple<A...>>;
  };
  template <class Fn, size_t I>
  using ArgAt = typename ArgOf<Fn, I>::type;

  TypeInfo& info_;
};

/// Registers component type T (deriving from Base, itself registered unless it is Component).
template <class T, class Base = Component>
TypeBuilder<T> RegisterComponent(TypeRegistry& r, std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  TypeInfo& info = r.Add(std::move(name), typeid(T), TypeKind::Component);
  if constexpr (!std::is_same_v<Base, Component>) info.base = r.Find<Base>();
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
  info.selfOf = [](Component* c) -> void* { return static_cast<T*>(c); };
  info.findOn = [](const GameObject& g) -> Component* { return g.GetComponent<T>(); };
  return TypeBuilder<T>(info);
}

/// Registers a plain struct read as a JSON object of its fields.
template <class T>
TypeBuilder<T> RegisterRecord(TypeRegistry& r, std::string name) {
  TypeInfo& info = r.Add(std::move(name), typeid(T), TypeKind::Record);
  info.createValue = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
  return TypeBuilder<T>(info);
}

/// Registers a data asset type, a JSON file {"type": name, ...fields}.
template <class T, class Base = DataAsset>
TypeBuilder<T> RegisterAsset(TypeRegistry& r, std::string name) {
  static_assert(std::is_base_of_v<DataAsset, T>);
  TypeInfo& info = r.Add(std::move(name), typeid(T), TypeKind::Asset);
  if constexpr (!std::is_same_v<Base, DataAsset>) info.base = r.Find<Base>();
  if constexpr (!std::is_abstract_v<T>)
    info.createValue = [] {
      std::shared_ptr<Asset> a = std::make_shared<T>();
      return std::shared_ptr<void>(a, static_cast<void*>(a.get()));
    };
  info.selfOfAsset = [](void* base) -> void* { return static_cast<T*>(static_cast<Asset*>(base)); };
  return TypeBuilder<T>(info);
}

/// Registers an enumeration; content may give a value by name or by number.
template <class E>
void RegisterEnum(TypeRegistry& r, std::string name, std::initializer_list<EnumValue> values) {
  static_assert(std::is_enum_v<E>);
  TypeInfo& info = r.Add(std::move(name), typeid(E), TypeKind::Enum);
  info.enumValues.assign(values.begin(), values.end());
}

/// Registers the types of the core and content modules (Transform, GameObject's methods).
void RegisterContentTypes(TypeRegistry& r);

}  // namespace boxer
