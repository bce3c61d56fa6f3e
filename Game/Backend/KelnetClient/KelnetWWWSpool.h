#pragma once

#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

// The one queue all backend traffic goes through: one transfer at a time, in the order handed in, to a node
// drawn at random from the task's list, failing over to another node until each has had its tries. Each
// transfer is an engine web request, polled once per frame. The scenes provide it on a game object of its own,
// kept across scene loads; a second queue that wakes replaces the first.

namespace OrrinEngine
{
class WWW;
}

namespace KelnetClient
{

class KelnetWWWSpool : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(KelnetWWWSpool)
public:
    using Completion = KelnetTransport::Completion;

    static constexpr const char* PROTOCOL_PREFIX = "http://";
    static constexpr const char* SECURE_PROTOCOL_PREFIX = "https://";
    // "http://" for a loopback node ("127.x.x.x", "localhost", "[::1]"), "https://" for any other.
    static std::string ProtocolFor(const std::string& node);
    static constexpr int32_t RETRIES_PER_NODE = 2;
    // The service's answers are small (a board, a catalogue, a list of bulletins): a larger one is refused as it
    // arrives, before it is held.
    static constexpr int64_t kMaxAnswerBytes = int64_t(4) << 20;

    KelnetWWWSpool() {}

    static KelnetWWWSpool* get_Singleton() { return Singleton; }

    void SendRequest(std::vector<std::string> endPoints, std::string path, Completion onWebRequestFinished);
    void SendRequest(std::vector<std::string> endPoints, std::string path, std::vector<uint8_t> postData,
                     Completion onWebRequestFinished);
    void SendRequest(std::vector<std::string> endPoints, std::string path, std::vector<uint8_t> postData,
                     KelnetHeaders headers, Completion onWebRequestFinished);
    // The client's form: a POST with its headers, or a GET.
    void Request(std::vector<std::string> nodes, std::string path, bool post, std::vector<uint8_t> body,
                 KelnetHeaders headers, Completion done);

    int32_t get_Count() const;

    // Becomes the live queue and the client's transport, destroying the queue it replaces.
    void Awake();
    void Update();
    void OnDestroy();
    bool PerformWWWInitiation();
    void FinalizeOverride();

    int32_t lastSelectedServerIndex = -1;

    static inline KelnetWWWSpool* Singleton = nullptr;

private:
    struct WWWTask;
    // The tasks and their completion routines are plain objects outside the collector's heap: the component owns
    // them and frees them when it is destroyed, or with its finaliser.
    struct Owned;
    Owned& State();
    void Release();
    void Finish();

    Owned* m_Owned = nullptr;
    // A finished task stays current, and counted, while its routine runs.
    bool m_Finishing = false;
};

} // namespace KelnetClient
