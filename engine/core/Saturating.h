#pragma once

#include <concepts>
#include <limits>

namespace engine {

// Arithmetic for stored counters and balances: at the ends of the type a sum stays at the end
// instead of wrapping round (signed overflow is undefined, and a wrapped count is a wrong one).

template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b < T{} ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T SaturatingSub(T a, T b) {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b > T{} ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T SaturatingMul(T a, T b) {
  T product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < T{}) != (b < T{}) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// Adds one, stopping at the largest value.
template <std::integral T>
constexpr void SaturatingIncrement(T& counter) {
  counter = SaturatingAdd(counter, T{1});
}

}  // namespace engine
