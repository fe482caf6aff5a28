#pragma once
/// A recorded or scripted sequence of input events, one per line:
///
///   # frame  event     arguments
///   12       down      540 1500     (pointer pressed at x y, screen pixels)
///   13       move      560 1500
///   20       up        560 1500
///   30       key_down  Escape
///   31       key_up    Escape
///
/// Frame numbers count from 1 and never decrease. Blank lines and lines
/// starting with # are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/load_error.h"
#include "platform/input/input_event.h"

namespace boxer {

class InputTrace {
 public:
  struct Entry {
    uint64_t frame;
    InputEvent event;
  };

  /// Parses text; the fault names file, the line and the problem (and the
  /// trace is left empty).
  std::optional<LoadError> Parse(const std::string& text, const std::string& file);
  /// Reads and parses a file; a missing file is a fault naming it.
  std::optional<LoadError> Load(const std::string& path);
  /// The trace in the text format above.
  std::string ToText() const;
  bool Save(const std::string& path, std::string& error) const;

  void Add(uint64_t frame, const InputEvent& e) { entries_.push_back({frame, e}); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace boxer
