#include "Platform/Host/HostDesktopURL.h"

#include <gtest/gtest.h>

// Only a web URL reaches the desktop's opener: anything else could be read as one of its options or open a
// local file or program.
TEST(HostDesktopURLTest, RefusesAllButWebURLs)
{
    for (const char* url : {"", "-h", "--help", "file:///etc/passwd", "javascript:alert(1)", "http://a b",
                            "https://example.org/\n--x", "ftp://example.org"})
        EXPECT_FALSE(HostOpenURLWithDesktop(url)) << url;
}
