#include <gtest/gtest.h>

#include "platform/services/localization.h"

namespace boxer {
namespace {

// Hebrew words, in logical order, so the expected strings can be read.
#define SHALOM "\u05e9\u05dc\u05d5\u05dd"
#define MOLASH "\u05dd\u05d5\u05dc\u05e9"  // SHALOM drawn left to right
#define RAMA "\u05e8\u05de\u05d4"
#define AMAR "\u05d4\u05de\u05e8"

TEST(RightToLeftTest, RightToLeftRunsAreReversedWhileLatinWordsAndNumbersKeepTheirOrder) {
  const struct {
    const char* logical;
    const char* display;
  } cases[] = {
      {SHALOM, MOLASH},
      {SHALOM " Boxer", "Boxer " MOLASH},
      {RAMA " 12", "12 " AMAR},
      {RAMA " 3.5", "3.5 " AMAR},
      {RAMA " 1,000", "1,000 " AMAR},
      // Spaces inside a left-to-right phrase stay inside it; the end mark belongs
      // to the right-to-left text around it.
      {SHALOM " Boxer Run!", "!Boxer Run " MOLASH},
      {"Boxer 2 " SHALOM, MOLASH " 2 Boxer"},
      {SHALOM " 7 Boxer", "Boxer 7 " MOLASH},
      // Brackets in right-to-left text are mirrored, so they still enclose.
      {"(" SHALOM ")", "(" MOLASH ")"},
      {"OK", "OK"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FixRightToLeft(c.logical), c.display) << c.logical;
}

}  // namespace
}  // namespace boxer
