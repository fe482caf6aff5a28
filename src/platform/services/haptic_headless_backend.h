#pragma once
#include <vector>

#include "platform/services/haptic_backend.h"

namespace boxer {

/// Records every pattern in order, silently, for tests to read.
class HapticHeadlessBackend : public HapticBackend {
 public:
  void Play(HapticPattern pattern) override { played_.push_back(pattern); }
  const std::vector<HapticPattern>& played() const { return played_; }
  void Clear() { played_.clear(); }

 private:
  std::vector<HapticPattern> played_;
};

}  // namespace boxer
