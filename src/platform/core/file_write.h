#pragma once
/// Replacing a file so that it is always whole: the new bytes go to a temporary
/// file of our own beside the target, reach the disk, take the target's mode
/// and owner, and are renamed over it. A reader (or a crash) sees the old file
/// or the new one, never a part; two writers at once each leave a whole file.
#include <functional>
#include <string>

namespace boxer {

/// Runs on the finished temporary file (its filesystem path) before it
/// replaces the target; a non-empty return refuses the replacement with that reason.
using FileVerifier = std::function<std::string(const std::string& tempPath)>;

/// Writes bytes over the file at path (a filesystem path; made when missing).
/// Returns the fault, naming the file and the system's reason, or empty on
/// success. Refuses a target that is not a regular file, one the user may not
/// write, one with other hard links (replacing it would part them) and one
/// whose owner cannot be kept. Never touches a file it did not create.
std::string ReplaceFile(const std::string& path, const std::string& bytes,
                        const FileVerifier& verify = {});

}  // namespace boxer
