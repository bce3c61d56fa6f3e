#pragma once

#include "Runtime/Web/WWW.h"

#include <mutex>
#include <vector>

// The platform download: the transfer runs on a connection of the installed connection delegate
// (WWWConnectionEntries.h), which reports its events through the static entries below, on the main thread.
class iPhoneWWW : public WWW
{
public:
    iPhoneWWW(const char* url, const void* body, int32_t length, const Headers& headers, bool cached,
              int32_t cacheVersion, uint32_t expectedCRC);
    ~iPhoneWWW() override;

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override { return GetData(); }
    uint32_t GetSize() override;
    uint32_t GetPartialSize() override { return GetSize(); }
    double GetETA() override { return m_Done ? 0.0 : m_TimeLeft; }
    void LockPartialData() override { m_DataLock.lock(); }
    void UnlockPartialData() override { m_DataLock.unlock(); }
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override;
    const char* GetError() override { return m_ErrorText.empty() ? nullptr : m_ErrorText.c_str(); }
    const char* GetUrl() override;
    bool HasDownloaded() override;
    void BlockUntilDone() override;
    int GetType() override { return kPlatformDownload; }
    bool IsDownloadDone() override { return HasDownloaded(); }
    // The length the response announced, else the complete size a container's header gives.
    uint32_t GetExpectedLength();

    // The connection's events, the request first.
    static void OnHTTPError(void* request, int status, const char* reason);
    static void OnResponse(void* request, int status, uint32_t expectedLength, const char* headerText);
    static void OnData(void* request, uint32_t receivedLength, uint32_t expectedLength);
    static void OnFail(void* request, const char* description);
    static void OnFinish(void* request);
    static void OnBodySent(void* request, int64_t written, int64_t expected);

private:
    void Pump();
    void DestroyConnection();
    // Ends the download with the error and no data, its connection stopped and nothing it reports taken any more.
    void Refuse(const std::string& error);

    // The delegate the connection was made by, which alone may release it.
    const struct WWWConnectionEntries* m_Entries;
    void* m_Connection = nullptr;
    // The received bytes, copied out of the connection under the lock: the audio kit's stream thread reads a
    // streamed clip's bytes while the main thread takes in more.
    std::vector<uint8_t> m_Data;
    std::mutex m_DataLock;
    std::string m_Url;
    std::string m_ErrorText;
    double m_StartTime;
    double m_TimeLeft = 0;
    double m_UploadProgress = 0;
    uint32_t m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_ResponseReceived = false;
    bool m_Cancelled = false;
};
