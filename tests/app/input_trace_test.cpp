/*
 * Feeds text to InputTrace and checks the result: a LoadError with file, line and reason for bad
 * input, or entries that survive ToText and a second Parse. Parse and Load return an optional that
 * is empty on success, so a value in it means failure.
 */
#include <gtest/gtest.h>

#include "platform/input/input_trace.h"

namespace boxer {
namespace {

TEST(InputTrace, MalformedLinesNameTheirFileLineAndReason) {
  const struct {
    const char* text;
    uint32_t line;
    const char* reason;
  } cases[] = {
      {"1 down 5 5\nx down 1 1\n", 2, "expected a frame number (1 or more), got 'x'"},
      {"0 down 1 1\n", 1, "expected a frame number (1 or more), got '0'"},
      {"1.5 up 1 1\n", 1, "expected a frame number (1 or more), got '1.5'"},
      {"5 down 1 1\n4 up 1 1\n", 2, "frame 4 comes after frame 5"},
      {"# c\n\n3\n", 3, "missing event after the frame number"},
      {"3 tap 1 1\n", 1, "unknown event 'tap' (expected down, move, up, key_down or key_up)"},
      {"3 down 1\n", 1, "'down' takes two numbers: x y"},
      {"3 move 1 y\n", 1, "'move' takes two numbers: x y, got '1 y'"},
      {"3 up nan 2\n", 1, "'up' takes two numbers: x y, got 'nan 2'"},
      {"3 key_down\n", 1, "'key_down' takes one key name"},
      {"3 down 1e9 1\n", 1, "pointer position out of range"},
      {"3 key_down Esc\x01"
       "ape\n",
       1, "key name has a control character"},
  };
  for (const auto& c : cases) {
    InputTrace t;
    std::optional<LoadError> fault = t.Parse(c.text, "t.txt");
    ASSERT_TRUE(fault) << c.text;
    EXPECT_EQ(fault->file, "t.txt");
    EXPECT_EQ(fault->line, c.line) << c.text;
    EXPECT_EQ(fault->message, c.reason);
    EXPECT_EQ(fault->ToString(), "t.txt:" + std::to_string(c.line) + ": " + c.reason);
    EXPECT_TRUE(t.entries().empty());
  }
}

// A NUL byte inside a word once ended the number or the key name early.
TEST(InputTrace, ANulByteIsNotTheEndOfAWord) {
  // Taking the array by reference keeps its full size, where a plain char pointer would end at the
  // first NUL; the 1 removed is the literal's terminator.
  auto text = [](const auto& literal) { return std::string(literal, sizeof literal - 1); };
  InputTrace t;
  std::optional<LoadError> fault = t.Parse(text("7\0x down 1 1\n"), "t.txt");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->ToString(), text("t.txt:1: expected a frame number (1 or more), got '7\0x'"));
  fault = t.Parse(text("7 key_up A\0B\n"), "t.txt");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->ToString(), "t.txt:1: key name has a control character");
}

TEST(InputTrace, RoundTripsThroughText) {
  InputTrace t;
  // Covers a comment, a \r\n ending, a fraction and two events in frame 2: frames may repeat but
  // not go back.
  std::optional<LoadError> fault = t.Parse(
      "# header\n2 down 540 1500\r\n2 move 541.5 1500\n9 up 600 1400\n12 key_down Escape\n"
      "13 key_up Escape\n",
      "t.txt");
  ASSERT_FALSE(fault) << fault->ToString();
  ASSERT_EQ(t.entries().size(), 5u);
  EXPECT_EQ(t.entries()[1].event.position.x, 541.5f);
  InputTrace again;
  fault = again.Parse(t.ToText(), "again.txt");
  ASSERT_FALSE(fault) << fault->ToString();
  // Compares two outputs of ToText, so the layout need not match the source text.
  EXPECT_EQ(again.ToText(), t.ToText());
  // A key name of any length comes back whole (the text form once cut it at 128 bytes).
  const std::string longKey(300, 'K');
  InputTrace keys;
  keys.Add(4, InputEvent{InputEvent::Kind::KeyDown, {}, longKey});
  fault = again.Parse(keys.ToText(), "keys.txt");
  ASSERT_FALSE(fault) << fault->ToString();
  // The trace held five entries before this Parse, so a size of 1 shows that parsing replaces
  // them.
  ASSERT_EQ(again.entries().size(), 1u);
  EXPECT_EQ(again.entries()[0].event.key, longKey);
  fault = again.Load("/no/such/trace.txt");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->ToString(),
            "/no/such/trace.txt: cannot read input trace: No such file or directory");
}

}  // namespace
}  // namespace boxer
