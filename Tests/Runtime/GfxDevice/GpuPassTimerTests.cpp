#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GpuPassTimer.h"

namespace
{
std::vector<std::string> LinesOf(FILE* file)
{
    std::string text;
    rewind(file);
    for (int c = fgetc(file); c != EOF; c = fgetc(file))
        text += char(c);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.rfind('\t')));
    return lines;
}

// A pass drawn twice in a frame (a material in two batches) must read as one figure, in the order passes first
// ran, and marks outside a frame must not be charged to the next one.
TEST(GpuPassTimer, AFrameWritesEachLabelOnceInFirstOrder)
{
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    GpuPassTimer::Mark("before any frame");
    GpuPassTimer::SetLog(file);
    EXPECT_TRUE(GpuPassTimer::IsOn());
    GpuPassTimer::Mark("outside a frame");
    for (int frame = 0; frame < 2; ++frame)
    {
        GpuPassTimer::BeginFrame();
        GpuPassTimer::Mark("sky");
        GpuPassTimer::Mark(std::string("blit"));
        GpuPassTimer::Mark("sky");
        GpuPassTimer::EndFrame();
    }
    GpuPassTimer::Mark("after the frame");
    GpuPassTimer::SetLog(nullptr);
    EXPECT_FALSE(GpuPassTimer::IsOn());
    EXPECT_EQ(LinesOf(file), (std::vector<std::string>{"1\tsky", "1\tblit", "2\tsky", "2\tblit"}));
    fclose(file);
}
} // namespace
