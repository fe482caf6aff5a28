// Feeds arbitrary text to the input trace parser. A rejected trace names its
// file and line and keeps no entries; an accepted one keeps its frames in
// order and comes back the same through its own text form.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/input/input_trace.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "input_trace_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using boxer::InputTrace;
  const std::string text(reinterpret_cast<const char*>(data), size);
  InputTrace trace;
  if (std::optional<boxer::LoadError> fault = trace.Parse(text, "fuzz.trace")) {
    if (fault->file != "fuzz.trace" || fault->line == 0)
      Fail("an error that does not name the file and line", fault->ToString());
    if (!trace.entries().empty()) Fail("a rejected trace kept entries", fault->ToString());
    return 0;
  }
  uint64_t last = 1;
  for (const InputTrace::Entry& e : trace.entries()) {
    if (e.frame < last) Fail("frames out of order", trace.ToText());
    last = e.frame;
  }
  const std::string once = trace.ToText();
  InputTrace again;
  if (std::optional<boxer::LoadError> fault = again.Parse(once, "again.trace"))
    Fail("its own text does not parse", fault->ToString() + "\n" + once);
  if (again.entries().size() != trace.entries().size()) Fail("the text form lost entries", once);
  for (size_t i = 0; i < trace.entries().size(); ++i) {
    const auto& a = trace.entries()[i];
    const auto& b = again.entries()[i];
    if (a.frame != b.frame || a.event.kind != b.event.kind || a.event.key != b.event.key)
      Fail("the text form changed an entry", once);
  }
  // Positions are written to six digits, so only the second trip must be exact.
  if (again.ToText() != once) Fail("the text form is not stable", once + "\n" + again.ToText());
  return 0;
}
