/*
 * Finds the save folder, and reads and writes the save as a JSON object of six values. Reading
 * goes from the whole text through the parser to a check of each field, and fills the caller's
 * record only when all of them pass. Writing fills a temporary file and then renames it over the
 * old save. Failures come back as return values: a LoadError from reading, a non-empty text from
 * writing.
 */
#include "run/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/content/json_value.h"
#include "platform/core/file_read.h"

namespace boxer {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Sets out from the save's field key when it is there; the fault, at the value,
// when it has another type, or is a number below low or past what out holds.
template <class T>
std::optional<LoadError> Take(const JsonValue& save, const std::string& path, const char* key,
                              T& out, int64_t low = 0) {
  const JsonValue* v = save.Find(key);
  // A missing key is no fault: out keeps its default, so a save with only some of the keys still
  // loads.
  if (!v) return std::nullopt;
  auto fault = [&](std::string why) { return LoadError(path, v->line(), v->column(), key, why); };
  if constexpr (std::is_same_v<T, bool>) {
    if (!v->isBool()) return fault(std::string("expected true or false, got ") + v->KindName());
    out = v->asBool();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v->isString()) return fault(std::string("expected a string, got ") + v->KindName());
    out = v->asString();
  } else {
    if (!v->isInt()) return fault(std::string("expected a whole number, got ") + v->KindName());
    if (v->asInt() < low)
      return fault("must be at least " + std::to_string(low) + ", got " +
                   std::to_string(v->asInt()));
    // Tested before the cast below, which would change a number too large for T: for a 32-bit
    // field, 3000000000 is refused here.
    if (v->asInt() > std::numeric_limits<T>::max())
      return fault("must be at most " + std::to_string(std::numeric_limits<T>::max()) + ", got " +
                   std::to_string(v->asInt()));
    out = T(v->asInt());
  }
  return std::nullopt;
}

std::string Failed(const std::string& path, const std::string& what) {
  return path + ": " + what;
}

}  // namespace

// With XDG_DATA_HOME set to /data the result is /data/boxer-run; otherwise a HOME of /home/me
// gives /home/me/.local/share/boxer-run. The result is empty when neither variable serves.
std::string SaveFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is not a data folder: it would move with the working directory.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "boxer-run").string();
  const char* home = std::getenv("HOME");
  if (home && home[0]) return (fs::path(home) / ".local" / "share" / "boxer-run").string();
  return {};
}

std::optional<LoadError> ReadSaveFile(const std::string& path, SaveData& data) {
  // Reset first, so that every early return below leaves the defaults in data.
  data = SaveData{};
  std::error_code ec;
  // No file yet is the normal first start, so it gives the defaults without a fault.
  if (!fs::exists(path, ec)) return std::nullopt;
  std::string text;
  if (std::optional<LoadError> fault = ReadWholeFile(path, FileLimits::kSave, text, "save file"))
    return fault;
  LoadError parseError;
  std::optional<JsonValue> save = JsonValue::Parse(text, path, parseError);
  if (!save) return parseError;
  if (!save->isObject())
    return LoadError(path, save->line(), save->column(), "",
                     std::string("expected an object {\"music\": ...}, got ") + save->KindName());
  // Gathered apart from data, so a fault in a late field does not leave the earlier ones half
  // applied.
  SaveData read;
  // All six checks run before the loop begins, in the order listed, and the first fault in that
  // order is returned.
  for (std::optional<LoadError> fault :
       {Take(*save, path, "music", read.music), Take(*save, path, "sound", read.sound),
        Take(*save, path, "vibration", read.vibration),
        Take(*save, path, "language", read.language),
        Take(*save, path, "bestScore", read.bestScore, 0),
        Take(*save, path, "levelReached", read.levelReached, 1)})
    if (fault) return fault;
  data = read;
  return std::nullopt;
}

std::string WriteSaveFile(const std::string& path, const SaveData& data) {
  std::error_code ec;
  fs::path file(path);
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return Failed(file.parent_path().string(), ec.message());
  Json j = {{"music", data.music},         {"sound", data.sound},
            {"vibration", data.vibration}, {"language", data.language},
            {"bestScore", data.bestScore}, {"levelReached", data.levelReached}};
  const std::string text = j.dump(1) + "\n";
  // Beside the target, so both names are in one folder and the rename need not cross file systems.
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failed(temp, std::strerror(errno));
  size_t done = 0;
  // One write may take only part of the text: if 120 of 200 bytes went out, the next call starts
  // at byte 120 and offers 80.
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Copied before close and unlink, which may change errno.
      std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return Failed(temp, why);
    }
    done += static_cast<size_t>(n);
  }
  // Flushed before the rename, so the name never points at a half-written file.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return Failed(temp, why);
  }
  // The rename replaces the old save in one step, so a reader finds either the old file or the new
  // one, whole.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return Failed(path, why);
  }
  return {};
}

}  // namespace boxer
