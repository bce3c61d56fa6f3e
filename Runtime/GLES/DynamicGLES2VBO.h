#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/VBO.h"

// GL buffers of one target used in rotation, so a buffer written for one chunk is not written again for the
// next count - 1 chunks.
class DynamicBufferRing
{
public:
    DynamicBufferRing(unsigned target, uint32_t bytes, int count, bool mapMode);
    ~DynamicBufferRing();
    DynamicBufferRing(const DynamicBufferRing&) = delete;
    DynamicBufferRing& operator=(const DynamicBufferRing&) = delete;

    void CreateGLBuffers();
    void* BeginWrite(uint32_t bytes);
    void EndWrite(uint32_t bytes);
    unsigned GetLastWritten() const { return m_LastWritten >= 0 ? m_Names[size_t(m_LastWritten)] : 0; }
    uint32_t GetNextSize() const { return m_Sizes[size_t(m_Next)]; }
    uint32_t GetCapacity() const { return uint32_t(m_Staging.size()); }

private:
    unsigned m_Target;
    std::vector<unsigned> m_Names;
    std::vector<uint32_t> m_Sizes;
    bool m_MapMode;
    int m_Next = 0;
    int m_LastWritten = -1;
    std::vector<uint8_t> m_Staging;
    uint32_t m_Pending = 0;
};

// The OpenGL ES 2 device's one buffer for geometry made on the CPU every frame: chunks in client memory or in
// rings of GL buffers, drawn right after they are written. A chunk's counts and indices are checked against
// what was acquired and written before it is drawn.
class DynamicGLES2VBO : public DynamicVBO
{
public:
    DynamicGLES2VBO();
    ~DynamicGLES2VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const VertexChannelMap& channels) override;
    void Recreate() override;

    // A chunk of a ring (or of client memory) for one draw's data of the target.
    void* AcquireIndexChunk(unsigned target, uint32_t bytes, bool force);
    unsigned ReleaseIndexChunk(uint32_t bytes, bool force);
    bool HasRings() const { return m_SmallVertices != nullptr; }
    bool UsesClientMemory() const { return !m_ClientVertices.empty(); }

private:
    DynamicBufferRing* ChooseRing(DynamicBufferRing* small, DynamicBufferRing* large, uint32_t bytes) const;
    void EnsureQuadIndexBuffer();

    std::unique_ptr<DynamicBufferRing> m_SmallVertices;
    std::unique_ptr<DynamicBufferRing> m_LargeVertices;
    DynamicBufferRing* m_CurrentVertices = nullptr;
    std::unique_ptr<DynamicBufferRing> m_SmallIndices;
    std::unique_ptr<DynamicBufferRing> m_LargeIndices;
    DynamicBufferRing* m_CurrentIndices = nullptr;
    DynamicBufferRing* m_SharedChunkRing = nullptr;
    std::vector<uint16_t> m_QuadIndices;
    unsigned m_QuadIndexBuffer = 0;
    std::vector<uint8_t> m_ClientVertices;
    std::vector<uint8_t> m_ClientIndices;
    uint8_t* m_VertexWrite = nullptr;
    uint16_t* m_IndexWrite = nullptr;
    uint32_t m_AcquiredVertices = 0;
    uint32_t m_AcquiredIndices = 0;
    uintptr_t m_ChannelOffsets[6] = {};
};

// Index memory of the device's dynamic buffer for one draw (quad conversion, caller's indices); the release
// gives the GL buffer to draw from, 0 for client memory.
void* AcquireSharedIndexChunk(unsigned target, uint32_t bytes, bool force);
unsigned ReleaseSharedIndexChunk(uint32_t bytes, bool force);
