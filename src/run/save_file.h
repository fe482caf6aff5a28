#pragma once
/// The player's settings and progress, kept between starts of the game in a
/// small JSON file in the user's data folder:
///   {"music": true, "sound": true, "vibration": true, "language": "English",
///    "bestScore": 1332, "levelReached": 3}
/// A write goes to a temporary file beside it, is flushed to the disk and then
/// renamed over the old file, so a crash mid-write leaves the old file whole.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/load_error.h"

namespace boxer {

struct SaveData {
  bool music = true;
  bool sound = true;
  bool vibration = true;
  std::string language = "English";
  int64_t bestScore = 0;
  /// The highest level unlocked, from 1; past the last level the levels repeat harder.
  int levelReached = 1;

  bool operator==(const SaveData&) const = default;
};

/// `$XDG_DATA_HOME/boxer-run` (an absolute XDG_DATA_HOME), else
/// `$HOME/.local/share/boxer-run`; empty when neither variable is usable.
std::string SaveFolder();

/// Reads the file at path into data. A missing file leaves the defaults; an
/// unreadable or damaged one leaves the defaults too and gives the fault, with
/// the line, column and field of a damaged value.
std::optional<LoadError> ReadSaveFile(const std::string& path, SaveData& data);

/// Writes data to path (making its folder) through a flushed temporary file
/// and a rename; returns "" or the problem with the file's name.
std::string WriteSaveFile(const std::string& path, const SaveData& data);

}  // namespace boxer
