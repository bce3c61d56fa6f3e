#include "Runtime/Web/WWWConnectionEntries.h"

#include "Platform/Net/NetSession.h"
#include "Runtime/Web/WWW.h"
#include "Runtime/Web/iPhoneWWW.h"

#include <climits>
#include <vector>

namespace
{
// The engine's own connection, for a player without a shell: the transfer on the session of GetWWWSession,
// reporting to the request as the shell's delegate does.
class EngineConnection : public NetTransferDelegate
{
public:
    EngineConnection(void* request, const WWWHeaderDictionary* headers, const char* url, const void* body,
                     int32_t length)
        : m_Request(request), m_Session(&GetWWWSession())
    {
        const std::string text = url ? url : "";
        // Credentials in the URL answer its own host's challenge and are never shown again: the URL the
        // connection reports is without them, and one that cannot be read is reported as empty.
        if (NetUrl::Parse(text, m_ParsedUrl))
        {
            m_User = m_ParsedUrl.user;
            m_Password = m_ParsedUrl.password;
            m_Url = m_ParsedUrl.hasUser ? m_ParsedUrl.WithoutUserInfo() : text;
        }
        NetRequest sent;
        sent.url = text;
        if (headers != nullptr)
            for (const auto& [name, value] : *headers)
                sent.headers.push_back({name, value});
        if (body != nullptr && length > 0)
        {
            sent.method = "POST";
            const uint8_t* bytes = static_cast<const uint8_t*>(body);
            sent.body.assign(bytes, bytes + length);
        }
        m_Transfer = m_Session->Start(sent, this);
    }
    ~EngineConnection() override { Stop(); }

    const void* Data() const { return m_HasData ? m_Data.data() : nullptr; }
    int32_t DataLength() const { return m_Data.size() > size_t(INT32_MAX) ? INT32_MAX : int32_t(m_Data.size()); }
    const char* Url() const { return m_Url.c_str(); }
    bool shouldAbort = false;

private:
    void Stop()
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
        const uint32_t expected = response.expectedLength > 0 && response.expectedLength <= int64_t(UINT32_MAX)
                                      ? uint32_t(response.expectedLength)
                                      : 0;
        m_Expected = expected;
        if (response.status < 200 || response.status > 299)
        {
            iPhoneWWW::OnHTTPError(m_Request, response.status, NetStatusText(response.status).c_str());
            Stop();
        }
        iPhoneWWW::OnResponse(m_Request, response.status, expected, text.c_str());
    }
    void OnData(const uint8_t* bytes, size_t length) override
    {
        m_HasData = true;
        m_Data.insert(m_Data.end(), bytes, bytes + length);
        const size_t received = m_Data.size();
        iPhoneWWW::OnData(m_Request, received > UINT32_MAX ? UINT32_MAX : uint32_t(received), m_Expected);
        if (shouldAbort)
            Stop();
    }
    void OnBodySent(int64_t written, int64_t expected) override { iPhoneWWW::OnBodySent(m_Request, written, expected); }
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
        iPhoneWWW::OnFinish(m_Request);
    }
    void OnFailed(const std::string& description) override
    {
        m_Transfer = 0;
        iPhoneWWW::OnFail(m_Request, description.c_str());
    }

    void* m_Request;
    NetSession* m_Session;
    NetTransferId m_Transfer = 0;
    std::string m_Url;
    NetUrl m_ParsedUrl;
    std::string m_User;
    std::string m_Password;
    bool m_ChallengeAnswered = false;
    std::vector<uint8_t> m_Data;
    bool m_HasData = false;
    uint32_t m_Expected = 0;
};

EngineConnection* AsEngine(void* connection)
{
    return static_cast<EngineConnection*>(connection);
}

const WWWConnectionEntries kEngineEntries = []
{
    WWWConnectionEntries entries;
    entries.startGet = [](void* request, const WWWHeaderDictionary* headers, const char* url) -> void*
    { return new EngineConnection(request, headers, url, nullptr, 0); };
    entries.startPost = [](void* request, const WWWHeaderDictionary* headers, const char* url, const void* body,
                           int32_t length) -> void*
    { return new EngineConnection(request, headers, url, body, length); };
    entries.destroy = [](void* connection) { delete AsEngine(connection); };
    entries.getData = [](void* connection) { return AsEngine(connection)->Data(); };
    entries.getDataLength = [](void* connection) { return AsEngine(connection)->DataLength(); };
    entries.getURL = [](void* connection) { return AsEngine(connection)->Url(); };
    entries.abort = [](void* connection) { AsEngine(connection)->shouldAbort = true; };
    entries.poll = [](double waitSeconds)
    {
        if (waitSeconds > 0)
            GetWWWSession().PollWait(waitSeconds);
        else
            GetWWWSession().Poll();
    };
    return entries;
}();

const WWWConnectionEntries* g_Entries = &kEngineEntries;
} // namespace

WWWHeaderDictionary StringMapToDictionary(const std::map<std::string, std::string>& map)
{
    return WWWHeaderDictionary(map.begin(), map.end());
}

void SetWWWConnectionEntries(const WWWConnectionEntries* entries)
{
    g_Entries = entries != nullptr ? entries : &kEngineEntries;
}

const WWWConnectionEntries& GetWWWConnectionEntries()
{
    return *g_Entries;
}
