#pragma once
/// A value of a tween's target taken on first read and kept for the life of the
/// component: the origin that relative values are added to.

namespace boxer {

template <class V>
class CapturedOrigin {
 public:
  /// The captured value; the first call captures read().
  template <class Read>
  V Get(Read read) {
    if (!captured_) {
      value_ = read();
      captured_ = true;
    }
    return value_;
  }
  /// Lets the next read capture again (a pooled copy's new use).
  void Forget() {
    value_ = {};
    captured_ = false;
  }

 private:
  V value_{};
  bool captured_ = false;
};

}  // namespace boxer
