#pragma once

#include "Game/Backend/KelnetClient/KelnetWWWSpool.h"
#include "Platform/Net/NetSession.h"

// The queue's transfers over the platform's HTTP session. The session is polled when the queue asks whether
// a transfer is done, so the traffic moves on with the frames and never blocks one.

namespace KelnetClient
{

class KelnetNetWebRequest : public KelnetWebRequest, private NetTransferDelegate
{
public:
    KelnetNetWebRequest(NetSession& session, const NetRequest& request);
    ~KelnetNetWebRequest() override;

    bool isDone() override;
    KelnetTransfer Result() override { return m_Result; }

    // Starts transfers on the session.
    static KelnetWebRequestStarter Starter(NetSession& session);
    // The service's answers are small (a board, a catalogue, a list of bulletins): a larger one is refused as it
    // arrives, before it is held.
    static constexpr int64_t kMaxAnswerBytes = int64_t(4) << 20;

private:
    void OnResponse(const NetResponse& response) override;
    void OnData(const uint8_t* bytes, size_t length) override;
    void OnFinished() override;
    void OnFailed(const std::string& description) override;

    NetSession& m_Session;
    NetTransferId m_Id = 0;
    bool m_Done = false;
    int m_Status = 0;
    KelnetTransfer m_Result;
};

} // namespace KelnetClient
