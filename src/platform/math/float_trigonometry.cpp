// The C library's float trigonometric functions, defined here so that every
// build of the game computes the same bits. The C libraries we link (the
// desktop's, which also picks a variant by processor, and the one compiled
// into WebAssembly) each round these a little differently, and a physics step
// that feeds on them drifts apart within seconds. These definitions take the
// place of the library's in the whole program: in our own code, in Bullet's
// inline maths and, through the dynamic linker, inside the shared Bullet
// libraries.
//
// Each function works in double precision with nothing but +, -, *, / and
// square roots, which IEEE 754 rounds the same way everywhere; the float
// result is then the double rounded once, so it is almost always the
// correctly rounded value. This file is compiled without contraction into
// fused multiply-adds.
#include <cmath>  // the declarations these definitions must match
#include <cstdint>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2;

// pi/2 in three parts: the first two have at most 32 significant bits, so
// their products with a quadrant count below 2^21 are exact.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// The compilers' own inline forms, so nothing here calls the C library.
bool IsNan(double x) {
  return __builtin_isnan(x);
}
bool IsInf(double x) {
  return __builtin_isinf(x);
}
double Abs(double x) {
  return __builtin_fabs(x);
}
double Sqrt(double x) {
  return __builtin_sqrt(x);
}

// Round to the nearest integer (ties to even), for |t| < 2^51.
double RoundToInt(double t) {
  constexpr double kShift = 0x1.8p52;
  return (t + kShift) - kShift;
}

struct Reduced {
  double r;      // in [-pi/4, pi/4], roughly
  int quadrant;  // x = r + quadrant * pi/2, modulo 2 pi
};

// The bits of 2/pi, after four zero bits (of weights 8, 4, 2 and 1), enough
// for every float's reduction.
constexpr uint32_t kTwoOverPiBits[] = {0x0a2f9836, 0xe4e44152, 0x9fc2757d, 0x1f534ddc,
                                       0x0db62959, 0x93c43904, 0x1fe5163a, 0xbdebbc56};

// 32 bits of that table, starting at bit g (0 is the highest).
uint32_t TwoOverPiBits(int g) {
  const int w = g >> 5, o = g & 31;
  const uint64_t v = (uint64_t{kTwoOverPiBits[w]} << 32) | kTwoOverPiBits[w + 1];
  return static_cast<uint32_t>(v >> (32 - o));
}

// |x| = m 2^k with m an integer below 2^24 and k >= -2: x 2/pi modulo 4 from
// the product of m with the 96 bits of 2/pi that can reach that range.
Reduced ReduceLarge(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const uint64_t m = (bits & 0x7fffff) | 0x800000;
  const int k = static_cast<int>((bits >> 23) & 0xff) - 150;
  const int g = k + 2;
  uint64_t p = m * TwoOverPiBits(g + 64);
  const uint64_t lo = p & 0xffffffff;
  p = m * TwoOverPiBits(g + 32) + (p >> 32);
  const uint64_t mid = p & 0xffffffff;
  p = m * TwoOverPiBits(g) + (p >> 32);
  const uint64_t hi = p & 0xffffffff;
  // The top two bits are the quadrant, the other 94 the fraction of it.
  int q = static_cast<int>(hi >> 30);
  double f = static_cast<double>(((hi & 0x3fffffff) << 32) | mid) * 0x1p-62 +
             static_cast<double>(lo) * 0x1p-94;
  if (f >= 0.5) f -= 1.0, q += 1;
  double r = f * kHalfPi;
  if (bits >> 31) r = -r, q = -q;
  return {r, q & 3};
}

Reduced Reduce(float x) {
  // For |x| near 2^21 quadrants the products below stop being exact.
  if (Abs(x) >= 0x1p21) return ReduceLarge(x);
  double n = RoundToInt(x * kTwoOverPi);
  double r = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
  int q = static_cast<int>(static_cast<int64_t>(n) & 3);
  return {r, q};
}

// Taylor series on [-pi/4, pi/4]; the first omitted term is below 1e-19.
double SinKernel(double r) {
  double z = r * r;
  if (z == 0) return r;  // keeps the sign of -0
  double p = -1.0 / 39916800 +
             z * (1.0 / 6227020800 + z * (-1.0 / 1307674368000 + z * (1.0 / 355687428096000)));
  p = 1.0 / 120 + z * (-1.0 / 5040 + z * (1.0 / 362880 + z * p));
  return r + r * z * (-1.0 / 6 + z * p);
}

