/*
 * Feeds per-frame CPU geometry to OpenGL ES draws. GetChunk lends memory to write into,
 * ReleaseChunk checks what was written and hands it to GL, and DrawChunk binds and draws it; they
 * must run in that order, as each reads members the one before it left. The memory is client
 * memory, a single buffer filled anew for each chunk, or rings of buffers in a small and a large
 * size, as the graphics caps decide. Index chunks for other draws borrow the same memory, so one
 * must be released before the next is acquired.
 */
#include "Runtime/GLES/DynamicGLES2VBO.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>

#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/GLES/GLESEntryPoints.h"
#include "Runtime/GLES/VertexAttributesGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Utilities/AbsoluteTime.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
constexpr uintptr_t kBufferTag = 0xC0000000u;
// 16380 quads use 65520 vertices, so the highest index, 65519, still fits the 16-bit indices of
// the quad table.
constexpr int kQuadCount = 16380;
constexpr uint32_t kQuadVertexLimit = kQuadCount * 4;

uint32_t RoundUp(uint32_t value, uint32_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

struct ChannelLayout
{
    int components;
    GLenum type;
};
constexpr ChannelLayout kLayout[kVertexChannelCount] = {{3, GL_FLOAT}, {3, GL_FLOAT}, {4, GL_UNSIGNED_BYTE},
                                                         {2, GL_FLOAT}, {2, GL_FLOAT}, {4, GL_FLOAT}};

// Grows but does not shrink. Growing replaces the contents with zeros and can move the memory, so
// pointers taken before the call must not be used after it.
void GrowTo(std::vector<uint8_t>& buffer, uint32_t bytes)
{
    if (buffer.size() < bytes)
        buffer.assign(bytes, 0);
}
} // namespace

// The sizes and the staging memory are set before CreateGLBuffers, which reads both. A ring that
// can map its buffer has no staging memory, since the caller then writes straight into the
// mapping.
DynamicBufferRing::DynamicBufferRing(unsigned target, uint32_t bytes, int count, bool mapMode)
    : m_Target(target), m_MapMode(mapMode)
{
    bytes = RoundUp(bytes, 8);
    if (!(mapMode && GetGraphicsCaps().hasMapBuffer))
        m_Staging.assign(bytes, 0);
    m_Names.assign(size_t(count), 0);
    m_Sizes.assign(size_t(count), bytes);
    CreateGLBuffers();
}

DynamicBufferRing::~DynamicBufferRing()
{
    for (unsigned name : m_Names)
        UntrackOutsideAllocation(name | kBufferTag);
    glDeleteBuffers(GLsizei(m_Names.size()), m_Names.data());
}

// Fills in new names without deleting the old ones, so it suits the first creation and a context
// whose earlier objects are gone. Outside map mode the storage is filled from the staging memory,
// which must be no smaller than the largest entry of m_Sizes.
void DynamicBufferRing::CreateGLBuffers()
{
    glGenBuffers(GLsizei(m_Names.size()), m_Names.data());
    if (!m_MapMode)
    {
        for (size_t i = 0; i < m_Names.size(); ++i)
        {
            glBindBuffer(m_Target, m_Names[i]);
            glBufferData(m_Target, GLsizeiptr(m_Sizes[i]), m_Staging.data(), GL_STREAM_DRAW);
            UntrackOutsideAllocation(m_Names[i] | kBufferTag);
            TrackOutsideAllocation(m_Names[i] | kBufferTag, m_Sizes[i], uintptr_t(this), __FILE__, __LINE__);
        }
    }
    glBindBuffer(m_Target, 0);
}

