/*
 * Converts input events to and from a line-based text form. Parse splits each line into words,
 * checks them and appends an entry; the first bad line ends the parse with a fault. ToText writes
 * the words back, taking event names from KindName that must match the ones Parse compares
 * against. Load and Save add the file access around them.
 */
#include "platform/input/input_trace.h"
#include "platform/core/file_read.h"
#include "platform/core/file_write.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace boxer {

namespace {

const char* KindName(InputEvent::Kind k) {
  switch (k) {
    case InputEvent::Kind::PointerDown:
      return "down";
    case InputEvent::Kind::PointerMove:
      return "move";
    case InputEvent::Kind::PointerUp:
      return "up";
    case InputEvent::Kind::KeyDown:
      return "key_down";
    case InputEvent::Kind::KeyUp:
      return "key_up";
  }
  return "?";
}

bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtod stops at the first character that doesn't fit, so "12x" leaves end short and is
  // refused; "inf" and "nan" parse but aren't finite.
  out = std::strtod(s.c_str(), &end);
  // The whole word, so a NUL byte inside it does not end the number early.
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// Key names are words like "Escape"; a control byte (a NUL above all) would
// not survive the text form.
bool IsKeyName(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

std::optional<LoadError> InputTrace::Parse(const std::string& text, const std::string& file) {
  entries_.clear();
  std::istringstream in(text);
  std::string line;
  uint64_t lineNo = 0, lastFrame = 0;
  // Every fault below goes through here, so entries read before the bad line are dropped too. The
  // line number is capped before the cast so that it can't wrap.
  auto fail = [&](std::string what) {
    entries_.clear();
    LoadError e = LoadError::OfFile(file, std::move(what));
    e.line = uint32_t(std::min<uint64_t>(lineNo, UINT32_MAX));
    return e;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty() || w[0][0] == '#') continue;
    double f;
    // The bound of 1e12 keeps the cast below exact, as a double holds every whole number up to
    // 2^53, about 9e15. "2.5" fails the floor test and "0" the lower bound.
    if (!ParseNumber(w[0], f) || f < 1 || f != std::floor(f) || f > 1e12)
      return fail("expected a frame number (1 or more), got '" + w[0] + "'");
    uint64_t frame = static_cast<uint64_t>(f);
    // Equal frames pass, so several events can share one: 12, 12, 13 is accepted, 12, 11 is not.
    // InputSystem::OnInput depends on this order.
    if (frame < lastFrame)
      return fail("frame " + w[0] + " comes after frame " + std::to_string(lastFrame));
    lastFrame = frame;
    if (w.size() < 2) return fail("missing event after the frame number");
    InputEvent e;
    const std::string& kind = w[1];
    if (kind == "down" || kind == "move" || kind == "up") {
      e.kind = kind == "down"   ? InputEvent::Kind::PointerDown
               : kind == "move" ? InputEvent::Kind::PointerMove
                                : InputEvent::Kind::PointerUp;
      double x, y;
      if (w.size() != 4) return fail("'" + kind + "' takes two numbers: x y");
      if (!ParseNumber(w[2], x) || !ParseNumber(w[3], y))
        return fail("'" + kind + "' takes two numbers: x y, got '" + w[2] + " " + w[3] + "'");
      if (std::fabs(x) > 1e6 || std::fabs(y) > 1e6) return fail("pointer position out of range");
      e.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (kind == "key_down" || kind == "key_up") {
      e.kind = kind == "key_down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      // Words are split at white space, so a key name with a space in it counts as two words and
      // fails here.
      if (w.size() != 3) return fail("'" + kind + "' takes one key name");
      if (!IsKeyName(w[2])) return fail("key name has a control character");
      e.key = w[2];
    } else {
      return fail("unknown event '" + kind + "' (expected down, move, up, key_down or key_up)");
    }
    entries_.push_back({frame, e});
  }
  return std::nullopt;
}

std::optional<LoadError> InputTrace::Load(const std::string& path) {
  std::string text;
  if (std::optional<LoadError> fault = ReadWholeFile(path, FileLimits::kTrace, text, "input trace"))
    return fault;
  return Parse(text, path);
}

std::string InputTrace::ToText() const {
  std::string out = "# frame event arguments\n";
  char buf[96];
  for (const Entry& e : entries_) {
    out += std::to_string(e.frame);
    out += ' ';
    out += KindName(e.event.kind);
    out += ' ';
    // Key names go in whole: any length fits.
    if (e.event.kind == InputEvent::Kind::KeyDown || e.event.kind == InputEvent::Kind::KeyUp) {
      out += e.event.key;
    } else {
      // Six significant digits are kept, so 1080.256 is written as 1080.26.
      std::snprintf(buf, sizeof buf, "%.6g %.6g", e.event.position.x, e.event.position.y);
      out += buf;
    }
    out += '\n';
  }
  return out;
}

bool InputTrace::Save(const std::string& path, std::string& error) const {
  // ReplaceFile returns the error text; empty means the save worked.
  error = ReplaceFile(path, ToText());
  return error.empty();
}

}  // namespace boxer
