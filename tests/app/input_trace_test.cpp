#include <gtest/gtest.h>

#include "platform/input/input_trace.h"

namespace boxer {
namespace {

TEST(InputTrace, MalformedLinesNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 down 5 5\nx down 1 1\n", "t.txt:2: expected a frame number (1 or more), got 'x'"},
      {"0 down 1 1\n", "t.txt:1: expected a frame number (1 or more), got '0'"},
      {"1.5 up 1 1\n", "t.txt:1: expected a frame number (1 or more), got '1.5'"},
      {"5 down 1 1\n4 up 1 1\n", "t.txt:2: frame 4 comes after frame 5"},
      {"# c\n\n3\n", "t.txt:3: missing event after the frame number"},
      {"3 tap 1 1\n", "t.txt:1: unknown event 'tap' (expected down, move, up, key_down or key_up)"},
      {"3 down 1\n", "t.txt:1: 'down' takes two numbers: x y"},
      {"3 move 1 y\n", "t.txt:1: 'move' takes two numbers: x y, got '1 y'"},
      {"3 up nan 2\n", "t.txt:1: 'up' takes two numbers: x y, got 'nan 2'"},
      {"3 key_down\n", "t.txt:1: 'key_down' takes one key name"},
      {"3 down 1e9 1\n", "t.txt:1: pointer position out of range"},
      {"3 key_down Esc\x01"
       "ape\n",
       "t.txt:1: key name has a control character"},
  };
  for (auto [text, expected] : cases) {
    InputTrace t;
    std::string error;
    EXPECT_FALSE(t.Parse(text, "t.txt", error)) << text;
    EXPECT_EQ(error, expected);
    EXPECT_TRUE(t.entries().empty());
  }
}

// A NUL byte inside a word once ended the number or the key name early.
TEST(InputTrace, ANulByteIsNotTheEndOfAWord) {
  auto text = [](const auto& literal) { return std::string(literal, sizeof literal - 1); };
  InputTrace t;
  std::string error;
  EXPECT_FALSE(t.Parse(text("7\0x down 1 1\n"), "t.txt", error));
  EXPECT_EQ(error, text("t.txt:1: expected a frame number (1 or more), got '7\0x'"));
  EXPECT_FALSE(t.Parse(text("7 key_up A\0B\n"), "t.txt", error));
  EXPECT_EQ(error, "t.txt:1: key name has a control character");
}

TEST(InputTrace, RoundTripsThroughText) {
  InputTrace t;
  std::string error;
  ASSERT_TRUE(
      t.Parse("# header\n2 down 540 1500\r\n2 move 541.5 1500\n9 up 600 1400\n12 key_down Escape\n"
              "13 key_up Escape\n",
              "t.txt", error))
      << error;
  ASSERT_EQ(t.entries().size(), 5u);
  EXPECT_EQ(t.entries()[1].event.position.x, 541.5f);
  InputTrace again;
  ASSERT_TRUE(again.Parse(t.ToText(), "again.txt", error)) << error;
  EXPECT_EQ(again.ToText(), t.ToText());
  // A key name of any length comes back whole (the text form once cut it at 128 bytes).
  const std::string longKey(300, 'K');
  InputTrace keys;
  keys.Add(4, InputEvent{InputEvent::Kind::KeyDown, {}, longKey});
  ASSERT_TRUE(again.Parse(keys.ToText(), "keys.txt", error)) << error;
  ASSERT_EQ(again.entries().size(), 1u);
  EXPECT_EQ(again.entries()[0].event.key, longKey);
  EXPECT_FALSE(again.Load("/no/such/trace.txt", error));
  EXPECT_EQ(error, "/no/such/trace.txt: cannot read input trace: No such file or directory");
}

}  // namespace
}  // namespace boxer
