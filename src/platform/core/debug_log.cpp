#include "platform/core/debug_log.h"

#include <cstdio>

#include "platform/core/engine.h"

namespace boxer {

void DebugLog::Write(LogLevel level, std::string_view text) {
  if (lines_.size() >= 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
  double t = Engine::HasCurrent() ? Engine::Current().time().time : 0.0;
  lines_.push_back({level, std::string(text), t});
  if (listener_) listener_(lines_.back());
  if (echo_) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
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
