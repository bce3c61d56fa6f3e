/*
 * Formats printf-style text on the stack before copying it into temporary memory, and lowers ASCII
 * letters through one template for both string types.
 */
#include "Runtime/Allocator/TempString.h"

#include <cstdarg>
#include <cstdio>

void FormatTempString(TempString& out, const char* format, ...)
{
    char buffer[10240];
    va_list ap;
    va_start(ap, format);
    const int n = vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    // A negative result means formatting failed, which leaves no dependable text to copy.
    if (n < 0)
        buffer[0] = '\0';
    out.assign(buffer);
}

namespace
{
template <class S>
S LowerCopy(S text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}
} // namespace

std::string ToLowerCopy(const std::string& text) { return LowerCopy(text); }

std::string ToLowerCopy(const char* text) { return LowerCopy(std::string(text ? text : "")); }

TempString ToLowerCopy(const TempString& text) { return LowerCopy(text); }
