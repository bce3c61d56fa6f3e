/*
 * Recycles GL buffer objects so that one the GPU may still read is not handed out again. A buffer
 * comes from AcquireBuffer, receives its storage on the first SetStorage, EnsureStorage, Update or
 * Map, is dated by MarkUsed, and returns through Release to the pending list or straight to a free
 * pool. AdvanceFrame moves the shared frame counter on, which lets pending buffers into the pools
 * and has old free ones deleted. Creating, filling and deleting buffers needs a current GL
 * context; after a context loss ForgetAllBuffers takes the place of DeleteAll.
 */
#include "Runtime/GLES/GLES30/BufferManagerGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
struct BindingInfo
{
    GLenum target;
    GLenum usage;
};

// An unknown binding is logged and still gets a valid target and usage, so the buffer can be
// filled; Pool later deletes it, as m_Free has no slot for it.
BindingInfo GetBindingInfo(int binding)
{
    switch (binding)
    {
    case kDataBufferStaticVertex: return {GL_ARRAY_BUFFER, GL_STATIC_DRAW};
    case kDataBufferDynamicVertex: return {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW};
    case kDataBufferTransformFeedback: return {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY};
    case kDataBufferStaticIndex: return {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW};
    case kDataBufferDynamicIndex: return {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW};
    case kDataBufferStaticUniform: return {GL_UNIFORM_BUFFER, GL_STATIC_DRAW};
    case kDataBufferDynamicUniform: return {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW};
    default:
        LogPrintfError("ERROR: Invalid DataBufferGLES30 binding: %d\n", binding);
        LogPrintfError("ERROR: Invalid DataBufferGLES30 usage: %d\n", binding);
        return {GL_COPY_WRITE_BUFFER, GL_DYNAMIC_DRAW};
    }
}

bool IsValidBinding(int binding)
{
    return binding >= 0 && binding < kDataBufferKindCount;
}

// The memory report's key of a GL buffer's storage, shared with the OpenGL ES 2 buffers (GL names are unique).
constexpr uintptr_t kBufferMemoryTag = 0xC0000000u;
} // namespace

// Makes the GL name alone. m_Size is the size intended for later: until SetStorage runs,
// m_HasStorage is false and no storage is recorded.
DataBufferGLES30::DataBufferGLES30(DataBufferManagerGLES30& manager, uint32_t size, int binding)
    : m_Manager(&manager), m_Size(size), m_Binding(binding)
{
    const BindingInfo info = GetBindingInfo(binding);
    m_Target = info.target;
    m_Usage = info.usage;
    glGenBuffers(1, &m_Name);
}

DataBufferGLES30::~DataBufferGLES30()
{
    // Forget zeroes the name, so a buffer whose context was lost makes no GL call here.
    if (m_Name == 0)
        return;
    if (m_HasStorage)
        UntrackOutsideAllocation(m_Name | kBufferMemoryTag);
    glDeleteBuffers(1, &m_Name);
}

void DataBufferGLES30::Forget()
{
    // The memory record is keyed by the name, so it has to go before the name is zeroed.
    if (m_Name != 0 && m_HasStorage)
        UntrackOutsideAllocation(m_Name | kBufferMemoryTag);
    m_Name = 0;
    m_HasStorage = false;
}

void DataBufferGLES30::Release()
{
    m_Manager->Release(this);
}

void DataBufferGLES30::SetStorage(uint32_t size, const void* data)
{
    glBindBuffer(m_Target, m_Name);
    glBufferData(m_Target, GLsizeiptr(size), data, m_Usage);
    glBindBuffer(m_Target, 0);
    // The device memory the storage holds, for the memory report (a new size replaces the old record).
    if (m_HasStorage)
        UntrackOutsideAllocation(m_Name | kBufferMemoryTag);
    TrackOutsideAllocation(m_Name | kBufferMemoryTag, size, uintptr_t(this), __FILE__, __LINE__);
    m_Size = size;
    m_StorageFrame = m_Manager->GetFrame();
    m_HasStorage = true;
}

