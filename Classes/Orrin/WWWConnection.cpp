/*
 * Runs the engine's web requests on a network session and passes their events to a table of
 * callbacks. A start function makes a connection object through a factory chosen by name, has a
 * provider build the request, and hands both to the session. Polling the session then drives the
 * On... methods, which store status, headers and body before they call the engine. On the shared
 * session a run loop source does the polling; a session given through SetSession has to be polled
 * by its user. The caller owns the returned handle until WWWConnectionDestroy.
 */
#include "Classes/Orrin/WWWConnection.h"

#include "Platform/Host/HostRunLoop.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
WWWConnectionCallbacks g_Callbacks;
// Null selects the shared session; a session set here is not owned.
NetSession* g_Session = nullptr;

std::map<std::string, OrrinWWWConnectionDelegate::Factory>& DelegateClasses()
{
    // Built on first use, so a plug-in may register from a static initializer, whatever order the
    // source files are initialized in.
    static std::map<std::string, OrrinWWWConnectionDelegate::Factory> classes = {
        {"OrrinWWWConnectionDelegate", [] { return new OrrinWWWConnectionDelegate(); }},
        {"OrrinWWWConnectionSelfSignedCertDelegate",
         []() -> OrrinWWWConnectionDelegate* { return new OrrinWWWConnectionSelfSignedCertDelegate(); }},
    };
    return classes;
}

std::map<std::string, OrrinWWWRequestProvider>& RequestProviders()
{
    static std::map<std::string, OrrinWWWRequestProvider> providers = {
        {"OrrinWWWRequestDefaultProvider", &OrrinWWWRequestDefaultProvider::allocRequestForHTTPMethod},
    };
    return providers;
}

[[noreturn]] void ShellAssertFailed(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    std::abort();
}

// Polls the connections on every turn of the main run loop while any is running.
class WWWPollSource : public HostRunLoopSource
{
public:
    static constexpr double kInterval = 0.005;

    void Attach()
    {
        // Only the present main loop is touched: an earlier one may be gone already, and the registration
        // it may still hold goes idle below. Removing first keeps one registration per loop.
        m_Loop = HostRunLoop::GetMain();
        // Marks the source as never polled, which makes the next deadline 0 and so due at once.
        m_LastPoll = -1;
        if (m_Loop)
        {
            m_Loop->RemoveSource(this);
            m_Loop->AddSource(this);
        }
    }
    double NextDeadline() const override
    {
        // An infinite deadline keeps the source registered but idle, so finished connections cost
        // no wakeups and nothing has to be unregistered.
        if (!m_Loop || m_Loop != HostRunLoop::GetMain() ||
            OrrinWWWConnectionDelegate::GetSession().GetActiveCount() == 0)
            return std::numeric_limits<double>::infinity();
        // A last poll at 10.000 makes the next one due at 10.005.
        return m_LastPoll < 0 ? 0 : m_LastPoll + kInterval;
    }
    void Perform(double now) override
    {
        // Stored before polling because a callback may start another connection: its Attach resets
        // the time to -1, and storing afterwards would overwrite that.
        m_LastPoll = now;
        WWWConnectionPollAll();
    }

private:
    HostRunLoop* m_Loop = nullptr;
    double m_LastPoll = -1;
};

WWWPollSource& PollSource()
{
    // The run loop is given this object's address, so it has to outlive every connection.
    static WWWPollSource source;
    return source;
}
} // namespace

std::string OrrinWWWConnectionDelegate::WebConnectionDelegateClass = "OrrinWWWConnectionDelegate";
std::string OrrinWWWConnectionDelegate::WebRequestProviderClass = "OrrinWWWRequestDefaultProvider";

void WWWConnectionSetCallbacks(const WWWConnectionCallbacks& callbacks)
{
    g_Callbacks = callbacks;
}

void OrrinWWWConnectionDelegate::RegisterClass(const std::string& name, Factory factory)
{
    // A name that is already registered gets the new factory.
    DelegateClasses()[name] = factory;
}

