/*
 * Turns the session's events into one blocking call: a delegate on the caller's stack writes each
 * event into the result while a loop polls a private session until the transfer has left it.
 */
#include "Platform/Net/NetSynchronousRequest.h"

namespace
{
class SynchronousDelegate : public NetTransferDelegate
{
public:
    explicit SynchronousDelegate(NetSynchronousResult& result) : m_Result(result) {}

    void OnResponse(const NetResponse& response) override
    {
        m_Result.responded = true;
        m_Result.response = response;
    }
    void OnData(const uint8_t* bytes, size_t length) override
    {
        m_Result.data.insert(m_Result.data.end(), bytes, bytes + length);
    }
    void OnFinished() override { m_Result.finished = true; }
    void OnFailed(const std::string& description) override
    {
        m_Result.error = description.empty() ? std::string("The request failed") : description;
        // A failure can come after some body chunks; dropping them keeps a partial body from
        // passing for a whole one.
        m_Result.data.clear();
    }

private:
    NetSynchronousResult& m_Result;
};

constexpr double kPollSeconds = 0.05;
} // namespace

NetSynchronousResult NetSendSynchronousRequest(const NetRequest& request)
{
    NetSynchronousResult result;
    SynchronousDelegate delegate(result);
    NetSession session;
    const NetTransferId id = session.Start(request, &delegate);
    while (session.IsActive(id))
        session.PollWait(kPollSeconds);
    return result;
}
