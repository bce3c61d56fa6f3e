#pragma once

#include <string>
#include <string_view>

// Number text of the value types' text forms, in the invariant culture ("." decimal separator, "," groups).
// A float is first taken to 7 significant digits, then rounded half away from zero, as the script runtime's
// single-precision formatting does.

namespace OrrinEngine
{

// Standard formats "F", "N", "E", "G", "P" and "R" with an optional precision ("F1", "n3"), and custom formats
// made of "0", "#" and one "."; an empty format is "G". Anything else is copied as it stands.
std::string FormatSingle(float value, std::string_view format);
std::string FormatInt(int32_t value);

}