// Returns the memory to fill, or null when mapping fails. Without map mode no GL call is made
// until EndWrite; in map mode the buffer is bound and, where the caps allow, stays mapped until
// then.
void* DynamicBufferRing::BeginWrite(uint32_t bytes)
{
    m_Pending = bytes;
    if (!m_Staging.empty() && m_Staging.size() < bytes)
        m_Staging.assign(RoundUp(bytes, 8), 0);
    if (!m_MapMode)
        return m_Staging.data();
    glBindBuffer(m_Target, m_Names[0]);
    if (GetGraphicsCaps().hasMapBuffer)
    {
        // New storage before the mapping lets the driver leave the old storage to draws still
        // reading it instead of waiting for them.
        glBufferData(m_Target, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
        return GetGLESEntryPoints().mapBuffer(m_Target, GL_WRITE_ONLY_OES);
    }
    glBufferData(m_Target, 0, nullptr, GL_STREAM_DRAW);
    return m_Staging.data();
}

// Ends what BeginWrite began. Zero bytes stands for the whole size asked for there:
// BeginWrite(1024) and EndWrite(0) upload 1024 bytes.
void DynamicBufferRing::EndWrite(uint32_t bytes)
{
    if (bytes == 0)
        bytes = m_Pending;
    if (m_MapMode)
    {
        glBindBuffer(m_Target, m_Names[0]);
        if (GetGraphicsCaps().hasMapBuffer)
            GetGLESEntryPoints().unmapBuffer(m_Target);
        else
            glBufferData(m_Target, GLsizeiptr(bytes), m_Staging.data(), GL_STREAM_DRAW);
        glBindBuffer(m_Target, 0);
        m_Next = m_LastWritten = 0;
    }
    else
    {
        // The written buffer is remembered for the draw and the ring steps on: in a ring of 32,
        // writing buffer 31 makes buffer 0 the next.
        m_LastWritten = m_Next;
        m_Next = (m_Next + 1) % int(m_Names.size());
        const size_t at = size_t(m_LastWritten);
        glBindBuffer(m_Target, m_Names[at]);
        // glBufferSubData cannot enlarge a buffer, so a larger chunk needs new storage. The caps
        // can also ask for new storage on each update, and m_Sizes follows it either way.
        if (m_Sizes[at] < bytes || GetGraphicsCaps().orphanBuffersOnUpdate)
        {
            glBufferData(m_Target, GLsizeiptr(bytes), m_Staging.data(), GL_STREAM_DRAW);
            m_Sizes[at] = bytes;
        }
        else
        {
            glBufferSubData(m_Target, 0, GLsizeiptr(bytes), m_Staging.data());
        }
        // Left bound, the buffer would turn later client memory pointers into offsets within it.
        glBindBuffer(m_Target, 0);
    }
    m_Pending = 0;
}

// With client memory the rings are made too unless the caps rule them out, because a forced index
// chunk goes to a ring even then. A single mapped buffer leaves the large rings null, which
// ChooseRing takes as having no choice.
DynamicGLES2VBO::DynamicGLES2VBO()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.dynamicUsesClientMemory)
    {
        m_ClientVertices.assign(8096, 0);
        m_ClientIndices.assign(4096, 0);
        if (caps.dynamicClientMemoryOnly)
            return;
    }
    if (caps.singleMappedDynamicBuffer)
    {
        m_SmallVertices = std::make_unique<DynamicBufferRing>(GL_ARRAY_BUFFER, 32768, 1, true);
        m_SmallIndices = std::make_unique<DynamicBufferRing>(GL_ELEMENT_ARRAY_BUFFER, 8096, 1, true);
        return;
    }
    m_SmallVertices = std::make_unique<DynamicBufferRing>(GL_ARRAY_BUFFER, 8096, 32, false);
    m_SmallIndices = std::make_unique<DynamicBufferRing>(GL_ELEMENT_ARRAY_BUFFER, 4096, 16, false);
    m_LargeVertices = std::make_unique<DynamicBufferRing>(GL_ARRAY_BUFFER, 32768, 32, false);
    m_LargeIndices = std::make_unique<DynamicBufferRing>(GL_ELEMENT_ARRAY_BUFFER, 16384, 32, false);
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    if (m_QuadIndexBuffer != 0)
    {
        UntrackOutsideAllocation(m_QuadIndexBuffer | kBufferTag);
        glDeleteBuffers(1, &m_QuadIndexBuffer);
    }
}

