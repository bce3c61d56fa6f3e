#include "Runtime/Web/WebStream.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/ThreadSleep.h"
#include "Runtime/Utilities/InitCallbacks.h"
#include "Runtime/Web/CompressedFileStream.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/FileStreamDiskCache.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr int kMaxBuffersInFlight = 9;
constexpr size_t kMaxPooledBuffers = 4;
constexpr double kDecodePollSeconds = 0.05;

// Never destroyed: streams held by objects that outlive the statics still lock it when they go.
Mutex& WebStreamMutex()
{
    static Mutex* mutex = new Mutex();
    return *mutex;
}
std::vector<WebStream*>& ActiveWebStreams()
{
    static auto* list = new std::vector<WebStream*>();
    return *list;
}

struct DownloadBufferPool
{
    Mutex mutex;
    std::vector<uint8_t*> buffers;
};
DownloadBufferPool& GetDownloadBufferPool()
{
    static auto* pool = new DownloadBufferPool();
    return *pool;
}

void DestroyDownloadBufferPool()
{
    DownloadBufferPool& pool = GetDownloadBufferPool();
    Mutex::AutoLock lock(pool.mutex);
    for (uint8_t* buffer : pool.buffers)
        ORRIN_FREE(kMemFile, buffer);
    pool.buffers.clear();
}

const int s_WebStreamCleanup = RegisterInitAndCleanupCallbacks(
    0, nullptr,
    [] {
        ShutdownWebStreams();
        DestroyDownloadBufferPool();
    },
    0);
} // namespace

WebStream::WebStream(const std::string& cacheName, int32_t cacheVersion, uint32_t expectedCRC)
    : m_CacheName(cacheName), m_CacheVersion(cacheVersion), m_ExpectedCRC(expectedCRC)
{
    m_DiskCached = !m_CacheName.empty();
    m_Thread.SetName("OrrinWebStream");
    m_Thread.Start(&WebStream::DecodeThreadMain, this);
    Mutex::AutoLock lock(WebStreamMutex());
    ActiveWebStreams().push_back(this);
    m_Linked = true;
}

WebStream::~WebStream()
{
    Quit();
    {
        Mutex::AutoLock lock(WebStreamMutex());
        delete m_FileStream;
        m_FileStream = nullptr;
    }
    for (auto& [size, buffer] : m_Queue)
        ReleaseDownloadBuffer(buffer);
    m_Queue.clear();
    Mutex::AutoLock lock(WebStreamMutex());
    if (m_Linked)
    {
        auto& list = ActiveWebStreams();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_Linked = false;
    }
}

void WebStream::Quit()
{
    m_Quit = true;
    // Joined even when the body has ended, so the thread is reclaimed.
    if (!m_Thread.IsCurrentThread())
        m_Thread.Join(true);
}

void WebStream::Retain()
{
    Mutex::AutoLock lock(WebStreamMutex());
    ++m_ReferenceCount;
}

void WebStream::Release()
{
    bool destroy = false;
    {
        Mutex::AutoLock lock(WebStreamMutex());
        destroy = m_ReferenceCount <= 1;
        --m_ReferenceCount;
    }
    if (destroy)
        delete this;
}

uint8_t* WebStream::AcquireDownloadBuffer()
{
    while (m_BuffersInFlight.fetch_add(1) + 1 > kMaxBuffersInFlight)
    {
        m_BuffersInFlight.fetch_sub(1);
        if (HasError() || m_Quit)
            return nullptr;
        ThreadSleep(kDecodePollSeconds);
    }
    DownloadBufferPool& pool = GetDownloadBufferPool();
    {
        Mutex::AutoLock lock(pool.mutex);
        if (!pool.buffers.empty())
        {
            uint8_t* buffer = pool.buffers.back();
            pool.buffers.pop_back();
            return buffer;
        }
    }
    uint8_t* buffer = static_cast<uint8_t*>(ORRIN_MALLOC_NULL(kMemFile, kWebStreamBufferSize));
    if (buffer == nullptr)
        m_BuffersInFlight.fetch_sub(1);
    return buffer;
}

