#include "Runtime/Web/WWW.h"

#include "Platform/Net/NetSession.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/DownloadEstimate.h"
#include "Runtime/Web/AssetBundleLoading.h"
#include "Runtime/Web/WebFileFormat.h"
#include "Runtime/Web/WWWCached.h"
#include "Runtime/Web/WebStream.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace
{
NetSession* s_WWWSession = nullptr;

// The platform download over the HTTP session. Every event arrives inside a poll of the session on the main
// thread, so the received bytes need no lock.
class iPhoneWWW : public WWW, private NetTransferDelegate
{
public:
    iPhoneWWW(const char* url, const void* body, int32_t length, const Headers& headers, bool cached,
              int32_t cacheVersion, uint32_t expectedCRC)
        : WWW(cached, cacheVersion, expectedCRC), m_StartTime(TimeManager::ReadRealtimeClock())
    {
        const std::string text = url ? url : "";
        // Credentials in the URL answer its own host's challenge and are never shown again: the URL the
        // request reports is without them, and one that cannot be read is reported as empty.
        if (NetUrl::Parse(text, m_ParsedUrl))
        {
            m_User = m_ParsedUrl.user;
            m_Password = m_ParsedUrl.password;
            m_Url = m_ParsedUrl.hasUser ? m_ParsedUrl.WithoutUserInfo() : text;
        }
        NetRequest request;
        request.url = text;
        for (const auto& [name, value] : headers)
            request.headers.push_back({name, value});
        if (body != nullptr && length > 0)
        {
            request.method = "POST";
            const uint8_t* bytes = static_cast<const uint8_t*>(body);
            request.body.assign(bytes, bytes + length);
        }
        m_Session = &GetWWWSession();
        m_Transfer = m_Session->Start(request, this);
    }

    ~iPhoneWWW() override { StopTransfer(); }

    const uint8_t* GetData() override { return m_Data.empty() ? nullptr : m_Data.data(); }
    const uint8_t* GetPartialData() override { return GetData(); }
    uint32_t GetSize() override { return m_Data.size() > UINT32_MAX ? UINT32_MAX : uint32_t(m_Data.size()); }
    uint32_t GetPartialSize() override { return GetSize(); }
    double GetETA() override { return m_Done ? 0.0 : m_TimeLeft; }
    void LockPartialData() override { m_DataLock.lock(); }
    void UnlockPartialData() override { m_DataLock.unlock(); }
    // A cancelled request ends at once, done and with an error, so nothing waits on it for ever; its web
    // stream gets the end of its data.
    void Cancel() override
    {
        if (m_Done)
            return;
        StopTransfer();
        m_TransferError = "The request was cancelled.";
        m_Done = true;
        FeedWebStream(true);
        if (WebStream* stream = GetWebStream())
            stream->WaitAndUpdate();
    }
    float GetProgress() override
    {
        Pump();
        if (m_Done)
            return 1.0f;
        if (m_ExpectedLength == 0)
            return 0.0f;
        return float(int32_t(GetSize())) / float(m_ExpectedLength);
    }
    float GetUploadProgress() override
    {
        Pump();
        return m_ResponseReceived ? 1.0f : float(m_UploadProgress);
    }
    const char* GetError() override { return m_TransferError.empty() ? nullptr : m_TransferError.c_str(); }
    const char* GetUrl() override { return m_Url.c_str(); }
    bool HasDownloaded() override
    {
        Pump();
        return m_Done;
    }
    // Drives the transfer to its end, then waits for the web stream's decoding.
    void BlockUntilDone() override
    {
        while (!m_Done && m_Transfer != 0)
            m_Session->PollWait(0.05);
        if (WebStream* stream = GetWebStream())
            stream->WaitAndUpdate();
    }
    int GetType() override { return kPlatformDownload; }
    bool IsDownloadDone() override { return HasDownloaded(); }

private:
    void Pump()
    {
        if (!m_Done && m_Transfer != 0)
            m_Session->Poll();
    }
    void StopTransfer()
    {
        if (m_Transfer != 0)
            m_Session->Cancel(m_Transfer);
        m_Transfer = 0;
    }

    void OnResponse(const NetResponse& response) override
    {
        std::string text;
        for (const NetHeader& header : response.headers)
            text += header.name + ": " + header.value + "\n";
        m_ResponseHeaders = std::move(text);
        m_ExpectedLength = response.expectedLength > 0 && response.expectedLength <= int64_t(UINT32_MAX)
                               ? uint32_t(response.expectedLength)
                               : 0;
        m_ResponseReceived = true;
        if (response.status < 200 || response.status > 299)
        {
            // The answer of a refused request is not data: it ends here, without a body.
            m_TransferError = std::to_string(response.status) + ": " + NetStatusText(response.status);
            m_Done = true;
            StopTransfer();
        }
    }
    void OnData(const uint8_t* bytes, size_t length) override
    {
        {
            // Growing the buffer may move it: readers of the partial data hold the lock.
            std::lock_guard<std::mutex> guard(m_DataLock);
            m_Data.insert(m_Data.end(), bytes, bytes + length);
        }
        m_TimeLeft = EstimateDownloadTimeRemaining(m_Data.size(), m_ExpectedLength, m_StartTime);
        FeedWebStream(false);
    }
    void OnBodySent(int64_t written, int64_t expected) override
    {
        if (expected > 0)
            m_UploadProgress = double(float(written) / float(expected));
    }
    bool OnChallenge(const NetChallenge& challenge, std::string& user, std::string& password) override
    {
        if (m_ChallengeAnswered || m_User.empty() || m_Password.empty() || !challenge.url.SameOrigin(m_ParsedUrl))
            return false;
        m_ChallengeAnswered = true;
        user = m_User;
        password = m_Password;
        return true;
    }
    void OnFinished() override
    {
        m_Transfer = 0;
        m_Done = true;
        FeedWebStream(true);
    }
    void OnFailed(const std::string& description) override
    {
        m_Transfer = 0;
        m_Done = true;
        m_TransferError = description.empty() ? "transfer failed" : description;
        FeedWebStream(true);
    }

    NetSession* m_Session = nullptr;
    NetTransferId m_Transfer = 0;
    std::string m_Url;
    NetUrl m_ParsedUrl;
    std::string m_User;
    std::string m_Password;
    bool m_ChallengeAnswered = false;
    std::vector<uint8_t> m_Data;
    std::mutex m_DataLock;
    std::string m_TransferError;
    double m_StartTime;
    double m_TimeLeft = 0;
    double m_UploadProgress = 0;
    uint32_t m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_ResponseReceived = false;
};

struct WWWCoroutineWait
{
    WWW* request;
    WWW::ResumeFunction resume;
    Object* behaviour;
    void* coroutine;
    WWW::CleanupFunction cleanup;
};

bool IsSameWait(void* userData, void* wait)
{
    return userData == wait;
}

void CoroutineWaitCleanup(void* userData)
{
    auto* wait = static_cast<WWWCoroutineWait*>(userData);
    if (wait->request != nullptr)
        wait->request->Release();
    if (wait->cleanup != nullptr && wait->coroutine != nullptr)
        wait->cleanup(wait->coroutine);
    delete wait;
}
} // namespace

