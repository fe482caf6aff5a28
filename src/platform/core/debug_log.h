#pragma once
/// The debug log: plain lines to standard error and to an in-memory sink that
/// tests and the sim timeline read. Nothing in the game depends on its lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace boxer {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  double time;  // scaled game time when written
};

class DebugLog {
 public:
  DebugLog();
  /// Keeps the line and hands it to the listener and the echo. Once the log
  /// is made, a line allocates nothing: the texts of dropped and cleared
  /// lines are used again, and the first ones come from texts made ahead.
  void Write(LogLevel level, std::string_view text);
  /// Lines written since the last Clear (capped: past 4,096 the oldest half is dropped).
  const std::vector<LogLine>& lines() const { return lines_; }
  void Clear();
  /// True when some line contains text.
  bool Contains(std::string_view text) const;
  /// Whether lines are also echoed to standard error (on by default).
  void SetEcho(bool echo) { echo_ = echo; }
  /// Called with every line as it is written (the sim timeline prints them).
  void SetListener(std::function<void(const LogLine&)> listener) {
    listener_ = std::move(listener);
  }

 private:
  std::vector<LogLine> lines_;
  std::vector<std::string> spare_;  // texts of dropped lines, their memory kept
  bool echo_ = true;
  std::function<void(const LogLine&)> listener_;
};

/// Shorthands that write to the current engine's log.
namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
}  // namespace Debug

}  // namespace boxer
