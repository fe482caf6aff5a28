#pragma once
/// The engine's tween runner: eased transitions of float, vector and colour
/// values written through a setter, each bound to a target object.
///
/// A transition reads its start value through its getter when it starts moving
/// (after its delay) and on every update writes the eased value through its
/// setter; when it reaches the end it writes the exact end value and calls its
/// completion action once. A transition bound to a target (a GameObject or
/// Component id) re-checks that target before every step and ends quietly,
/// without calling anything, once the target is gone; so getters, setters and
/// completions may capture the target's address. A duration of zero or less
/// completes on the next update with the end value. Transitions started during
/// an update (from a completion action) take their first step on the next one.
///
/// Getters, setters and completions live in small fixed buffers and the pool of
/// transitions is reused, so neither updates nor starts allocate once warm; the
/// runner is made with room for kWarmTweens at once, and grows past that (an
/// allocation, kept from then on) only for a game that runs more.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/object_id.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/float_setter.h"
#include "platform/tween/free_slots.h"
#include "platform/tween/small_function.h"
#include "platform/tween/trivial_function.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_steps.h"
#include "platform/tween/tween_value.h"

namespace boxer {

class ObjectTable;

class TweenRunner : public EngineSystem {
 public:
  using Getter = SmallFunction<void(float*)>;
  /// Setters of vectors and colours; a float's is a FloatSetter. Both capture
  /// at most two pointers of trivially copyable state.
  using Setter = TrivialFunction<void(const float*)>;
  using Completion = SmallFunction<void()>;
  /// Tweens running at once that the runner has room for from the start.
  static constexpr size_t kWarmTweens = 256;

  TweenRunner();
  ~TweenRunner() override;

  /// The current engine's runner (made on first use).
  static TweenRunner& Current();

  /// Starts a transition of a V (float, Vector2/3/4, Color) to end over duration
  /// seconds, with the default curve, no delay, on scaled time. get() returns the
  /// current value; set(V) applies one and must capture no more than two
  /// pointers' worth of trivially copyable state. target may be null (unbound).
  template <class V, class G, class S>
  Tween To(ObjectId target, G get, S set, V end, float duration) {
    if constexpr (std::is_same_v<V, float>) {
      return Begin(target, duration, 0, end,
                   Getter([get = std::move(get)](float* out) mutable { out[0] = get(); }),
                   FloatSetter::Of(set));
    } else {
      float packed[4] = {0, 0, 0, 0};
      TweenValue<V>::Pack(end, packed);
      return BeginWide(
          target, TweenValue<V>::kDims, packed, duration,
          Getter([get = std::move(get)](float* out) mutable { TweenValue<V>::Pack(get(), out); }),
          Setter([set](const float* v) mutable { set(TweenValue<V>::Unpack(v)); }));
    }
  }

  /// Shakes Euler angles (degrees) around their start value: vibrato strokes
  /// over duration seconds, each towards a direction that turns up to randomness
  /// degrees from the reverse of the last, scaled per axis by strength; with
  /// fadeOut the strokes shrink to nothing. Completing writes the start value back.
  template <class G, class S>
  Tween Shake(ObjectId target, G get, S set, float duration, Vector3 strength, int vibrato,
              float randomness, bool fadeOut) {
    return BeginShake(
        target, duration, strength, vibrato, randomness, fadeOut,
        Getter(
            [get = std::move(get)](float* out) mutable { TweenValue<Vector3>::Pack(get(), out); }),
        Setter([set](const float* v) mutable { set(TweenValue<Vector3>::Unpack(v)); }));
  }

  /// True while the tween runs (including its delay).
  bool IsActive(TweenHandle h) const;
  /// Stops where it is; the completion is not called. Nothing for a finished handle.
  void Kill(TweenHandle h);
  /// Jumps to the end value and calls the completion once; nothing for a finished
  /// handle. A target that is gone makes this a quiet kill.
  void Complete(TweenHandle h);
  void SetEase(TweenHandle h, EaseKind ease);
  /// Seconds to wait, from the start call, before moving; on the tween's own time base.
  void SetDelay(TweenHandle h, float seconds);
  /// True: advances on real time, also while the time scale is 0.
  void SetUnscaled(TweenHandle h, bool unscaled);
  void SetCompletion(TweenHandle h, Completion completion);

  /// Advances every tween: scaled ones by deltaTime, unscaled ones by unscaledDeltaTime.
  void Update(float deltaTime, float unscaledDeltaTime);
  void OnTweens(float deltaTime, float unscaledDeltaTime) override {
    Update(deltaTime, unscaledDeltaTime);
  }

