#pragma once
/// Rules a field's value must keep beyond its type, checked as content is
/// read and reported at the value's own place:
///
///   RegisterComponent<Wall>(r, "Wall").Field("hp", &Wall::hp, AtLeast(1));
///
/// A rule returns why a value is refused, or an empty string.
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace boxer {

class ReadContext;

template <class F>
using FieldRule = std::function<std::string(const F& value, ReadContext& ctx)>;

namespace rules_detail {

inline std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Each number of a value: itself, or the components of a vector.
template <class F, class Fn>
std::string EachNumber(const F& v, Fn&& test) {
  if constexpr (std::is_same_v<F, Vector3>) {
    for (float c : {v.x, v.y, v.z})
      if (std::string why = test(double(c)); !why.empty()) return why;
    return {};
  } else if constexpr (std::is_same_v<F, Vector2>) {
    for (float c : {v.x, v.y})
      if (std::string why = test(double(c)); !why.empty()) return why;
    return {};
  } else {
    return test(double(v));
  }
}

}  // namespace rules_detail

/// Every number of the value (each component of a vector) is min or more.
template <class F>
FieldRule<F> AtLeast(double min) {
  return [min](const F& v, ReadContext&) {
    return rules_detail::EachNumber(v, [min](double x) {
      return x >= min ? std::string()
                      : "must be at least " + rules_detail::Number(min) + ", got " +
                            rules_detail::Number(x);
    });
  };
}

/// Every number of the value is from min to max.
template <class F>
FieldRule<F> Between(double min, double max) {
  return [min, max](const F& v, ReadContext&) {
    return rules_detail::EachNumber(v, [min, max](double x) {
      return x >= min && x <= max
                 ? std::string()
                 : "must be from " + rules_detail::Number(min) + " to " +
                       rules_detail::Number(max) + ", got " + rules_detail::Number(x);
    });
  };
}

/// Every number of the value is above zero (a size).
template <class F>
FieldRule<F> Positive() {
  return [](const F& v, ReadContext&) {
    return rules_detail::EachNumber(v, [](double x) {
      return x > 0 ? std::string() : "must be above 0, got " + rules_detail::Number(x);
    });
  };
}

/// Every number of the value is other than zero (a scale).
template <class F>
FieldRule<F> NonZero() {
  return [](const F& v, ReadContext&) {
    return rules_detail::EachNumber(
        v, [](double x) { return x != 0 ? std::string() : std::string("must not be 0"); });
  };
}

/// The list holds at least one item.
template <class F>
FieldRule<F> NotEmpty() {
  return [](const F& v, ReadContext&) {
    return v.empty() ? std::string("needs at least one item") : std::string();
  };
}

}  // namespace boxer