void OrrinWWWRegisterRequestProvider(const std::string& name, OrrinWWWRequestProvider provider)
{
    // Takes effect only before the first request is built, since newRequestForHTTPMethod keeps the
    // provider it finds then.
    RequestProviders()[name] = provider;
}

void OrrinWWWConnectionDelegate::SetSession(NetSession* session)
{
    // Switch sessions only while no connection runs: CancelConnection passes its id to whichever
    // session is current at that moment.
    g_Session = session;
}

NetSession& OrrinWWWConnectionDelegate::GetSession()
{
    return g_Session ? *g_Session : NetSession::Shared();
}

OrrinWWWConnectionDelegate* OrrinWWWConnectionDelegate::newDelegateWithCStringURL(const char* url, void* udata)
{
    return newDelegateWithURL(url ? url : "", udata);
}

OrrinWWWConnectionDelegate* OrrinWWWConnectionDelegate::newDelegateWithURL(const std::string& url, void* udata)
{
    // The name is looked up for each connection, so changing WebConnectionDelegateClass affects
    // the next one; an unknown name ends the process.
    auto it = DelegateClasses().find(WebConnectionDelegateClass);
    if (it == DelegateClasses().end())
        ShellAssertFailed("You MUST subclass OrrinWWWConnectionDelegate");
    OrrinWWWConnectionDelegate* connection = it->second();
    connection->initWithURL(url, udata);
    return connection;
}

std::unique_ptr<NetRequest> OrrinWWWConnectionDelegate::newRequestForHTTPMethod(const std::string& method,
                                                                                const std::string& url,
                                                                                const WWWHeaderDictionary* headers)
{
    // Looked up once and kept for the life of the process.
    static OrrinWWWRequestProvider provider = [] {
        auto it = RequestProviders().find(WebRequestProviderClass);
        if (it == RequestProviders().end())
            ShellAssertFailed("You MUST implement OrrinWWWRequestProvider protocol");
        return it->second;
    }();
    return provider(method, url, headers);
}

std::unique_ptr<NetRequest> OrrinWWWRequestDefaultProvider::allocRequestForHTTPMethod(
    const std::string& method, const std::string& url, const WWWHeaderDictionary* headers)
{
    auto request = std::make_unique<NetRequest>();
    request->method = method;
    request->url = url;
    // Null headers mean none. The body stays empty here; StartConnection fills it for a POST.
    if (headers)
        for (const auto& [name, value] : *headers)
            request->headers.push_back({name, value});
    return request;
}

OrrinWWWConnectionDelegate::~OrrinWWWConnectionDelegate()
{
    // The session was given this object as its delegate, so the transfer must end before the
    // object does.
    CancelConnection();
}

void OrrinWWWConnectionDelegate::initWithURL(const std::string& text, void* data)
{
    m_RetryCount = 0;
    udata = data;
    // A URL that does not parse keeps no text: it could hold credentials. The start then fails it.
    m_UrlValid = NetUrl::Parse(text, m_Url);
    // The credentials move into their own members, so the text kept below, from which the request
    // is built and which the engine can read, carries none of them.
    if (m_UrlValid && m_Url.hasUser)
        m_Url = extractUserPassFromUrl(m_Url);
    m_UrlText = m_UrlValid ? m_Url.WithoutUserInfo() : std::string();
}

NetUrl OrrinWWWConnectionDelegate::extractUserPassFromUrl(const NetUrl& url)
{
    m_HasUser = url.hasUser;
    m_User = url.user;
    m_Password = url.password;
    NetUrl stripped = url;
    stripped.user.clear();
    stripped.password.clear();
    stripped.hasUser = stripped.hasPassword = false;
    return stripped;
}

void OrrinWWWConnectionDelegate::startConnection(const NetRequest& request)
{
    // One object runs at most one transfer; starting again replaces the earlier one.
    CancelConnection();
    m_Connection = GetSession().Start(request, this);
    // Attaching again for each start also moves the source to the present main loop if that has
    // changed.
    if (&GetSession() == &NetSession::Shared())
        PollSource().Attach();
}