// Picks the small ring while the request is at most twice its next buffer and that doubled size is
// under half the large ring's next buffer. With vertex rings of 8096 and 32768 bytes the doubled
// size is 16192, under 16384, so 15360 bytes go to the small ring, whose buffer can grow to hold
// them, and 16384 bytes go to the large one.
DynamicBufferRing* DynamicGLES2VBO::ChooseRing(DynamicBufferRing* small, DynamicBufferRing* large,
                                               uint32_t bytes) const
{
    if (large == nullptr)
        return small;
    const uint32_t s = 2 * small->GetNextSize();
    return (s < bytes || s >= large->GetNextSize() / 2) ? large : small;
}

// Lends memory for one chunk and records the limits ReleaseChunk checks against. Sizes go up to a
// multiple of 1024 bytes: 100 vertices of 24 bytes need 2400 and get 3072. outVertices must not be
// null, while outIndices may be. False means a buffer could not be mapped.
bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                               void** outVertices, void** outIndices)
{
    m_LendsChunk = true;
    m_LastRenderMode = renderMode;
    m_LastChunkChannels = channelMask & kVertexChannelMaskAll;
    m_LastChunkStride = uint32_t(GetVertexStride(m_LastChunkChannels));
    if (maxVertices == 0)
        maxVertices = 8;
    m_AcquiredVertices = maxVertices;
    const uint32_t vertexBytes = RoundUp(m_LastChunkStride * maxVertices, 1024);
    m_CurrentVertices = nullptr;
    m_CurrentIndices = nullptr;
    m_IndexWrite = nullptr;
    m_AcquiredIndices = 0;
    if (!m_ClientVertices.empty())
    {
        GrowTo(m_ClientVertices, vertexBytes);
        m_VertexWrite = m_ClientVertices.data();
    }
    else
    {
        m_CurrentVertices = ChooseRing(m_SmallVertices.get(), m_LargeVertices.get(), vertexBytes);
        m_VertexWrite = static_cast<uint8_t*>(m_CurrentVertices->BeginWrite(vertexBytes));
        if (m_VertexWrite == nullptr)
            return false;
    }
    *outVertices = m_VertexWrite;
    // A plain strip is drawn without indices and kDrawQuads uses the shared quad table, so neither
    // gets index memory even when asked.
    const bool wantsIndices = maxIndices != 0 && renderMode != kDrawTriangleStrip && renderMode != kDrawQuads;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    if (wantsIndices)
    {
        const uint32_t indexBytes = RoundUp(2 * maxIndices, 1024);
        m_AcquiredIndices = maxIndices;
        if (!m_ClientIndices.empty())
        {
            GrowTo(m_ClientIndices, indexBytes);
            m_IndexWrite = reinterpret_cast<uint16_t*>(m_ClientIndices.data());
        }
        else
        {
            m_CurrentIndices = ChooseRing(m_SmallIndices.get(), m_LargeIndices.get(), indexBytes);
            m_IndexWrite = static_cast<uint16_t*>(m_CurrentIndices->BeginWrite(indexBytes));
            if (m_IndexWrite == nullptr)
                return false;
        }
        if (outIndices != nullptr)
            *outIndices = m_IndexWrite;
    }
    return true;
}

