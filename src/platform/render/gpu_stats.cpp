/*
 * Holds the one shared set of statistics, created on first use.
 */
#include "platform/render/gpu_stats.h"

namespace boxer {

GpuStats& Gpu() {
  static GpuStats stats;
  return stats;
}

}  // namespace boxer
