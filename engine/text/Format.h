#pragma once
// Number and text formatting in one invariant culture: dot as decimal separator, comma as group
// separator, groups of three digits, "-" as negative sign, "Infinity" and "NaN".
//
// Numeric formats follow the .NET rules:
// - Standard formats are a letter with an optional precision: "N<p>" (grouped, p decimals,
//   default 2), "F<p>" (fixed, default 2), "D<p>" (integers only, at least p digits),
//   "G<p>"/"R" (general; without precision the shortest round-trip text). An empty format is "G".
// - Anything else is a custom format: "0" a digit or zero, "#" a digit or nothing, "." the decimal
//   point, "," grouping (or scaling by 1000 right before the point), "%" multiplies by 100,
//   "E0"/"E+0"/"e-0" scientific notation, quotes and "\" literals, ";" positive;negative;zero
//   sections. A format without any "0" placeholder prints an empty text for zero.
// Rounding is half away from zero on the decimal digits of the value. In custom, "F" and "N"
// formats a float is first taken to seven significant digits, as .NET takes it (so 2.675f gives
// "2.68" with "0.00", and 16777216f gives "16777220" with "0"); a double keeps the digits of its
// shortest round-trip text, so integers up to 2^53 stay exact. A value that rounds to zero never
// shows a minus sign.
//
// A bad format (an unknown standard letter, "D" on a fractional type, a precision above 99) logs one
// error line and yields the value in its default text.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(int64_t value, std::string_view format);
std::string FormatNumber(uint64_t value, std::string_view format);

// Every other integer type goes through the 64-bit overloads.
template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatNumber(T value, std::string_view format) {
    if constexpr (std::is_signed_v<T>) {
        return FormatNumber(static_cast<int64_t>(value), format);
    } else {
        return FormatNumber(static_cast<uint64_t>(value), format);
    }
}

// The default text of a float: the shortest text that reads back as the same float, switching to
// exponent notation ("1E+10", "1E-05") for very large or very small magnitudes.
std::string FormatFloat(float value);

// One argument of a composite format.
using FormatArg = std::variant<int64_t, uint64_t, float, double, std::string>;

template <typename T>
FormatArg MakeFormatArg(const T& value) {
    static_assert(!std::is_same_v<T, bool>, "format a bool as text first");
    if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return FormatArg(std::in_place_type<int64_t>, value);
    } else if constexpr (std::is_integral_v<T>) {
        return FormatArg(std::in_place_type<uint64_t>, value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FormatArg(std::in_place_type<float>, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return FormatArg(std::in_place_type<double>, static_cast<double>(value));
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>, "unsupported format argument");
        return FormatArg(std::in_place_type<std::string>, std::string_view(value));
    }
}

// .NET composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for braces. The
// item format is a numeric format as above; texts ignore it. A positive alignment pads on the left,
// a negative one on the right, counting code points. A malformed format or an index without an
// argument logs one error line and yields the format text unchanged.
std::string FormatCompositeArgs(std::string_view format, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string FormatComposite(std::string_view format, const Args&... args) {
    return FormatCompositeArgs(format, {MakeFormatArg(args)...});
}

// Case mapping of ASCII and Latin-1 letters (and "ÿ"/"Ÿ"); every other code point, and bytes that
// are not valid UTF-8, pass unchanged.
std::string ToUpperInvariant(std::string_view utf8);
std::string ToLowerInvariant(std::string_view utf8);

}  // namespace engine