void DynamicGLES2VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_LendsChunk = false;
    bool valid = actualVertices <= m_AcquiredVertices && actualIndices <= m_AcquiredIndices;
    // An index must name a written vertex: with 4 vertices, 3 passes and 4 refuses the chunk. This
    // runs ahead of EndWrite, as a mapped pointer ends there.
    if (valid && m_IndexWrite != nullptr)
        for (uint32_t i = 0; i < actualIndices; ++i)
            if (m_IndexWrite[i] >= actualVertices)
            {
                valid = false;
                break;
            }
    if (valid && m_LastRenderMode == kDrawQuads && actualVertices > kQuadVertexLimit)
        valid = false;
    if (!valid)
    {
        ErrorString("GLES: a dynamic geometry chunk with counts or indices outside what was acquired was refused");
        // A refused chunk goes on with zero counts instead of returning, so its buffers are still
        // unmapped and the rings still advance.
        actualVertices = actualIndices = 0;
    }
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    if (m_CurrentVertices != nullptr)
        m_CurrentVertices->EndWrite(m_LastChunkStride * actualVertices);
    if (m_CurrentIndices != nullptr)
        m_CurrentIndices->EndWrite(2 * actualIndices);
    const bool drawable = actualVertices != 0 && (actualIndices != 0 || m_LastRenderMode == kDrawTriangleStrip ||
                                                  m_LastRenderMode == kDrawQuads);
    if (!drawable)
    {
        // An empty mask is how DrawChunk knows there is nothing to draw.
        m_LastChunkChannels = 0;
        return;
    }
    // Channels lie interleaved in index order. Offsets start at zero in a GL buffer and at the
    // real address in client memory: after a first channel of 12 bytes the next starts at 12, or
    // at the address plus 12.
    uintptr_t running = m_CurrentVertices == nullptr ? reinterpret_cast<uintptr_t>(m_ClientVertices.data()) : 0;
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        m_ChannelOffsets[c] = 0;
        if (m_LastChunkChannels & (1u << c))
        {
            m_ChannelOffsets[c] = running;
            running += uintptr_t(GetVertexChannelByteSize(c));
        }
    }
}

// Builds the table of 98280 indices once and keeps it, so after Recreate just the upload is
// repeated. The buffer is left bound.
void DynamicGLES2VBO::EnsureQuadIndexBuffer()
{
    if (m_QuadIndexBuffer != 0)
        return;
    if (m_QuadIndices.empty())
    {
        m_QuadIndices.resize(size_t(kQuadCount) * 6);
        BuildQuadIndexTable(m_QuadIndices.data(), size_t(kQuadCount));
    }
    glGenBuffers(1, &m_QuadIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_QuadIndices.size() * 2), m_QuadIndices.data(), GL_STATIC_DRAW);
    TrackOutsideAllocation(m_QuadIndexBuffer | kBufferTag, m_QuadIndices.size() * 2, uintptr_t(this), __FILE__,
                           __LINE__);
}

void DynamicGLES2VBO::DrawChunk(const VertexChannelMap& channels)
{
    if (m_LastChunkChannels == 0)
        return;
    const unsigned vertexBuffer = m_CurrentVertices != nullptr ? m_CurrentVertices->GetLastWritten() : 0;
    unsigned indexBuffer = 0;
    const void* indexPointer = nullptr;
    if (m_LastRenderMode == kDrawQuads)
    {
        EnsureQuadIndexBuffer();
        indexBuffer = m_QuadIndexBuffer;
    }
    else if (m_CurrentIndices != nullptr)
    {
        indexBuffer = m_CurrentIndices->GetLastWritten();
    }
    else
    {
        indexPointer = m_ClientIndices.data();
    }
    // The attribute pointers set below take the buffer bound here, and zero makes GL read them as
    // client addresses.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const int topology = m_LastRenderMode == kDrawIndexedPoints  ? kPrimitivePoints
                         : m_LastRenderMode == kDrawIndexedLines ? kPrimitiveLines
                         : m_LastRenderMode == kDrawTriangleStrip || m_LastRenderMode == kDrawIndexedTriangleStrip
                             ? kPrimitiveTriangleStripDeprecated
                             : kPrimitiveTriangles;
    ReportDrawInputsGLES(channels, topology);
    GetRealGfxDevice().BeforeDrawCall(false);

    VertexChannelPointers source;
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        source.pointers[c] = reinterpret_cast<const void*>(m_ChannelOffsets[c]);
        source.strides[c] = int(m_LastChunkStride);
        source.components[c] = kLayout[c].components;
        source.types[c] = kLayout[c].type;
    }
    SetupVertexAttributes(channels, source, channels.sourceMap & ~m_LastChunkChannels);

    const GLsizei vertices = GLsizei(m_LastChunkVertices);
    const GLsizei indices = GLsizei(m_LastChunkIndices);
    int primitives = 0;
    const uint64_t start = GetAbsoluteTime();
    switch (m_LastRenderMode)
    {
    case kDrawIndexedTriangles:
    case kDrawIndexedQuads:
        glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT, indexPointer);
        primitives = indices / 3;
        break;
    case kDrawTriangleStrip:
        glDrawArrays(GL_TRIANGLE_STRIP, 0, vertices);
        primitives = vertices - 2;
        break;
    case kDrawQuads:
        // Four vertices give 4 / 2 * 3 = 6 indices and two triangles.
        glDrawElements(GL_TRIANGLES, (vertices / 2) * 3, GL_UNSIGNED_SHORT, nullptr);
        primitives = vertices / 2;
        break;
    case kDrawIndexedTriangleStrip:
        glDrawElements(GL_TRIANGLE_STRIP, indices, GL_UNSIGNED_SHORT, indexPointer);
        primitives = indices - 2;
        break;
    case kDrawIndexedLines:
        glDrawElements(GL_LINES, indices, GL_UNSIGNED_SHORT, indexPointer);
        primitives = indices / 2;
        break;
    case kDrawIndexedPoints:
        glDrawElements(GL_POINTS, indices, GL_UNSIGNED_SHORT, indexPointer);
        primitives = indices;
        break;
    default:
        return;
    }
    AddDrawStatistics(primitives, int(m_LastChunkVertices), GetAbsoluteTime() - start);
}

