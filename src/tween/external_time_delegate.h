#pragma once
/// A duration supplied by a callback (seconds), used by tween components in
/// place of their own times. Code assigns a function; content binds a
/// component or an asset and one of the float sources its type registers
/// (TypeBuilder::Source): a tween's "TimeIn" and "TimeOut", a page's
/// "DelayIn" and "DelayOut", a sound definition's "Length":
///   "externalTimeIn": {"target": {"ref": "menu", "component": "UIPage"}, "method": "DelayIn"}
///   "externalTimeOut": {"target": {"asset": "audio/data/win_jingle.json"}, "method": "Length"}
/// The value is read when a transition starts, so a source that changes at
/// run time changes the next transition's length. Unset, or bound to a
/// component that is gone, it reads as empty.
#include <functional>
#include <memory>
#include <string>

#include "platform/content/codec.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class Asset;
struct SourceInfo;
struct TypeInfo;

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

  /// Content binding: a component or an asset, and the name of its source.
  Ref<Component> target;
  std::shared_ptr<Asset> asset;
  std::string method;

 private:
  friend struct Codec<ExternalTimeDelegate>;
  std::function<float()> code_;
  // Found when the binding is read; both belong to the type registry.
  const SourceInfo* source_ = nullptr;
  const TypeInfo* owner_ = nullptr;
};

template <>
struct Codec<ExternalTimeDelegate> {
  static std::string Name() { return "duration callback"; }
  static bool Read(ExternalTimeDelegate& out, const JsonValue& v, ReadContext& ctx);
  static void Copy(ExternalTimeDelegate& d, const ExternalTimeDelegate& s, CopyContext& ctx);
};

}  // namespace boxer
