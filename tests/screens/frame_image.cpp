/*
 * Holds a picture as RGBA bytes and offers the measurements needed to judge and compare rendered
 * frames. Rows are stored bottom first, while At counts y from the top, so code that goes through
 * At sees the picture upright and code that walks the bytes directly does not. Compare collects
 * its result in a FrameDifference, which Summary turns into text.
 */
#include "screens/frame_image.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/render/png_writer.h"

namespace boxer::test {

bool FrameImage::Load(const std::string& path, std::string& error) {
  return ReadPng(path, width_, height_, rgba, error);
}

bool FrameImage::Save(const std::string& path, std::string& error) const {
  return WritePng(path, width_, height_, rgba, error);
}

// Coordinates outside the picture give the nearest edge pixel; the picture must not be empty. With
// height 10, y 0 reads stored row 9.
Rgb FrameImage::At(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &rgba[(size_t(height_ - 1 - y) * width_ + x) * 4];
  return {p[0], p[1], p[2]};
}

// Both corners are included, and points outside the picture count as repeated edge pixels. Colour
// parts from 0 to 1 are rounded to bytes first, so 0.5 becomes 128. An empty range gives 0.
double FrameImage::ShareNear(int x0, int y0, int x1, int y1, Color c, int tolerance) const {
  auto near = [&](int v, float f) { return std::abs(v - int(f * 255 + 0.5f)) <= tolerance; };
  int hits = 0, all = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Rgb p = At(x, y);
      hits += near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b);
      ++all;
    }
  return all ? double(hits) / all : 0;
}

// Keeps the top five bits of each channel, so values 0 to 7 count as one shade; alpha is ignored.
int FrameImage::DistinctColours() const {
  std::set<int> seen;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    seen.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
  return static_cast<int>(seen.size());
}

// Averages blocks of f by f pixels, with f at least 1. Leftover pixels are dropped: at the right,
// and at the top because rows are stored bottom first.
FrameImage FrameImage::Downscaled(int f) const {
  FrameImage out;
  out.width_ = width_ / f;
  out.height_ = height_ / f;
  out.rgba.assign(size_t(out.width_) * out.height_ * 4, 0);
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x)
      for (int ch = 0; ch < 4; ++ch) {
        int sum = 0;
        for (int dy = 0; dy < f; ++dy)
          for (int dx = 0; dx < f; ++dx)
            sum += rgba[(size_t(y * f + dy) * width_ + (x * f + dx)) * 4 + ch];
        // Adding half the divisor rounds to nearest: for f = 2 a sum of 6 gives (6 + 2) / 4 = 2.
        out.rgba[(size_t(y) * out.width_ + x) * 4 + ch] = uint8_t((sum + f * f / 2) / (f * f));
      }
  return out;
}

std::string FrameDifference::Summary() const {
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "%.3f %% of the pixels within tolerance, largest channel difference %d/255, "
                "differing pixels in x %d..%d, y %d..%d from the top left",
                shareWithin * 100, maxChannel, left, right, top, bottom);
  return buf;
}

// Walks the area of the first picture, so both should have the same size. Alpha is not compared.
FrameDifference Compare(const FrameImage& a, const FrameImage& b, int tolerance) {
  FrameDifference d;
  // Starting at the far edges lets the first differing pixel set the minimum; if none differs,
  // these values stay.
  d.left = a.width();
  d.top = a.height();
  int within = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      Rgb p = a.At(x, y), q = b.At(x, y);
      int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      // Taken before the tolerance test, so it also covers pixels that count as equal.
      d.maxChannel = std::max(d.maxChannel, m);
      if (m <= tolerance) {
        ++within;
        continue;
      }
      d.left = std::min(d.left, x), d.right = std::max(d.right, x);
      d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
    }
  const int all = a.width() * a.height();
  d.shareWithin = all > 0 ? double(within) / all : 0;
  return d;
}

}  // namespace boxer::test
