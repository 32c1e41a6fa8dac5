#pragma once
// Sums and products that stop at the ends of their type instead of wrapping, for balances,
// rewards and counters: a value near the top of its range stays there rather than turn negative.
#include <concepts>
#include <limits>

template <std::integral T>
constexpr T saturating_add(T a, T b) {
    T r{};
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T saturating_mul(T a, T b) {
    T r{};
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// The next value of a counter: n + 1, held at the top.
template <std::integral T>
constexpr T count_up(T n) {
    return saturating_add<T>(n, T{1});
}
