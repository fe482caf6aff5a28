#pragma once
/// The one way the engine reads a file it did not write: content, sounds,
/// fonts, images, shaders, input traces and saved settings all come through
/// here, so that a FIFO, a device or a folder in their place is refused at
/// once instead of blocking or filling memory, and every failure names the
/// system's reason.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/load_error.h"

namespace boxer {

/// Largest file accepted for each kind of outside file, in bytes.
struct FileLimits {
  static constexpr size_t kContent = size_t(512) << 20;  // a million-object scene is ~60 MB
  static constexpr size_t kSound = size_t(256) << 20;
  static constexpr size_t kFont = size_t(32) << 20;
  static constexpr size_t kImage = size_t(64) << 20;
  static constexpr size_t kShader = size_t(1) << 20;
  static constexpr size_t kTrace = size_t(64) << 20;
  static constexpr size_t kSave = size_t(1) << 20;  // saved settings and progress
};

/// Reads the regular file at path (a filesystem path) whole into out. kind
/// names the file in messages ("sound", "font"). Returns the fault, naming
/// path, when it is not a regular file, larger than limit bytes, or unreadable.
std::optional<LoadError> ReadWholeFile(const std::string& path, size_t limit, std::string& out,
                                       const char* kind = "file");

/// The filesystem path of relative under root when, with every symbolic link
/// followed, it stays inside root; empty (and error set) otherwise. Links
/// that stay inside root are fine.
std::string ResolveInside(const std::string& root, const std::string& relative, std::string& error);

/// text with control characters (and DEL) written as \n, \t or \xHH, so text
/// taken from a file cannot move the terminal's cursor or change its colours.
std::string EscapeControl(const std::string& text);

}  // namespace boxer
