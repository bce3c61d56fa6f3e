#include "Runtime/Allocator/TempString.h"

#include <gtest/gtest.h>

#include <string>

// Formatting is cut at 10,239 characters, the buffer's size less its terminator.
TEST(TempString, FormatIsCutAtTheBufferSize)
{
    TempString out;
    FormatTempString(out, "%s=%d", "answer", 42);
    EXPECT_EQ(out, "answer=42");
    const std::string longText(20000, 'y');
    FormatTempString(out, "%s", longText.c_str());
    EXPECT_EQ(out.size(), 10239u);
    FormatTempString(out, "%s", std::string(10239, 'z').c_str());
    EXPECT_EQ(out.size(), 10239u);
    FormatTempString(out, "%s", "");
    EXPECT_TRUE(out.empty());
}

// Only ASCII capitals are folded; other bytes, UTF-8 included, stay as they are.
TEST(TempString, ToLowerCopyFoldsOnlyAsciiCapitals)
{
    EXPECT_EQ(ToLowerCopy(std::string("Hello WORLD 09_@[`")), "hello world 09_@[`");
    EXPECT_EQ(ToLowerCopy("\xC3\x84pfel"), "\xC3\x84pfel");
    EXPECT_EQ(ToLowerCopy(TempString("ABC")), TempString("abc"));
    EXPECT_EQ(ToLowerCopy(static_cast<const char*>(nullptr)), "");
}
