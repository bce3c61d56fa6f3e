#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Web/WebFileFormat.h"

class FileStream;

// One downloaded container decoded while it arrives: the request appends the bytes, a decode thread of the
// stream's own parses the header and feeds a file stream, and the main thread's frame step counts the levels
// that are complete. Shared by its holders (the request, an asset bundle made from it).
class WebStream
{
public:
    // A cache name (the URL) asks for the disk cache: the files go into the cache folder of the name and
    // version, or into memory when the cache cannot take them, which clears the name.
    WebStream(const std::string& cacheName, int32_t cacheVersion, uint32_t expectedCRC);
    WebStream(const WebStream&) = delete;
    WebStream& operator=(const WebStream&) = delete;

    void Retain();
    // The holder whose release finds a count of 1 or less destroys the stream.
    void Release();

    // Each newly arrived range in download order; final on the last call. Waits while 9 buffers are in flight.
    void AppendData(const uint8_t* bytes, size_t length, bool final);
    // An error counts as ready; with an expected CRC the stream is ready only once it is done.
    bool IsReady() const;
    // Joins the decode thread (it ends after the final append), then updates once.
    void WaitAndUpdate();
    // The frame step's work for this stream.
    void Update();

    bool HasError() const { return m_HasError.load(std::memory_order_acquire); }
    // Valid once HasError answers true.
    const std::string& GetError() const { return m_Error; }
    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    bool IsHeaderParsed() const { return m_HeaderParsed.load(std::memory_order_acquire); }
    // Valid once IsHeaderParsed answers true.
    const WebStreamHeader& GetHeader() const { return m_Header; }
    int GetCompleteLevels() const { return m_CompleteLevels; }
    // Decode thread only once decoding runs: the fall-back to memory clears it.
    const std::string& GetCacheName() const { return m_CacheName; }
    // Whether the files go to the disk cache; any thread.
    bool IsDiskCached() const { return m_DiskCached.load(std::memory_order_acquire); }
    int32_t GetCacheVersion() const { return m_CacheVersion; }
    // Read on the main thread under the web-stream mutex while decoding may go on.
    FileStream* GetFileStream() const { return m_FileStream; }
    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    void SetAssetBundleInstanceID(int instanceID) { m_AssetBundleInstanceID = instanceID; }
    void SetThreadPriority(ThreadPriority priority) { m_Thread.SetPriority(priority); }
    bool IsDecodeThreadRunning() const { return m_Thread.IsRunning(); }
    int GetBuffersInFlight() const { return m_BuffersInFlight.load(); }

    // Stops the decode thread; the stream stays with its holders.
    void Quit();

private:
    friend void ShutdownWebStreams();
    ~WebStream();

    static int32_t DecodeThreadMain(void* userData);
    void DecodeLoop();
    bool Feed(uint8_t* buffer, uint32_t length);
    uint8_t* ParseHeaderOrFail(uint8_t* buffer, uint32_t& length);
    void CreateFileStream();
    bool CheckLength();
    void Complete();
    void Fail(const std::string& error);
    uint8_t* AcquireDownloadBuffer();
    void ReleaseDownloadBuffer(uint8_t* buffer);

    std::atomic<int> m_BuffersInFlight{0};
    std::string m_CacheName;
    int32_t m_CacheVersion;
    int m_CompleteLevels = 0;
    int m_ReferenceCount = 0;
    int m_AssetBundleInstanceID = 0;
    uint32_t m_ExpectedCRC;
    std::atomic<bool> m_Ready{false};
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_DownloadFinished{false};
    std::atomic<bool> m_Done{false};
    std::atomic<bool> m_HasError{false};
    std::atomic<bool> m_Linked{false};
    std::atomic<bool> m_DiskCached{false};
    std::string m_Error;
    WebStreamHeader m_Header;
    Thread m_Thread;
    std::deque<std::pair<uint32_t, uint8_t*>> m_Queue;
    Mutex m_QueueMutex;
    FileStream* m_FileStream = nullptr;
};

// The frame step: every active stream, oldest first.
void UpdateWebStreams();
// At shutdown: every active stream's decode thread stopped, and the list emptied.
void ShutdownWebStreams();
// The active streams now; for tests.
int GetActiveWebStreamCount();
// Free download buffers kept for reuse; for tests.
int GetPooledDownloadBufferCount();
