#pragma once
/// Weak handles: the only way to keep a reference to an object or component
/// across frames. A handle to a destroyed target reads as empty, exactly like
/// a handle that was never set.
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/core/object.h"
#include "platform/core/object_table.h"

namespace boxer {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  Ref(T& target) : id_(static_cast<const Object&>(target).id()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// Builds a handle from a raw id whose object is known to be a T (loader use).
  static Ref FromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

  /// The target, or null when it was destroyed or never set. Valid this frame only.
  T* Get() const { return static_cast<T*>(ObjectTable::Current().Get(id_)); }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferencing an empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsSet() const { return !id_.IsNull(); }
  void Reset() { id_ = {}; }

  ObjectId id() const { return id_; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  /// A handle to the same target as U, empty if the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  ObjectId id_;
};

}  // namespace boxer
