#pragma once
/// A list of calls set in content (a method of a component, or SetActive of an
/// object, with fixed arguments), fired in order by Invoke. An empty event does
/// nothing. Calls whose target is gone are skipped.
#include <functional>
#include <vector>

#include "platform/core/arg_value.h"
#include "platform/core/object_id.h"

namespace boxer {

class GameObject;
struct TypeInfo;
struct MethodInfo;

class ContentEvent {
 public:
  struct Call {
    ObjectId target;                 // the GameObject named in content
    const TypeInfo* type = nullptr;  // component type, or the GameObject pseudo-type
    const MethodInfo* method = nullptr;
    std::vector<ArgValue> args;
  };

  /// Fires every content call in order, then every code listener.
  void Invoke() const;
  bool empty() const { return calls.empty() && listeners_.empty(); }
  /// Adds a listener from code (not copied by Instantiate, not saved).
  void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }

  std::vector<Call> calls;

  /// Calls method (of type, or of GameObject's pseudo-type) on target's
  /// component of that type with args; nothing when it has none.
  static void CallOn(GameObject& target, const TypeInfo* type, const MethodInfo* method,
                     const ArgValue* args);

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace boxer