void OrrinWWWConnectionDelegate::CancelConnection()
{
    if (m_Connection)
        GetSession().Cancel(m_Connection);
    // Zero stands for no transfer, which makes a repeated cancel harmless.
    m_Connection = 0;
}

void OrrinWWWConnectionDelegate::cleanup()
{
    // Pointers handed out earlier for the URL, headers or body end here.
    m_UrlText.clear();
    m_ResponseHeader.reset();
    m_Data.reset();
    CancelConnection();
}

void OrrinWWWConnectionDelegate::OnResponse(const NetResponse& response)
{
    // Every response the session delivers is an HTTP one: other schemes and replies that are not HTTP
    // fail instead, so a status is never made up.
    auto header = std::make_unique<std::string>();
    header->reserve(1024);
    // Each header becomes one "name: value" line ending in a newline; the status is passed
    // separately.
    for (const NetHeader& h : response.headers)
        *header += h.name + ": " + h.value + "\n";
    m_ResponseHeader = std::move(header);
    m_Status = response.status;
    // Zero means the length is unknown. A missing length and one that does not fit 32 bits, such
    // as 5000000000, both end up as 0.
    m_EstimatedLength = response.expectedLength > 0 && response.expectedLength <= int64_t(UINT32_MAX)
                            ? uint32_t(response.expectedLength)
                            : 0;
    // A 404 is reported as a status error and its transfer cancelled, yet OnWWWResponse below
    // still follows with the headers. The callback must therefore not destroy the connection,
    // whose members are read afterwards.
    if (m_Status < 200 || m_Status > 299)
    {
        if (g_Callbacks.OnWWWStatusError)
            g_Callbacks.OnWWWStatusError(udata, m_Status, NetStatusText(m_Status).c_str());
        CancelConnection();
    }
    if (g_Callbacks.OnWWWResponse)
        g_Callbacks.OnWWWResponse(udata, m_Status, m_EstimatedLength, m_ResponseHeader->c_str());
}

void OrrinWWWConnectionDelegate::OnData(const uint8_t* bytes, size_t length)
{
    // Created by the first bytes to arrive, so a reply without a body leaves it null and its
    // reported length 0.
    if (!m_Data)
    {
        m_Data = std::make_unique<std::vector<uint8_t>>();
        // A server may announce any length: the first reservation is bounded, the buffer grows past it.
        uint32_t capacity = m_EstimatedLength ? m_EstimatedLength : 1024;
        m_Data->reserve(capacity < kMaxInitialCapacity ? capacity : kMaxInitialCapacity);
    }
    m_Data->insert(m_Data->end(), bytes, bytes + length);
    if (g_Callbacks.OnWWWData)
    {
        // The engine gets the total so far, not the size of this piece: pieces of 1000 and 500
        // bytes are reported as 1000, then 1500.
        size_t received = m_Data->size();
        g_Callbacks.OnWWWData(udata, received > UINT32_MAX ? UINT32_MAX : uint32_t(received), m_EstimatedLength);
    }
    // Checked after the callback, so an abort requested inside it stops the transfer with this
    // very piece.
    if (shouldAbort)
        CancelConnection();
}

void OrrinWWWConnectionDelegate::OnBodySent(int64_t written, int64_t expected)
{
    if (g_Callbacks.OnWWWBodySent)
        g_Callbacks.OnWWWBodySent(udata, written, expected);
}

bool OrrinWWWConnectionDelegate::OnChallenge(const NetChallenge& challenge, std::string& user, std::string& password)
{
    bool handled = false;
    // A subclass is asked first; if it reports success, no credentials are supplied and the retry
    // count stays as it was.
    if (handleAuthenticationChallenge(challenge, &handled) && handled)
        return false;
    // The first challenge sees 0 and may be answered. A second sees 1 and is refused, so a
    // rejected password is not sent over and over.
    int previous = m_RetryCount++;
    // The URL's credentials answer its own host only: a host reached through a redirect never sees them.
    if (previous > 0 || m_User.empty() || m_Password.empty() || !m_UrlValid || !challenge.url.SameOrigin(m_Url))
        return false;
    user = m_User;
    password = m_Password;
    return true;
}

