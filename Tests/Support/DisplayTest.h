#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

// Windows need a display; scripts/with-xvfb provides one where there is none.
inline bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return true;
    return false;
}

#define SKIP_WITHOUT_DISPLAY()                                                                                  \
    do                                                                                                          \
    {                                                                                                           \
        if (!HasDisplay())                                                                                      \
            GTEST_SKIP() << "no display; run under scripts/with-xvfb";                                          \
    } while (0)

// A fixture whose tests skip without a display; a subclass's SetUp calls this first and returns when skipped.
class DisplayTest : public testing::Test
{
protected:
    void SetUp() override { SKIP_WITHOUT_DISPLAY(); }
};
