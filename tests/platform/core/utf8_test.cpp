// The one UTF-8 decoder behind every text path: well-formed text round-trips, and
// each kind of malformed byte run reads as U+FFFD without swallowing what follows.
#include <gtest/gtest.h>

#include "platform/core/utf8.h"

namespace boxer {
namespace {

// U+FFFD, the mark that a malformed run decodes to.
constexpr char32_t R = utf8::kReplacement;

TEST(Utf8, DecodesEveryLengthAndRoundTrips) {
  // One code point of each encoded length: a and z take one byte, U+00E9 and U+05D0 two, U+20AC
  // three, U+1F600 four.
  const std::u32string all = U"a\u00e9\u20ac\U0001F600\u05d0z";
  std::string text;
  for (char32_t c : all) utf8::Encode(c, text);
  EXPECT_EQ(text, "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xd7\x90z");
  std::vector<char32_t> back = utf8::Decode(text);
  EXPECT_EQ(std::u32string(back.begin(), back.end()), all);
}

TEST(Utf8, MalformedBytesReadAsTheReplacementAndTheTextGoesOn) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string want;
  };
  // A lead byte with the continuations it claims collapses into one mark, even when overlong, a
  // surrogate or too large; a cut sequence gives one mark too, and the z after \xc3 survives. \xf8
  // leads nothing, so its five bytes give five marks.
  const Case cases[] = {
      {"stray continuation", "a\x80z", {U'a', R, U'z'}},
      {"lead byte without its continuation", "a\xc3z", {U'a', R, U'z'}},
      {"cut short at the end", "a\xe2\x82", {U'a', R}},
      {"overlong slash", "\xc0\xaf!", {R, U'!'}},
      {"overlong three-byte", "\xe0\x80\x80!", {R, U'!'}},
      {"surrogate", "\xed\xa0\x80!", {R, U'!'}},
      {"above U+10FFFF", "\xf4\x90\x80\x80!", {R, U'!'}},
      {"five-byte lead", "\xf8\x88\x80\x80\x80", {R, R, R, R, R}},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got = utf8::Decode(c.bytes);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.want) << c.what;
  }
  // Encode refuses the same values: a surrogate and the first number past U+10FFFF each come out
  // as EF BF BD.
  std::string out;
  utf8::Encode(0xD800, out);
  utf8::Encode(0x110000, out);
  EXPECT_EQ(out, "\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
}  // namespace boxer
