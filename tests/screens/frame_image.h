#pragma once
/// A rendered frame read back for checks: pixels addressed from the top left,
/// as a person and the canvas layout see them, a box-filtered copy for the
/// comparison with the committed references, and the comparison itself.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace boxer::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class FrameImage {
 public:
  /// Reads a PNG; false and error naming the file on failure.
  bool Load(const std::string& path, std::string& error);
  /// Writes the image as a PNG; false and error on failure.
  bool Save(const std::string& path, std::string& error) const;
  int width() const { return width_; }
  int height() const { return height_; }
  /// The pixel x pixels from the left and y from the top.
  Rgb At(int x, int y) const;
  /// Share (0..1) of the pixels in the rectangle whose channels are all within
  /// tolerance of colour.
  double ShareNear(int x0, int y0, int x1, int y1, Color colour, int tolerance) const;
  /// Distinct colours in the whole frame, counted on 5 bits a channel (a blank frame has 1).
  int DistinctColours() const;
  /// Each factor x factor block averaged into one pixel.
  FrameImage Downscaled(int factor) const;
  bool operator==(const FrameImage& o) const = default;

  std::vector<uint8_t> rgba;  // rows bottom first, as GL reads and the PNG writer takes them

 private:
  int width_ = 0, height_ = 0;
};

/// How two frames of the same size differ, channel by channel.
struct FrameDifference {
  double shareWithin = 0;  // pixels whose every channel is within the tolerance
  int maxChannel = 0;      // largest channel difference anywhere
  int left = 0, top = 0, right = -1, bottom = -1;  // box of the pixels beyond the tolerance
  std::string Summary() const;
};

/// Compares a and b (same size); tolerance in channel steps of 1/255.
FrameDifference Compare(const FrameImage& a, const FrameImage& b, int tolerance);

}  // namespace boxer::test