// With 4096 bytes stored, a request for 1000 changes nothing, while one for 5000 reallocates and
// loses the old contents.
void DataBufferGLES30::EnsureStorage(uint32_t size)
{
    if (!m_HasStorage || m_Size < size)
        SetStorage(size, nullptr);
}

void DataBufferGLES30::Update(uint32_t offset, uint32_t size, const void* data)
{
    // A first update of the whole buffer gives the storage its contents at once.
    if (!m_HasStorage && offset == 0 && size == m_Size)
    {
        SetStorage(size, data);
        return;
    }
    if (!m_HasStorage)
        SetStorage(m_Size, nullptr);
    // The limit is the buffer's own size, which may exceed what AcquireBuffer was asked for. With
    // 256 bytes, offset 200 and size 56 just fit; size 57 is refused.
    if (size_t(offset) + size > m_Size)
    {
        ErrorString("GLES: an upload past the end of a buffer was refused");
        return;
    }
    glBindBuffer(m_Target, m_Name);
    void* mapped = nullptr;
    if (GetGraphicsCaps().orphanBuffersOnUpdate)
    {
        // Orphaning gives the whole buffer new storage: only an update of all of it may drop the old contents.
        const GLbitfield invalidate = offset == 0 && size == m_Size ? GL_MAP_INVALIDATE_BUFFER_BIT
                                                                     : GL_MAP_INVALIDATE_RANGE_BIT;
        // Unsynchronized mapping does not wait for queued draws, so the caller must not overwrite
        // a range that such a draw still reads.
        mapped = glMapBufferRange(m_Target, GLintptr(offset), GLsizeiptr(size),
                                  GL_MAP_WRITE_BIT | invalidate | GL_MAP_UNSYNCHRONIZED_BIT);
    }
    // Without orphaning, or when the mapping fails, the upload goes through glBufferSubData, which
    // keeps the order with earlier draws itself.
    if (mapped != nullptr)
    {
        std::memcpy(mapped, data, size);
        glUnmapBuffer(m_Target);
    }
    else
    {
        glBufferSubData(m_Target, GLintptr(offset), GLsizeiptr(size), data);
    }
    glBindBuffer(m_Target, 0);
    m_UpdateFrame = m_Manager->GetFrame();
}

void DataBufferGLES30::MarkUpdated()
{
    m_UpdateFrame = m_Manager->GetFrame();
}

// A mapping belongs to the buffer object and not to the target, so it outlasts the unbinding;
// FlushMapped and Unmap bind the buffer again to reach it. Returns null when GL refuses the range
// or the access bits.
void* DataBufferGLES30::Map(uint32_t offset, uint32_t size, unsigned access)
{
    if (!m_HasStorage)
        SetStorage(m_Size, nullptr);
    glBindBuffer(m_Target, m_Name);
    void* pointer = glMapBufferRange(m_Target, GLintptr(offset), GLsizeiptr(size), access);
    glBindBuffer(m_Target, 0);
    return pointer;
}

// The offset counts from the start of the mapped range, not of the buffer, and GL accepts the call
// only if Map was given GL_MAP_FLUSH_EXPLICIT_BIT.
void DataBufferGLES30::FlushMapped(uint32_t offset, uint32_t size)
{
    glBindBuffer(m_Target, m_Name);
    glFlushMappedBufferRange(m_Target, GLintptr(offset), GLsizeiptr(size));
    glBindBuffer(m_Target, 0);
}

void DataBufferGLES30::Unmap()
{
    glBindBuffer(m_Target, m_Name);
    glUnmapBuffer(m_Target);
    glBindBuffer(m_Target, 0);
    m_UpdateFrame = m_Manager->GetFrame();
}

void DataBufferGLES30::MarkUsed()
{
    m_UseFrame = m_Manager->GetFrame();
}

// The unsigned difference stays right when the counter wraps: use frame 0xFFFFFFFF and current
// frame 0 are 1 apart. A buffer that was never marked counts as used in frame 0.
bool DataBufferGLES30::IsInFlight() const
{
    return m_Manager->GetFrame() - m_UseFrame < 2;
}

DataBufferManagerGLES30::~DataBufferManagerGLES30()
{
    // The process ends without a context; the names die with it.
    ForgetAllBuffers();
}

