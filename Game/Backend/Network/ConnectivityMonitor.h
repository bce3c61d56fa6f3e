#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/List.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Polls every linked backend client with the server-list request, which refreshes its nodes and the server
// clock and tells its link whether the backend is reachable, and runs one re-authentication at a time for the
// requests the server refused for their session, sending them again once a session is valid.

namespace KelnetClient
{
class AuthenticatedKelnetter;
class BasicKelnetter;
class KelnetRequest;
}

namespace Network
{

class KelnetterLink;

class ConnectivityMonitor : public Game::SingletonScriptBehaviour<ConnectivityMonitor>
{
    SCRIPT_CLASS(ConnectivityMonitor)
public:
    ConnectivityMonitor() {}

    void Awake();
    void OnDestroy();
    void Update();

    KelnetterLink* LinkKelnetter(KelnetClient::BasicKelnetter* kelnetter);
    // The callback (may be empty) runs after the result was applied, with false whatever the result.
    void PollKelnetter(KelnetterLink* link, std::function<void(bool)> callback);
    void CheckForInternetConnectionInstantly(std::function<void(bool)> callback);
    // Starts a re-authentication or joins the one running; false when none could start.
    bool ResolveSessionErrors(KelnetterLink* link, ScriptRuntime::ArrayOf<KelnetClient::KelnetRequest*>* requests);
    // An answered batch sent with a session held no session error: the sign-ins before it did their job.
    void NoteSessionAccepted();

    int32_t PollingIntervalInSeconds = 30;
    // How long a re-authentication waits for its sign-in (as long as the web layer waits on a transfer that
    // moves nothing); then the requests held for it fail and the link goes offline.
    static constexpr float kSignInTimeoutSeconds = 60.0f;
    // A backend that answers every sign-in with a session it refuses (or with none) would be signed in to again
    // at every answer: a re-authentication after one that did not end the session errors starts the back-off
    // after that one started, doubled each time, and after this many the link stays offline for the rest of the run.
    static constexpr int32_t kMaxSignInAttempts = 3;
    static constexpr float kSignInBackoffSeconds = 2.0f;
    // The link of the game's client, set by the network start-up.
    static inline KelnetterLink* Primary = nullptr;
    // The game's client, through which the managers send; null while the game is offline.
    static KelnetClient::AuthenticatedKelnetter* PrimaryClient();
    System::Collections::Generic::List<KelnetClient::KelnetRequest*>* m_RequestsToBeSentAfterSessionResolution = nullptr;

    // The real time since start-up the polls are timed by; tests put a clock of their own here.
    static inline float (*s_RealTime)() = nullptr;

    void FinalizeOverride();

private:
    struct Owned;
    float RealTime() const;
    Owned& State();
    // The live monitor when it is the one of that generation, else null.
    static ConnectivityMonitor* LiveMonitor(uint64_t generation);
    void Release();
    void AbandonReauthentication();
    void StartReauthentication();
    void GiveUpSessions(KelnetterLink* link);
    static void FailRequests(KelnetterLink* link, ScriptRuntime::ArrayOf<KelnetClient::KelnetRequest*>* requests,
                             System::String* message);

    // The links and the callbacks of polls not yet answered are plain objects outside the collector's heap:
    // the monitor owns them and frees them when it is destroyed, or with its finaliser.
    Owned* m_Owned = nullptr;
};

} // namespace Network
