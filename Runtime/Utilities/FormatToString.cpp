#include "Runtime/Utilities/FormatToString.h"

#include "Runtime/Utilities/Logging.h"

#include <cstdio>

std::string FormatToString(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string result = VFormatToString(format, ap);
    va_end(ap);
    return result;
}

std::string VFormatToString(const char* format, va_list args)
{
    if (format == nullptr)
        return std::string();

    // Nearly every message fits here in one pass. The size matters: glibc's vsnprintf is many times slower on
    // the part of a text that overflows its buffer, so a small first buffer makes long messages slow.
    char local[10240];
    va_list first;
    va_copy(first, args);
    const int length = vsnprintf(local, sizeof(local), format, first);
    va_end(first);

    if (length < 0)
    {
        // vsnprintf fails on a bad multibyte argument or a text of 2 GiB or more.
        ErrorString("FormatToString: the text could not be formatted (bad argument or too long)");
        return std::string();
    }
    if (static_cast<size_t>(length) < sizeof(local))
        return std::string(local, static_cast<size_t>(length));

    std::string result(static_cast<size_t>(length), '\0');
    va_list second;
    va_copy(second, args);
    // The terminator goes into the string's own terminator slot.
    vsnprintf(result.data(), result.size() + 1, format, second);
    va_end(second);
    return result;
}

int FormatToBuffer(char* buffer, size_t bufferSize, const char* format, va_list args)
{
    if (format == nullptr)
    {
        if (buffer != nullptr && bufferSize > 0)
            buffer[0] = '\0';
        return 0;
    }
    return vsnprintf(buffer, bufferSize, format, args);
}
