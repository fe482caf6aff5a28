#pragma once
/// A float tween's setter as the runner keeps it: up to two words of trivially
/// copyable captures and two entry points made for the callable's type. One
/// applies a single value; the other applies a whole run of consecutive tweens
/// whose setters share that type, with the callable inlined in its loop, so the
/// update calls through a pointer once per run instead of once per tween.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/core/object_id.h"
#include "platform/core/object_table.h"

namespace boxer {

struct FloatSetterRun;
/// Applies the values of tweens begin .. end - 1 while they are on the fast
/// path; returns the first index it did not apply, or one past the last it
/// applied when that setter may have moved the runner's arrays.
using FloatRunFn = size_t (*)(const FloatSetterRun& run, size_t begin, size_t end);
/// A word of a setter's captures: eight bytes on every target, so a pointer
/// and an object id fit in two of them where pointers are four bytes too.
using SetterWord = uint64_t;
/// Applies one value.
using FloatCallFn = void (*)(SetterWord a, SetterWord b, float value);
/// A small number for each setter type, given the first time one is stored, so
/// the runner keeps a byte per tween to tell runs of one type. Kind 0 has no
/// run (its tweens take the runner's full step); so has every type past the
/// 255th, which then only costs that speed.
using SetterKind = uint8_t;
namespace setter_kinds {
inline FloatRunFn runs[256] = {};
inline unsigned count = 1;
inline SetterKind Add(FloatRunFn run) {
  if (count == 256) return 0;
  runs[count] = run;
  return static_cast<SetterKind>(count++);
}
}  // namespace setter_kinds

/// The runner's columns that a run of setters reads, indexed by tween.
struct FloatSetterRun {
  /// Values of the tweens first .. first + block - 1; kSkip where the tween
  /// needs the runner's full step (not moving, ending, dead, changed since).
  const float* values;
  size_t first;
  const SetterKind* kinds;
  const SetterWord* wordA;
  const SetterWord* wordB;
  const ObjectId* targets;
  /// Null: no engine, only unbound tweens live. Targets are checked only once
  /// the table has removed an object since they all were last checked alive:
  /// when its count of removals (read through removals, which a setter may
  /// change) is no longer checkedAt.
  const ObjectTable* table;
  const uint64_t* removals;
  uint64_t checkedAt;
  /// Bumped by every tween start, which may move the columns.
  const uint32_t* starts;

  /// The bits of the value that sends a tween to the full step: a NaN that
  /// arithmetic on ordinary inputs does not produce.
  static constexpr uint32_t kSkip = 0xffffffffu;
  static bool IsSkip(float v) { return std::bit_cast<uint32_t>(v) == kSkip; }
  static float Skip() { return std::bit_cast<float>(kSkip); }
};

/// True while a tween bound to target may still run (unbound tweens always may).
[[gnu::always_inline]] inline bool TweenTargetAlive(ObjectId target, const ObjectTable* table) {
  return target.IsNull() || (table && table->Get(target));
}

struct FloatSetter {
  SetterKind kind = 0;
  FloatCallFn call = nullptr;
  SetterWord a = 0, b = 0;

  /// Stores f, which takes a float; f must be trivially copyable and no larger than two words.
  template <class F>
  static FloatSetter Of(F f) {
    static_assert(sizeof(F) <= 2 * sizeof(SetterWord),
                  "setter too large: capture a pointer or two");
    static_assert(std::is_trivially_copyable_v<F>, "setter captures must be trivially copyable");
    static_assert(alignof(F) <= alignof(SetterWord));
    FloatSetter s;
    SetterWord words[2] = {0, 0};
    std::memcpy(words, &f, sizeof(F));
    s.a = words[0];
    s.b = words[1];
    s.kind = KindOf<F>();
    s.call = [](SetterWord a, SetterWord b, float v) {
      F f = Load<F>(a, b);
      f(v);
    };
    return s;
  }

 private:
  template <class F>
  static SetterKind KindOf() {
    static const SetterKind kind = setter_kinds::Add(&Run<F>);
    return kind;
  }

  // The callable back from its words, as a value: nothing is stored through a
  // byte pointer, so the compiler may keep the run's columns in registers
  // across a setter that only writes a float.
  template <class F>
  [[gnu::always_inline]] static F Load(SetterWord a, SetterWord b) {
    if constexpr (sizeof(F) == sizeof(SetterWord)) {
      return std::bit_cast<F>(a);
    } else if constexpr (sizeof(F) == 2 * sizeof(SetterWord)) {
      struct Words {
        SetterWord a, b;
      };
      return std::bit_cast<F>(Words{a, b});
    } else {
      struct Bytes {
        unsigned char bytes[sizeof(F)];
      };
      Bytes v;
      const SetterWord words[2] = {a, b};
      std::memcpy(v.bytes, words, sizeof(F));
      return std::bit_cast<F>(v);
    }
  }

  template <class F>
  static size_t Run(const FloatSetterRun& r, size_t i, size_t end) {
    const float* values = r.values;
    const size_t first = r.first;
    const SetterKind* kinds = r.kinds;
    const SetterKind mine = KindOf<F>();
    const SetterWord* wordA = r.wordA;
    const SetterWord* wordB = r.wordB;
    const ObjectId* targets = r.targets;
    const ObjectTable* table = r.table;
    const uint64_t* removals = r.removals;
    const uint64_t checkedAt = r.checkedAt;
    const uint32_t* starts = r.starts;
    const uint32_t seen = *starts;
    for (; i < end; ++i) {
      const float v = values[i - first];
      if (kinds[i] != mine || FloatSetterRun::IsSkip(v)) break;
      if (*removals != checkedAt && !TweenTargetAlive(targets[i], table)) break;
      // A one-word callable never reads the second column.
      F f = Load<F>(wordA[i], sizeof(F) > sizeof(SetterWord) ? wordB[i] : 0);
      f(v);
      if (*starts != seen) return i + 1;
    }
    return i;
  }
};

}  // namespace boxer
