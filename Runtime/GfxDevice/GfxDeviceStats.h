#pragma once

#include <cstdint>

// The figures of one frame's rendering: what the backends and the batches add while drawing, the frame's
// render time, and the screen-memory estimate. Main thread only.
class GfxDeviceStats
{
public:
    // The per-frame counters, zeroed together by ResetFrameCounters.
    struct Counters
    {
        int32_t renderTargetChanges = 0;
        int32_t vertexBufferUploads = 0;
        int32_t vertexBufferBytes = 0;
        int32_t indexBufferUploads = 0;
        int32_t indexBufferBytes = 0;
        int32_t drawCalls = 0;
        int32_t triangles = 0;
        int32_t trianglesSent = 0;
        int32_t vertices = 0;
        int32_t batches = 0;
        int32_t batchedDrawCalls = 0;
        int32_t batchedTriangles = 0;
        int32_t batchedVertices = 0;
        uint64_t drawTicks = 0;
        uint64_t batchingTicks = 0;
        uint64_t reservedTicks = 0;
        int32_t further[3] = {};
        // The camera clears' time, kept as two halves of one tick count.
        uint32_t clearTicksLow = 0;
        uint32_t clearTicksHigh = 0;

        uint64_t GetClearTicks() const { return uint64_t(clearTicksHigh) << 32 | clearTicksLow; }
        void AddClearTicks(uint64_t ticks);
    };

    GfxDeviceStats() = default;
    virtual ~GfxDeviceStats() = default;
    GfxDeviceStats(const GfxDeviceStats&) = default;
    GfxDeviceStats& operator=(const GfxDeviceStats&) = default;

    // Negative byte counts and samples keep their previous values.
    virtual void SetScreenParams(int width, int height, int backBufferBPP, int frontBufferBPP, int depthBPP,
                                 int antiAliasing);
    virtual void ReservedHook() {}

    void ResetFrameCounters() { m_Counters = Counters(); }
    void BeginFrameStats(double now);
    void EndFrameStats(double now);
    // Copies the counters and both render times; screen parameters stay.
    void CopyFrameFigures(const GfxDeviceStats& source);

    void AddDrawCall(int primitives, int vertices);
    // One batch: primitives, vertices and the objects merged into it.
    void AddBatch(int primitives, int vertices, int objects, uint64_t ticks);

    Counters& GetCounters() { return m_Counters; }
    const Counters& GetCounters() const { return m_Counters; }
    int GetScreenWidth() const { return m_ScreenWidth; }
    int GetScreenHeight() const { return m_ScreenHeight; }
    int GetScreenBytes() const { return m_ScreenBytes; }
    double GetFrameStartTime() const { return m_FrameStartTime; }
    float GetRenderTime() const { return m_RenderTime; }
    float GetClientRenderTime() const { return m_ClientRenderTime; }
    bool IsInsideFrameStats() const { return m_InsideFrame; }

private:
    Counters m_Counters;
    int32_t m_ScreenWidth = 64;
    int32_t m_ScreenHeight = 64;
    int32_t m_FrontBufferBPP = 4;
    int32_t m_BackBufferBPP = 4;
    int32_t m_DepthBPP = 4;
    int32_t m_AntiAliasing = 0;
    int32_t m_ScreenBytes = 64 * 64 * (4 + 1 * (4 + 4));
    double m_FrameStartTime = 0.0;
    float m_RenderTime = 0.0f;
    float m_ClientRenderTime = 0.0f;
    bool m_InsideFrame = false;
};

// Primitives drawn by an index count of a topology (integer divisions; 0 for an unknown topology).
int GetPrimitiveCount(int indexCount, int topology);
