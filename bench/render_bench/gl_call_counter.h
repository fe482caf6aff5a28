#pragma once
/// The GL calls the renderer made, the bytes it handed the driver (buffer
/// and texture uploads) and the thread's CPU time spent inside the driver's
/// functions, counted by stand-ins for the driver's functions
/// (gl_call_counter.cpp) that are linked into the benchmark alone.
#include <cstdint>

namespace boxer::bench {

struct GlCounts {
  int64_t calls = 0;
  int64_t uploadBytes = 0;
  double driverSeconds = 0;
};
extern GlCounts gGl;

}  // namespace boxer::bench