  /// Makes room for count tweens of one value width, so starting that many allocates nothing.
  void Reserve(size_t count);
  /// Running tweens (killed ones leave at the next update).
  size_t activeCount() const { return active_; }
  /// Bytes of runner state per tween (its row, plus the slot with the stored callables).
  static size_t BytesPerTween();

 private:
  enum Flags : uint8_t {
    kUnscaled = 1,
    kStarted = 2,
    kDead = 4,
    kWide = 8,  // a vector, colour or shake tween: its values are in its slot
    kShake = 16,
    kFade = 32,
  };
  static_assert(kUnscaled == TweenSteps::kUnscaled && kStarted == TweenSteps::kStarted);
  // Per slot, what handles resolve through, packed: the compaction rewrites
  // the step of every tween it moves.
  struct SlotIndex {
    uint32_t generation = 1;
    uint32_t step = 0;  // row in steps_
    // Its getter or completion has a destructor to run when the slot is freed
    // (else freeing leaves the slot's callables to be overwritten, unread).
    bool ownsState = false;
  };
  // Per slot, at a stable address (chunked), so a callable may start tweens
  // while it runs; only the full step reads it.
  struct Slot {
    Getter get;
    Completion complete;
    // Of a wide tween: its setter, and its values (the columns hold a float's).
    Setter set;
    float start[4] = {};
    float end[4] = {};  // shakes: strength x, y, z and randomness
    uint32_t seed = 0;  // shakes
    uint8_t vibrato = 0;
  };
  static constexpr uint32_t kChunk = 256;
  struct Chunk {
    Slot slots[kChunk];
  };
  // Float tweens are stepped in blocks: the values of a block first, then its setters.
  static constexpr size_t kBlock = 1024;

  Tween Begin(ObjectId target, float duration, uint8_t flags, float end, Getter get,
              const FloatSetter& set);
  Tween BeginWide(ObjectId target, int dims, const float* end, float duration, Getter get,
                  Setter set);
  Tween BeginShake(ObjectId target, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fadeOut, Getter get, Setter set);
  uint32_t AllocSlot();
  void FreeSlot(uint32_t slot);
  Slot& SlotAt(uint32_t i) { return chunks_[i / kChunk]->slots[i % kChunk]; }
  /// The live slot of h, or null.
  Slot* FindSlot(TweenHandle h);
  uint32_t StepOf(uint32_t slot) const { return index_[slot].step; }
  double Clock(bool unscaled) const { return unscaled ? unscaledClock_ : scaledClock_; }
  void MarkDead(size_t i);
  /// Sends tween i through the full step if its value for the block being
  /// stepped was already computed (it changed or ended since).
  void Invalidate(size_t i) {
    if (i >= blockFirst_ && i < blockEnd_) blockValues_[i - blockFirst_] = FloatSetterRun::Skip();
  }
  /// One tween's whole step (delays, start, wide values, completion, dead
  /// targets). A step that ends is only marked dead; the compaction frees it.
  void Advance(size_t i, const ObjectTable* table);
  /// Writes through its setter the value of tween i at progress t, or its end.
  void Apply(size_t i, Slot& slot, float t, bool end);
  /// Drop the dead steps and free their slots.
  void Compact();
  /// Writes a wide tween's value at progress t (start to end for plain tweens,
  /// strokes for shakes).
  static void WideValueAt(const Slot& s, uint8_t flags, EaseKind ease, float t, float* out);

  TweenSteps steps_;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<SlotIndex> index_ = std::vector<SlotIndex>(1);  // slot 0 is never used
  FreeSlots freeSlots_;
  size_t active_ = 0;
  double scaledClock_ = 0;
  double unscaledClock_ = 0;
  uint32_t dead_ = 0;  // dead steps still in steps_, waiting for the compaction
  // Bumped by every start, which may move the columns, so the update re-reads
  // its base pointers only after a callable started something.
  uint32_t mutations_ = 0;
  // The object table's count of removals when every started tween's target
  // was last seen alive (see FloatSetterRun).
  uint64_t checkedAt_ = UINT64_MAX;
  uint32_t shakeSeed_ = 0x9e3779b9u;
  // The block being stepped, tweens blockFirst_ .. blockEnd_ - 1, and their values.
  size_t blockFirst_ = 0;
  size_t blockEnd_ = 0;
  float blockValues_[kBlock];
};

}  // namespace boxer
