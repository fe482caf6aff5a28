#include "run/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace boxer {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Sets out from the object's field when it is there; false when it has the wrong type.
template <class T>
bool Take(const Json& j, const char* key, T& out, std::string& problem) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  bool ok = false;
  if constexpr (std::is_same_v<T, bool>)
    ok = it->is_boolean();
  else if constexpr (std::is_same_v<T, std::string>)
    ok = it->is_string();
  else
    ok = it->is_number_integer();
  if (!ok) {
    problem = std::string("\"") + key + "\" has the wrong type";
    return false;
  }
  out = it->get<T>();
  return true;
}

std::string Failed(const std::string& path, const std::string& what) {
  return path + ": " + what;
}

}  // namespace

std::string SaveFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is not a data folder: it would move with the working directory.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "boxer-run").string();
  const char* home = std::getenv("HOME");
  if (home && home[0]) return (fs::path(home) / ".local" / "share" / "boxer-run").string();
  return {};
}

std::string ReadSaveFile(const std::string& path, SaveData& data) {
  data = SaveData{};
  std::error_code ec;
  if (!fs::exists(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failed(path, std::strerror(errno));
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return Failed(path, "could not be read");
  Json j = Json::parse(text.str(), nullptr, false);
  if (j.is_discarded()) return Failed(path, "is not valid JSON");
  if (!j.is_object()) return Failed(path, "does not hold a JSON object");
  SaveData read;
  std::string problem;
  if (!Take(j, "music", read.music, problem) || !Take(j, "sound", read.sound, problem) ||
      !Take(j, "vibration", read.vibration, problem) ||
      !Take(j, "language", read.language, problem) ||
      !Take(j, "bestScore", read.bestScore, problem) ||
      !Take(j, "levelReached", read.levelReached, problem))
    return Failed(path, problem);
  if (read.levelReached < 1) return Failed(path, "\"levelReached\" is below 1");
  if (read.bestScore < 0) return Failed(path, "\"bestScore\" is negative");
  data = read;
  return {};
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
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failed(temp, std::strerror(errno));
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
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
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return Failed(path, why);
  }
  return {};
}

}  // namespace boxer