DataBufferGLES30* DataBufferManagerGLES30::AcquireBuffer(uint32_t size, int binding)
{
    if (IsValidBinding(binding))
    {
        auto& free = m_Free[binding];
        auto it = free.lower_bound(size);
        // Widened to 64 bits so that doubling cannot overflow. For 1000 bytes, free buffers of
        // 1000 to 1999 qualify; a size of 0 matches none and gets a new buffer.
        if (it != free.end() && uint64_t(it->first) < uint64_t(size) * 2)
        {
            DataBufferGLES30* buffer = it->second;
            free.erase(it);
            return buffer;
        }
    }
    return new DataBufferGLES30(*this, size, binding);
}

void DataBufferManagerGLES30::Release(DataBufferGLES30* buffer)
{
    if (buffer->IsInFlight())
        m_Pending.push_back(buffer);
    else
        Pool(buffer);
}

// The pool key is the size at this moment, so a buffer must not be given other storage while it
// lies in the pool.
void DataBufferManagerGLES30::Pool(DataBufferGLES30* buffer)
{
    if (IsValidBinding(buffer->GetBinding()))
        m_Free[buffer->GetBinding()].emplace(buffer->GetSize(), buffer);
    else
        delete buffer;
}

void DataBufferManagerGLES30::AdvanceFrame()
{
    ++m_Frame;
    for (size_t i = 0; i < m_Pending.size();)
    {
        DataBufferGLES30* buffer = m_Pending[i];
        // A buffer last used in frame 10 stays pending in frame 11 (difference 1) and is pooled in
        // frame 12 (difference 2).
        if (m_Frame - buffer->GetUseFrame() > 1)
        {
            // The last entry fills the gap and i stays put, so the moved entry is examined next.
            m_Pending[i] = m_Pending.back();
            m_Pending.pop_back();
            Pool(buffer);
        }
        else
        {
            ++i;
        }
    }
    if (m_Frame % 10 != 0)
        return;
    // Large buffers go sooner: a free buffer is deleted once its idle frames plus its size weight reach 59.
    for (auto& free : m_Free)
        for (auto it = free.begin(); it != free.end();)
        {
            const DataBufferGLES30* buffer = it->second;
            const uint32_t weight = std::min<uint32_t>(buffer->GetSize() / 6000, 50);
            // Under 6000 bytes the weight is 0 and 59 idle frames are needed; 120000 bytes weigh
            // 20 and need 39; from 300000 bytes the weight stays at 50 and 9 are enough. The test
            // runs every tenth frame, so deletion can come a little later.
            if (uint64_t(m_Frame - buffer->GetUseFrame()) + weight >= 59)
            {
                delete buffer;
                it = free.erase(it);
            }
            else
            {
                ++it;
            }
        }
}

void DataBufferManagerGLES30::ForgetAllBuffers()
{
    // Forget clears the name first, so the delete makes no GL call. Buffers still held by callers
    // are in neither list and are not reached.
    auto forget = [](DataBufferGLES30* buffer) {
        buffer->Forget();
        delete buffer;
    };
    for (auto& free : m_Free)
    {
        for (auto& [size, buffer] : free)
            forget(buffer);
        free.clear();
    }
    for (DataBufferGLES30* buffer : m_Pending)
        forget(buffer);
    m_Pending.clear();
}

void DataBufferManagerGLES30::DeleteAll()
{
    for (auto& free : m_Free)
    {
        for (auto& [size, buffer] : free)
            delete buffer;
        free.clear();
    }
    for (DataBufferGLES30* buffer : m_Pending)
        delete buffer;
    m_Pending.clear();
}

size_t DataBufferManagerGLES30::GetFreeCount() const
{
    size_t count = 0;
    for (const auto& free : m_Free)
        count += free.size();
    return count;
}

DataBufferManagerGLES30& GetDataBufferManager()
{
    static DataBufferManagerGLES30 s_Manager;
    return s_Manager;
}

void ReleaseToPool(DataBufferGLES30*& buffer)
{
    if (buffer != nullptr)
        buffer->Release();
    buffer = nullptr;
}
