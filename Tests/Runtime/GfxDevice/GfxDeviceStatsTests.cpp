/*
 * Checks the arithmetic of the frame statistics: screen memory, render time, saved and restored
 * counters, and primitive counts. Expected numbers are worked out by hand from small inputs. Times
 * are passed in as arguments, so nothing here depends on a real clock.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"

namespace
{
TEST(GfxDeviceStats, ScreenMemoryCountsTheBackBufferPerSample)
{
    struct Case
    {
        int samples;
        int expected;
    };
    // One of the three 4-byte buffers is not multisampled: 100 * 100 * (4 + 4 + 4) = 120000 for
    // one sample, 100 * 100 * (4 * 4 + 4 * 4 + 4) = 360000 for four. A count of 0 is taken as 1.
    for (const Case& c : {Case{0, 120000}, Case{1, 120000}, Case{4, 360000}})
    {
        GfxDeviceStats stats;
        stats.SetScreenParams(100, 100, 4, 4, 4, c.samples);
        EXPECT_EQ(stats.GetScreenBytes(), c.expected) << c.samples << " samples";
    }
    GfxDeviceStats stats;
    EXPECT_EQ(stats.GetScreenBytes(), 49152);
    // Negative byte counts keep the ones before.
    stats.SetScreenParams(10, 10, -1, -1, -1, -1);
    EXPECT_EQ(stats.GetScreenBytes(), 10 * 10 * 12);
}

TEST(GfxDeviceStats, RenderTimeAddsEveryBracketOfTheFrame)
{
    GfxDeviceStats stats;
    stats.BeginFrameStats(1.0);
    EXPECT_TRUE(stats.IsInsideFrameStats());
    stats.EndFrameStats(1.25);
    stats.BeginFrameStats(2.0);
    stats.EndFrameStats(2.5);
    EXPECT_FALSE(stats.IsInsideFrameStats());
    // 0.25 + 0.5 = 0.75; the gap from 1.25 to 2.0 lies outside the brackets and is not counted.
    EXPECT_FLOAT_EQ(stats.GetRenderTime(), 0.75f);
}

// A camera rendered on demand must not show in the frame's figures.
TEST(GfxDeviceStats, SavedFiguresComeBackAfterAnOutOfFrameDraw)
{
    NullGfxDevice device;
    device.RecordDraw(kPrimitiveTriangles, 2, 4);
    device.SaveStats();
    device.RecordDraw(kPrimitiveTriangles, 10, 30);
    device.AddBatchingStats(1, 2, 3);
    device.RestoreStats();
    const GfxDeviceStats::Counters& counters = device.GetFrameStats().GetCounters();
    // What was recorded between save and restore is dropped, leaving the first draw with its 2
    // triangles.
    EXPECT_EQ(counters.drawCalls, 1);
    EXPECT_EQ(counters.triangles, 2);
    EXPECT_EQ(counters.batches, 0);

    device.ResetFrameStats();
    EXPECT_EQ(device.GetFrameStats().GetCounters().drawCalls, 0);
    // The reset clears the counters but leaves the screen size figures as they were.
    EXPECT_EQ(device.GetFrameStats().GetScreenBytes(), 49152);
}

TEST(GfxDeviceStats, PrimitiveCountsByTopology)
{
    EXPECT_EQ(GetPrimitiveCount(12, kPrimitiveTriangles), 4);
    // A strip of 12 gives 12 - 2 = 10 triangles, and 12 quad indices give 12 / 4 * 2 = 6.
    EXPECT_EQ(GetPrimitiveCount(12, kPrimitiveTriangleStripDeprecated), 10);
    EXPECT_EQ(GetPrimitiveCount(12, kPrimitiveQuads), 6);
    EXPECT_EQ(GetPrimitiveCount(12, kPrimitiveLines), 6);
    EXPECT_EQ(GetPrimitiveCount(12, kPrimitiveLineStrip), 11);
    EXPECT_EQ(GetPrimitiveCount(12, kPrimitivePoints), 12);
    EXPECT_EQ(GetPrimitiveCount(12, 9), 0);
    // The strip formula alone would give 0 - 2 = -2, so the count must not drop below 0.
    EXPECT_EQ(GetPrimitiveCount(0, kPrimitiveTriangleStripDeprecated), 0);
}
} // namespace
