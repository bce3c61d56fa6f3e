#include "Game/Backend/Network/ConnectivityMonitor.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/KelnetClient/SessionMessages.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Network/NetworkInitialiser.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Runtime/Scripting/ScriptHandleOwnership.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Network
{

using ScriptRuntime::Literal;

struct ConnectivityMonitor::Owned
{
    // Every link made by LinkKelnetter, in creation order; none is removed before the monitor goes.
    std::vector<std::unique_ptr<KelnetterLink>> _linkedKelnetters;
    // Callbacks of polls in flight by ticket; an answer arriving after the monitor went finds none.
    std::vector<std::pair<int32_t, std::function<void(bool)>>> pendingPolls;
    int32_t nextTicket = 1;
    // The running re-authentication (0: none), when it started and on which link.
    int32_t reauthentication = 0;
    int32_t nextReauthentication = 1;
    float reauthenticationStarted = 0.0f;
    KelnetterLink* reauthenticationLink = nullptr;
    // Re-authentications started since an answer last accepted the client's session; one waiting for its
    // back-off is due at signInDue (-1: none waits); once given up, the link stays offline.
    int32_t signInsWithoutSession = 0;
    float signInDue = -1.0f;
    bool sessionsGivenUp = false;
    // Which monitor this is: completions name it instead of keeping a pointer the collector may free.
    uint64_t generation = 0;

    bool Holds(const KelnetterLink* link) const
    {
        return std::any_of(_linkedKelnetters.begin(), _linkedKelnetters.end(),
                           [link](const auto& held) { return held.get() == link; });
    }
};

namespace
{
System::String* NoSessionMessage()
{
    return Literal<"[Connectivity] The backend gives no usable session: the game plays offline.">();
}
} // namespace

ConnectivityMonitor* ConnectivityMonitor::LiveMonitor(uint64_t generation)
{
    ConnectivityMonitor* monitor = get_Instance();
    return monitor && monitor->m_Owned && monitor->m_Owned->generation == generation ? monitor : nullptr;
}

ConnectivityMonitor::Owned& ConnectivityMonitor::State()
{
    if (!m_Owned)
    {
        static uint64_t s_Generations = 0;
        m_Owned = new Owned();
        m_Owned->generation = ++s_Generations;
        // Finalisers do not run at exit, and the leak checker cannot see this object in the collector's heap.
        MarkOwnedByScriptHandle(m_Owned);
    }
    return *m_Owned;
}

void ConnectivityMonitor::Release()
{
    if (!m_Owned)
        return;
    for (const auto& link : m_Owned->_linkedKelnetters)
    {
        if (Primary == link.get())
            Primary = nullptr;
        link->Kelnetter->RemoveOnResponseReceivedForRequests();
    }
    delete m_Owned;
    m_Owned = nullptr;
}

void ConnectivityMonitor::Awake()
{
    Game::SingletonScriptBehaviour<ConnectivityMonitor>::Awake();
    State();
}

void ConnectivityMonitor::OnDestroy()
{
    Release();
    Game::SingletonScriptBehaviour<ConnectivityMonitor>::OnDestroy();
}

void ConnectivityMonitor::FinalizeOverride()
{
    Release();
}

KelnetClient::AuthenticatedKelnetter* ConnectivityMonitor::PrimaryClient()
{
    return Primary ? dynamic_cast<KelnetClient::AuthenticatedKelnetter*>(Primary->Kelnetter) : nullptr;
}

float ConnectivityMonitor::RealTime() const
{
    return s_RealTime ? s_RealTime() : OrrinEngine::Time::get_realtimeSinceStartup();
}

KelnetterLink* ConnectivityMonitor::LinkKelnetter(KelnetClient::BasicKelnetter* kelnetter)
{
    Owned& state = State();
    state._linkedKelnetters.push_back(std::make_unique<KelnetterLink>(kelnetter, this));
    KelnetterLink* link = state._linkedKelnetters.back().get();
    kelnetter->AddOnResponseReceivedForRequests(
        [link](KelnetClient::KelnetRequestArray* requests,
               KelnetClient::BasicKelnetter::HandleCallbacksDelegate handleCallbacks)
        { link->OnResponseCallback(requests, handleCallbacks); });
    return link;
}

void ConnectivityMonitor::Update()
{
    if (!m_Owned)
        return;
    if (m_Owned->reauthentication != 0 && RealTime() - m_Owned->reauthenticationStarted > kSignInTimeoutSeconds)
        AbandonReauthentication();
    if (m_Owned && m_Owned->signInDue >= 0.0f && RealTime() >= m_Owned->signInDue)
        StartReauthentication();
    // A poll's answer may link another client; index so the list can grow meanwhile.
    for (size_t i = 0; m_Owned && i < m_Owned->_linkedKelnetters.size(); ++i)
    {
        KelnetterLink* link = m_Owned->_linkedKelnetters[i].get();
        // A poll would bring the link back online, and its requests to the sign-ins it gave up.
        if (m_Owned->sessionsGivenUp && link == m_Owned->reauthenticationLink)
            continue;
        const float now = RealTime();
        if (now - link->LastPollTime > float(PollingIntervalInSeconds) || link->LastPollTime == 0.0f)
            PollKelnetter(link, nullptr);
    }
}

void ConnectivityMonitor::PollKelnetter(KelnetterLink* link, std::function<void(bool)> callback)
{
    const float whole = std::floor(RealTime());
    // A poll in the first second must not read as one still pending.
    link->LastPollTime = whole == 0.0f ? 0.1f : whole;
    if (!link->_SupportsPlink)
    {
        Game::Vorrel::LogWarning(
            Literal<"[Connectivity] Non-plink clusters are not currently supported - skipping Kelnetter">());
        return;
    }
    auto* request = ScriptRuntime::New<KelnetClient::Plink::LoadBalancing::GetServerList>();
    // The completion outlives this frame, and may outlive this monitor, whose component the collector frees once
    // its scene is gone: the callback waits here under a ticket, and the answer acts only while this monitor is
    // the live one and still holds the link.
    Owned& state = State();
    const int32_t ticket = state.nextTicket++;
    state.pendingPolls.emplace_back(ticket, std::move(callback));
    const uint64_t generation = state.generation;
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
        [generation, link, ticket](KelnetClient::KelnetRequest* answered)
        {
            ConnectivityMonitor* self = LiveMonitor(generation);
            if (!self || !self->m_Owned->Holds(link))
                return;
            if (KelnetClient::KelnetError* error = answered->kelnetError.Get())
            {
                if (ScriptRuntime::As<KelnetClient::KelnetNetworkAccessError>(reinterpret_cast<System::Object*>(error)))
                {
                    link->Kelnetter->set_endPointUrls(link->InitialSeeds);
                    link->SetToOfflineMode();
                }
                else
                    OrrinEngine::Debug::LogError(
                        Literal<"[Connectivity] An unknown connection error has occurred while "
                                "updating the load balancing list.">());
            }
            else
            {
                auto* answer = ScriptRuntime::Cast<KelnetClient::Plink::LoadBalancing::GetServerListResponse>(
                    reinterpret_cast<System::Object*>(answered->kelnetResponse.Get()));
                link->Kelnetter->set_endPointUrls(link->InitialSeeds);
                if (answer && answer->serverList)
                    for (int32_t i = 0; i < answer->serverList->get_Length(); ++i)
                        link->Kelnetter->SafelyAddEndpoint(ScriptRuntime::ToUtf8((*answer->serverList)[i]));
                if (answer)
                    KelnetClient::KelnetTime::SynchroniseWithServerTime(answer->dateTime);
                link->SetToOnlineMode();
            }
            // The state change may have ended this monitor (a listener that unloads the scene).
            self = LiveMonitor(generation);
            if (!self)
                return;
            auto& pending = self->m_Owned->pendingPolls;
            const auto found = std::find_if(pending.begin(), pending.end(),
                                            [ticket](const auto& entry) { return entry.first == ticket; });
            if (found == pending.end())
                return;
            const std::function<void(bool)> done = std::move(found->second);
            pending.erase(found);
            if (done)
                done(false);
        }));
    KelnetClient::BasicKelnetter::Options options;
    options.networkErrorAsKelnetError = true;
    link->Kelnetter->Send(request, &options);
}

