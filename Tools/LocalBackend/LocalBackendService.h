#pragma once

#include "Tools/LocalBackend/LocalBackendState.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

// The service's answers: one request envelope in ({"r": [...]}, perhaps scrambled), one answer envelope out, an
// answer per element in order. Which answers it gives is set by the files of the state folder:
//   players               identifiers already taken; a first sign-in with one of them gets a new identifier
//   servers               the nodes of the server list, one a line
//   time                  the server clock in milliseconds since 1970 (the real clock when absent)
//   bulletins.json        the active bulletins, a JSON array of bulletin objects
//   debug-bulletins.json  the developer's test bulletins: {"DOCUMENT": [bulletin objects], ...}
//   flash-sales.json      the flash-sale groups, a JSON array
//   store-fronts.json     the store fronts, a JSON array
//   catalogue-revision    "REVISION CRITICALVERSION"
//   session-errors        class names, one a line: the next request of that class is refused as unauthenticated
//   maintenance           present: every request answers down for maintenance, with the file's text
//   hang                  present: requests are held unanswered while it exists (at most its number of seconds)
//   drip                  present: answers go out at its number of bytes a second (default 300), as a slow link's
//   required-client-version  the text of the version query
//   client-version-answer the version query's whole answer, byte for byte (line ends and all, as a broken
//                         backend's)
//   session-answer        "null", "empty" or "nulls": sign-ins are answered with a null or empty session id, or
//                         with every member null
//   scores                written: one "IDENTIFIER BOARD SCORE" line per submitted score
//   ad-priority.json      the ad list's members (AllProviders, Sectors, VideoReward, AdFlags); the game's shipped
//                         list when absent
//   push-lines            written: one "IDENTIFIER PLATFORM TOKEN" line per device registered for push messages
// and the challenge families' files (LocalBackendChallenges.h).

namespace LocalBackend
{

struct LocalBackendReply
{
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
};

class LocalBackendService
{
public:
    using Printer = std::function<void(const std::string&)>;

    LocalBackendService(LocalBackendState& state, Printer print) : m_State(state), m_Print(std::move(print)) {}

    // Header names are lower case.
    LocalBackendReply Api(const std::string& body, const std::map<std::string, std::string>& headers);
    LocalBackendReply RequiredClientVersion(const std::string& platform);
    // Blocks while the hang file exists, up to its limit, and not past Stop.
    void HoldWhileHanging();
    // The bytes a second answers go out at while the drip file exists; 0: at once.
    int DripRate() const;
    // Sleeps the time `bytes` take at the drip rate; false when the server is stopping.
    bool WaitForDrip(size_t bytes) const;
    // Releases held requests and holds no more: the server is shutting down.
    void Stop() { m_Stopping.store(true); }

private:
    struct Session
    {
        std::string identifier;
    };

    std::string AnswerElement(const std::string& className, const std::string& element, const Session* session);
    int64_t ServerTime() const;

    LocalBackendState& m_State;
    Printer m_Print;
    std::mutex m_Lock;
    std::map<std::string, Session> m_Sessions;
    std::atomic<bool> m_Stopping{false};
};

}
