/*
 * Runs HTTP transfers over one libcurl multi handle, driven by calls to Poll or PollWait. Start
 * checks a request and Configure builds its easy handle; curl_multi_perform then calls
 * NetSessionCallbacks, which parse the head, classify the response and feed the delegate. PollOnce
 * gathers finished transfers, and Complete ends each one, follows its redirect or answers its
 * challenge, the last two by configuring the same Transfer again. While m_InPerform is set,
 * libcurl is on the stack and handles may not be added or removed, so that work waits. Nothing
 * here locks, so a session belongs to one thread at a time.
 */
#include "Platform/Net/NetSession.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace
{
bool EqualsNoCase(const std::string& a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    // The casts matter: tolower is undefined for a negative char, which bytes above 127 can be.
    for (size_t i = 0; i < n; ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
            return false;
    return true;
}

bool IsTokenChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool ValidHeader(const NetHeader& h)
{
    if (h.name.empty() || !std::all_of(h.name.begin(), h.name.end(), IsTokenChar))
        return false;
    // The explicit length of 3 keeps the NUL in the set, where a plain C string would end before
    // it. A line break in a value would otherwise begin a new header field in the request.
    return h.value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// Also strips the line ending: "  text/html\r\n" gives b = 2 and e = 10, so 9 characters are kept.
// A blank line becomes empty, which Header takes as the end of the head.
std::string TrimHeaderValue(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Base64(const std::string& in)
{
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3)
    {
        // Three bytes form 24 bits, cut into four 6-bit indices. "a:b" is 0x613A62, giving 24, 19,
        // 41 and 34, or "YTpi". The uint8_t casts stop bytes above 127 from being sign-extended
        // over their neighbours.
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    // One or two bytes left over are padded to four characters: "a" alone becomes "YQ==". An input
    // whose length divides by three takes neither branch.
    if (i + 1 == in.size())
    {
        uint32_t v = uint8_t(in[i]) << 16;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
    }
    else if (i + 2 == in.size())
    {
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return out;
}

// The default session clock. It is monotonic, so a change of the system time cannot trigger or
// delay a timeout.
double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string FormatSeconds(double seconds)
{
    char text[32];
    snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

std::string FormatBytes(double bytes)
{
    char text[32];
    snprintf(text, sizeof text, "%g", bytes);
    return text;
}

// Held as a static in the NetSession constructor, so the global setup runs once and before the
// first multi handle is made.
struct CurlGlobal
{
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};
// Set by the shell before any session polls; main thread only.
NetSession::Clock& SettleClock()
{
    static NetSession::Clock s_Clock;
    return s_Clock;
}
std::function<bool()>& SettleInterrupt()
{
    static std::function<bool()> s_Interrupted;
    return s_Interrupted;
}
} // namespace

// Names compare without regard to case. The pointer leads into this response's own headers and is
// lost when they change; null means the field is absent.
const std::string* NetResponse::FindHeader(const std::string& name) const
{
    for (const NetHeader& h : headers)
        if (EqualsNoCase(h.name, name.c_str()))
            return &h.value;
    return nullptr;
}

// What the session keeps of one transfer across its redirects and challenge answers.
struct NetSession::Transfer
{
    enum Disposition
    {
        kDeliver,   // the final response: its head and body go to the delegate
        kRedirect,  // a redirect: its body is dropped and the next URL fetched
        kChallenge, // a 401 with a challenge: its body is dropped and the delegate asked
    };

    NetSession* session = nullptr;
    NetTransferId id = 0;
    NetTransferDelegate* delegate = nullptr;
    NetRequest request;
    NetUrl url;
    CURL* easy = nullptr;
    // libcurl keeps the pointer and does not copy the list, so it must outlive the easy handle's
    // use of it.
    curl_slist* headerList = nullptr;
    std::string authorization; // answer to a challenge of `url`; cleared when the URL changes
    // Set when Start finds a problem; the next PollOnce reports it, so OnFailed is not called
    // before the caller has the id.
    std::string pendingFailure;
    NetResponse head;
    bool inHead = false;
    Disposition disposition = kDeliver;
    int redirects = 0;
    int challenges = 0;
    int64_t uploaded = 0;
    int64_t responseBytes = 0; // body bytes of the response being read
    double started = 0;
    double settleStamp = 0; // the settle clock's reading at the start
    double lastActivity = 0;
    double windowStart = 0; // the low-speed window: its start and the bytes moved since
    int64_t windowBytes = 0;
    std::string limitFailure; // why a callback stopped the transfer
    bool cancelled = false;
    bool added = false; // `easy` is in the session's multi handle
    // libcurl writes its message here through CURLOPT_ERRORBUFFER, so the Transfer must outlive
    // its easy handle.
    char errorText[CURL_ERROR_SIZE] = {};

    void ReleaseEasy()
    {
        // The handle goes before the list it refers to. Both pointers are then cleared, so a
        // second call does nothing.
        if (easy)
            curl_easy_cleanup(easy);
        easy = nullptr;
        if (headerList)
            curl_slist_free_all(headerList);
        headerList = nullptr;
    }
};

// The libcurl callbacks; a friend so they reach the session's clock and its transfers.
struct NetSessionCallbacks
{
    // Zero means no limit. With both set the smaller wins, 1000 and 500 giving 500; with one set,
    // max picks it, 0 and 500 giving 500.
    static int64_t ResponseLimit(const NetSession::Transfer& t)
    {
        const int64_t session = t.session->m_MaxResponseBytes, request = t.request.maxResponseBytes;
        return session > 0 && request > 0 ? std::min(session, request) : std::max(session, request);
    }

    // Called by libcurl once per header line. Returning anything other than the line's length
    // makes libcurl abort the transfer, which is how a cancel takes effect here.
    static size_t Header(char* data, size_t size, size_t count, void* user)
    {
        auto& t = *static_cast<NetSession::Transfer*>(user);
        size_t length = size * count;
        if (t.cancelled)
            return 0;
        t.lastActivity = t.session->m_Clock();
        t.windowBytes += int64_t(length);
        std::string line(data, length);
        // A status line starts a new head and discards the previous one, so an interim 100 leaves
        // nothing behind in the final response. "HTTP/1.1 200 OK" gives 200 from the text after
        // the first space.
        if (line.compare(0, 5, "HTTP/") == 0)
        {
            t.head = NetResponse();
            t.inHead = true;
            t.responseBytes = 0;
            size_t space = line.find(' ');
            t.head.status = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
            return length;
        }
        // Fields arriving after the blank line are trailers of a chunked body and are not added to
        // the head.
        if (!t.inHead)
            return length;
        std::string trimmed = TrimHeaderValue(line);
        if (trimmed.empty())
        {
            t.inHead = false;
            EndOfHead(t);
            // EndOfHead may have hit the size limit, or the delegate may have cancelled from
            // OnResponse; 0 then stops the transfer before its body.
            return t.cancelled ? 0 : length;
        }
        size_t colon = trimmed.find(':');
        if (colon == std::string::npos || colon == 0)
            return length;
        NetHeader header{TrimHeaderValue(trimmed.substr(0, colon)), TrimHeaderValue(trimmed.substr(colon + 1))};
        // A repeated field is joined to the first with a comma, so "a" and then "b" is stored as
        // "a, b" and FindHeader sees both.
        for (NetHeader& h : t.head.headers)
            if (EqualsNoCase(h.name, header.name.c_str()))
            {
                h.value += ", " + header.value;
                return length;
            }
        t.head.headers.push_back(std::move(header));
        return length;
    }

    // Decides from the complete head what happens to the body. The disposition chosen here steers
    // Write now and Complete later.
    static void EndOfHead(NetSession::Transfer& t)
    {
        int status = t.head.status;
        if (status >= 100 && status < 200)
            return; // an interim answer; the real head follows
        t.head.url = t.url.WithoutUserInfo();
        if (const std::string* length = t.head.FindHeader("Content-Length"))
        {
            char* end = nullptr;
            long long value = std::strtoll(length->c_str(), &end, 10);
            // The whole text must be a number: "12x" stops at the x and gives -1, the mark for an
            // unknown length.
            t.head.expectedLength = end && *end == '\0' && value >= 0 ? value : -1;
        }
        const int64_t limit = ResponseLimit(t);
        if (limit > 0 && t.head.expectedLength > limit)
        {
            // Refused before a byte of the body is read.
            t.limitFailure = "The response is too large: " + std::to_string(t.head.expectedLength) +
                             " bytes announced, the limit is " + std::to_string(limit) + " bytes.";
            // Makes Header return 0. PollOnce looks at limitFailure before cancelled, so this ends
            // as a reported failure and not as a silent cancel.
            t.cancelled = true;
            return;
        }
        bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        // A redirect status without a Location leads nowhere, so it is delivered as an ordinary
        // response. The same holds for a 401 without a challenge.
        if (redirect && t.head.FindHeader("Location"))
            t.disposition = NetSession::Transfer::kRedirect;
        else if (status == 401 && t.head.FindHeader("WWW-Authenticate"))
            t.disposition = NetSession::Transfer::kChallenge;
        else
        {
            t.disposition = NetSession::Transfer::kDeliver;
            if (t.delegate)
                t.delegate->OnResponse(t.head);
        }
    }

    // Receives body bytes in pieces of any size. As in Header, a return other than the length
    // aborts the transfer.
    static size_t Write(char* data, size_t size, size_t count, void* user)
    {
        auto& t = *static_cast<NetSession::Transfer*>(user);
        size_t length = size * count;
        if (t.cancelled)
            return 0;
        t.lastActivity = t.session->m_Clock();
        t.windowBytes += int64_t(length);
        t.responseBytes += int64_t(length);
        const int64_t limit = ResponseLimit(t);
        // Catches what the check in EndOfHead cannot: a body with no announced length, or one that
        // grows past the limit after decoding.
        if (limit > 0 && t.responseBytes > limit)
        {
            t.limitFailure = "The response is too large: more than " + std::to_string(limit) + " bytes received.";
            return 0;
        }
        // Bodies of redirects and challenges count towards the limit and the activity times, but
        // the delegate does not see them.
        if (t.disposition == NetSession::Transfer::kDeliver && t.delegate && length)
            t.delegate->OnData(reinterpret_cast<const uint8_t*>(data), length);
        return t.cancelled ? 0 : length;
    }

    // libcurl also calls this while no data moves, so a cancel is noticed on a silent connection.
    // A nonzero return aborts.
    static int Progress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                        curl_off_t uploadedNow)
    {
        (void)downloadTotal;
        (void)downloaded;
        auto& t = *static_cast<NetSession::Transfer*>(user);
        if (t.cancelled)
            return 1;
        if (uploadedNow > t.uploaded)
        {
            // uploadedNow is a running total, so the difference is added: going from 4096 to 10000
            // adds 5904 to the window.
            t.windowBytes += uploadedNow - t.uploaded;
            t.uploaded = uploadedNow;
            t.lastActivity = t.session->m_Clock();
            if (t.delegate)
                t.delegate->OnBodySent(uploadedNow, uploadTotal);
        }
        return t.cancelled ? 1 : 0;
    }
};

NetSession::NetSession(Clock clock) : m_Clock(clock ? std::move(clock) : Clock(SteadySeconds))
{
    static CurlGlobal global;
    m_Multi = curl_multi_init();
}

// Transfers still open are dropped without a word to their delegates. Easy handles leave the multi
// handle before it is cleaned up, the order libcurl requires.
NetSession::~NetSession()
{
    for (auto& [id, transfer] : m_Transfers)
    {
        if (transfer->easy && transfer->added)
            curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), transfer->easy);
        transfer->ReleaseEasy();
    }
    m_Transfers.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
}

NetSession& NetSession::Shared()
{
    static NetSession session;
    return session;
}

// Returns an id even for a bad request, whose failure arrives through OnFailed on a later poll.
// The request is copied, so the caller's may go away; the delegate is kept as a bare pointer and
// must live until the transfer ends or is cancelled.
NetTransferId NetSession::Start(const NetRequest& request, NetTransferDelegate* delegate)
{
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.session = this;
    t.id = m_NextId++;
    t.delegate = delegate;
    t.request = request;
    t.lastActivity = t.started = t.windowStart = m_Clock();
    if (const NetSession::Clock& settle = SettleClock())
        t.settleStamp = settle();
    std::string error;
    if (!NetUrl::Parse(request.url, t.url, &error))
        t.pendingFailure = "bad URL: " + error;
    else if (!t.url.IsHttp())
        t.pendingFailure = "unsupported URL scheme \"" + t.url.scheme + "\"";
    else if (request.method.empty() || !std::all_of(request.method.begin(), request.method.end(), IsTokenChar))
        t.pendingFailure = "bad HTTP method";
    else
        for (const NetHeader& h : request.headers)
            if (!ValidHeader(h))
            {
                t.pendingFailure = "malformed header field \"" + h.name + "\"";
                break;
            }
    NetTransferId id = t.id;
    // The map takes over the pointer but the object does not move, so t stays valid below.
    m_Transfers.emplace(id, std::move(transfer));
    if (t.pendingFailure.empty() && !Configure(t))
        t.pendingFailure = "cannot set up the transfer";
    return id;
}

// Builds a fresh easy handle for the transfer's current URL, request and authorization; used for
// the first attempt, each redirect and each answered challenge. The start time and the redirect
// count are left alone, so the deadline and the redirect limit span the whole chain.
bool NetSession::Configure(Transfer& t)
{
    if (t.easy && t.added)
        curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), t.easy);
    t.added = false;
    t.ReleaseEasy();
    t.head = NetResponse();
    t.inHead = false;
    t.disposition = Transfer::kDeliver;
    t.uploaded = 0;
    t.errorText[0] = '\0';
    CURL* easy = curl_easy_init();
    if (!easy)
        return false;
    t.easy = easy;
    // The user information never goes to the library: credentials are sent only as a challenge's answer.
    std::string url = t.url.WithoutUserInfo();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed by FollowRedirect instead, which applies its own checks and drops
    // credentials between origins.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_TrustedCertificates.empty())
    {
        // The given file replaces the default certificates; clearing the directory keeps the
        // built-in one from being consulted as well.
        curl_easy_setopt(easy, CURLOPT_CAINFO, m_TrustedCertificates.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    // Lets PollOnce get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &NetSessionCallbacks::Header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &NetSessionCallbacks::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &NetSessionCallbacks::Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    // libcurl skips the progress callback unless this is turned off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    const std::string& method = t.request.method;
    if (!t.request.body.empty())
    {
        // The body stays in the transfer for its whole life, so the library need not copy it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.request.body.data());
        // Setting POSTFIELDS already makes the request a POST; a custom request replaces just the
        // verb, so a PUT still sends its body.
        if (method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    else if (method == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else if (method != "GET")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());

    // The library computes the length from the body; a caller's own could disagree with what is sent.
    for (const NetHeader& h : t.request.headers)
        if (!EqualsNoCase(h.name, "Content-Length"))
            t.headerList = curl_slist_append(t.headerList, (h.name + ": " + h.value).c_str());
    // A name with nothing after the colon removes the field. Without it libcurl may send "Expect:
    // 100-continue" and hold a larger body back for a reply.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    if (!t.authorization.empty())
        t.headerList = curl_slist_append(t.headerList, ("Authorization: " + t.authorization).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);

    // Gives the new attempt a full idle timeout, while the deadline keeps running from t.started.
    t.lastActivity = m_Clock();
    // libcurl refuses to add a handle from inside its own callbacks, which is where a delegate may
    // have called Start.
    if (m_InPerform)
        return true; // added after the running perform returns
    t.added = curl_multi_add_handle(static_cast<CURLM*>(m_Multi), easy) == CURLM_OK;
    return t.added;
}

// An unknown or finished id is ignored. Clearing the delegate ends its notifications at once, even
// when the Transfer has to stay until the running perform returns.
void NetSession::Cancel(NetTransferId id)
{
    auto it = m_Transfers.find(id);
    if (it == m_Transfers.end())
        return;
    it->second->cancelled = true;
    it->second->delegate = nullptr;
    if (!m_InPerform)
        Remove(id);
}

// Destroys the Transfer, so references to it are dead afterwards. The easy handle leaves the multi
// handle before its cleanup.
void NetSession::Remove(NetTransferId id)
{
    auto it = m_Transfers.find(id);
    if (it == m_Transfers.end())
        return;
    if (it->second->easy && it->second->added)
        curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), it->second->easy);
    it->second->ReleaseEasy();
    m_Transfers.erase(it);
}

bool NetSession::IsActive(NetTransferId id) const
{
    auto it = m_Transfers.find(id);
    return it != m_Transfers.end() && !it->second->cancelled;
}

size_t NetSession::GetActiveCount() const
{
    size_t n = 0;
    for (const auto& [id, t] : m_Transfers)
        n += !t->cancelled;
    return n;
}

// The description is taken by value because callers pass strings that live in the Transfer, which
// Remove destroys before the delegate reads the text. Removing first also lets the delegate start
// new transfers from OnFailed.
void NetSession::Fail(NetTransferId id, std::string description)
{
    auto it = m_Transfers.find(id);
    if (it == m_Transfers.end())
        return;
    NetTransferDelegate* delegate = it->second->delegate;
    Remove(id);
    if (delegate)
        delegate->OnFailed(description);
}

void NetSession::Complete(NetTransferId id, int result)
{
    Transfer& t = *m_Transfers.at(id);
    // Comes before the result test: a limit stops the transfer by aborting it, and libcurl would
    // report that as a mere write error.
    if (!t.limitFailure.empty())
        return Fail(id, t.limitFailure);
    if (result != CURLE_OK)
    {
        // The buffer usually says more, such as the host name, but libcurl may leave it empty; the
        // generic text for the code then serves.
        std::string text = t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(CURLcode(result));
        Fail(id, text);
        return;
    }
    switch (t.disposition)
    {
    case Transfer::kRedirect: FollowRedirect(id); return;
    case Transfer::kChallenge: AnswerChallenge(id); return;
    case Transfer::kDeliver: break;
    }
    // Copied out because Remove destroys t.
    NetTransferDelegate* delegate = t.delegate;
    Remove(id);
    if (delegate)
        delegate->OnFinished();
}

void NetSession::FollowRedirect(NetTransferId id)
{
    Transfer& t = *m_Transfers.at(id);
    char* location = nullptr;
    // With automatic following off, libcurl still resolves Location to an absolute URL. The string
    // belongs to the easy handle, so it is parsed before Configure releases that handle.
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    NetUrl next;
    // With a limit of 5, five redirects are followed and the sixth fails.
    if (++t.redirects > m_MaxRedirects)
        return Fail(id, "too many HTTP redirects");
    if (!location || !NetUrl::Parse(location, next) || !next.IsHttp())
        return Fail(id, "redirect to an unsupported URL");
    // Leaving TLS would hand the rest of the exchange, and what the page sends next, to anyone on the way.
    if (t.url.scheme == "https" && next.scheme != "https")
        return Fail(id, "refused a redirect from https to " + next.scheme + ": " + next.WithoutUserInfo());
    int status = t.head.status;
    // After 303, or 301 and 302 answering a POST, the next request is a GET without a body, and
    // its Content-Type goes too. HEAD stays HEAD. With 307 and 308 the method and body are
    // repeated as they were.
    if (status == 303 || ((status == 301 || status == 302) && t.request.method == "POST"))
    {
        if (t.request.method != "HEAD")
            t.request.method = "GET";
        t.request.body.clear();
        std::erase_if(t.request.headers, [](const NetHeader& h) { return EqualsNoCase(h.name, "Content-Type"); });
    }
    // Credentials and cookies the caller set were meant for the first origin, so another one does
    // not receive them.
    if (!next.SameOrigin(t.url))
        std::erase_if(t.request.headers, [](const NetHeader& h) {
            return EqualsNoCase(h.name, "Authorization") || EqualsNoCase(h.name, "Cookie") ||
                   EqualsNoCase(h.name, "Proxy-Authorization");
        });
    // The answer to a challenge belongs to the URL that asked for it.
    t.authorization.clear();
    t.challenges = 0;
    t.url = next;
    t.url.user.clear();
    t.url.password.clear();
    if (!Configure(t))
        Fail(id, "cannot set up the transfer");
}

void NetSession::AnswerChallenge(NetTransferId id)
{
    Transfer& t = *m_Transfers.at(id);
    NetChallenge challenge;
    std::string header = *t.head.FindHeader("WWW-Authenticate");
    size_t space = header.find(' ');
    // Without a space the position is npos and the whole field is the scheme.
    challenge.scheme = header.substr(0, space);
    size_t realm = header.find("realm=\"");
    if (realm != std::string::npos)
    {
        // The 7 is the length of realm=" including its quote. In Basic realm="Files" the match is
        // at 6 and the closing quote at 18, so 18 - 6 - 7 = 5 characters are taken.
        size_t end = header.find('"', realm + 7);
        challenge.realm = header.substr(realm + 7, end == std::string::npos ? end : end - realm - 7);
    }
    challenge.url = t.url;
    // The first challenge reports 0 and one repeated after a rejected answer reports 1, so the
    // delegate can tell that its credentials failed. No limit is set here; the exchange ends when
    // the delegate declines.
    challenge.previousFailureCount = t.challenges++;
    std::string user, password;
    bool answered = t.delegate && t.delegate->OnChallenge(challenge, user, password);
    // The delegate may have cancelled the transfer from inside its answer.
    auto it = m_Transfers.find(id);
    // The id is looked up again because a cancel outside the perform destroys the Transfer at
    // once, leaving t dangling.
    if (it == m_Transfers.end() || it->second->cancelled)
        return Remove(id);
    if (!answered)
        return Fail(id, "authentication cancelled: the server at " + t.url.host + " asked for credentials");
    if (!EqualsNoCase(challenge.scheme, "Basic"))
        return Fail(id, "unsupported authentication scheme \"" + challenge.scheme + "\"");
    // Kept in the Transfer so that Configure sends it with the repeated request.
    t.authorization = "Basic " + Base64(user + ":" + password);
    if (!Configure(t))
        Fail(id, "cannot set up the transfer");
}

void NetSession::SetSettleClock(Clock clock)
{
    SettleClock() = std::move(clock);
}

void NetSession::SetSettleInterrupt(std::function<bool()> interrupted)
{
    SettleInterrupt() = std::move(interrupted);
}

// The comparison is strict: a transfer stamped with exactly this reading does not count, which
// lets the loop in Poll end.
bool NetSession::HasTransferStartedBefore(double settleTime) const
{
    for (const auto& entry : m_Transfers)
        if (entry.second->settleStamp < settleTime)
            return true;
    return false;
}

// Without a settle clock this is a single PollOnce. With one, it blocks until the transfers
// started at an earlier reading have ended or the interrupt returns true.
void NetSession::Poll()
{
    // Transfers the delegates start while this waits carry the same reading and are left for a later frame.
    if (const Clock& settle = SettleClock(); settle && !m_Settling)
    {
        // A delegate may call Poll from inside the loop; the flag makes that inner call do one
        // pass instead of waiting in turn.
        m_Settling = true;
        // Read once, so the set of transfers waited for cannot grow while the loop runs.
        const double now = settle();
        const std::function<bool()>& interrupted = SettleInterrupt();
        while (HasTransferStartedBefore(now) && !(interrupted && interrupted()))
        {
            // Sleeps up to 10 ms for network activity, which keeps the loop from spinning and
            // bounds the time between interrupt checks.
            curl_multi_poll(static_cast<CURLM*>(m_Multi), nullptr, 0, 10, nullptr);
            PollOnce();
        }
        m_Settling = false;
    }
    PollOnce();
}

// One pass: early failures, the perform, cancels and limit stops, finished transfers, time limits,
// then new handles. Each step collects ids before acting, because Fail, Remove and the delegates
// change m_Transfers and would break an iteration over it.
void NetSession::PollOnce()
{
    CURLM* multi = static_cast<CURLM*>(m_Multi);
    std::vector<NetTransferId> failed;
    for (auto& [id, t] : m_Transfers)
        if (!t->pendingFailure.empty())
            failed.push_back(id);
    for (NetTransferId id : failed)
        Fail(id, m_Transfers.at(id)->pendingFailure);

    int running = 0;
    // The header, write and progress callbacks run inside the next call, and this flag makes
    // Cancel and Configure hold back during it.
    m_InPerform = true;
    curl_multi_perform(multi, &running);
    m_InPerform = false;

    // Cancels and restarts asked for from inside the library's callbacks; a limit's stop is a failure.
    std::vector<NetTransferId> cancelled, refused;
    for (auto& [id, t] : m_Transfers)
        if (!t->limitFailure.empty())
            refused.push_back(id);
        else if (t->cancelled)
            cancelled.push_back(id);
    for (NetTransferId id : cancelled)
        Remove(id);
    for (NetTransferId id : refused)
        Fail(id, m_Transfers.at(id)->limitFailure);

    int left = 0;
    std::vector<std::pair<NetTransferId, int>> done;
    // All messages are read before any is acted on: removing a handle from the multi handle
    // invalidates the message that refers to it.
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        if (t)
            done.emplace_back(t->id, int(message->data.result));
    }
    // A delegate told of one result may have cancelled another transfer in this list, so its id is
    // checked again.
    for (auto [id, result] : done)
        if (m_Transfers.count(id))
            Complete(id, result);

    double now = m_Clock();
    std::vector<std::pair<NetTransferId, std::string>> overLimit;
    // Transfers without an easy handle have nothing under way to time.
    for (auto& [id, t] : m_Transfers)
        if (t->easy)
        {
            std::string failure = CheckLimits(*t, now);
            if (!failure.empty())
                overLimit.emplace_back(id, std::move(failure));
        }
    for (auto& [id, failure] : overLimit)
        Fail(id, failure);

    // Handles configured during the perform join now.
    for (auto& [id, t] : m_Transfers)
        if (t->easy && !t->added && t->pendingFailure.empty())
            t->added = curl_multi_add_handle(multi, t->easy) == CURLM_OK;
}

// Returns the reason to fail the transfer, or an empty string. A deadline of zero, or either
// low-speed setting at zero, turns that test off.
std::string NetSession::CheckLimits(Transfer& t, double now)
{
    if (now - t.lastActivity > m_IdleTimeout)
        return "The request timed out.";
    if (m_Deadline > 0 && now - t.started > m_Deadline)
        return "The request did not finish within its deadline of " + FormatSeconds(m_Deadline) + ".";
    // The rate is judged once per window. With 100 bytes a second over 10 seconds, 900 bytes after
    // 10 seconds is below 1000 and fails; 1200 passes and a new window starts from zero, so an
    // early burst cannot hide a later stall.
    if (m_LowSpeedBytesPerSecond > 0 && m_LowSpeedSeconds > 0 && now - t.windowStart >= m_LowSpeedSeconds)
    {
        if (double(t.windowBytes) < m_LowSpeedBytesPerSecond * (now - t.windowStart))
            return "The transfer was too slow: fewer than " + FormatBytes(m_LowSpeedBytesPerSecond) +
                   " bytes a second over " + FormatSeconds(m_LowSpeedSeconds) + ".";
        t.windowStart = now;
        t.windowBytes = 0;
    }
    return std::string();
}

// Sleeps until there is activity or the time is up, then polls. The time is cut to whole
// milliseconds, 0.25 giving 250, and with no transfers it does not sleep.
void NetSession::PollWait(double seconds)
{
    int ms = seconds <= 0 ? 0 : int(seconds * 1000);
    if (!m_Transfers.empty())
        curl_multi_poll(static_cast<CURLM*>(m_Multi), nullptr, 0, ms, nullptr);
    Poll();
}

// Turns a status code into a short lower-case phrase. Codes not listed fall back to their class,
// so 418 gives "client error" and 599 "server error".
std::string NetStatusText(int status)
{
    switch (status)
    {
    case 100: return "continue";
    case 101: return "switching protocols";
    case 200: return "no error";
    case 201: return "created";
    case 202: return "accepted";
    case 203: return "non-authoritative information";
    case 204: return "no content";
    case 205: return "reset content";
    case 206: return "partial content";
    case 300: return "multiple choices";
    case 301: return "moved permanently";
    case 302: return "found";
    case 303: return "see other";
    case 304: return "not modified";
    case 305: return "needs proxy";
    case 307: return "redirected";
    case 308: return "permanent redirect";
    case 400: return "bad request";
    case 401: return "unauthorized";
    case 402: return "payment required";
    case 403: return "forbidden";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 406: return "unacceptable";
    case 407: return "proxy authentication required";
    case 408: return "request timed out";
    case 409: return "conflict";
    case 410: return "no longer exists";
    case 411: return "length required";
    case 412: return "precondition failed";
    case 413: return "request too large";
    case 414: return "requested URL too long";
    case 415: return "unsupported media type";
    case 416: return "requested range not satisfiable";
    case 417: return "expectation failed";
    case 429: return "too many requests";
    case 500: return "internal server error";
    case 501: return "unimplemented";
    case 502: return "bad gateway";
    case 503: return "service unavailable";
    case 504: return "gateway timed out";
    case 505: return "unsupported version";
    default: break;
    }
    if (status >= 100 && status < 200)
        return "informational";
    if (status >= 200 && status < 300)
        return "success";
    if (status >= 300 && status < 400)
        return "redirected";
    if (status >= 400 && status < 500)
        return "client error";
    return "server error";
}
