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
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"

#include <cmath>

namespace Network
{

using ScriptRuntime::Literal;

void ConnectivityMonitor::Awake()
{
    Game::SingletonScriptBehaviour<ConnectivityMonitor>::Awake();
    if (!m_LinkedKelnetters)
        m_LinkedKelnetters = new std::vector<std::unique_ptr<KelnetterLink>>();
}

void ConnectivityMonitor::OnDestroy()
{
    if (m_LinkedKelnetters)
    {
        for (const auto& link : *m_LinkedKelnetters)
        {
            if (Primary == link.get())
                Primary = nullptr;
            link->Kelnetter->RemoveOnResponseReceivedForRequests();
        }
        delete m_LinkedKelnetters;
        m_LinkedKelnetters = nullptr;
    }
    Game::SingletonScriptBehaviour<ConnectivityMonitor>::OnDestroy();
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
    if (!m_LinkedKelnetters)
        m_LinkedKelnetters = new std::vector<std::unique_ptr<KelnetterLink>>();
    m_LinkedKelnetters->push_back(std::make_unique<KelnetterLink>(kelnetter, this));
    KelnetterLink* link = m_LinkedKelnetters->back().get();
    kelnetter->AddOnResponseReceivedForRequests(
        [link](KelnetClient::KelnetRequestArray* requests,
               KelnetClient::BasicKelnetter::HandleCallbacksDelegate handleCallbacks)
        { link->OnResponseCallback(requests, handleCallbacks); });
    return link;
}

void ConnectivityMonitor::Update()
{
    NetworkInitialiser::PumpQueue();
    if (!m_LinkedKelnetters)
        return;
    // A poll's answer may link another client; index so the list can grow meanwhile.
    for (size_t i = 0; i < m_LinkedKelnetters->size(); ++i)
    {
        KelnetterLink* link = (*m_LinkedKelnetters)[i].get();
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
    // The completion outlives this frame; the callback lives on the C++ heap beside the link.
    auto* kept = new std::function<void(bool)>(std::move(callback));
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
        [link, kept](KelnetClient::KelnetRequest* answered)
        {
            if (KelnetClient::KelnetError* error = answered->kelnetError.Get())
            {
                if (ScriptRuntime::As<KelnetClient::KelnetNetworkAccessError>(reinterpret_cast<System::Object*>(error)))
                {
                    link->Kelnetter->set_endPointUrls(link->InitialSeeds);
                    link->SetToOfflineMode();
                }
                else
                    OrrinEngine::Debug::LogError(Literal<"[Connectivity] An unknown connection error has occurred while "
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
            std::unique_ptr<std::function<void(bool)>> done(kept);
            if (*done)
                (*done)(false);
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
    // The completion may run after this component is gone: it acts only while this is still the live monitor.
    ConnectivityMonitor* self = this;
    link->InvokeReauthentication(
        client,
        [self, link, client](bool restored)
        {
            ConnectivityMonitor* monitor = get_Instance();
            if (monitor != self)
                return;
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
    return true;
}

} // namespace Network

SCRIPT_DEFINE_CLASS(Network::ConnectivityMonitor, Game::SingletonBehaviourBase, "", "ConnectivityMonitor",
                    Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(PollingIntervalInSeconds);
    SCRIPT_FIELD(m_RequestsToBeSentAfterSessionResolution, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_LinkedKelnetters, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    builder.Method<&Network::ConnectivityMonitor::Update>("Update");
}
