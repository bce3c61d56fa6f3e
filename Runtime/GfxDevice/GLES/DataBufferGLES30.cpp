/*
 * Hands out GL buffer objects and recycles them by age. AcquireBuffer takes a fitting buffer from
 * its binding's pool or makes a new one, which gets storage at its first write or map. Callers
 * date each GPU use with MarkUsed; Release then pools the buffer or parks it in the pending list,
 * which AdvanceFrame drains as frames pass. No GL fence is consulted, so reuse depends on MarkUsed
 * at every use and one AdvanceFrame per frame.
 */
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Joined with the GL name to form the allocation registry's key: name 5 becomes 0xC0000005.
// Tracking and untracking must build the same key.
constexpr uintptr_t kBufferTag = 0xC0000000u;

struct BindingRow
{
    GLenum target;
    GLenum usage;
};
constexpr BindingRow kBindings[DataBufferManagerGLES30::kBindingCount] = {
    {GL_ARRAY_BUFFER, GL_STATIC_DRAW},         {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY}, {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW}, {GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
};

// Frames a pooled buffer may rest before it is destroyed: 59, less one per 6000 bytes down to 9.
bool IsStale(uint32_t frame, const DataBufferGLES30& buffer)
{
    // A 60000-byte buffer adds 10 and is stale at age 49; from 300000 bytes on the addition stays
    // at 50, so age 9 is enough.
    return (frame - buffer.GetUseFrame()) + uint32_t(std::min(buffer.GetSize() / 6000, 50)) >= 59;
}
} // namespace

DataBufferGLES30::DataBufferGLES30(DataBufferManagerGLES30& manager, int size, int binding)
    : m_Manager(manager), m_Size(size), m_Binding(binding)
{
    if (binding >= 0 && binding < DataBufferManagerGLES30::kBindingCount)
    {
        m_Target = kBindings[binding].target;
        m_Usage = kBindings[binding].usage;
    }
    else
    {
        LogPrintf("ERROR: Invalid DataBufferGLES30 binding: %d\n", binding);
        LogPrintf("ERROR: Invalid DataBufferGLES30 usage: %d\n", binding);
        m_Target = GL_COPY_WRITE_BUFFER;
        m_Usage = GL_DYNAMIC_DRAW;
    }
    glGenBuffers(1, &m_Name);
}

DataBufferGLES30::~DataBufferGLES30()
{
    if (m_Name == 0)
        return;
    UntrackOutsideAllocation(m_Name | kBufferTag);
    glDeleteBuffers(1, &m_Name);
}

void DataBufferGLES30::Release()
{
    m_Manager.ReleaseBuffer(this);
}

void DataBufferGLES30::SetStorage(int size, const void* data)
{
    glBindBuffer(m_Target, m_Name);
    glBufferData(m_Target, size, data, m_Usage);
    // Leaves the target unbound, so a caller must bind again whatever it had there. For index
    // buffers this binding belongs to the current vertex array object.
    glBindBuffer(m_Target, 0);
    m_Size = size;
    m_StorageFrame = m_Manager.GetFrame();
    m_HasStorage = true;
    UntrackOutsideAllocation(m_Name | kBufferTag);
    TrackOutsideAllocation(m_Name | kBufferTag, size_t(size), uintptr_t(this), __FILE__, __LINE__);
}

void DataBufferGLES30::EnsureStorage(int size)
{
    if (!m_HasStorage || m_Size < size)
        SetStorage(size, nullptr);
}

