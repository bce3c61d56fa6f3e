#pragma once

#include "Platform/Net/NetUrl.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct NetHeader
{
    std::string name;
    std::string value;
};

struct NetRequest
{
    std::string method = "GET";
    std::string url;
    std::vector<NetHeader> headers;
    std::vector<uint8_t> body; // sent when not empty
    // The largest response body this transfer takes, announced or received; 0: the session's limit. The smaller
    // of the two holds.
    int64_t maxResponseBytes = 0;
};

// The head of an HTTP response. Header fields keep the server's order; repeated fields are joined with ", ".
struct NetResponse
{
    int status = 0;
    std::string url;
    std::vector<NetHeader> headers;
    int64_t expectedLength = -1; // -1 when the server gave no usable length

    const std::string* FindHeader(const std::string& name) const; // case-insensitive
};

// A "401" from the server, before any of its body is seen.
struct NetChallenge
{
    std::string scheme; // as the server named it ("Basic")
    std::string realm;
    NetUrl url;         // the URL that answered with the challenge
    int previousFailureCount = 0;
};

// Events of one transfer, in order: OnResponse for the final response head (redirects and challenges are
// handled before it), OnData per body chunk, OnBodySent while the request body goes out, then exactly one of
// OnFinished or OnFailed. Nothing follows a cancel.
class NetTransferDelegate
{
public:
    virtual ~NetTransferDelegate() = default;
    virtual void OnResponse(const NetResponse&) {}
    virtual void OnData(const uint8_t* /*bytes*/, size_t /*length*/) {}
    virtual void OnBodySent(int64_t /*written*/, int64_t /*expected*/) {}
    // True with credentials to try the same URL again with them; false cancels the challenge and the
    // transfer fails. Only the "Basic" scheme can be answered.
    virtual bool OnChallenge(const NetChallenge&, std::string& /*user*/, std::string& /*password*/) { return false; }
    virtual void OnFinished() {}
    virtual void OnFailed(const std::string& /*description*/) {}
};

using NetTransferId = uint64_t;

// HTTP and HTTPS transfers driven from one thread: every delegate call happens inside Poll, on the thread
// that polls. Redirects are followed (at most GetMaxRedirects, never from https to plain http), headers that
// carry credentials are dropped when a redirect leaves the origin, and TLS peers and host names are always
// verified. A transfer fails with a message that names the limit when it moves nothing for the idle timeout
// (it has stopped), moves fewer bytes than the low-speed limit over its window (it trickles), is not done by the
// deadline, or gets a response body above the size limit. Times are on the session's clock.
class NetSession
{
public:
    using Clock = std::function<double()>;

    // The clock measures idle time (seconds); the default is the monotonic clock.
    explicit NetSession(Clock clock = Clock());
    ~NetSession();
    NetSession(const NetSession&) = delete;
    NetSession& operator=(const NetSession&) = delete;

    // The session of the main thread.
    static NetSession& Shared();

    // The delegate must stay alive until the transfer ends or is cancelled. A request that cannot be sent
    // (bad URL, unsupported scheme, malformed header) fails at the next Poll, never inside Start.
    NetTransferId Start(const NetRequest& request, NetTransferDelegate* delegate);
    // No delegate call follows; safe from inside a delegate call.
    void Cancel(NetTransferId id);
    bool IsActive(NetTransferId id) const;
    size_t GetActiveCount() const;

    // Moves every transfer on without blocking and delivers the events; with a settle clock it first waits for the
    // transfers started before the clock's reading to end.
    void Poll();
    // Waits at most `seconds` for network activity, then polls.
    void PollWait(double seconds);

    // Headless runs settle every session's transfers on their frame clock: a transfer started at an earlier reading
    // has ended (answered or failed, at the latest by its limits) when a poll returns, so what a run sees of the
    // network does not depend on how fast the machine or the server is. An empty clock: transfers end when they do.
    static void SetSettleClock(Clock clock);
    // A settling poll stops waiting once this answers true (the process was asked to end), leaving the transfers
    // running; empty: it waits for them.
    static void SetSettleInterrupt(std::function<bool()> interrupted);

    static constexpr int64_t kDefaultMaxResponseBytes = int64_t(64) << 20;
    // A request is over within this, whatever the server does (stalls, trickles, drips above the speed floor, sends
    // heads without end): a player waits no longer for an answer, nor does a headless frame, which waits for its
    // transfers. The game's one retry of a request keeps it within a minute.
    static constexpr double kDefaultDeadlineSeconds = 30;

    void SetIdleTimeout(double seconds) { m_IdleTimeout = seconds; }
    double GetIdleTimeout() const { return m_IdleTimeout; }
    void SetMaxRedirects(int count) { m_MaxRedirects = count; }
    int GetMaxRedirects() const { return m_MaxRedirects; }
    // The largest body a response may have, announced or received (0: no limit).
    void SetMaxResponseBytes(int64_t bytes) { m_MaxResponseBytes = bytes; }
    int64_t GetMaxResponseBytes() const { return m_MaxResponseBytes; }
    // The time a transfer may take from Start to its end, redirects and challenges included (0: no deadline).
    void SetDeadline(double seconds) { m_Deadline = seconds; }
    double GetDeadline() const { return m_Deadline; }
    // Fewer than `bytesPerSecond` on average over `seconds` fails the transfer (either 0: no limit).
    void SetLowSpeedLimit(double bytesPerSecond, double seconds)
    {
        m_LowSpeedBytesPerSecond = bytesPerSecond;
        m_LowSpeedSeconds = seconds;
    }
    double GetLowSpeedBytesPerSecond() const { return m_LowSpeedBytesPerSecond; }
    double GetLowSpeedSeconds() const { return m_LowSpeedSeconds; }
    // A PEM file of the certificate authorities to trust in place of the system's; empty: the system's.
    void SetTrustedCertificates(const std::string& path) { m_TrustedCertificates = path; }

    struct Transfer;

private:
    friend struct NetSessionCallbacks;

    void PollOnce();
    bool HasTransferStartedBefore(double settleTime) const;
    bool Configure(Transfer& transfer);
    void Fail(NetTransferId id, std::string description);
    void Complete(NetTransferId id, int result);
    void Remove(NetTransferId id);
    void FollowRedirect(NetTransferId id);
    void AnswerChallenge(NetTransferId id);
    // The limit a running transfer has passed at `now`, as the failure's text; empty while within them.
    std::string CheckLimits(Transfer& transfer, double now);

    Clock m_Clock;
    void* m_Multi = nullptr;
    std::map<NetTransferId, std::unique_ptr<Transfer>> m_Transfers;
    NetTransferId m_NextId = 1;
    bool m_InPerform = false;
    bool m_Settling = false;
    double m_IdleTimeout = 20;
    int m_MaxRedirects = 10;
    int64_t m_MaxResponseBytes = kDefaultMaxResponseBytes;
    double m_Deadline = kDefaultDeadlineSeconds;
    // The window is longer than the idle timeout: a transfer that stops is then always ended by the idle
    // timeout, and the low-speed limit is left with those that trickle; both end before the deadline.
    double m_LowSpeedBytesPerSecond = 100;
    double m_LowSpeedSeconds = 25;
    std::string m_TrustedCertificates;
};

// The standard reason text of an HTTP status, lower case ("not found"); "server error" or similar for codes
// without one of their own.
std::string NetStatusText(int status);