void OrrinWWWConnectionDelegate::OnFinished()
{
    // Cleared before the callback, so a handle destroyed or restarted from there does not cancel a
    // transfer that has already ended.
    m_Connection = 0;
    if (g_Callbacks.OnWWWFinished)
        g_Callbacks.OnWWWFinished(udata);
}

void OrrinWWWConnectionDelegate::OnFailed(const std::string& description)
{
    // Cleared first for the same reason as in OnFinished.
    m_Connection = 0;
    if (g_Callbacks.OnWWWFailed)
        g_Callbacks.OnWWWFailed(udata, description.c_str());
}

bool OrrinWWWConnectionSelfSignedCertDelegate::handleAuthenticationChallenge(const NetChallenge&, bool*)
{
    // Server trust is settled by the session's standard verification before any challenge reaches a
    // delegate; there is nothing this class may accept beyond it.
    return false;
}

namespace
{
OrrinWWWConnectionDelegate* StartConnection(void* udata, const WWWHeaderDictionary* headers, const char* url,
                                            const void* body, int32_t length)
{
    OrrinWWWConnectionDelegate* connection = OrrinWWWConnectionDelegate::newDelegateWithCStringURL(url, udata);
    // Without a body, or with a length of 0 or less, even a call through WWWConnectionStartPost
    // goes out as a GET.
    bool post = body && length > 0;
    std::unique_ptr<NetRequest> request =
        OrrinWWWConnectionDelegate::newRequestForHTTPMethod(post ? "POST" : "GET", connection->url(), headers);
    if (post)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(body);
        // The bytes are copied, so the caller's buffer is not needed after this call.
        request->body.assign(bytes, bytes + length);
        // The largest length, 2147483647, needs 10 digits and a terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", length);
        request->headers.push_back({"Content-Length", text});
    }
    connection->startConnection(*request);
    return connection;
}
} // namespace

OrrinWWWConnectionDelegate* WWWConnectionStartGet(void* udata, const WWWHeaderDictionary* headers, const char* url)
{
    return StartConnection(udata, headers, url, nullptr, 0);
}

OrrinWWWConnectionDelegate* WWWConnectionStartPost(void* udata, const WWWHeaderDictionary* headers, const char* url,
                                                   const void* body, int32_t length)
{
    return StartConnection(udata, headers, url, body, length);
}

void WWWConnectionDestroy(OrrinWWWConnectionDelegate* connection)
{
    if (!connection)
        return;
    // After this the destructor's own cancel finds no transfer left.
    connection->cleanup();
    delete connection;
}

const void* WWWConnectionGetData(OrrinWWWConnectionDelegate* connection)
{
    // The pointer holds only until more data arrives, as the growing vector may move its bytes, or
    // until the connection is destroyed.
    return connection && connection->data() ? connection->data()->data() : nullptr;
}

int32_t WWWConnectionGetDataLength(OrrinWWWConnectionDelegate* connection)
{
    if (!connection || !connection->data())
        return 0;
    size_t size = connection->data()->size();
    // A larger body is reported as 2147483647 bytes instead of wrapping to a negative length.
    return size > size_t(INT32_MAX) ? INT32_MAX : int32_t(size);
}

const char* WWWConnectionGetURL(OrrinWWWConnectionDelegate* connection)
{
    // The text belongs to the connection and goes with it, so copy it to keep it longer.
    return connection ? connection->url().c_str() : "";
}

void WWWConnectionAbort(OrrinWWWConnectionDelegate* connection)
{
    // Only raises the flag; OnData acts on it when the next piece arrives, after storing and
    // reporting that piece.
    if (connection)
        connection->shouldAbort = true;
}

void WWWConnectionPollAll()
{
    // The engine's callbacks run inside this call, on the calling thread.
    OrrinWWWConnectionDelegate::GetSession().Poll();
}