// Names are dropped without glDeleteBuffers. The rings make new buffers at once, with the sizes
// they had reached, and the quad buffer follows at the next quad draw.
void DynamicGLES2VBO::Recreate()
{
    m_QuadIndexBuffer = 0;
    for (DynamicBufferRing* ring : {m_SmallVertices.get(), m_LargeVertices.get(), m_SmallIndices.get(),
                                    m_LargeIndices.get()})
        if (ring != nullptr)
            ring->CreateGLBuffers();
}

// GL_ARRAY_BUFFER takes vertex memory, and another target takes index memory. With force set,
// client memory is passed over for a ring, and ReleaseIndexChunk must get the same value or the
// ring is left open. Null means that no ring exists or its mapping failed.
void* DynamicGLES2VBO::AcquireIndexChunk(unsigned target, uint32_t bytes, bool force)
{
    if (GetGraphicsCaps().dynamicUsesClientMemory && !force)
    {
        std::vector<uint8_t>& client = target == GL_ARRAY_BUFFER ? m_ClientVertices : m_ClientIndices;
        GrowTo(client, bytes);
        return client.data();
    }
    m_SharedChunkRing = target == GL_ARRAY_BUFFER ? ChooseRing(m_SmallVertices.get(), m_LargeVertices.get(), bytes)
                                                  : ChooseRing(m_SmallIndices.get(), m_LargeIndices.get(), bytes);
    return m_SharedChunkRing != nullptr ? m_SharedChunkRing->BeginWrite(bytes) : nullptr;
}

// Returns 0 also when no chunk was taken from a ring. Zero bytes uploads the full size acquired.
unsigned DynamicGLES2VBO::ReleaseIndexChunk(uint32_t bytes, bool force)
{
    if (GetGraphicsCaps().dynamicUsesClientMemory && !force)
        return 0;
    if (m_SharedChunkRing == nullptr)
        return 0;
    m_SharedChunkRing->EndWrite(bytes);
    const unsigned name = m_SharedChunkRing->GetLastWritten();
    m_SharedChunkRing = nullptr;
    return name;
}

void* AcquireSharedIndexChunk(unsigned target, uint32_t bytes, bool force)
{
    DynamicVBO& dynamic = GetRealGfxDevice().GetDynamicVBO();
    auto* gles = dynamic_cast<DynamicGLES2VBO*>(&dynamic);
    return gles != nullptr ? gles->AcquireIndexChunk(target, bytes, force) : nullptr;
}

unsigned ReleaseSharedIndexChunk(uint32_t bytes, bool force)
{
    auto* gles = dynamic_cast<DynamicGLES2VBO*>(&GetRealGfxDevice().GetDynamicVBO());
    return gles != nullptr ? gles->ReleaseIndexChunk(bytes, force) : 0;
}
