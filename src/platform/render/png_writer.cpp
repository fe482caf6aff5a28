/*
 * Converts between RGBA rows held bottom first in memory and image files stored top row first,
 * using the stb libraries. Both functions return false on failure, with an error text that begins
 * with the path.
 */
#include "platform/render/png_writer.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace boxer {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  // Multiplying as size_t keeps large dimensions from overflowing int. A buffer longer than needed
  // is accepted.
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
    error = path + ": " + std::to_string(rgba.size()) + " bytes do not hold a " +
            std::to_string(width) + " x " + std::to_string(height) + " RGBA image";
    return false;
  }
  const int stride = width * 4;
  // A negative stride from the last row writes the bottom-up rows top first.
  const uint8_t* last = rgba.data() + size_t(height - 1) * stride;
  if (!stbi_write_png(path.c_str(), width, height, 4, last, -stride)) {
    error = path + ": cannot write PNG file";
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
             std::string& error) {
  // Receives the file's own channel count, which goes unused because the final 4 asks stb for RGBA
  // output.
  int n = 0;
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &n, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = path + ": cannot read image (" + (why ? why : "unknown reason") + ")";
    return false;
  }
  const size_t stride = size_t(width) * 4;
  rgba.resize(stride * height);
  // Flips the rows: with a height of 3, file row 0 goes to row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + stride * (height - 1 - y), data + stride * y, stride);
  stbi_image_free(data);
  return true;
}

}  // namespace boxer
