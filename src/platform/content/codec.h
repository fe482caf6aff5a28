/*
 * Picks, at compile time, the functions that name, read, copy and in some cases write a field of a
 * given C++ type. The templates stay thin: they check the JSON kind or pass typeid to the plain
 * functions in codec_detail, which look the type up in the registry. Lists and maps call the codec
 * of their element type, so the kinds nest. Read returns false after recording a fault in the
 * ReadContext, and may already have changed its target by then. References are filled in after
 * Read returns, through pointers to the fields, so a value just read must not be moved before they
 * are resolved.
 */
#pragma once
/// How each kind of field value is read from JSON and copied by Instantiate.
/// A type is supported when Codec<T> exists: the scalars, math types,
/// registered enums and records, Ref<T>, std::shared_ptr<Asset type>,
/// std::vector<T>, std::map<std::string, T> and ContentEvent.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/content/asset.h"
#include "platform/content/asset_cache.h"
#include "platform/content/content_event.h"
#include "platform/content/json_value.h"
#include "platform/content/read_context.h"
#include "platform/content/write_context.h"
#include "platform/core/copy_context.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace boxer {

// Has no body, so a field of a type without a codec, such as double, fails to compile instead of
// being skipped at run time. Enable is there for the specializations that pick types by a
// condition.
template <class T, class Enable = void>
struct Codec;

/// True for plain structs read as records; false for the kinds with codecs of their own.
template <class T>
struct IsRecordType : std::bool_constant<std::is_class_v<T>> {};
// Without this, Ref<T> would match both its own codec and the record codec at the end, and the
// compiler could not choose. A new codec for a class template needs a line like it here.
template <class T>
struct IsRecordType<Ref<T>> : std::false_type {};
template <class T>
struct IsRecordType<std::vector<T>> : std::false_type {};
template <class T>
struct IsRecordType<std::map<std::string, T>> : std::false_type {};
// Covers pointers to anything, not just to assets, so a shared_ptr to another type has no codec at
// all and does not compile, rather than being read as a record.
template <class T>
struct IsRecordType<std::shared_ptr<T>> : std::false_type {};
template <>
struct IsRecordType<ContentEvent> : std::false_type {};
template <>
struct IsRecordType<std::string> : std::false_type {};
template <>
struct IsRecordType<Vector2> : std::false_type {};
template <>
struct IsRecordType<Vector3> : std::false_type {};
template <>
struct IsRecordType<Vector4> : std::false_type {};
template <>
struct IsRecordType<Quaternion> : std::false_type {};
template <>
struct IsRecordType<Color> : std::false_type {};

namespace codec_detail {
/// JSON text of numbers: the shortest form that reads back to the same float.
std::string WriteFloat(float v);
// Writes n floats from v as a JSON array: 1, 0.5 and 2 give [1, 0.5, 2].
std::string WriteFloats(const float* v, size_t n);
std::string WriteString(const std::string& s);
std::string WriteEnum(const WriteContext& ctx, const std::type_info& type, int value);
// out needs room for maxCount floats. what completes the message "expected ..., got ...". count,
// when given, receives the number of items read from an array, for callers that accept more than
// one length.
bool ReadFloats(const JsonValue& v, ReadContext& ctx, float* out, size_t minCount, size_t maxCount,
                const char* what, size_t* count = nullptr);
// Both bounds are allowed values. out is left alone when the value is refused.
bool ReadInt(const JsonValue& v, ReadContext& ctx, int64_t min, int64_t max, int64_t& out);
/// Reads a registered enum value (its name, or its number); false after an error.
bool ReadEnum(const JsonValue& v, ReadContext& ctx, const std::type_info& type, int& out);
std::string EnumName(TypeRegistry& types, const std::type_info& type);
/// Reads a registered record's fields from an object; false after an error.
bool ReadRecord(const JsonValue& v, ReadContext& ctx, const std::type_info& type, void* self);
// dst and src must both point to objects of exactly the type given, since the void pointers carry
// no check of their own.
void CopyRecord(const std::type_info& type, void* dst, const void* src, CopyContext& ctx);
/// Reads {"ref": id[, "component": Type]} or {"asset": template path} (templates only when
/// allowTemplate, "component" only when allowComponent). Calls assign with the target
/// later, or at once for templates and null.
using RefAssign = std::function<void(GameObject* target, const JsonValue& at,
                                     const std::string& component, ReadContext& ctx)>;
bool ReadRef(const JsonValue& v, ReadContext& ctx, bool allowTemplate, RefAssign assign,
             bool allowComponent = true);
// Returns null after recording an error. The asset may be of any kind; the caller checks that it
// fits the field.
std::shared_ptr<Asset> ReadAsset(const JsonValue& v, ReadContext& ctx);
/// The component of type on object, honouring an explicit component name from content.
Component* FindComponent(GameObject& object, const TypeInfo* wanted, const std::string& named,
                         ReadContext& ctx, const JsonValue& at);
// out must stay where it is, and its calls must not be added to or removed, until the deferred
// targets and arguments are resolved.
bool ReadContentEvent(ContentEvent& out, const JsonValue& v, ReadContext& ctx);
/// Reads the "component", "method" and "args" of a call object (both names
/// present) against the registry; false after an error.
bool ReadMethodCall(const JsonValue& call, ReadContext& ctx, const TypeInfo*& type,
                    const MethodInfo*& method, std::vector<ArgValue>& args);
}  // namespace codec_detail