void ConnectivityMonitor::CheckForInternetConnectionInstantly(std::function<void(bool)> callback)
{
    if (Primary)
        PollKelnetter(Primary, std::move(callback));
}

bool ConnectivityMonitor::ResolveSessionErrors(KelnetterLink* link,
                                               ScriptRuntime::ArrayOf<KelnetClient::KelnetRequest*>* requests)
{
    auto* client = dynamic_cast<KelnetClient::AuthenticatedKelnetter*>(link->Kelnetter);
    if (!client)
    {
        OrrinEngine::Debug::LogError(Literal<"[Connectivity] ResolveSessionErrors called on Kelnetter which is not "
                                             "of type AuthenticatedKelnetter.">());
        return false;
    }
    Owned& state = State();
    if (state.sessionsGivenUp)
    {
        FailRequests(link, requests, NoSessionMessage());
        return false;
    }
    client->set_Session(nullptr);
    if (!link->HasReauthenticationHandler())
    {
        Game::Vorrel::LogWarning(Literal<"[Connectivity] OnSessionRequiresReauthentication has no listeners.">());
        return false;
    }
    if (m_RequestsToBeSentAfterSessionResolution)
    {
        for (int32_t i = 0; i < requests->get_Length(); ++i)
            m_RequestsToBeSentAfterSessionResolution->Add(requests->Data()[i]);
        return true;
    }
    m_RequestsToBeSentAfterSessionResolution =
        ScriptRuntime::New<System::Collections::Generic::List<KelnetClient::KelnetRequest*>>();
    for (int32_t i = 0; i < requests->get_Length(); ++i)
        m_RequestsToBeSentAfterSessionResolution->Add(requests->Data()[i]);
    state.reauthenticationLink = link;
    if (state.signInsWithoutSession >= kMaxSignInAttempts)
    {
        GiveUpSessions(link);
        return true;
    }
    // The first sign-in goes at once; one after a sign-in that did not end the session errors waits its back-off,
    // counted from when that one started.
    const int32_t retries = state.signInsWithoutSession;
    state.signInDue = retries == 0 ? RealTime()
                                   : state.reauthenticationStarted + kSignInBackoffSeconds * float(1 << (retries - 1));
    if (RealTime() >= state.signInDue)
        StartReauthentication();
    return true;
}

