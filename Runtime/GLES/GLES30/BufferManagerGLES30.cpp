#include "Runtime/GLES/GLES30/BufferManagerGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
struct KindInfo
{
    GLenum target;
    GLenum usage;
};

KindInfo GetKindInfo(int kind)
{
    switch (kind)
    {
    case kDataBufferStaticVertex: return {GL_ARRAY_BUFFER, GL_STATIC_DRAW};
    case kDataBufferDynamicVertex: return {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW};
    case kDataBufferTransformFeedback: return {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY};
    case kDataBufferStaticIndex: return {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW};
    case kDataBufferDynamicIndex: return {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW};
    case kDataBufferStaticUniform: return {GL_UNIFORM_BUFFER, GL_STATIC_DRAW};
    case kDataBufferDynamicUniform: return {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW};
    default:
        LogPrintfError("ERROR: Invalid DataBufferGLES30 binding: %d\n", kind);
        LogPrintfError("ERROR: Invalid DataBufferGLES30 usage: %d\n", kind);
        return {GL_ARRAY_BUFFER, GL_STATIC_DRAW};
    }
}

// Far enough back that a new buffer counts as idle.
constexpr uint32_t kNeverUsed = 0xFFFFFFF0u;
// The memory report's key of a GL buffer's storage, shared with the OpenGL ES 2 buffers (GL names are unique).
constexpr uintptr_t kBufferMemoryTag = 0xC0000000u;
} // namespace

DataBufferGLES30::DataBufferGLES30(int kind, uint32_t size) : m_Kind(kind), m_Size(size), m_LastUsedFrame(kNeverUsed)
{
    glGenBuffers(1, &m_Name);
}

DataBufferGLES30::~DataBufferGLES30()
{
    if (m_Name == 0)
        return;
    if (m_HasStorage)
        UntrackOutsideAllocation(m_Name | kBufferMemoryTag);
    glDeleteBuffers(1, &m_Name);
}

void DataBufferGLES30::Forget()
{
    if (m_Name != 0 && m_HasStorage)
        UntrackOutsideAllocation(m_Name | kBufferMemoryTag);
    m_Name = 0;
    m_HasStorage = false;
}

void DataBufferGLES30::Upload(const void* data, uint32_t size)
{
    const KindInfo info = GetKindInfo(m_Kind);
    glBindBuffer(info.target, m_Name);
    glBufferData(info.target, GLsizeiptr(size), data, info.usage);
    glBindBuffer(info.target, 0);
    // The device memory the storage holds, for the memory report (a new size replaces the old record).
    if (m_HasStorage)
        UntrackOutsideAllocation(m_Name | kBufferMemoryTag);
    TrackOutsideAllocation(m_Name | kBufferMemoryTag, size, uintptr_t(this), __FILE__, __LINE__);
    m_Size = size;
    m_HasStorage = true;
}

void DataBufferGLES30::EnsureStorage()
{
    if (!m_HasStorage)
        Upload(nullptr, m_Size);
}

void DataBufferGLES30::UploadRange(uint32_t offset, uint32_t size, const void* data)
{
    // A first update of the whole buffer gives the storage its contents at once.
    if (!m_HasStorage && offset == 0 && size == m_Size)
    {
        Upload(data, size);
        return;
    }
    EnsureStorage();
    if (size_t(offset) + size > m_Size)
    {
        ErrorString("GLES: an upload past the end of a buffer was refused");
        return;
    }
    const KindInfo info = GetKindInfo(m_Kind);
    glBindBuffer(info.target, m_Name);
    glBufferSubData(info.target, GLintptr(offset), GLsizeiptr(size), data);
    glBindBuffer(info.target, 0);
}

void* DataBufferGLES30::MapRange(uint32_t offset, uint32_t size, unsigned flags)
{
    EnsureStorage();
    const KindInfo info = GetKindInfo(m_Kind);
    glBindBuffer(info.target, m_Name);
    void* pointer = glMapBufferRange(info.target, GLintptr(offset), GLsizeiptr(size), flags);
    glBindBuffer(info.target, 0);
    return pointer;
}