template <>
struct Codec<bool> {
  static std::string Name() { return "bool"; }
  static bool Read(bool& out, const JsonValue& v, ReadContext& ctx) {
    // Takes the JSON words true and false alone; 0, 1 and "true" are refused.
    if (!v.isBool()) {
      ctx.Error(v, std::string("expected true or false, got ") + v.KindName());
      return false;
    }
    out = v.asBool();
    return true;
  }
  static void Copy(bool& d, const bool& s, CopyContext&) { d = s; }
  static std::string Write(const bool& v, WriteContext&) { return v ? "true" : "false"; }
};

template <>
struct Codec<int> {
  static std::string Name() { return "int"; }
  static bool Read(int& out, const JsonValue& v, ReadContext& ctx) {
    int64_t i;
    // The bounds make the cast below lossless: 2147483648 is refused here instead of wrapping to a
    // negative int. i has no value until ReadInt succeeds.
    if (!codec_detail::ReadInt(v, ctx, INT32_MIN, INT32_MAX, i)) return false;
    out = static_cast<int>(i);
    return true;
  }
  static void Copy(int& d, const int& s, CopyContext&) { d = s; }
  static std::string Write(const int& v, WriteContext&) { return std::to_string(v); }
};

template <>
struct Codec<float> {
  static std::string Name() { return "float"; }
  static bool Read(float& out, const JsonValue& v, ReadContext& ctx) {
    // A maxCount of 1 makes ReadFloats expect a bare number, so [1.5] is refused where 1.5 is
    // read.
    return codec_detail::ReadFloats(v, ctx, &out, 1, 1, "a number");
  }
  static void Copy(float& d, const float& s, CopyContext&) { d = s; }
  static std::string Write(const float& v, WriteContext&) { return codec_detail::WriteFloat(v); }
};

template <>
struct Codec<std::string> {
  static std::string Name() { return "string"; }
  static bool Read(std::string& out, const JsonValue& v, ReadContext& ctx) {
    if (!v.isString()) {
      ctx.Error(v, std::string("expected a string, got ") + v.KindName());
      return false;
    }
    out = v.asString();
    return true;
  }
  static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
  static std::string Write(const std::string& v, WriteContext&) {
    return codec_detail::WriteString(v);
  }
};

template <>
struct Codec<Vector2> {
  static std::string Name() { return "Vector2"; }
  static bool Read(Vector2& out, const JsonValue& v, ReadContext& ctx) {
    // Passes the address of x as an array of floats, here and in the other vector codecs. That
    // relies on the members lying next to each other in the order of the JSON array.
    return codec_detail::ReadFloats(v, ctx, &out.x, 2, 2, "an array of 2 numbers");
  }
  static void Copy(Vector2& d, const Vector2& s, CopyContext&) { d = s; }
  static std::string Write(const Vector2& v, WriteContext&) {
    return codec_detail::WriteFloats(&v.x, 2);
  }
};

template <>
struct Codec<Vector3> {
  static std::string Name() { return "Vector3"; }
  static bool Read(Vector3& out, const JsonValue& v, ReadContext& ctx) {
    return codec_detail::ReadFloats(v, ctx, &out.x, 3, 3, "an array of 3 numbers");
  }
  static void Copy(Vector3& d, const Vector3& s, CopyContext&) { d = s; }
  static std::string Write(const Vector3& v, WriteContext&) {
    return codec_detail::WriteFloats(&v.x, 3);
  }
};