void WebStream::ReleaseDownloadBuffer(uint8_t* buffer)
{
    m_BuffersInFlight.fetch_sub(1);
    DownloadBufferPool& pool = GetDownloadBufferPool();
    Mutex::AutoLock lock(pool.mutex);
    if (pool.buffers.size() < kMaxPooledBuffers)
        pool.buffers.push_back(buffer);
    else
        ORRIN_FREE(kMemFile, buffer);
}

void WebStream::AppendData(const uint8_t* bytes, size_t length, bool final)
{
    while (length > 0)
    {
        uint32_t filled = 0;
        uint8_t* buffer = nullptr;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            if (!m_Queue.empty() && m_Queue.back().first < kWebStreamBufferSize)
            {
                filled = m_Queue.back().first;
                buffer = m_Queue.back().second;
                m_Queue.pop_back();
            }
        }
        if (buffer == nullptr)
        {
            buffer = AcquireDownloadBuffer();
            if (buffer == nullptr)
                break;
        }
        const uint32_t run = uint32_t(std::min<size_t>(kWebStreamBufferSize - filled, length));
        std::memcpy(buffer + filled, bytes, run);
        bytes += run;
        length -= run;
        Mutex::AutoLock lock(m_QueueMutex);
        m_Queue.emplace_back(filled + run, buffer);
    }
    if (final)
        m_DownloadFinished = true;
}

int32_t WebStream::DecodeThreadMain(void* userData)
{
    static_cast<WebStream*>(userData)->DecodeLoop();
    return 0;
}

void WebStream::DecodeLoop()
{
    for (;;)
    {
        if (m_Quit)
        {
            if (m_FileStream != nullptr)
                m_FileStream->Abort();
            return;
        }
        const bool finished = m_DownloadFinished;
        for (;;)
        {
            uint32_t size = 0;
            uint8_t* buffer = nullptr;
            {
                Mutex::AutoLock lock(m_QueueMutex);
                if (m_Queue.empty())
                {
                    if (!finished)
                        break;
                    // End of data; a download that never showed a whole header leaves nothing to finish.
                    if (m_FileStream != nullptr && !CheckLength())
                        Complete();
                    return;
                }
                if (!finished && m_Queue.front().first < kWebStreamBufferSize)
                    break;
                size = m_Queue.front().first;
                buffer = m_Queue.front().second;
                m_Queue.pop_front();
            }
            const bool go_on = Feed(buffer, size);
            ReleaseDownloadBuffer(buffer);
            if (!go_on || m_HasError)
                return;
            if (m_Quit)
                break;
        }
        if (!m_Quit)
            ThreadSleep(kDecodePollSeconds);
    }
}

void WebStream::Fail(const std::string& error)
{
    if (HasError())
        return;
    m_Error = error;
    m_HasError.store(true, std::memory_order_release);
}

uint8_t* WebStream::ParseHeaderOrFail(uint8_t* buffer, uint32_t& length)
{
    const int result = ParseWebStreamHeader(m_Header, buffer, buffer + length);
    // A stored payload is sized by the complete size, which version 1 does not carry: refused rather than read
    // with a negative length.
    const bool sized = m_Header.compressed || m_Header.completeSize >= m_Header.headerSize;
    if (result != kWebStreamHeaderParsed || !sized)
    {
        Fail(kWebFileParseHeaderError);
        m_Quit = true;
        return nullptr;
    }
    length -= m_Header.headerSize;
    m_HeaderParsed.store(true, std::memory_order_release);
    return buffer + m_Header.headerSize;
}

void WebStream::CreateFileStream()
{
    if (!IsHeaderParsed())
        return;
    Mutex::AutoLock lock(WebStreamMutex());
    const bool cached = !m_CacheName.empty();
    if (m_Header.compressed)
        m_FileStream = cached ? static_cast<FileStream*>(new CompressedFileStreamDiskCache(m_CacheName, m_CacheVersion))
                              : new CompressedFileStreamMemory();
    else
    {
        auto* stream = cached ? new UncompressedFileStreamDiskCache(m_CacheName, m_CacheVersion)
                              : new UncompressedFileStream();
        stream->SetExpectedSize(m_Header.completeSize - m_Header.headerSize);
        m_FileStream = stream;
    }
    m_FileStream->SetExpectedCRC(m_ExpectedCRC);
}