void DataBufferGLES30::Update(int offset, int size, const void* data)
{
    if (!m_HasStorage)
    {
        // A first write that covers the whole buffer allocates and fills it in one call; a partial
        // one needs storage of the full size first.
        if (offset == 0 && size == m_Size)
        {
            SetStorage(size, data);
            return;
        }
        SetStorage(m_Size, nullptr);
    }
    glBindBuffer(m_Target, m_Name);
    if (GetGraphicsCaps().orphanBuffersOnUpdate)
    {
        void* mapped = glMapBufferRange(m_Target, offset, size,
                                        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (mapped != nullptr)
        {
            std::memcpy(mapped, data, size_t(size));
            glUnmapBuffer(m_Target);
        }
    }
    else
        glBufferSubData(m_Target, offset, size, data);
    glBindBuffer(m_Target, 0);
    m_UpdateFrame = m_Manager.GetFrame();
}

void DataBufferGLES30::MarkUpdated()
{
    m_UpdateFrame = m_Manager.GetFrame();
}

void* DataBufferGLES30::Map(int offset, int size, unsigned access)
{
    if (!m_HasStorage)
        SetStorage(m_Size, nullptr);
    glBindBuffer(m_Target, m_Name);
    void* pointer = glMapBufferRange(m_Target, offset, size, access);
    // The mapping outlasts the unbinding: the pointer is good until Unmap, and null if GL refused
    // the range.
    glBindBuffer(m_Target, 0);
    return pointer;
}

void DataBufferGLES30::FlushMapped(int offset, int size)
{
    glBindBuffer(m_Target, m_Name);
    // GL counts this offset from the start of the mapped range, not of the buffer, and expects a
    // mapping made with the explicit flush bit.
    glFlushMappedBufferRange(m_Target, offset, size);
    glBindBuffer(m_Target, 0);
}

void DataBufferGLES30::Unmap()
{
    glBindBuffer(m_Target, m_Name);
    glUnmapBuffer(m_Target);
    glBindBuffer(m_Target, 0);
    m_UpdateFrame = m_Manager.GetFrame();
}

void DataBufferGLES30::MarkUsed()
{
    m_UseFrame = m_Manager.GetFrame();
}

bool DataBufferGLES30::IsInFlight() const
{
    // Used in frame 10, a buffer is in flight through frame 11 and free in 12. The unsigned
    // difference stays right when the counter wraps.
    return m_Manager.GetFrame() - m_UseFrame < 2;
}

DataBufferManagerGLES30::~DataBufferManagerGLES30()
{
    ForgetAllBuffers();
}

void DataBufferManagerGLES30::Pool(DataBufferGLES30* buffer)
{
    const int binding = std::clamp(buffer->GetBinding(), 0, kBindingCount - 1);
    m_Pools[binding].emplace(buffer->GetSize(), buffer);
}

DataBufferGLES30* DataBufferManagerGLES30::AcquireBuffer(int size, int binding)
{
    if (binding >= 0 && binding < kBindingCount)
    {
        auto& pool = m_Pools[binding];
        const auto found = pool.lower_bound(size);
        // lower_bound finds the smallest buffer that is large enough: a request for 1000 bytes
        // accepts 1000 to 1999. A reused buffer keeps its own size and storage.
        if (found != pool.end() && found->first < 2 * size)
        {
            DataBufferGLES30* buffer = found->second;
            pool.erase(found);
            return buffer;
        }
    }
    return new DataBufferGLES30(*this, size, binding);
}

void DataBufferManagerGLES30::ReleaseBuffer(DataBufferGLES30* buffer)
{
    if (buffer == nullptr)
        return;
    if (buffer->IsInFlight())
        m_Pending.push_back(buffer);
    else
        Pool(buffer);
}

void DataBufferManagerGLES30::AdvanceFrame()
{
    ++m_Frame;
    for (size_t i = 0; i < m_Pending.size();)
    {
        if (m_Frame - m_Pending[i]->GetUseFrame() > 1)
        {
            Pool(m_Pending[i]);
            // The last entry fills the gap and i stays put, so the moved entry is checked next.
            m_Pending[i] = m_Pending.back();
            m_Pending.pop_back();
        }
        else
            ++i;
    }
    if (m_Frame % 10 != 0)
        return;
    for (auto& pool : m_Pools)
        for (auto it = pool.begin(); it != pool.end();)
        {
            if (IsStale(m_Frame, *it->second))
            {
                delete it->second;
                it = pool.erase(it);
            }
            else
                ++it;
        }
}

void DataBufferManagerGLES30::ForgetAllBuffers()
{
    // Reaches only pending and pooled buffers; one that a caller still holds must be told through
    // its own Forget.
    auto forget = [](DataBufferGLES30* buffer) {
        if (buffer->GetName() != 0)
            UntrackOutsideAllocation(buffer->GetName() | kBufferTag);
        buffer->Forget();
        delete buffer;
    };
    std::for_each(m_Pending.begin(), m_Pending.end(), forget);
    m_Pending.clear();
    for (auto& pool : m_Pools)
    {
        for (auto& [size, buffer] : pool)
            forget(buffer);
        pool.clear();
    }
}

size_t DataBufferManagerGLES30::GetPooledCount(int binding) const
{
    return binding >= 0 && binding < kBindingCount ? m_Pools[binding].size() : 0;
}

DataBufferManagerGLES30& GetDataBufferManager()
{
    // Allocated once and not deleted here, so no destructor runs at exit while buffers may still
    // refer to the manager.
    static DataBufferManagerGLES30* s_Manager = new DataBufferManagerGLES30;
    return *s_Manager;
}
