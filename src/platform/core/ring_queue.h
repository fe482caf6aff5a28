#pragma once
/// A first-in first-out queue over one ring of slots that grows only when it is
/// full: once reserved at load, pushing and popping in play never allocates,
/// where a std::deque takes a new block of memory every few dozen pushes of a
/// queue that keeps moving.
#include <cassert>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace boxer {

template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  size_t capacity() const { return slots_.size(); }

  /// Room for n items in all, so that pushing up to n never allocates.
  void reserve(size_t n) {
    if (n > slots_.size()) Regrow(n);
  }
  void clear() {
    for (size_t i = 0; i < count_; ++i) At(i) = T{};  // release what the items hold
    head_ = count_ = 0;
  }

  void push_back(T value) {
    if (count_ == slots_.size()) Regrow(slots_.empty() ? 8 : slots_.size() * 2);
    At(count_) = std::move(value);
    ++count_;
  }
  template <class... Args>
  void emplace_back(Args&&... args) {
    push_back(T{std::forward<Args>(args)...});
  }

  T& front() {
    assert(count_ > 0);
    return slots_[head_];
  }
  const T& front() const {
    assert(count_ > 0);
    return slots_[head_];
  }
  T& back() {
    assert(count_ > 0);
    return At(count_ - 1);
  }
  const T& back() const {
    assert(count_ > 0);
    return At(count_ - 1);
  }
  /// The i-th oldest item.
  T& operator[](size_t i) {
    assert(i < count_);
    return At(i);
  }
  const T& operator[](size_t i) const {
    assert(i < count_);
    return At(i);
  }
  void pop_front() {
    assert(count_ > 0);
    slots_[head_] = T{};
    head_ = (head_ + 1) % slots_.size();
    --count_;
  }

  /// Oldest first.
  template <class Q, class V>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<V>;
    using difference_type = std::ptrdiff_t;
    using pointer = V*;
    using reference = V&;
    Iterator() = default;
    Iterator(Q* q, size_t i) : q_(q), i_(i) {}
    V& operator*() const { return q_->At(i_); }
    V* operator->() const { return &q_->At(i_); }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }
    bool operator!=(const Iterator& o) const { return i_ != o.i_; }

   private:
    Q* q_ = nullptr;
    size_t i_ = 0;
  };
  using iterator = Iterator<RingQueue, T>;
  using const_iterator = Iterator<const RingQueue, const T>;
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, count_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

 private:
  T& At(size_t i) { return slots_[(head_ + i) % slots_.size()]; }
  const T& At(size_t i) const { return slots_[(head_ + i) % slots_.size()]; }

  // Lays the items out from slot 0 again in a ring of n slots.
  void Regrow(size_t n) {
    std::vector<T> slots(n);
    for (size_t i = 0; i < count_; ++i) slots[i] = std::move(At(i));
    slots_ = std::move(slots);
    head_ = 0;
  }

  std::vector<T> slots_;
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace boxer
