#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Metal/MetalObject.h"

class MetalBuffer;
class MetalDevice;
class MetalRenderCommandEncoder;

// The constants of the draws: blocks of shared memory in four buffers used in turn. Each draw's block starts as
// a copy of the previous one, so a draw rewrites only what changed; a buffer the GPU may still read is replaced
// rather than written.
class MetalConstantBufferRing
{
public:
    static constexpr size_t kBufferBytes = 524288;
    static constexpr int kBuffers = 4;
    static constexpr int kStages = 6;

    explicit MetalConstantBufferRing(MetalDevice& device) : m_Device(device) {}

    void BeginFrame(uint32_t frame);
    void SetCompletedFrame(uint32_t frame) { m_CompletedFrame = frame; }
    void Reset();
    // A new block after the previous one.
    void BeginDraw();
    void Reserve(int stage, size_t bytes);
    void EndReserve();
    void Advance();
    // Stage 1 at vertex buffer 0, the others at fragment buffer 0.
    void BindStage(int stage, MetalRenderCommandEncoder& encoder);
    // The next draw's block starts as a copy of this one.
    void CommitDraw();

    // Where a stage's constants of the current draw are written.
    uint8_t* StageData(int stage) const { return m_Contents + m_DrawOffset + m_StageOffsets[stage]; }
    MetalBuffer* GetBuffer() const { return m_Buffers[m_Current].Get(); }
    size_t GetDrawOffset() const { return m_DrawOffset; }
    size_t GetDrawSize() const { return m_DrawSize; }
    size_t GetStageOffset(int stage) const { return m_StageOffsets[stage]; }
    int GetCurrentIndex() const { return m_Current; }

private:
    MetalDevice& m_Device;
    size_t m_DrawOffset = 0;
    size_t m_StageOffsets[kStages] = {};
    size_t m_DrawSize = 0;
    MetalRef<MetalBuffer> m_Buffers[kBuffers];
    int64_t m_BufferFrames[kBuffers] = {-1, -1, -1, -1};
    uint8_t* m_Contents = nullptr;
    int m_Current = 0;
    uint32_t m_Frame = 0;
    uint32_t m_CompletedFrame = 0;
};
