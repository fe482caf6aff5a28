/*
 * Swaps a file's contents in a fixed order: check the target, make a temporary file in the same
 * folder, set its mode and owner, write, flush, close, verify, rename. Faults found before the
 * temporary file exists return directly; later ones up to the rename go through the fail lambda,
 * which closes and removes it. Until the rename the target keeps its old bytes.
 */
#include "platform/core/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace boxer {

namespace {

// Reads errno, so it must run before another system call can change it. In fail(Reason(...)) the
// argument is built first, ahead of fail's close and unlink.
std::string Reason(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

// The mode a new file gets: what the user's umask leaves of rw-rw-rw-.
mode_t NewFileMode() {
  // umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string ReplaceFile(const std::string& path, const std::string& bytes,
                        const FileVerifier& verify) {
  namespace fs = std::filesystem;
  // A link is followed: the file it names is the one to replace, the link stays.
  std::error_code ec;
  std::string target = path;
  if (fs::is_symlink(path, ec)) target = fs::weakly_canonical(path, ec).string();
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // ENOENT just means a new file; any other stat failure leaves the target's state unknown.
  if (!exists && errno != ENOENT) return Reason(path, "cannot replace it");
  if (exists) {
    if (!S_ISREG(st.st_mode)) return path + ": cannot replace it: not a regular file";
    if (::access(target.c_str(), W_OK) != 0) return Reason(path, "may not write it");
    if (st.st_nlink > 1)
      return path + ": cannot replace it: it has " + std::to_string(st.st_nlink) +
             " hard links, which a new file would part";
  }
  // Staying in the target's folder keeps both names on one filesystem, which rename needs. A bare
  // "a.txt" has an empty parent, hence ".".
  fs::path dir = fs::path(target).parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
  // mkstemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return Reason(path, "cannot make a temporary file beside it");
  const std::string temp = name.data();
  auto fail = [&](std::string why) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());  // ours: mkstemp made it
    return why;
  };
  if (::fchmod(fd, exists ? (st.st_mode & 07777) : NewFileMode()) != 0)
    return fail(Reason(path, "cannot give the new file the old one's mode"));
  if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
      ::fchown(fd, st.st_uid, st.st_gid) != 0)
    return fail(Reason(path, "cannot keep the file's owner"));
  // write may take fewer bytes than asked, so the loop resumes at done. Empty bytes skip it and
  // leave an empty file.
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(Reason(path, "cannot write"));
    done += size_t(n);
  }
  if (::fsync(fd) != 0) return fail(Reason(path, "cannot flush to disk"));
  // fd is cleared first so that fail does not close the descriptor a second time when close
  // reports an error.
  int closing = fd;
  fd = -1;
  if (::close(closing) != 0) return fail(Reason(path, "cannot close"));
  if (verify)
    if (std::string why = verify(temp); !why.empty()) return fail(why);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(Reason(path, "cannot replace it"));
  // The rename itself reaches the disk with the folder's entry.
  if (int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
    ::fsync(d);
    ::close(d);
  }
  return {};
}

}  // namespace boxer