void WWW::CoroutineWaitStep(Object* behaviour, void* userData)
{
    auto* wait = static_cast<WWWCoroutineWait*>(userData);
    // A container's request is done when its stream is ready, which may be before or after the transfer ends.
    if (wait->request != nullptr && !wait->request->IsDone())
        return;
    wait->resume(behaviour, wait->coroutine);
    GetDelayedCallManager().CancelCalls(wait->behaviour, &CoroutineWaitStep, &IsSameWait, wait);
}

WWW::WWW(bool cached, int32_t cacheVersion, uint32_t expectedCRC)
    : m_Cached(cached), m_CacheVersion(cacheVersion), m_ExpectedCRC(expectedCRC)
{
}

WWW::~WWW()
{
    if (m_WebStream != nullptr)
        m_WebStream->Release();
}

bool WWW::IsDone()
{
    // Asked first either way: it moves the transfer on.
    const bool downloaded = IsDownloadDone();
    return m_WebStream != nullptr ? m_WebStream->IsReady() : downloaded;
}

bool WWW::IsCached()
{
    return m_WebStream != nullptr ? m_WebStream->IsDiskCached() : m_Cached;
}

void WWW::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    if (m_WebStream != nullptr)
        m_WebStream->SetThreadPriority(ThreadPriority(priority));
}

