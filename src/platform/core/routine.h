#pragma once
/// Timed routines: C++20 coroutines run by the engine on a component.
///
///   Routine Blink() {
///     co_await WaitForSeconds(0.5f);   // scaled game time
///     co_await WaitForSecondsRealtime(1);  // real time
///     co_await NextFrame();
///   }
///   StartCoroutine(Blink());
///
/// A wait ends on the first frame at which its time has passed; a routine
/// advances at most one step per frame. Frames come from a pool reserved when
/// the engine is made (FramePool), so starting a routine during play does not
/// reach the heap. A wait only notes itself in the routine's promise: the
/// scheduler, which resumed the routine and has its own state at hand, files
/// it, so a routine's step stays as lean as a bare coroutine's.
#include <bit>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace boxer {

/// Identifies a running routine; stale once it ends or is stopped.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool IsNull() const { return slot == 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  /// What a suspended routine waits for, written by the awaitable it
  /// suspended on; the scheduler files the wait once the step has returned.
  enum class Wait : uint8_t { kNone, kRunning, kFrame, kScaled, kReal, kDone };
  /// The word a wait notes: its kind, and the bits of its seconds for a timed
  /// one. One store writes it and one compare tells a wait like the last.
  static constexpr uint64_t Next(Wait w, float seconds = 0) {
    return static_cast<uint64_t>(w) | uint64_t{std::bit_cast<uint32_t>(seconds)} << 32;
  }

  struct promise_type {
    uint64_t next = Next(Wait::kNone);  // see Next
    std::exception_ptr error;

    Wait wait() const { return static_cast<Wait>(next & 0xff); }
    float seconds() const { return std::bit_cast<float>(static_cast<uint32_t>(next >> 32)); }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept { next = Next(Wait::kDone); }
    void unhandled_exception() noexcept {
      error = std::current_exception();
      next = Next(Wait::kDone);
    }
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

/// Wait for a span of scaled game time (stalls at time scale 0).
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().next = Routine::Next(Routine::Wait::kScaled, seconds);
  }
  void await_resume() const noexcept {}
};

/// Wait for a span of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().next = Routine::Next(Routine::Wait::kReal, seconds);
  }
  void await_resume() const noexcept {}
};

/// Wait until the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().next = Routine::Next(Routine::Wait::kFrame);
  }
  void await_resume() const noexcept {}
};

}  // namespace boxer