void DataBufferGLES30::FlushRange(uint32_t offset, uint32_t size)
{
    const KindInfo info = GetKindInfo(m_Kind);
    glBindBuffer(info.target, m_Name);
    glFlushMappedBufferRange(info.target, GLintptr(offset), GLsizeiptr(size));
    glBindBuffer(info.target, 0);
}

void DataBufferGLES30::Unmap()
{
    const KindInfo info = GetKindInfo(m_Kind);
    glBindBuffer(info.target, m_Name);
    glUnmapBuffer(info.target);
    glBindBuffer(info.target, 0);
}

void DataBufferGLES30::MarkUsed()
{
    m_LastUsedFrame = GetBufferManagerGLES30().GetFrame();
}

uint32_t DataBufferGLES30::FramesIdle() const
{
    const uint32_t frame = GetBufferManagerGLES30().GetFrame();
    return m_LastUsedFrame == kNeverUsed ? kNeverUsed : frame - m_LastUsedFrame;
}

bool DataBufferGLES30::IsInUse() const
{
    return FramesIdle() <= 1;
}

BufferManagerGLES30::~BufferManagerGLES30()
{
    // The process ends without a context; the names die with it.
    InvalidateAll();
}

DataBufferGLES30* BufferManagerGLES30::AcquireBuffer(uint32_t size, int kind)
{
    if (kind < 0 || kind >= kDataBufferKindCount)
    {
        GetKindInfo(kind);
        kind = kDataBufferStaticVertex;
    }
    auto& free = m_Free[kind];
    auto it = free.lower_bound(size);
    if (it != free.end() && uint64_t(it->first) < uint64_t(size) * 2)
    {
        DataBufferGLES30* buffer = it->second;
        free.erase(it);
        return buffer;
    }
    return new DataBufferGLES30(kind, size);
}

void BufferManagerGLES30::ReleaseBuffer(DataBufferGLES30* buffer)
{
    if (buffer == nullptr)
        return;
    if (buffer->IsInUse())
        m_Pending.push_back(buffer);
    else
        m_Free[buffer->GetKind()].emplace(buffer->GetSize(), buffer);
}

void BufferManagerGLES30::AdvanceFrame()
{
    ++m_Frame;
    auto idle = std::stable_partition(m_Pending.begin(), m_Pending.end(),
                                      [](const DataBufferGLES30* b) { return b->FramesIdle() < 2; });
    for (auto it = idle; it != m_Pending.end(); ++it)
        m_Free[(*it)->GetKind()].emplace((*it)->GetSize(), *it);
    m_Pending.erase(idle, m_Pending.end());
    if (m_Frame % 10 != 0)
        return;
    // Large buffers go sooner: a free buffer is deleted once its idle frames plus its size weight reach 59.
    for (auto& free : m_Free)
        for (auto it = free.begin(); it != free.end();)
        {
            const DataBufferGLES30* buffer = it->second;
            const uint32_t weight = std::min<uint32_t>(buffer->GetSize() / 6000, 50);
            if (uint64_t(buffer->FramesIdle()) + weight >= 59)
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

void BufferManagerGLES30::InvalidateAll()
{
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

void BufferManagerGLES30::DeleteAll()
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

size_t BufferManagerGLES30::GetFreeCount() const
{
    size_t count = 0;
    for (const auto& free : m_Free)
        count += free.size();
    return count;
}

BufferManagerGLES30& GetBufferManagerGLES30()
{
    static BufferManagerGLES30 s_Manager;
    return s_Manager;
}

void ReleaseToPool(DataBufferGLES30*& buffer)
{
    GetBufferManagerGLES30().ReleaseBuffer(buffer);
    buffer = nullptr;
}