uint32_t WWW::GetWebStreamCompleteSize()
{
    return m_WebStream != nullptr && m_WebStream->IsHeaderParsed() ? m_WebStream->GetHeader().completeSize : 0;
}

AssetBundle* WWW::GetAssetBundle()
{
    if (GetType() == kCachedDownload)
        return static_cast<WWWCached*>(this)->GetCachedAssetBundle();
    if (!HasDownloaded())
        return nullptr;
    BlockUntilDone();
    return LoadAssetBundleFromStream(GetWebStream(), GetUrl(), true);
}

void WWW::FeedWebStream(bool final)
{
    if (!m_HeaderDecided)
    {
        LockPartialData();
        const uint8_t* bytes = GetPartialData();
        WebStreamHeader header;
        const int result = bytes != nullptr ? ParseWebStreamHeader(header, bytes, bytes + GetPartialSize())
                                            : int(kWebStreamHeaderIncomplete);
        UnlockPartialData();
        if (result == kWebStreamHeaderInvalid)
            m_HeaderDecided = true;
        else if (result == kWebStreamHeaderParsed)
        {
            m_WebStream = new WebStream(m_Cached ? std::string(GetUrl()) : std::string(), m_Cached ? m_CacheVersion : 0,
                                        m_ExpectedCRC);
            m_WebStream->SetThreadPriority(ThreadPriority(m_ThreadPriority));
            m_WebStream->Retain();
            m_HeaderDecided = true;
        }
    }
    if (m_WebStream == nullptr)
        return;
    LockPartialData();
    const uint32_t size = GetPartialSize();
    if (size > m_BytesFed || final)
        m_WebStream->AppendData(GetPartialData() + m_BytesFed, size - m_BytesFed, final);
    m_BytesFed = size;
    UnlockPartialData();
}

WWW* WWW::Create(const char* url, const void* body, int32_t length, const Headers& headers, bool cached,
                 int32_t cacheVersion, uint32_t expectedCRC)
{
    Headers sent = headers;
    // Case-sensitive on purpose: only schemes written in lower case are marked.
    if (url != nullptr && std::strncmp(url, "http", 4) == 0)
        sent["X-Orrin-Version"] = GetWWWVersionHeaderValue();
    return new iPhoneWWW(url, body, length, sent, cached, cacheVersion, expectedCRC);
}

void WWW::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst);
}

void WWW::Release()
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}

void WWW::ScheduleCoroutineResume(WWW* request, ResumeFunction resume, Object* behaviour, void* coroutine,
                                  CleanupFunction cleanup)
{
    auto* wait = new WWWCoroutineWait{request, resume, behaviour, coroutine, cleanup};
    if (request != nullptr)
        request->Retain();
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
    {
        CoroutineWaitCleanup(wait);
        return;
    }
    manager->ScheduleCall(&CoroutineWaitStep, behaviour, 0.0f, wait, -1.0f, &CoroutineWaitCleanup,
                          kRunDynamicFrameRate | kWaitForNextFrame);
}

void SetWWWSession(NetSession* session)
{
    s_WWWSession = session;
}

NetSession& GetWWWSession()
{
    return s_WWWSession ? *s_WWWSession : NetSession::Shared();
}

const char* GetWWWVersionHeaderValue()
{
    return kEngineVersion;
}
