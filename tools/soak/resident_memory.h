#pragma once
/// The process's resident memory, as the kernel counts it.
#include <cstdint>

namespace boxer::soak {

/// Resident bytes of this process now; 0 where /proc is not readable.
uint64_t ResidentBytes();

}  // namespace boxer::soak
