#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
float FromBits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}
// Through a volatile, so the compiler cannot work the call out itself.
float Opaque(float x) {
  volatile float v = x;
  return v;
}

enum class Fn { Sin, Cos, Tan, Asin, Acos, Atan };

float Call(Fn fn, float x) {
  x = Opaque(x);
  switch (fn) {
    case Fn::Sin:
      return std::sin(x);
    case Fn::Cos:
      return std::cos(x);
    case Fn::Tan:
      return std::tan(x);
    case Fn::Asin:
      return std::asin(x);
    case Fn::Acos:
      return std::acos(x);
    case Fn::Atan:
      return std::atan(x);
  }
  return 0;
}

// Angles the game met, where one of the C libraries of our builds rounds the
// wrong way (the physics of the two builds parted there), and large angles
// that need the long reduction. Each result is the correctly rounded one.
TEST(FloatTrigonometry, GivesTheCorrectlyRoundedValueWhereCLibrariesPart) {
  struct Case {
    Fn fn;
    uint32_t in, out;
  };
  const Case cases[] = {
      {Fn::Acos, 0x3f7746ea, 0x3e860a94},    {Fn::Sin, 0x3e685696, 0x3e665991},
      {Fn::Sin, 0x3ea9c91f, 0x3ea6b0de},     {Fn::Sin, 0x3efd3066, 0x3ef2fed0},
      {Fn::Sin, 0x3e469473, 0x3e455669},     {Fn::Tan, 0x3f20a3de, 0x3f39acd2},
      {Fn::Sin, Bits(7.0e6f), 0xbf189a75},   {Fn::Cos, Bits(7.0e6f), 0xbf4d8b31},
      {Fn::Sin, Bits(1e30f), 0xbf4a89b0},    {Fn::Cos, Bits(1e30f), 0xbf1c9222},
      {Fn::Sin, Bits(-3.0e38f), 0xbf5ff9c4}, {Fn::Cos, Bits(-3.0e38f), 0xbef7f57c},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Bits(Call(c.fn, FromBits(c.in))), c.out)
        << "function " << int(c.fn) << " of " << std::hexfloat << FromBits(c.in);
  float s, c;
  sincosf(Opaque(FromBits(0x3e685696)), &s, &c);
  EXPECT_EQ(Bits(s), 0x3e665991u);
  EXPECT_EQ(Bits(c), Bits(std::cos(Opaque(FromBits(0x3e685696)))));
}

// Against long double, over every float exponent the game can meet and
// beyond: within one unit in the last place (the reference is rounded twice).
TEST(FloatTrigonometry, StaysWithinAnUlpOfLongDoubleAcrossTheRange) {
  auto ulps = [](float got, long double want) {
    float w = std::fabs(static_cast<float>(want));
    float ulp = std::nextafter(w, std::numeric_limits<float>::infinity()) - w;
    return static_cast<double>(std::fabs(static_cast<long double>(got) - want) / ulp);
  };
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < 20000; ++i) {
    // Exponents from 2^-40 to 2^60, any mantissa and sign.
    float x = FromBits((next() & 0x807fffff) | ((87 + next() % 100) << 23));
    long double lx = x;
    EXPECT_LE(ulps(Call(Fn::Sin, x), std::sin(lx)), 1.0) << std::hexfloat << x;
    EXPECT_LE(ulps(Call(Fn::Cos, x), std::cos(lx)), 1.0) << std::hexfloat << x;
    EXPECT_LE(ulps(Call(Fn::Atan, x), std::atan(lx)), 1.0) << std::hexfloat << x;
    float u = static_cast<float>(next() % 2000001) / 1000000.0f - 1.0f;  // [-1, 1]
    EXPECT_LE(ulps(Call(Fn::Asin, u), std::asin(static_cast<long double>(u))), 1.0) << u;
    EXPECT_LE(ulps(Call(Fn::Acos, u), std::acos(static_cast<long double>(u))), 1.0) << u;
    float y = Opaque(u * 3);
    EXPECT_LE(ulps(std::atan2(y, x), std::atan2(static_cast<long double>(y), lx)), 1.0)
        << y << " " << x;
    if (std::fabs(x) < 1e4f) {  // where a float's tangent is still near the true one
      EXPECT_LE(ulps(Call(Fn::Tan, x), std::tan(lx)), 1.0) << std::hexfloat << x;
    }
  }
}

TEST(FloatTrigonometry, KeepsTheCLibrarysSpecialValues) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float halfPi = 1.57079637f, pi = 3.14159274f;
  struct Case {
    float got, want;
  };
  const Case cases[] = {
      {std::sin(Opaque(-0.0f)), -0.0f},
      {std::tan(Opaque(-0.0f)), -0.0f},
      {std::cos(Opaque(0.0f)), 1.0f},
      {std::atan(Opaque(-inf)), -halfPi},
      {std::asin(Opaque(1.0f)), halfPi},
      {std::asin(Opaque(-0.0f)), -0.0f},
      {std::acos(Opaque(1.0f)), 0.0f},
      {std::acos(Opaque(-1.0f)), pi},
      {std::atan2(Opaque(0.0f), Opaque(-0.0f)), pi},
      {std::atan2(Opaque(-0.0f), Opaque(1.0f)), -0.0f},
      {std::atan2(Opaque(-2.0f), Opaque(0.0f)), -halfPi},
      {std::atan2(Opaque(inf), Opaque(-inf)), 3 * pi / 4},
      {std::atan2(Opaque(-1.0f), Opaque(-inf)), -pi},
      {std::atan2(Opaque(1.0f), Opaque(inf)), 0.0f},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Bits(cases[i].got), Bits(cases[i].want)) << "case " << i;
  for (float bad : {inf, -inf, nan}) {
    EXPECT_TRUE(std::isnan(std::sin(Opaque(bad))));
    EXPECT_TRUE(std::isnan(std::cos(Opaque(bad))));
    EXPECT_TRUE(std::isnan(std::tan(Opaque(bad))));
  }
  EXPECT_TRUE(std::isnan(std::asin(Opaque(1.5f))));
  EXPECT_TRUE(std::isnan(std::acos(Opaque(-1.0001f))));
  EXPECT_TRUE(std::isnan(std::atan2(Opaque(nan), Opaque(1.0f))));
}

}  // namespace
