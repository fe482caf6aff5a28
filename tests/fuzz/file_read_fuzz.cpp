// The one reader of outside files, under every loader that uses it: the input
// becomes a file in a content folder of its own and is read the way each
// loader reads (content by its content path, a sound, a font, an input
// trace), with a size limit taken from the input; a path taken from the input
// is resolved against the folder. Whatever comes in: a read gives back the
// file's bytes or a fault naming the file, never more than the limit; a
// resolved path stays inside the folder; escaped text holds no control
// character; a loader's error names its file.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/file_read.h"
#include "platform/input/input_trace.h"
#include "platform/ui/font.h"

namespace {

namespace fs = std::filesystem;
using namespace boxer;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "file_read_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

const fs::path& Folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("boxer_file_read_fuzz_" + std::to_string(getpid()));
    fs::create_directories(d / "inside");
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return d;
  }();
  return dir;
}

void CheckNamed(const LoadError& error, const std::string& file, const char* loader) {
  if (error.file != file || error.message.empty())
    Fail(loader, "error does not name " + file + " and the problem: " + error.ToString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const fs::path file = Folder() / "inside" / "input.bin";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // A limit from the input's first byte: below, at and above its size.
  const size_t limit = size ? size_t(data[0]) * 8 : 0;
  std::string read;
  if (std::optional<LoadError> fault = ReadWholeFile(file.string(), limit, read, "file")) {
    if (size <= limit) Fail("a file within its limit was refused", fault->ToString());
    if (fault->file != file.string())
      Fail("a fault that does not name the file", fault->ToString());
    if (!read.empty()) Fail("a refused read kept bytes", fault->ToString());
  } else if (read != bytes) {
    Fail("read back other bytes", std::to_string(read.size()) + " of " + std::to_string(size));
  } else if (size > limit) {
    Fail("a file over its limit was read", std::to_string(size) + " > " + std::to_string(limit));
  }
  // The input as a path under the folder's "inside": resolved, it stays inside.
  std::string error;
  const std::string inside = (Folder() / "inside").string();
  std::string rel = bytes.substr(0, 200);
  rel.erase(std::remove(rel.begin(), rel.end(), '\0'), rel.end());
  const std::string resolved = ResolveInside(inside, rel, error);
  if (!resolved.empty()) {
    const fs::path back = fs::path(resolved).lexically_relative(inside);
    if (back.empty() || *back.begin() == "..")
      Fail("a resolved path left the folder", rel + " -> " + resolved);
  }
  if (resolved.empty() && error.empty()) Fail("a refused path without a reason", rel);
  for (unsigned char c : EscapeControl(bytes))
    if (c < 0x20 || c == 0x7f) Fail("escaped text kept a control character", bytes);
  // Each loader on the same file, through the same reader.
  const std::string path = file.string();
  LoadResult<AudioClip> clip = AudioClip::Load(path);
  if (!clip) CheckNamed(clip.error, path, "AudioClip::Load");
  LoadResult<Font> font = Font::Load(path);
  if (!font) CheckNamed(font.error, path, "Font::Load");
  InputTrace trace;
  if (std::optional<LoadError> fault = trace.Load(path))
    CheckNamed(*fault, path, "InputTrace::Load");
  return 0;
}
