/*
 * Carries an HTTP request from its start to its end and hands the received bytes on. The iPhoneWWW
 * constructor starts the connection, whose events then arrive in the static callbacks while Pump
 * or BlockUntilDone polls on the main thread. OnData copies new bytes into m_Data, where
 * FeedWebStream looks for a container header and passes a container's bytes to a WebStream. Once a
 * request is cancelled or done, later data is ignored. Coroutines wait through a repeating delayed
 * call that keeps its own reference until the wait is cleaned up.
 */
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
#include "Runtime/Web/WWWConnectionEntries.h"
#include "Runtime/Web/iPhoneWWW.h"
#include "Runtime/Web/WebStream.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace
{
NetSession* s_WWWSession = nullptr;

// One coroutine's wait, allocated by ScheduleCoroutineResume and freed by CoroutineWaitCleanup.
// With a null `request` the wait counts as done at its first step.
struct WWWCoroutineWait
{
    WWW* request;
    WWW::ResumeFunction resume;
    Object* behaviour;
    void* coroutine;
    WWW::CleanupFunction cleanup;
};

// A behaviour may have several waits with the same step function, so the pointer to the wait
// decides which call is cancelled.
bool IsSameWait(void* userData, void* wait)
{
    return userData == wait;
}

// Ends a wait whether or not its coroutine was resumed. Nothing may use the record afterwards.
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

iPhoneWWW::iPhoneWWW(const char* url, const void* body, int32_t length, const Headers& headers, bool cached,
                     int32_t cacheVersion, uint32_t expectedCRC)
    : WWW(cached, cacheVersion, expectedCRC),
      m_Entries(&GetWWWConnectionEntries()),
      m_StartTime(TimeManager::ReadRealtimeClock())
{
    const WWWHeaderDictionary dictionary = StringMapToDictionary(headers);
    const char* text = url ? url : "";
    // A null body or a length below 1 makes a GET. `this` is what the callbacks receive as
    // `request`; they come only from polls, so m_Connection is set before OnData reads it.
    m_Connection = body != nullptr && length >= 1 ? m_Entries->startPost(this, &dictionary, text, body, length)
                                                  : m_Entries->startGet(this, &dictionary, text);
}

iPhoneWWW::~iPhoneWWW()
{
    // The connection was given `this` for its callbacks, so it must not outlive the object.
    DestroyConnection();
}

void iPhoneWWW::DestroyConnection()
{
    if (m_Connection != nullptr)
        m_Entries->destroy(m_Connection);
    m_Connection = nullptr;
}

const uint8_t* iPhoneWWW::GetData()
{
    return m_Data.empty() ? nullptr : m_Data.data();
}

uint32_t iPhoneWWW::GetSize()
{
    // A buffer too large for 32 bits is reported as UINT32_MAX instead of wrapping round to a
    // small number.
    return m_Data.size() > UINT32_MAX ? UINT32_MAX : uint32_t(m_Data.size());
}

const char* iPhoneWWW::GetUrl()
{
    return m_Connection != nullptr ? m_Entries->getURL(m_Connection) : "";
}

// A cancelled request ends at once, done and with an error, so nothing waits on it for ever; its web stream
// gets the end of its data. The connection stops at its next arrival and reports nothing more.
void iPhoneWWW::Cancel()
{
    // A finished request keeps its result and its error text.
    if (m_Done)
        return;
    if (m_Connection != nullptr)
        m_Entries->abort(m_Connection);
    m_Cancelled = true;
    m_ErrorText = "The request was cancelled.";
    m_Done = true;
    FeedWebStream(true);
    // Comes after the final feed, so that the stream is not left waiting for bytes that will never
    // arrive.
    if (WebStream* stream = GetWebStream())
        stream->WaitAndUpdate();
}

float iPhoneWWW::GetProgress()
{
    Pump();
    if (m_Done)
        return 1.0f;
    // Without an announced length there is nothing to divide by, so progress stays 0 until the
    // end. With 1000 bytes announced and 250 received it is 0.25.
    if (m_ExpectedLength == 0)
        return 0.0f;
    return float(int32_t(GetSize())) / float(m_ExpectedLength);
}

float iPhoneWWW::GetUploadProgress()
{
    Pump();
    // A response counts as proof that the body went out, whatever OnBodySent last reported.
    return m_ResponseReceived ? 1.0f : float(m_UploadProgress);
}

bool iPhoneWWW::HasDownloaded()
{
    Pump();
    return m_Done;
}

// Drives the transfer to its end: its events come only from polls of the main thread, which this call holds.
// Then waits for the web stream's decoding.
void iPhoneWWW::BlockUntilDone()
{
    while (!m_Done)
        m_Entries->poll(0.05);
    if (WebStream* stream = GetWebStream())
        stream->WaitAndUpdate();
}

uint32_t iPhoneWWW::GetExpectedLength()
{
    return m_ExpectedLength != 0 ? m_ExpectedLength : GetWebStreamCompleteSize();
}

void iPhoneWWW::Pump()
{
    if (!m_Done)
        m_Entries->poll(0);
}

// Status 404 with the reason "Not Found" gives the text "404: Not Found"; a null reason leaves
// "404: ".
void iPhoneWWW::OnHTTPError(void* request, int status, const char* reason)
{
    auto* self = static_cast<iPhoneWWW*>(request);
    if (self->m_Cancelled)
        return;
    // The answer of a refused request is not data: it ends here, without a body.
    self->m_ErrorText = std::to_string(status) + ": " + (reason ? reason : "");
    self->m_Done = true;
}

void iPhoneWWW::OnResponse(void* request, int, uint32_t expectedLength, const char* headerText)
{
    auto* self = static_cast<iPhoneWWW*>(request);
    if (self->m_Cancelled)
        return;
    self->m_ResponseReceived = true;
    self->m_ExpectedLength = expectedLength;
    if (headerText != nullptr)
        self->m_ResponseHeaders = headerText;
    // A limit of 0 switches this check off. The limit itself is still allowed: with 1000, an
    // announced 1000 goes on and 1001 is refused.
    if (self->m_MaxResponseBytes > 0 && int64_t(expectedLength) > self->m_MaxResponseBytes)
        self->Refuse("The response is too large: " + std::to_string(expectedLength) + " bytes announced, the limit is " +
                     std::to_string(self->m_MaxResponseBytes) + " bytes.");
}

// What arrived of a refused download is no answer: it is let go at once, unless a web stream reads it.
void iPhoneWWW::Refuse(const std::string& error)
{
    if (m_Connection != nullptr)
        m_Entries->abort(m_Connection);
    m_Cancelled = true;
    m_ErrorText = error;
    m_Done = true;
    FeedWebStream(true);
    if (GetWebStream() == nullptr)
    {
        std::lock_guard<std::mutex> guard(m_DataLock);
        // The swap frees the memory, which clear() would keep reserved.
        std::vector<uint8_t>().swap(m_Data);
    }
}

void iPhoneWWW::OnData(void* request, uint32_t receivedLength, uint32_t expectedLength)
{
    auto* self = static_cast<iPhoneWWW*>(request);
    if (self->m_Cancelled || self->m_Done)
        return;
    // Checked again because the response may have announced no length or a wrong one.
    // `receivedLength` is the total so far, and the check comes before anything is copied.
    if (self->m_MaxResponseBytes > 0 && int64_t(receivedLength) > self->m_MaxResponseBytes)
        return self->Refuse("The response is too large: more than " + std::to_string(self->m_MaxResponseBytes) +
                            " bytes received.");
    const auto* bytes = static_cast<const uint8_t*>(self->m_Entries->getData(self->m_Connection));
    if (bytes != nullptr && receivedLength > self->m_Data.size())
    {
        // Growing the buffer may move it: readers of the partial data hold the lock.
        std::lock_guard<std::mutex> guard(self->m_DataLock);
        // The connection's buffer starts at the first byte of the body, so only its tail is new:
        // with 100 bytes in m_Data and 250 received, bytes 100 to 249 are appended.
        self->m_Data.insert(self->m_Data.end(), bytes + self->m_Data.size(), bytes + receivedLength);
    }
    self->m_TimeLeft = EstimateDownloadTimeRemaining(self->m_Data.size(), expectedLength, self->m_StartTime);
    // Runs after the guard has gone, since FeedWebStream takes the partial data lock itself.
    self->FeedWebStream(false);
}

void iPhoneWWW::OnFail(void* request, const char* description)
{
    auto* self = static_cast<iPhoneWWW*>(request);
    if (self->m_Cancelled)
        return;
    self->m_Done = true;
    self->m_ErrorText = description != nullptr && *description != '\0' ? description : "transfer failed";
    // The stream must learn of the end on failure too, because IsDone asks the stream once there
    // is one.
    self->FeedWebStream(true);
}

void iPhoneWWW::OnFinish(void* request)
{
    auto* self = static_cast<iPhoneWWW*>(request);
    if (self->m_Cancelled)
        return;
    self->m_Done = true;
    self->FeedWebStream(true);
}

void iPhoneWWW::OnBodySent(void* request, int64_t written, int64_t expected)
{
    auto* self = static_cast<iPhoneWWW*>(request);
    if (expected > 0)
        self->m_UploadProgress = double(float(written) / float(expected));
}

void WWW::CoroutineWaitStep(Object* behaviour, void* userData)
{
    auto* wait = static_cast<WWWCoroutineWait*>(userData);
    // A container's request is done when its stream is ready, which may be before or after the transfer ends.
    if (wait->request != nullptr && !wait->request->IsDone())
        return;
    // Resumed first: cancelling ends the wait, and its cleanup frees the record these arguments
    // are read from.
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
    // Remembered even without a stream, for FeedWebStream to pass on when it creates one.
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
        // Each try parses from the first byte: an incomplete header leaves m_HeaderDecided false,
        // and the next arrival tries again with more bytes. An invalid one settles that this is
        // plain data, and no stream is made.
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
    // m_BytesFed starts at 0, so the first portion includes the header. With 300 bytes fed and 500
    // here, bytes 300 to 499 follow. The final call goes through even with no new bytes, because
    // it carries the end mark.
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
    // fetch_sub returns the count before the subtraction, so 1 means that this was the last
    // reference.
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
        // Without a manager nothing would step the wait, so it is cleaned up at once and the
        // coroutine is not resumed.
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