bool WebStream::Feed(uint8_t* buffer, uint32_t length)
{
    uint8_t* payload = buffer;
    if (!IsHeaderParsed())
        payload = ParseHeaderOrFail(buffer, length);
    if (payload == nullptr)
        return true;
    const bool created = m_FileStream == nullptr;
    if (created)
        CreateFileStream();
    m_FileStream->FeedData(payload, length);
    if (!m_FileStream->HasError())
        return true;
    if (created && !m_CacheName.empty())
    {
        // A disk cache that fails on its first chunk (no room, a file it cannot write, a directory past the
        // chunk) gives way to memory: the download goes on uncached.
        m_FileStream->Abort();
        {
            Mutex::AutoLock lock(WebStreamMutex());
            delete m_FileStream;
            m_FileStream = nullptr;
            m_CacheName.clear();
            m_DiskCached = false;
        }
        CreateFileStream();
        m_FileStream->FeedData(payload, length);
        if (!m_FileStream->HasError())
            return true;
    }
    Fail(m_FileStream->GetError());
    m_FileStream->Abort();
    return false;
}

bool WebStream::CheckLength()
{
    if (m_FileStream->GetProcessedSize() == m_FileStream->GetExpectedSize() || HasError())
        return false;
    Fail(kWebFileBadLengthError);
    m_Done = true;
    m_FileStream->Abort();
    return true;
}

void WebStream::Complete()
{
    m_FileStream->Complete();
    if (m_FileStream->HasError())
        Fail(m_FileStream->GetError());
    m_Done = true;
}

bool WebStream::IsReady() const
{
    if (HasError())
        return true;
    if (m_ExpectedCRC != 0)
        return IsDone() && m_Ready;
    return m_Ready;
}

void WebStream::WaitAndUpdate()
{
    m_Thread.Join(false);
    Update();
}

void WebStream::Update()
{
    Mutex::AutoLock lock(WebStreamMutex());
    const int levelCount = int(m_Header.levels.size());
    if (HasError() || m_FileStream == nullptr || m_CompleteLevels == levelCount)
        return;
    const uint32_t processed = m_FileStream->GetProcessedSize();
    int complete = m_CompleteLevels;
    while (complete < levelCount && m_Header.levels[size_t(complete)].second <= processed)
        ++complete;
    if (complete == m_CompleteLevels)
        return;
    const int kind = m_FileStream->GetKind();
    if (kind == kFileStreamCompressedMemory || kind == kFileStreamUncompressedMemory)
    {
        if (!m_FileStream->RefreshDirectory(true))
            return;
    }
    else if (!IsDone())
        return;
    m_CompleteLevels = complete;
    m_Ready = uint32_t(m_CompleteLevels) >= m_Header.levelsNeeded;
    if (m_CompleteLevels == levelCount && m_Linked)
    {
        auto& list = ActiveWebStreams();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_Linked = false;
    }
}

void UpdateWebStreams()
{
    Mutex::AutoLock lock(WebStreamMutex());
    // Updates unlink streams, so a copy is walked.
    const std::vector<WebStream*> streams = ActiveWebStreams();
    for (WebStream* stream : streams)
        stream->Update();
}

void ShutdownWebStreams()
{
    std::vector<WebStream*> streams;
    {
        Mutex::AutoLock lock(WebStreamMutex());
        streams.swap(ActiveWebStreams());
        for (WebStream* stream : streams)
            stream->m_Linked = false;
    }
    // Joined outside the lock: a decode thread takes it to make its file stream.
    for (WebStream* stream : streams)
        stream->Quit();
}

int GetActiveWebStreamCount()
{
    Mutex::AutoLock lock(WebStreamMutex());
    return int(ActiveWebStreams().size());
}

int GetPooledDownloadBufferCount()
{
    DownloadBufferPool& pool = GetDownloadBufferPool();
    Mutex::AutoLock lock(pool.mutex);
    return int(pool.buffers.size());
}
