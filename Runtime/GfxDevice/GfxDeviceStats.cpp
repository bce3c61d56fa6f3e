/*
 * Accumulates the rendering figures of a frame and estimates the memory its screen surfaces take.
 * Draws and batches add to separate counters, and BeginFrameStats and EndFrameStats bracket the
 * time that is measured.
 */
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

void GfxDeviceStats::Counters::AddClearTicks(uint64_t ticks)
{
    // Adding to the joined value carries between the halves: low 0xFFFFFFFF and high 0 plus one
    // tick become low 0 and high 1.
    const uint64_t sum = GetClearTicks() + ticks;
    clearTicksLow = uint32_t(sum);
    clearTicksHigh = uint32_t(sum >> 32);
}

void GfxDeviceStats::SetScreenParams(int width, int height, int backBufferBPP, int frontBufferBPP, int depthBPP,
                                     int antiAliasing)
{
    m_ScreenWidth = width;
    m_ScreenHeight = height;
    if (backBufferBPP >= 0)
        m_BackBufferBPP = backBufferBPP;
    if (frontBufferBPP >= 0)
        m_FrontBufferBPP = frontBufferBPP;
    if (depthBPP >= 0)
        m_DepthBPP = depthBPP;
    if (antiAliasing >= 0)
        m_AntiAliasing = antiAliasing;
    // In 64 bits first: a large screen with many samples must not wrap before it is stored.
    const int64_t bytes = int64_t(m_ScreenWidth) * m_ScreenHeight *
                          (m_FrontBufferBPP + std::max(1, m_AntiAliasing) * int64_t(m_BackBufferBPP + m_DepthBPP));
    // At 1920 by 1080 with 4 bytes for each surface and 4 samples this is 2073600 * (4 + 4 * 8) =
    // 74649600. Only back buffer and depth are multiplied by the samples, and 0 samples count as
    // 1. Larger results stop at INT32_MAX.
    m_ScreenBytes = int32_t(std::clamp<int64_t>(bytes, INT32_MIN, INT32_MAX));
}

void GfxDeviceStats::BeginFrameStats(double now)
{
    m_InsideFrame = true;
    m_FrameStartTime = now;
}

void GfxDeviceStats::EndFrameStats(double now)
{
    m_InsideFrame = false;
    // Adds to the earlier value, so several begin and end pairs sum up; ResetFrameCounters does
    // not clear it.
    m_RenderTime = float(double(m_RenderTime) + (now - m_FrameStartTime));
}

void GfxDeviceStats::CopyFrameFigures(const GfxDeviceStats& source)
{
    m_Counters = source.m_Counters;
    m_RenderTime = source.m_RenderTime;
    m_ClientRenderTime = source.m_ClientRenderTime;
}

void GfxDeviceStats::AddDrawCall(int primitives, int vertices)
{
    ++m_Counters.drawCalls;
    m_Counters.triangles += primitives;
    m_Counters.trianglesSent += primitives;
    m_Counters.vertices += vertices;
}

void GfxDeviceStats::AddBatch(int primitives, int vertices, int objects, uint64_t ticks)
{
    // Leaves drawCalls and triangles alone; those are raised by AddDrawCall.
    ++m_Counters.batches;
    m_Counters.batchedDrawCalls += objects;
    m_Counters.batchedTriangles += primitives;
    m_Counters.batchedVertices += vertices;
    m_Counters.batchingTicks += ticks;
}

int GetPrimitiveCount(int indexCount, int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangles:
        return indexCount / 3;
    case kPrimitiveTriangleStripDeprecated:
        return std::max(0, indexCount - 2);
    case kPrimitiveQuads:
        // Whole quads first, then two triangles each: 10 indices give 2 quads and 4 triangles.
        return indexCount / 4 * 2;
    case kPrimitiveLines:
        return indexCount / 2;
    case kPrimitiveLineStrip:
        return std::max(0, indexCount - 1);
    case kPrimitivePoints:
        return indexCount;
    default:
        return 0;
    }
}