void ConnectivityMonitor::StartReauthentication()
{
    Owned& state = State();
    state.signInDue = -1.0f;
    KelnetterLink* link = state.reauthenticationLink;
    auto* client = link ? dynamic_cast<KelnetClient::AuthenticatedKelnetter*>(link->Kelnetter) : nullptr;
    if (!client || !state.Holds(link))
        return;
    const int32_t number = state.nextReauthentication++;
    state.reauthentication = number;
    state.reauthenticationStarted = RealTime();
    ++state.signInsWithoutSession;
    // The completion may run after this component is gone, or after it gave up on this re-authentication: it
    // acts only while this is the live monitor and the re-authentication still runs.
    const uint64_t generation = state.generation;
    link->InvokeReauthentication(
        client,
        [generation, link, client, number](bool restored)
        {
            ConnectivityMonitor* monitor = LiveMonitor(generation);
            if (!monitor || monitor->m_Owned->reauthentication != number)
                return;
            monitor->m_Owned->reauthentication = 0;
            if (!restored && monitor->m_Owned->signInsWithoutSession >= kMaxSignInAttempts)
                return monitor->GiveUpSessions(link);
            auto* held = monitor->m_RequestsToBeSentAfterSessionResolution;
            monitor->m_RequestsToBeSentAfterSessionResolution = nullptr;
            if (restored)
            {
                const KelnetClient::BasicKelnetter::Options fresh;
                if (held && held->get_Count() > 0)
                    client->Send(held->ToArray(), &fresh);
            }
            else
            {
                OrrinEngine::Debug::LogError(Literal<"[Connectivity] OnSessionRequiresReauthentication handler was "
                                                     "unable to restore session validity.">());
                link->SetToOfflineMode();
            }
        });
}

void ConnectivityMonitor::NoteSessionAccepted()
{
    if (m_Owned && !m_Owned->sessionsGivenUp)
        m_Owned->signInsWithoutSession = 0;
}

// One line says why the game plays offline from here on; the requests held for the sign-in end with that error.
void ConnectivityMonitor::GiveUpSessions(KelnetterLink* link)
{
    Owned& state = State();
    state.sessionsGivenUp = true;
    state.signInDue = -1.0f;
    state.reauthentication = 0;
    state.reauthenticationLink = link;
    auto* held = m_RequestsToBeSentAfterSessionResolution;
    m_RequestsToBeSentAfterSessionResolution = nullptr;
    OrrinEngine::Debug::LogError(System::String::New(
        "[Connectivity] " + std::to_string(kMaxSignInAttempts) +
        " sign-ins in a row gave no session the backend accepts: the game plays offline for the rest of the run."));
    link->SetToOfflineMode();
    if (held && held->get_Count() > 0)
        FailRequests(link, held->ToArray(), NoSessionMessage());
}

// Each request ends once, with an error that says why, instead of waiting for a session that never comes.
void ConnectivityMonitor::FailRequests(KelnetterLink* link, ScriptRuntime::ArrayOf<KelnetClient::KelnetRequest*>* requests,
                                       System::String* message)
{
    auto* error = ScriptRuntime::New<KelnetClient::KelnetError>();
    error->message = message;
    for (int32_t i = 0; i < requests->get_Length(); ++i)
    {
        requests->Data()[i]->kelnetResponse = nullptr;
        requests->Data()[i]->kelnetError = error;
    }
    link->Kelnetter->HandleCallbacks(requests);
}

void ConnectivityMonitor::AbandonReauthentication()
{
    KelnetterLink* link = m_Owned->reauthenticationLink;
    m_Owned->reauthentication = 0;
    m_Owned->reauthenticationLink = nullptr;
    auto* held = m_RequestsToBeSentAfterSessionResolution;
    m_RequestsToBeSentAfterSessionResolution = nullptr;
    OrrinEngine::Debug::LogError(Literal<"[Connectivity] The sign-in renewing the session was not answered in time; "
                                         "the requests held for it fail.">());
    if (!link || !m_Owned->Holds(link))
        return;
    link->SetToOfflineMode();
    if (!held || held->get_Count() == 0)
        return;
    FailRequests(link, held->ToArray(),
                 Literal<"[Connectivity] The session could not be restored: its sign-in was not answered.">());
}

} // namespace Network

SCRIPT_DEFINE_CLASS(Network::ConnectivityMonitor, Game::SingletonBehaviourBase, "", "ConnectivityMonitor",
                    Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(PollingIntervalInSeconds);
    SCRIPT_FIELD(m_RequestsToBeSentAfterSessionResolution,
                 ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_Owned, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    builder.Method<&Network::ConnectivityMonitor::Update>("Update");
    builder.Override<&Network::ConnectivityMonitor::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
}