double CosKernel(double r) {
  double z = r * r;
  double p = 1.0 / 479001600 +
             z * (-1.0 / 87178291200 + z * (1.0 / 20922789888000 + z * (-1.0 / 6402373705728000)));
  p = -1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800 + z * p));
  return 1.0 - z * 0.5 + z * z * (1.0 / 24 + z * p);
}

void SinCos(float x, double& s, double& c) {
  Reduced a = Reduce(x);
  double sr = SinKernel(a.r), cr = CosKernel(a.r);
  switch (a.quadrant) {
    case 0:
      s = sr, c = cr;
      break;
    case 1:
      s = cr, c = -sr;
      break;
    case 2:
      s = -sr, c = -cr;
      break;
    default:
      s = -cr, c = sr;
      break;
  }
}

// atan for |x| <= 1: two halvings, atan(x) = 2 atan(x / (1 + sqrt(1 + x^2))),
// bring x under tan(pi/16), where the series' first omitted term is below 1e-19.
double AtanUnit(double x) {
  x = x / (1.0 + Sqrt(1.0 + x * x));
  x = x / (1.0 + Sqrt(1.0 + x * x));
  double z = x * x;
  double p = 1.0 / 13 +
             z * (-1.0 / 15 + z * (1.0 / 17 + z * (-1.0 / 19 + z * (1.0 / 21 + z * (-1.0 / 23)))));
  p = 1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z * p)));
  return 4.0 * (x + x * z * (-1.0 / 3 + z * p));
}

double Atan(double x) {
  if (IsNan(x)) return x;
  double a = Abs(x);
  double r = a <= 1 ? AtanUnit(a) : kHalfPi - AtanUnit(1.0 / a);
  return x < 0 ? -r : r;
}

double Atan2(double y, double x) {
  if (IsNan(x) || IsNan(y)) return x + y;
  const bool yNeg = __builtin_signbit(y), xNeg = __builtin_signbit(x);
  double r;
  if (y == 0) {
    r = xNeg ? kPi : 0.0;
  } else if (x == 0) {
    r = kHalfPi;
  } else if (IsInf(x)) {
    r = IsInf(y) ? (xNeg ? 3 * kPi / 4 : kPi / 4) : (xNeg ? kPi : 0.0);
  } else if (IsInf(y)) {
    r = kHalfPi;
  } else {
    double ay = Abs(y), ax = Abs(x);
    double a = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
    r = xNeg ? kPi - a : a;
  }
  return yNeg ? -r : r;
}

}  // namespace

extern "C" {

// Infinities and NaN have no angle: NaN out, as the C library gives.
float sinf(float x) {
  if (!__builtin_isfinite(x)) return x - x;
  double s, c;
  SinCos(x, s, c);
  return static_cast<float>(s);
}

float cosf(float x) {
  if (!__builtin_isfinite(x)) return x - x;
  double s, c;
  SinCos(x, s, c);
  return static_cast<float>(c);
}

// Compilers merge sinf and cosf of one angle into this.
void sincosf(float x, float* s, float* c) {
  if (!__builtin_isfinite(x)) {
    *s = *c = x - x;
    return;
  }
  double ds, dc;
  SinCos(x, ds, dc);
  *s = static_cast<float>(ds);
  *c = static_cast<float>(dc);
}

float tanf(float x) {
  if (!__builtin_isfinite(x)) return x - x;
  Reduced a = Reduce(x);
  double s = SinKernel(a.r), c = CosKernel(a.r);
  return static_cast<float>((a.quadrant & 1) ? -c / s : s / c);
}

float atanf(float x) {
  return static_cast<float>(Atan(x));
}

float atan2f(float y, float x) {
  return static_cast<float>(Atan2(y, x));
}

float asinf(float x) {
  double d = x;
  if (!(Abs(d) <= 1)) return (x - x) / (x - x);  // NaN, also for NaN in
  return static_cast<float>(Atan2(d, Sqrt((1.0 - d) * (1.0 + d))));
}

float acosf(float x) {
  double d = x;
  if (!(Abs(d) <= 1)) return (x - x) / (x - x);
  return static_cast<float>(2.0 * Atan(Sqrt((1.0 - d) / (1.0 + d))));
}

}  // extern "C"
