/*
 * Keeps the three-way online state of a client and sorts its answered batches before their
 * callbacks run. OnResponseCallback splits a batch in two: requests refused for their session go
 * to the monitor, and the rest go on to handleCallbacks. The same pass turns the link offline on a
 * transport failure and otherwise may tell the monitor that the session was accepted. The mode
 * setters raise their events on a change of state.
 */
#include "Game/Backend/Network/KelnetterLink.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/IndicatorController.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <algorithm>
#include <utility>

namespace Network
{

using ScriptRuntime::Literal;

KelnetterLink* KelnetterLink::EnablePlink()
{
    _SupportsPlink = true;
    InitialSeeds = Kelnetter->get_endPointUrls();
    return this;
}

void KelnetterLink::Raise(const Handlers& handlers, KelnetClient::BasicKelnetter* kelnetter, const char* none)
{
    if (handlers.Empty())
        Game::Vorrel::LogWarning(System::String::New(none));
    else
        handlers.Raise(kelnetter);
}

void KelnetterLink::SetToOnlineMode()
{
    // An unknown state equals neither true nor false, so the first result passes this test, or the
    // one in SetToOfflineMode, and raises its event.
    if (_CurrentlyOnline == true)
        return;
    // Stored before the event is raised, because handlers such as IndicatorController's read
    // get_CurrentlyOnline while they run.
    _CurrentlyOnline = true;
    Game::Vorrel::Log(Literal<"[Connectivity] Connection has come up.">());
    Raise(m_OnConnectionUp, Kelnetter, "[Connectivity] OnConnectionUp has no listeners.");
}

void KelnetterLink::SetToOfflineMode()
{
    if (_CurrentlyOnline == false)
    {
        Game::Vorrel::Log(Literal<"[Connectivity] Connection is still down.">());
        return;
    }
    _CurrentlyOnline = false;
    Game::Vorrel::Log(Literal<"[Connectivity] Connection has gone down.">());
    Raise(m_OnConnectionDown, Kelnetter, "[Connectivity] OnConnectionDown has no listeners.");
}

void KelnetterLink::OnResponseCallback(KelnetClient::KelnetRequestArray* requests,
                                       const KelnetClient::BasicKelnetter::HandleCallbacksDelegate& handleCallbacks)
{
    std::vector<KelnetClient::KelnetRequest*> remaining;
    std::vector<KelnetClient::KelnetRequest*> sessionFailed;
    bool transportFailure = false;
    for (int32_t i = 0; i < requests->get_Length(); ++i)
    {
        KelnetClient::KelnetRequest* request = requests->Data()[i];
        KelnetClient::KelnetError* error = request->kelnetError.Get();
        // A request that carries an error was answered, so it leaves the online state alone; only
        // one with neither error nor response counts as a transport failure.
        if (!error && !request->kelnetResponse.Get())
            transportFailure = true;
        if (error && ScriptRuntime::As<KelnetClient::SessionAuthenticationError>(reinterpret_cast<System::Object*>(error)))
            sessionFailed.push_back(request);
        else
            remaining.push_back(request);
    }
    if (transportFailure)
    {
        SetToOfflineMode();
        LastPollTime = 0.0f;
    }
    // Read before the callbacks run: a sign-in's own answer stores the session it brings only then.
    auto* authenticated = dynamic_cast<KelnetClient::AuthenticatedKelnetter*>(Kelnetter);
    if (sessionFailed.empty() && !transportFailure && m_Monitor && authenticated && authenticated->get_Session())
        m_Monitor->NoteSessionAccepted();
    if (!sessionFailed.empty() && m_Monitor)
    {
        // Of three requests with the second refused for its session, the monitor gets that one and
        // handleCallbacks gets the first and third, in their old order.
        auto* failed = KelnetClient::KelnetRequestArray::New(int32_t(sessionFailed.size()));
        std::copy(sessionFailed.begin(), sessionFailed.end(), failed->Data());
        m_Monitor->ResolveSessionErrors(this, failed);
    }
    if (remaining.empty())
        return;
    auto* rest = KelnetClient::KelnetRequestArray::New(int32_t(remaining.size()));
    std::copy(remaining.begin(), remaining.end(), rest->Data());
    handleCallbacks(rest);
}

int32_t KelnetterLink::add_OnConnectionUp(ConnectivityStatusChangeDelegate handler)
{
    return m_OnConnectionUp.Add(std::move(handler));
}

void KelnetterLink::remove_OnConnectionUp(int32_t id)
{
    m_OnConnectionUp.Remove(id);
}

int32_t KelnetterLink::add_OnConnectionDown(ConnectivityStatusChangeDelegate handler)
{
    return m_OnConnectionDown.Add(std::move(handler));
}

void KelnetterLink::remove_OnConnectionDown(int32_t id)
{
    m_OnConnectionDown.Remove(id);
}

void KelnetterLink::add_OnSessionRequiresReauthentication(AttemptSessionReauthenticationDelegate handler)
{
    OnSessionRequiresReauthentication.push_back(std::move(handler));
}

void KelnetterLink::InvokeReauthentication(KelnetClient::AuthenticatedKelnetter* client,
                                           std::function<void(bool)> completion)
{
    // Walks a copy, since a handler that adds another one would otherwise change the vector under
    // the loop.
    const auto handlers = OnSessionRequiresReauthentication;
    for (const auto& handler : handlers)
        handler(client, completion);
}

KelnetterLink::KelnetterLink(KelnetClient::BasicKelnetter* kelnetter, ConnectivityMonitor* monitor)
    : Kelnetter(kelnetter), m_Monitor(monitor)
{
}

// Defined here, where IndicatorController is a complete type, as destroying the unique_ptrs needs
// it.
KelnetterLink::~KelnetterLink() = default;

IndicatorController* KelnetterLink::MakeIndicator()
{
    // The indicator sits on the heap, so its address, which its handlers on the link capture,
    // holds when the vector grows.
    m_Indicators.push_back(std::make_unique<IndicatorController>(this));
    return m_Indicators.back().get();
}

} // namespace Network
