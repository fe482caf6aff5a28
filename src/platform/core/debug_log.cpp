/*
 * Keeps a bounded history of log lines whose text buffers circulate: a write takes a string from a
 * spare pool, and clearing or trimming hands strings back. The free functions in Debug route to
 * the current engine's log, or print straight to standard error when no engine exists.
 */
#include "platform/core/debug_log.h"

#include <cstdio>

#include "platform/core/engine.h"

namespace boxer {

namespace {
constexpr size_t kKept = 4096;       // lines kept; past it the oldest half goes
constexpr size_t kLineLength = 120;  // room made ahead in each text
}  // namespace

DebugLog::DebugLog() {
  lines_.reserve(kKept);
  // Spares and kept lines together stay at 4,096 strings: a write moves one across and a trim
  // moves 2,048 back, so Write finds a spare.
  spare_.resize(kKept);
  for (std::string& s : spare_) s.reserve(kLineLength);
}

void DebugLog::Clear() {
  for (LogLine& l : lines_) spare_.push_back(std::move(l.text));
  lines_.clear();
}

void DebugLog::Write(LogLevel level, std::string_view text) {
  if (lines_.size() >= kKept) {
    for (size_t i = 0; i < kKept / 2; ++i) spare_.push_back(std::move(lines_[i].text));
    lines_.erase(lines_.begin(), lines_.begin() + kKept / 2);
  }
  double t = Engine::HasCurrent() ? Engine::Current().time().time : 0.0;
  std::string line;
  if (!spare_.empty()) {
    line = std::move(spare_.back());
    spare_.pop_back();
  }
  line.assign(text);
  lines_.push_back({level, std::move(line), t});
  if (listener_) listener_(lines_.back());
  if (echo_) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
}

bool DebugLog::Contains(std::string_view text) const {
  for (const LogLine& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

namespace Debug {
static void Write(LogLevel level, std::string_view text) {
  if (Engine::HasCurrent())
    Engine::Current().log().Write(level, text);
  else
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}
void Log(std::string_view text) {
  Write(LogLevel::Info, text);
}
void LogWarning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void LogError(std::string_view text) {
  Write(LogLevel::Error, text);
}
}  // namespace Debug

}  // namespace boxer