template <>
struct Codec<Vector4> {
  static std::string Name() { return "Vector4"; }
  static bool Read(Vector4& out, const JsonValue& v, ReadContext& ctx) {
    return codec_detail::ReadFloats(v, ctx, &out.x, 4, 4, "an array of 4 numbers");
  }
  static void Copy(Vector4& d, const Vector4& s, CopyContext&) { d = s; }
  static std::string Write(const Vector4& v, WriteContext&) {
    return codec_detail::WriteFloats(&v.x, 4);
  }
};

/// Euler angles in degrees [x, y, z], or a quaternion [x, y, z, w].
template <>
struct Codec<Quaternion> {
  static std::string Name() { return "rotation"; }
  static bool Read(Quaternion& out, const JsonValue& v, ReadContext& ctx) {
    float f[4];
    size_t n = 0;
    if (!codec_detail::ReadFloats(v, ctx, f, 3, 4,
                                  "an array of 3 Euler angles or 4 quaternion parts", &n))
      return false;
    // The number of items decides the meaning: three are angles, four are quaternion parts. f[3]
    // is unset when n is 3 and is not touched then. Four parts are normalized because hand-written
    // or rounded numbers seldom have length 1; [0, 0, 0, 2] stands for the same rotation as [0, 0,
    // 0, 1].
    out = n == 3 ? Quaternion::Euler(f[0], f[1], f[2])
                 : Quaternion(f[0], f[1], f[2], f[3]).Normalized();
    return true;
  }
  static void Copy(Quaternion& d, const Quaternion& s, CopyContext&) { d = s; }
  /// As Euler angles in degrees.
  static std::string Write(const Quaternion& v, WriteContext&) {
    // Three numbers are written, so reading them back takes the Euler branch of Read.
    Vector3 e = v.eulerAngles();
    return codec_detail::WriteFloats(&e.x, 3);
  }
};

/// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> {
  static std::string Name() { return "Color"; }
  static bool Read(Color& out, const JsonValue& v, ReadContext& ctx);
  static void Copy(Color& d, const Color& s, CopyContext&) { d = s; }
  static std::string Write(const Color& v, WriteContext&) {
    // Alpha is written even when it is 1, so the text is an array of four, which Read accepts.
    return codec_detail::WriteFloats(&v.r, 4);
  }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Name() { return "enum"; }
  static bool Read(E& out, const JsonValue& v, ReadContext& ctx) {
    int i;
    // Enum values travel as int in both directions, so an enum with a wider underlying type has to
    // keep its values within the range of int.
    if (!codec_detail::ReadEnum(v, ctx, typeid(E), i)) return false;
    out = static_cast<E>(i);
    return true;
  }
  static void Copy(E& d, const E& s, CopyContext&) { d = s; }
  static std::string Write(const E& v, WriteContext& ctx) {
    return codec_detail::WriteEnum(ctx, typeid(E), static_cast<int>(v));
  }
};

template <class T>
struct Codec<Ref<T>> {
  static std::string Name() { return "reference"; }
  static bool Read(Ref<T>& out, const JsonValue& v, ReadContext& ctx) {
    // Empties the field first, so it holds no stale reference while the new one waits to be
    // resolved, nor after a failure.
    out.Reset();
    Ref<T>* field = &out;
    // Decides both options of ReadRef: a field for a GameObject may take a template but no
    // "component", and a field for a component type the reverse.
    constexpr bool object = std::is_same_v<T, GameObject>;
    return codec_detail::ReadRef(
        v, ctx, object,
        [field](GameObject* target, const JsonValue& at, const std::string& component,
                ReadContext& c) {
          if (!target) return field->Reset();
          if constexpr (object) {
            (void)at;
            (void)component;
            *field = Ref<T>(target);
          } else {
            Component* comp =
                codec_detail::FindComponent(*target, c.types().Find<T>(), component, c, at);
            // When no fitting component is found, FindComponent has already recorded the error and
            // the field stays empty.
            if (comp) *field = Ref<T>(dynamic_cast<T*>(comp));
          }
        },
        !object);
  }
  // The id goes through ctx.Remap instead of being copied as it is, so the context decides which
  // object the copy refers to.
  static void Copy(Ref<T>& d, const Ref<T>& s, CopyContext& ctx) {
    d = Ref<T>::FromId(ctx.Remap(s.id()));
  }
};

