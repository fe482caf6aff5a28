#pragma once
/// A duration supplied by a callback (seconds), used by tween components in
/// place of their own times. Code assigns a function; content names a component
/// and one of the duration sources registered for its type:
///   "externalTimeIn": {"target": {"ref": "hud", "component": "UIGame"}, "method": "PopTime"}
/// Unset, or bound to a target that is gone, it reads as empty.
#include <functional>
#include <string>
#include <typeindex>

#include "platform/content/codec.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class ExternalTimeDelegate {
 public:
  ExternalTimeDelegate() = default;
  ExternalTimeDelegate(std::function<float()> fn) : code_(std::move(fn)) {}

  /// True when calling it yields a duration.
  explicit operator bool() const;
  /// The duration in seconds; 0 when empty.
  float operator()() const;
  /// The duration it yields when set, else `seconds`.
  float Or(float seconds) const { return *this ? (*this)() : seconds; }

  /// Content binding: the component and the source's name.
  Ref<Component> target;
  std::string method;

  /// Makes fn callable from content as the duration source name of type.
  static void RegisterSource(std::type_index type, std::string name,
                             std::function<float(Component&)> fn);
  /// The source name of type (or of a registered base of it), or null.
  static const std::function<float(Component&)>* FindSource(const TypeInfo* type,
                                                            std::string_view name);

 private:
  std::function<float()> code_;
};

/// Registers a component's float method as a duration source for content.
template <class T>
void RegisterDurationSource(std::string name, float (T::*fn)()) {
  ExternalTimeDelegate::RegisterSource(typeid(T), std::move(name),
                                       [fn](Component& c) { return (static_cast<T&>(c).*fn)(); });
}

template <>
struct Codec<ExternalTimeDelegate> {
  static std::string Name() { return "duration callback"; }
  static bool Read(ExternalTimeDelegate& out, const JsonValue& v, ReadContext& ctx);
  static void Copy(ExternalTimeDelegate& d, const ExternalTimeDelegate& s, CopyContext& ctx);
};

}  // namespace boxer
