#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// printf-style formatting into a string. The result is sized from vsnprintf's own answer, so it is never
// cut short; a format that cannot be expanded gives the empty text and an error in the log.
std::string FormatToString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatToString(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// C vsnprintf into a caller's buffer: the result is the length the whole text needs (not counting the
// terminator), so a caller can tell a cut text by a result of bufferSize or more; -1 on an encoding error.
int FormatToBuffer(char* buffer, size_t bufferSize, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
