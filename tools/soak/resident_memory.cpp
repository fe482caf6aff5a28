/*
 * Reads the first two numbers of /proc/self/statm, which count pages, and multiplies the second by
 * the page size.
 */
#include "resident_memory.h"

#include <unistd.h>

#include <cstdio>

namespace boxer::soak {

uint64_t ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long size = 0, resident = 0;
  int read = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  if (read != 2) return 0;
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace boxer::soak
