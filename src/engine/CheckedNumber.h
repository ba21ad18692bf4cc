#pragma once
// Numbers from outside (command line, level files, input scripts) checked before they are
// converted: a NaN, an infinity or a value outside the target type converted to it is
// undefined behaviour, and a wrapped or saturated value would pass a later range check.

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

/// The largest whole number a double holds exactly (2^53 - 1): a whole-number range up to
/// it is checked exactly, since every larger whole number reads as at least 2^53.
inline constexpr double kMaxExactWholeNumber = 9007199254740991.0;

/// `value` as a `T` when it is finite, lies in `lo`..`hi` (both included) and, for an
/// integer `T`, is a whole number; nullopt otherwise. Values `T` cannot hold are refused
/// even when the range given is wider.
template <typename T>
std::optional<T> checkedNumber(double value, double lo, double hi) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (!std::isfinite(value) || value < lo || value > hi) {
        return std::nullopt;
    }
    if constexpr (std::is_integral_v<T>) {
        // The type's bounds as doubles: its lowest (minus a power of two, or 0) is exact,
        // and so is one past its largest, 2^digits, where the largest itself might round up.
        constexpr double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
        const double pastLargest = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (value != std::trunc(value) || value < lowest || value >= pastLargest) {
            return std::nullopt;
        }
    } else if (std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
        return std::nullopt;
    }
    return static_cast<T>(value);
}

/// All of `text` read as a decimal number ("12", "-0.5", "1e-3"; no spaces, '+' or hex),
/// then checked as by `checkedNumber`. "nan" and "inf" read, and are refused.
template <typename T>
std::optional<T> parseCheckedNumber(std::string_view text, double lo, double hi) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end) {
        return std::nullopt;
    }
    return checkedNumber<T>(value, lo, hi);
}

}  // namespace engine
