#include "Runtime/Utilities/FormatToString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
int FormatInto(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int FormatInto(char* buffer, size_t size, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    const int r = FormatToBuffer(buffer, size, format, ap);
    va_end(ap);
    return r;
}
} // namespace

// Long results must come back whole (no cut at a fixed buffer), including around the internal buffer size.
TEST(FormatToStringTest, ResultsAreNeverCut)
{
    for (size_t length : {0u, 1u, 10235u, 10236u, 10237u, 10238u, 20000u, 1000000u})
    {
        const std::string filler(length, 'q');
        const std::string result = FormatToString("<%s>", filler.c_str());
        ASSERT_EQ(result.size(), length + 2) << length;
        EXPECT_EQ(result, "<" + filler + ">") << length;
    }
    EXPECT_EQ(FormatToString("%s %d %05.1f %x", "id", -42, 3.14159, 255u), "id -42 003.1 ff");
    EXPECT_EQ(FormatToString("%c%c", 'a', '\0'), std::string("a\0", 2));
}

// The buffer form cuts to the buffer but reports the full length, so callers can tell.
TEST(FormatToStringTest, BufferFormReportsTheFullLength)
{
    char buffer[8];
    EXPECT_EQ(FormatInto(buffer, sizeof(buffer), "%s", "0123456789"), 10);
    EXPECT_STREQ(buffer, "0123456");
    EXPECT_EQ(FormatInto(buffer, sizeof(buffer), "%d", 7), 1);
    EXPECT_STREQ(buffer, "7");
}
