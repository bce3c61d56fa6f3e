#pragma once

#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Platform/ScriptRuntime/GCHandle.h"

#include <deque>
#include <memory>

// The one queue all backend traffic goes through: one transfer at a time, in the order handed in, to a node
// drawn at random from the task's list, failing over to another node until each has had its tries. Each
// transfer is an engine web request, polled once per frame.

namespace OrrinEngine
{
class WWW;
}

namespace KelnetClient
{

class KelnetWWWSpool : public KelnetTransport
{
public:
    static constexpr const char* PROTOCOL_PREFIX = "http://";
    static constexpr const char* SECURE_PROTOCOL_PREFIX = "https://";
    // "http://" for a loopback node ("127.x.x.x", "localhost", "[::1]"), "https://" for any other.
    static std::string ProtocolFor(const std::string& node);
    static constexpr int32_t RETRIES_PER_NODE = 2;
    // The service's answers are small (a board, a catalogue, a list of bulletins): a larger one is refused as it
    // arrives, before it is held.
    static constexpr int64_t kMaxAnswerBytes = int64_t(4) << 20;

    KelnetWWWSpool() = default;
    ~KelnetWWWSpool() override;
    KelnetWWWSpool(const KelnetWWWSpool&) = delete;
    KelnetWWWSpool& operator=(const KelnetWWWSpool&) = delete;

    static KelnetWWWSpool* get_Singleton() { return s_Singleton; }

    void SendRequest(std::vector<std::string> endPoints, std::string path, Completion onWebRequestFinished);
    void SendRequest(std::vector<std::string> endPoints, std::string path, std::vector<uint8_t> postData,
                     Completion onWebRequestFinished);
    void SendRequest(std::vector<std::string> endPoints, std::string path, std::vector<uint8_t> postData,
                     KelnetHeaders headers, Completion onWebRequestFinished);
    void Request(std::vector<std::string> nodes, std::string path, bool post, std::vector<uint8_t> body,
                 KelnetHeaders headers, Completion done) override;

    int32_t get_Count() const { return int32_t(wwwQueue.size()) + (currentTask ? 1 : 0); }

    // Becomes the live queue and the client's transport.
    void Awake();
    void Update();
    bool PerformWWWInitiation();

    // What the completion routine reads of a finished web request: its error text, body and headers.
    static KelnetTransfer TransferOf(OrrinEngine::WWW* www);

    int32_t lastSelectedServerIndex = -1;

private:
    struct WWWTask
    {
        std::vector<std::string> endPoints;
        std::string path;
        bool hasPostData = false;
        std::vector<uint8_t> postData;
        bool hasHeaders = false;
        KelnetHeaders headers;
        Completion onWebRequestFinished;
        // The transfer in flight or last finished; the handle keeps it from the collector.
        ScriptRuntime::StrongRef<OrrinEngine::WWW> www;
    };

    void Finish(const KelnetTransfer& transfer);

    static KelnetWWWSpool* s_Singleton;
    std::deque<std::unique_ptr<WWWTask>> wwwQueue;
    std::unique_ptr<WWWTask> currentTask;
    std::vector<int32_t> endpointConnectionAttempts;
};

} // namespace KelnetClient
