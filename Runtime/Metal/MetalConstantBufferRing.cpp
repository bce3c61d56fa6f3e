/*
 * Hands out blocks of shared memory for draw constants, each with an offset per stage. BeginDraw,
 * a Reserve for each stage and EndReserve make the layout; only then may StageData be written and
 * BindStage called. CommitDraw keeps that layout and carries the contents over to a fresh block.
 */
#include "Runtime/Metal/MetalConstantBufferRing.h"

#include <cstring>

#include "Platform/Metal/MetalCommands.h"
#include "Runtime/Utilities/FormatToString.h"

void MetalConstantBufferRing::BeginFrame(uint32_t frame)
{
    m_Frame = frame;
    Advance();
    std::memset(m_StageOffsets, 0, sizeof m_StageOffsets);
    m_DrawSize = 0;
}

void MetalConstantBufferRing::Reset()
{
    for (int i = 0; i < kBuffers; ++i)
    {
        m_Buffers[i] = MetalRef<MetalBuffer>();
        m_BufferFrames[i] = -1;
    }
    // Null contents make the next BeginDraw or EndReserve call Advance, which allocates anew.
    m_Contents = nullptr;
    m_Current = 0;
    m_DrawOffset = m_DrawSize = 0;
    std::memset(m_StageOffsets, 0, sizeof m_StageOffsets);
}

void MetalConstantBufferRing::Advance()
{
    m_Current = (m_Current + 1) % kBuffers;
    MetalRef<MetalBuffer>& slot = m_Buffers[m_Current];
    // Frame ids count up from the shell's first frame; a buffer of a frame the GPU has not finished is replaced.
    if (!slot || m_BufferFrames[m_Current] > int64_t(m_CompletedFrame))
    {
        slot = MetalRef<MetalBuffer>::Adopt(m_Device.NewBuffer(kBufferBytes));
        slot->SetLabel(FormatToString("ConstBuffer_%i", int(m_Frame)));
    }
    m_BufferFrames[m_Current] = m_Frame;
    m_Contents = static_cast<uint8_t*>(slot->Contents());
    m_DrawOffset = 0;
}

void MetalConstantBufferRing::BeginDraw()
{
    if (m_Contents == nullptr)
        Advance();
    m_DrawOffset += m_DrawSize;
    std::memset(m_StageOffsets, 0, sizeof m_StageOffsets);
    m_DrawSize = 0;
}

void MetalConstantBufferRing::Reserve(int stage, size_t bytes)
{
    m_StageOffsets[stage] = m_DrawSize;
    m_DrawSize += bytes;
}

void MetalConstantBufferRing::EndReserve()
{
    // Rounds up to a multiple of 64, so 100 bytes take 128 and the next block starts aligned. A
    // block that would pass the buffer's end starts at offset 0 of the next buffer.
    m_DrawSize = (m_DrawSize + 63) / 64 * 64;
    if (m_Contents == nullptr || m_DrawOffset + m_DrawSize > kBufferBytes)
        Advance();
}

void MetalConstantBufferRing::BindStage(int stage, MetalRenderCommandEncoder& encoder)
{
    MetalBuffer* buffer = m_Buffers[m_Current].Get();
    if (stage == 1)
        encoder.SetVertexBuffer(buffer, m_DrawOffset + m_StageOffsets[1], 0);
    else
        encoder.SetFragmentBuffer(buffer, m_DrawOffset + m_StageOffsets[2], 0);
}

void MetalConstantBufferRing::CommitDraw()
{
    if (m_DrawSize == 0)
        return;
    const size_t next = m_DrawOffset + m_DrawSize;
    // The copy must fit whole behind the current block. Stage offsets are relative to the block,
    // so they hold after either move.
    if (next + m_DrawSize <= kBufferBytes)
    {
        std::memcpy(m_Contents + next, m_Contents + m_DrawOffset, m_DrawSize);
        m_DrawOffset = next;
        return;
    }
    // The block goes on at the start of the next buffer; the old one stays alive for the copy.
    MetalRef<MetalBuffer> old = m_Buffers[m_Current];
    const uint8_t* from = m_Contents + m_DrawOffset;
    Advance();
    std::memcpy(m_Contents, from, m_DrawSize);
}
