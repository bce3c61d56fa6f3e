#pragma once

#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Scripting/ScriptHandleOwnership.h"
#include "Runtime/Web/WWW.h"
#include "ScriptApi/Services/WWW.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a transport that answers by hand gives back: an empty error means the transfer succeeded.
struct KelnetTestAnswer
{
    std::string error;
    std::vector<uint8_t> body;
    KelnetClient::KelnetHeaders responseHeaders;
};

// A download that ended before it was asked, with the test's answer. The engine's accessors read it as any other.
class AnsweredRequest final : public ::WWW
{
public:
    explicit AnsweredRequest(const KelnetTestAnswer& answer) : ::WWW(false, 0, 0), m_Body(answer.body)
    {
        m_Error = answer.error;
        for (const auto& [name, value] : answer.responseHeaders)
            m_ResponseHeaders += name + ": " + value + "\n";
    }

    const uint8_t* GetData() override { return m_Body.data(); }
    const uint8_t* GetPartialData() override { return m_Body.data(); }
    uint32_t GetSize() override { return uint32_t(m_Body.size()); }
    uint32_t GetPartialSize() override { return uint32_t(m_Body.size()); }
    double GetETA() override { return 0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() override { return 1.0f; }
    float GetUploadProgress() override { return 1.0f; }
    const char* GetError() override { return m_Error.empty() ? nullptr : m_Error.c_str(); }
    const char* GetUrl() override { return "http://127.0.0.1:1/answered"; }
    bool HasDownloaded() override { return true; }
    void BlockUntilDone() override {}
    int GetType() override { return kPlatformDownload; }
    bool IsDownloadDone() override { return true; }

private:
    std::vector<uint8_t> m_Body;
};

// The engine's web request around such a download; made without starting a transfer, so no constructor runs.
inline OrrinEngine::WWW* NewAnsweredWWW(const KelnetTestAnswer& answer)
{
    auto* www =
        reinterpret_cast<OrrinEngine::WWW*>(ScriptRuntime::AllocateObject(ScriptRuntime::ClassOf<OrrinEngine::WWW>()));
    auto* request = new AnsweredRequest(answer);
    MarkOwnedByScriptHandle(request);
    www->m_Ptr = request;
    return www;
}

// A completion as the queue runs it: with the finished web request, which is disposed when the routine is over.
class AnsweringCompletion
{
public:
    AnsweringCompletion() = default;
    AnsweringCompletion(KelnetClient::KelnetTransport::Completion done) : m_Done(std::move(done)) {}

    void operator()(const KelnetTestAnswer& answer) const
    {
        OrrinEngine::WWW* www = NewAnsweredWWW(answer);
        struct DisposeAfter
        {
            OrrinEngine::WWW* www;
            ~DisposeAfter() { www->Dispose(); }
        } disposal{www};
        m_Done(www);
    }
    explicit operator bool() const { return static_cast<bool>(m_Done); }

private:
    KelnetClient::KelnetTransport::Completion m_Done;
};