template <class T>
struct Codec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static std::string Name() { return "asset"; }
  static bool Read(std::shared_ptr<T>& out, const JsonValue& v, ReadContext& ctx) {
    // Emptied before anything can fail. A JSON null then succeeds and leaves the field without an
    // asset.
    out.reset();
    if (v.isNull()) return true;
    std::shared_ptr<Asset> a = codec_detail::ReadAsset(v, ctx);
    if (!a) return false;
    // The cache hands out plain Asset pointers, so a file of another kind shows up only here, as a
    // null result of the cast.
    out = std::dynamic_pointer_cast<T>(a);
    if (!out) {
      const TypeInfo* want = ctx.types().Find<T>();
      // typeid on a reference to a polymorphic object gives its actual type, which lets the
      // message name what the file really holds.
      const Asset& held = *a;
      const TypeInfo* got = ctx.types().Find(std::type_index(typeid(held)));
      ctx.Error(v, "asset \"" + a->assetPath() + "\" is " +
                       (got ? "a " + got->name : std::string("of another kind")) + ", not a " +
                       (want ? want->name : std::string("kind this field holds")));
      return false;
    }
    return true;
  }
  // Copies the pointer, so the original and the copy share one asset.
  static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, CopyContext&) { d = s; }
};

template <class T>
struct Codec<std::vector<T>> {
  static std::string Name() { return "list of " + Codec<T>::Name(); }
  static bool Read(std::vector<T>& out, const JsonValue& v, ReadContext& ctx) {
    if (!v.isArray()) {
      ctx.Error(v, std::string("expected an array, got ") + v.KindName());
      return false;
    }
    // Sized first: deferred references keep pointers to the elements.
    out.clear();
    // Coming after clear, this gives fresh elements, so values from an earlier read do not show
    // through. Elements are passed on as T&, which std::vector<bool> cannot offer, so a list of
    // bool does not compile.
    out.resize(v.items().size());
    bool ok = true;
    for (size_t i = 0; i < out.size(); ++i) {
      auto scope = ctx.Index(i);
      ok = Codec<T>::Read(out[i], v.items()[i], ctx) && ok;
    }
    return ok;
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, CopyContext& ctx) {
    d.resize(s.size());
    // Copies element by element through the codec instead of assigning the vector, so that
    // references inside the elements are remapped.
    for (size_t i = 0; i < s.size(); ++i) Codec<T>::Copy(d[i], s[i], ctx);
  }
};

template <class T>
struct Codec<std::map<std::string, T>> {
  static std::string Name() { return "map of " + Codec<T>::Name(); }
  static bool Read(std::map<std::string, T>& out, const JsonValue& v, ReadContext& ctx) {
    if (!v.isObject()) {
      ctx.Error(v, std::string("expected an object, got ") + v.KindName());
      return false;
    }
    out.clear();
    bool ok = true;
    for (auto& [k, item] : v.members()) {
      auto scope = ctx.Key(k);
      // out[k] adds the entry before its value is read, so a refused value leaves a default or
      // partly read entry behind. The read comes before && so that later keys are still checked.
      ok = Codec<T>::Read(out[k], item, ctx) && ok;  // map nodes never move
    }
    return ok;
  }
  static void Copy(std::map<std::string, T>& d, const std::map<std::string, T>& s,
                   CopyContext& ctx) {
    d.clear();
    for (auto& [k, item] : s) Codec<T>::Copy(d[k], item, ctx);
  }
};

template <>
struct Codec<ContentEvent> {
  static std::string Name() { return "event"; }
  static bool Read(ContentEvent& out, const JsonValue& v, ReadContext& ctx) {
    return codec_detail::ReadContentEvent(out, v, ctx);
  }
  static void Copy(ContentEvent& d, const ContentEvent& s, CopyContext& ctx) {
    // Takes over the calls whole, then corrects the ids in the copy: the target of each call and
    // those arguments that hold an ObjectId. Other arguments keep their values. An ObjectId missed
    // here would still refer to the object of the original.
    d.calls = s.calls;
    for (auto& c : d.calls) {
      c.target = ctx.Remap(c.target);
      for (ArgValue& a : c.args)
        if (auto* id = std::get_if<ObjectId>(&a)) *id = ctx.Remap(*id);
    }
  }
};

/// Any other class is a registered record: a JSON object of its fields.
template <class T>
struct Codec<T, std::enable_if_t<IsRecordType<T>::value>> {
  static std::string Name() { return "record"; }
  static bool Read(T& out, const JsonValue& v, ReadContext& ctx) {
    // Whether T is registered is found out only at run time: reading an unregistered type records
    // an error, while copying one does nothing.
    return codec_detail::ReadRecord(v, ctx, typeid(T), &out);
  }
  static void Copy(T& d, const T& s, CopyContext& ctx) {
    codec_detail::CopyRecord(typeid(T), &d, &s, ctx);
  }
};

}  // namespace boxer
