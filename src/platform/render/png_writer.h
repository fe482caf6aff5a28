#pragma once
/// Writes screenshots as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace boxer {

/// Writes width x height RGBA pixels (rows bottom first, as GL reads them) to
/// path as a PNG, top row first. False and error = "<path>: <problem>" on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

/// Reads a PNG into RGBA rows bottom first (the layout WritePng takes), for
/// comparisons with reference images. False and error naming the file on failure.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
             std::string& error);

}  // namespace boxer
