/*
 * Reads files under a size limit, keeps paths inside a root folder and makes control characters
 * visible in text. ReadWholeFile accepts regular files only and reports a failure as a LoadError,
 * while ResolveInside returns an empty string and fills in its error text. The three functions
 * share no state.
 */
#include "platform/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace boxer {

namespace {

const char* FileKindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes the descriptor on every way out.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Returns nullopt on success; out is meaningful only then.
std::optional<LoadError> ReadWholeFile(const std::string& path, size_t limit, std::string& out,
                                       const char* kind) {
  out.clear();
  // Looked at before opening: opening a FIFO for reading waits for a writer.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return LoadError::OfFile(path,
                             std::string("cannot read ") + kind + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode))
    return LoadError::OfFile(path, std::string("cannot read ") + kind + ": it is " +
                                       FileKindName(st.st_mode) + ", not a regular file");
  // O_NONBLOCK guards the moment between the look and the open, should the
  // path be swapped for a FIFO; fstat below looks again at what was opened.
  Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0)
    return LoadError::OfFile(path,
                             std::string("cannot read ") + kind + ": " + std::strerror(errno));
  if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
    return LoadError::OfFile(path, std::string("cannot read ") + kind + ": it is " +
                                       FileKindName(st.st_mode) + ", not a regular file");
  auto tooLarge = [&](size_t size) {
    return LoadError::OfFile(path, std::string(kind) + " is " + std::to_string(size) +
                                       " bytes, larger than the limit of " + std::to_string(limit) +
                                       " bytes");
  };
  // Refuses a file already known to be too large before making room for it.
  if (size_t(st.st_size) > limit) return tooLarge(size_t(st.st_size));
  out.resize(size_t(st.st_size));
  size_t got = 0;
  // Reads until the end, not until the size seen: a file may still be growing.
  for (;;) {
    if (got == out.size()) {
      // The buffer may reach one byte past the limit: a file of exactly limit bytes still has room
      // for the read that finds its end, and filling the extra byte proves the file too large. For
      // 3,000 bytes and a limit of 10,000, the buffer grows to 6,000, the next read returns 0 and
      // out is cut back to 3,000.
      if (out.size() >= limit + 1) return tooLarge(out.size());
      out.resize(std::min(limit + 1, std::max<size_t>(out.size() * 2, 4096)));
    }
    ssize_t n = ::read(f.fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because later calls may overwrite errno.
      int why = errno;
      out.clear();
      return LoadError::OfFile(path,
                               std::string("cannot read ") + kind + ": " + std::strerror(why));
    }
    if (n == 0) break;
    got += size_t(n);
  }
  if (got > limit) return tooLarge(got);
  out.resize(got);
  return std::nullopt;
}

std::string ResolveInside(const std::string& root, const std::string& relative,
                          std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path base = fs::weakly_canonical(root, ec);
  if (ec) {
    error = "cannot find the content folder " + root + ": " + ec.message();
    return {};
  }
  fs::path full = fs::weakly_canonical(fs::path(root) / relative, ec);
  if (ec) {
    error = "cannot resolve \"" + relative + "\": " + ec.message();
    return {};
  }
  // Compares whole path components after links and dots are resolved, so a sibling such as
  // "content2" beside "content" gives "../content2" and is refused, where a plain prefix test
  // would let it through. An absolute relative replaces the root when joined, and is refused too
  // unless it lands inside.
  fs::path rel = full.lexically_relative(base);
  if (rel.empty() || *rel.begin() == "..") {
    error = "\"" + relative + "\" leads outside the content folder";
    return {};
  }
  return full.string();
}

std::string EscapeControl(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Unsigned, so bytes from 0x80 up are not taken for negative values below 0x20; they pass
  // through unchanged and UTF-8 text stays whole.
  for (unsigned char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      static const char* kHex = "0123456789abcdef";
      out += "\\x";
      // High four bits first, then the low four: 0x1b gives 1 and 11, written as \x1b.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

}  // namespace boxer
