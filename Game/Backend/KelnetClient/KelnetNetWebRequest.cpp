/*
 * Carries one transfer of the queue over a NetSession. The constructor starts it with the object
 * itself as delegate, isDone polls the session until a finishing callback sets m_Done, and the
 * callbacks gather headers, body and error in m_Result. The session is held by reference, here and
 * in the starter function, so it must outlive both.
 */
#include "Game/Backend/KelnetClient/KelnetNetWebRequest.h"

#include <cctype>

namespace KelnetClient
{

KelnetNetWebRequest::KelnetNetWebRequest(NetSession& session, const NetRequest& request) : m_Session(session)
{
    m_Id = m_Session.Start(request, this);
}

KelnetNetWebRequest::~KelnetNetWebRequest()
{
    // The session was given this object as its delegate, so a transfer still running is cancelled
    // before the object goes away.
    if (!m_Done)
        m_Session.Cancel(m_Id);
}

bool KelnetNetWebRequest::isDone()
{
    if (!m_Done)
        m_Session.Poll();
    return m_Done;
}

// Header names are reported in upper case, as the client looks them up.
void KelnetNetWebRequest::OnResponse(const NetResponse& response)
{
    m_Status = response.status;
    for (const NetHeader& header : response.headers)
    {
        std::string name = header.name;
        for (char& c : name)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        // Names that differ only in letter case share one entry, and the last value wins.
        m_Result.responseHeaders[name] = header.value;
    }
}

void KelnetNetWebRequest::OnData(const uint8_t* bytes, size_t length)
{
    // The body may come in several pieces; each is appended in the order of arrival.
    m_Result.body.insert(m_Result.body.end(), bytes, bytes + length);
}

// A status of 400 or above is a failed transfer, so the queue fails over.
void KelnetNetWebRequest::OnFinished()
{
    m_Done = true;
    // A 404 gives "404 HTTP error"; the headers and body already gathered stay in the result
    // beside it.
    if (m_Status >= 400)
        m_Result.error = std::to_string(m_Status) + " HTTP error";
}

void KelnetNetWebRequest::OnFailed(const std::string& description)
{
    m_Done = true;
    // The fallback text keeps the error from being empty, so a failure without a description still
    // shows as one.
    m_Result.error = description.empty() ? "transfer failed" : description;
}

KelnetWebRequestStarter KelnetNetWebRequest::Starter(NetSession& session)
{
    return [&session](const std::string& url, const std::vector<uint8_t>* postData, const KelnetHeaders* headers)
    {
        NetRequest request;
        request.url = url;
        request.maxResponseBytes = kMaxAnswerBytes;
        // The pointer decides, not the size: an empty body is still sent as a POST.
        if (postData)
        {
            request.method = "POST";
            request.body = *postData;
            if (headers)
                for (const auto& [name, value] : *headers)
                    request.headers.push_back({name, value});
        }
        return std::unique_ptr<KelnetWebRequest>(std::make_unique<KelnetNetWebRequest>(session, request));
    };
}

} // namespace KelnetClient
