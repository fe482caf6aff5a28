#pragma once
/// What the engine knows of a registered type: its fields, its content-callable
/// methods and routines, how to make one. One registry serves the loader, the
/// Instantiate copy, delayed calls by name and the `check` command.
///
/// The closures here are type-erased; they are built by the templates in
/// platform/content/reflect.h, which also hold the JSON codecs. The core only
/// calls `copy` (for Instantiate) and `invoke` (for delayed calls).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/arg_value.h"
#include "platform/core/routine.h"

namespace boxer {

class Object;
class Component;
class JsonValue;
class ReadContext;
class CopyContext;
class WriteContext;

enum class TypeKind { Component, Record, Asset, Enum, Object };  // Object: GameObject itself

struct FieldInfo {
  std::string name;
  std::string typeName;  // as shown in error messages ("float", "Ref<Slider>")
  /// Reads the JSON value into the field of self; false after reporting an error.
  std::function<bool(void* self, const JsonValue& value, ReadContext& ctx)> read;
  /// Copies the field from src to dst, remapping references inside the copied tree.
  std::function<void(void* dst, const void* src, CopyContext& ctx)> copy;
  /// Writes the field as JSON text (used to save content prepared by tools).
  std::function<std::string(const void* self, WriteContext& ctx)> write;
  /// Run state shown by the inspector: content does not set it and edits are refused.
  bool readOnly = false;
};

struct ParamInfo {
  std::string typeName;
  /// Parses one content-event argument; false after reporting an error.
  std::function<bool(const JsonValue& value, ArgValue& out, ReadContext& ctx)> parse;
};

struct MethodInfo {
  std::string name;
  std::vector<ParamInfo> params;
  /// Calls the method on self (a pointer to the registered type) with params.size() args.
  std::function<void(void* self, const ArgValue* args)> invoke;
};

struct RoutineInfo {
  std::string name;
  std::function<Routine(void* self)> start;
};

/// A float a type offers by name (a duration, a length) to content that binds
/// a callback to it; get takes the registered type's pointer.
struct SourceInfo {
  std::string name;
  std::function<float(const void* self)> get;
};

/// An editor operation of a component type: a button that calls one of its
/// content-callable methods that take no arguments.
struct EditorButton {
  std::string label;
  std::string method;
};

/// A sphere the editor draws as wire circles while its object is selected.
struct WireSphere {
  float center[3] = {0, 0, 0};  // world position
  float radius = 0;             // world units
  float color[4] = {1, 1, 1, 1};
};

struct EnumValue {
  std::string name;
  int value;
};

struct TypeInfo {
  std::string name;
  TypeKind kind = TypeKind::Component;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;
  std::vector<EnumValue> enumValues;

  /// Components: makes a new instance (not yet attached).
  std::function<std::unique_ptr<Component>()> createComponent;
  /// Components: self pointer of this type inside a component of this or a derived type.
  std::function<void*(Component*)> selfOf;
  /// Components: this type's component on the object (exact type or derived), or null.
  std::function<Component*(const class GameObject&)> findOn;
  /// Records and assets: makes a new instance. For assets the pointer held is
  /// the instance's Asset base (as void*), so it can be viewed as an Asset.
  std::function<std::shared_ptr<void>()> createValue;
  /// Assets: self pointer of this type inside an asset given as its Asset base (as void*).
  std::function<void*(void* assetBase)> selfOfAsset;

  std::vector<SourceInfo> sources;

  /// Components: editor buttons, shown by the inspector with the fields.
  std::vector<EditorButton> editorButtons;
  /// Components: the wire spheres the inspector draws for self (this type's
  /// pointer) while its object is selected; empty for none.
  std::function<void(const void* self, std::vector<WireSphere>& out)> wireSpheres;

  /// Looks the field up here and in the bases; null when unknown.
  const FieldInfo* FindField(std::string_view n, const TypeInfo** owner = nullptr) const;
  const MethodInfo* FindMethod(std::string_view n, const TypeInfo** owner = nullptr) const;
  const RoutineInfo* FindRoutine(std::string_view n, const TypeInfo** owner = nullptr) const;
  const SourceInfo* FindSource(std::string_view n, const TypeInfo** owner = nullptr) const;
  /// True when this type is other or derives from it.
  bool IsA(const TypeInfo& other) const;
};

}  // namespace boxer
