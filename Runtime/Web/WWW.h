#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

class Object;
class NetSession;
class WebStream;
class AssetBundle;

// One HTTP or HTTPS download, shared by its holders through an atomic reference count: a GET, or a POST when a
// body of at least one byte is given. Created, read and destroyed on the main thread; the transfer moves on
// whenever the request is asked whether it is done.
class WWW
{
public:
    using Headers = std::map<std::string, std::string>;
    using ResumeFunction = void (*)(Object* behaviour, void* coroutine);
    using CleanupFunction = void (*)(void* coroutine);

    enum Type
    {
        kPlatformDownload = 1,
        kCachedDownload = 2,
    };

    // The transfer starts at once; the caller owns the one reference. A URL whose first four characters are
    // "http" gets the "X-Orrin-Version" header, in place of a value the caller gave.
    static WWW* Create(const char* url, const void* body, int32_t length, const Headers& headers, bool cached = false,
                       int32_t cacheVersion = 0, uint32_t expectedCRC = 0);

    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    void Retain();
    // The holder that brings the count to 0 destroys the request.
    void Release();
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_acquire); }

    // Finished, successfully or not; a download that is a container is done when its web stream is ready,
    // not when the transfer ends.
    bool IsDone();

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() = 0;
    virtual uint32_t GetSize() = 0;
    virtual uint32_t GetPartialSize() = 0;
    // Seconds until the transfer ends; 0 once it has.
    virtual double GetETA() = 0;
    // Held around GetPartialData and GetPartialSize by readers on other threads (the audio kit's stream thread),
    // while the main thread appends what arrives.
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // Null when there is no error.
    virtual const char* GetError() = 0;
    virtual void SetError(const std::string& error) { m_Error = error; }
    virtual const char* GetUrl() = 0;
    // One "name: value" line per response header, each ended by a line feed.
    virtual std::string GetResponseHeaders() { return m_ResponseHeaders; }
    // Whether the data may be read now.
    virtual bool HasDownloaded() = 0;
    virtual void BlockUntilDone() = 0;
    // Whether scripts may read the data.
    virtual bool HasCrossDomainPolicy() { return true; }
    virtual int GetType() = 0;
    virtual bool IsCached();
    virtual void SetThreadPriority(int priority);
    // Null until the received bytes began with a container header.
    virtual WebStream* GetWebStream() { return m_WebStream; }
    // The complete size from the container header once the stream parsed it; else 0.
    uint32_t GetWebStreamCompleteSize();
    // The bundle made from the finished container; null (with the reason logged) when there is none.
    AssetBundle* GetAssetBundle();
    int GetThreadPriority() const { return m_ThreadPriority; }
    // The largest body this download takes, announced or received (0: the session's limit); a platform download
    // that passes it fails at once, its transfer stopped. Set right after Create: its events come only from polls.
    void SetMaxResponseBytes(int64_t bytes) { m_MaxResponseBytes = bytes; }
    virtual bool IsDownloadDone() = 0;

    // The audio clip that plays from this download: set when it starts streaming, cleared when the clip goes.
    void SetAudioClip(Object* clip) { m_AudioClip = clip; }
    Object* GetAudioClip() const { return m_AudioClip; }

    // A coroutine that yielded the request: `resume` (behaviour, coroutine) runs on the first frame on which the
    // request is done, `cleanup` (coroutine) when the wait ends either way. The wait holds its own reference.
    static void ScheduleCoroutineResume(WWW* request, ResumeFunction resume, Object* behaviour, void* coroutine,
                                        CleanupFunction cleanup);
    // The per-frame poll of such a wait, a repeating delayed call of the behaviour.
    static void CoroutineWaitStep(Object* behaviour, void* wait);

protected:
    WWW(bool cached, int32_t cacheVersion, uint32_t expectedCRC);
    virtual ~WWW();

    // After each arrival (final false) and once when the transfer has ended (final true): the received bytes
    // are probed for a container header until it is decided, then handed to the web stream in order.
    void FeedWebStream(bool final);

    std::string m_Error;
    bool m_Cached;
    int32_t m_CacheVersion;
    uint32_t m_ExpectedCRC;
    int32_t m_ThreadPriority = 2;
    int64_t m_MaxResponseBytes = 0;
    std::string m_ResponseHeaders;

private:
    WebStream* m_WebStream = nullptr;
    bool m_HeaderDecided = false;
    uint32_t m_BytesFed = 0;
    std::atomic<int32_t> m_ReferenceCount{1};
    Object* m_AudioClip = nullptr;
};

// The session every request runs on: the main thread's unless a test gives its own (null: the main thread's).
void SetWWWSession(NetSession* session);
NetSession& GetWWWSession();

// The engine's version text sent with every HTTP request.
const char* GetWWWVersionHeaderValue();
