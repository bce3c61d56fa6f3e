#pragma once

#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Game/Backend/KelnetClient/HandlerList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The online state of one backend client: unknown until the first poll result, then online or offline, with
// events when it comes up and goes down. It sees every answered batch of its client first, so a transport
// failure turns it offline and requests refused for their session are held back for a re-authentication.

namespace KelnetClient
{
class AuthenticatedKelnetter;
}

namespace Network
{

class ConnectivityMonitor;
class IndicatorController;

class KelnetterLink
{
public:
    using ConnectivityStatusChangeDelegate = std::function<void(KelnetClient::BasicKelnetter*)>;
    // Given the client and a completion taking whether a valid session was restored.
    using AttemptSessionReauthenticationDelegate =
        std::function<void(KelnetClient::AuthenticatedKelnetter*, std::function<void(bool)>)>;

    KelnetterLink(KelnetClient::BasicKelnetter* kelnetter, ConnectivityMonitor* monitor);

    // False while the state is unknown.
    bool get_CurrentlyOnline() const { return _CurrentlyOnline.value_or(false); }
    bool get_SupportsPlink() const { return _SupportsPlink; }
    // Takes the client's present nodes as the seeds that every poll result starts from.
    KelnetterLink* EnablePlink();

    void SetToOnlineMode();
    void SetToOfflineMode();

    void OnResponseCallback(KelnetClient::KelnetRequestArray* requests,
                            const KelnetClient::BasicKelnetter::HandleCallbacksDelegate& handleCallbacks);

    // Each returns the id that removes the handler again.
    int32_t add_OnConnectionUp(ConnectivityStatusChangeDelegate handler);
    void remove_OnConnectionUp(int32_t id);
    int32_t add_OnConnectionDown(ConnectivityStatusChangeDelegate handler);
    void remove_OnConnectionDown(int32_t id);
    void add_OnSessionRequiresReauthentication(AttemptSessionReauthenticationDelegate handler);
    bool HasReauthenticationHandler() const { return !OnSessionRequiresReauthentication.empty(); }
    void InvokeReauthentication(KelnetClient::AuthenticatedKelnetter* client, std::function<void(bool)> completion);
    // An offline indicator watching this link; the link owns it, so it goes with the link it listens to.
    IndicatorController* MakeIndicator();

    // Real time of the last poll in whole seconds; 0 asks for a poll at the next frame.
    float LastPollTime = 0.0f;
    std::optional<bool> _CurrentlyOnline;
    KelnetClient::BasicKelnetter* Kelnetter = nullptr;
    bool _SupportsPlink = false;
    std::vector<std::string> InitialSeeds;
    std::vector<AttemptSessionReauthenticationDelegate> OnSessionRequiresReauthentication;

private:
    using Handlers = KelnetClient::HandlerList<KelnetClient::BasicKelnetter*>;
    static void Raise(const Handlers& handlers, KelnetClient::BasicKelnetter* kelnetter, const char* none);

    ConnectivityMonitor* m_Monitor = nullptr;
    Handlers m_OnConnectionUp;
    Handlers m_OnConnectionDown;
    std::vector<std::unique_ptr<IndicatorController>> m_Indicators;

public:
    KelnetterLink(const KelnetterLink&) = delete;
    KelnetterLink& operator=(const KelnetterLink&) = delete;
    ~KelnetterLink();
};

} // namespace Network
