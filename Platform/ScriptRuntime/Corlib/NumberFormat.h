#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text of numbers in the invariant culture with the core library's standard format strings ("D", "X", "F",
// "N", "E", "G", "R", "P", "C", each with an optional precision) and custom ones ("0.00", "#,##0", "00;(00)",
// "0.#E+0", "0%"). An empty format is "G". A double is first taken to 15 significant digits and a float to 7,
// as the core library does, and rounding of those digits goes half away from zero: 2.5 with "F0" gives "3",
// 1.005 with "F2" gives "1.01". "R" gives the shortest of 15 and 17 digits (7 and 9 for floats) that reads back
// as the same value. A value that rounds to zero has no sign, so -0.0 and -0.001 with "F2" give "0" and "0.00".
// NaN and the infinities write "NaN", "Infinity" and "-Infinity" under every format. An invalid standard format
// raises System.FormatException.

namespace ScriptRuntime
{

// The integer's width in bytes decides the digits of "X" for negative values (two's complement).
void FormatInteger(std::u16string& out, int64_t value, int32_t bytes, std::u16string_view format);
void FormatUnsigned(std::u16string& out, uint64_t value, int32_t bytes, std::u16string_view format);
void FormatDouble(std::u16string& out, double value, std::u16string_view format);
void FormatSingle(std::u16string& out, float value, std::u16string_view format);

// The shortest text of 15 or 17 significant digits that reads back as the value (7 or 9 for floats), in the
// general form: the "R" format.
std::string RoundTripText(double value);
std::string RoundTripText(float value);

}
