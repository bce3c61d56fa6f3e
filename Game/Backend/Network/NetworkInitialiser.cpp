#include "Game/Backend/Network/NetworkInitialiser.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/SessionMessages.h"
#include "Game/Backend/Network/AnonymousIdentifierManager.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"

#include <functional>
#include <memory>
#include <sstream>

namespace Network
{

namespace
{

#ifndef GRUM_BACKEND_SEEDS
#define GRUM_BACKEND_SEEDS ""
#endif

std::vector<std::string>& NetworkSeedList()
{
    static std::vector<std::string> s_Seeds = []
    {
        std::vector<std::string> seeds;
        std::istringstream text(GRUM_BACKEND_SEEDS);
        for (std::string node; std::getline(text, node, ',');)
            if (!node.empty())
                seeds.push_back(node);
        return seeds;
    }();
    return s_Seeds;
}

// The start-up owns every client it made for the life of the run; a second start-up adds one.
std::vector<std::unique_ptr<KelnetClient::AuthenticatedKelnetter>>& NetworkClients()
{
    static std::vector<std::unique_ptr<KelnetClient::AuthenticatedKelnetter>> s_Clients;
    return s_Clients;
}

// The completion of the sign-in in flight under its ticket. The monitor runs one re-authentication at a time and
// gives up on one whose sign-in goes unanswered, so a newer sign-in's completion replaces the older one.
struct NetworkSignInSlot
{
    int32_t ticket = 0;
    std::function<void(bool)> completion;
};

NetworkSignInSlot& NetworkPendingSignIn()
{
    static NetworkSignInSlot s_Slot;
    return s_Slot;
}

// The social login's step that waits for the session of the identifier it brought.
std::function<void()>& NetworkPendingSocialLogin()
{
    static std::function<void()> s_Step;
    return s_Step;
}

// A session id, handler or identifier goes out in headers and into the preferences: printable ASCII, and not long.
bool NetworkHeaderText(System::String* text, bool mayBeEmpty)
{
    if (!text)
        return mayBeEmpty;
    const int32_t length = text->get_Length();
    if (length > 256 || (length == 0 && !mayBeEmpty))
        return false;
    for (int32_t i = 0; i < length; ++i)
        if (const char16_t c = text->get_Chars(i); c <= 0x20 || c >= 0x7F)
            return false;
    return true;
}

bool NetworkUsableSession(KelnetClient::Session::Simple::SimpleSignInResponse* answer)
{
    return answer && NetworkHeaderText(answer->SessionId, false) && NetworkHeaderText(answer->SessionHandler, true) &&
           NetworkHeaderText(answer->NewIdentifier, true);
}

} // namespace

void NetworkInitialiser::Reauthenticate(KelnetClient::AuthenticatedKelnetter* failed, std::function<void(bool)> completion)
{
    NetworkSignInSlot& slot = NetworkPendingSignIn();
    const int32_t ticket = ++slot.ticket;
    slot.completion = std::move(completion);
    RefreshSession(failed, System::Action<KelnetClient::KelnetRequest*>::FromLambda(
                               [ticket](KelnetClient::KelnetRequest* request)
                               {
                                   NetworkSignInSlot& pending = NetworkPendingSignIn();
                                   if (pending.ticket != ticket || !pending.completion)
                                       return;
                                   const std::function<void(bool)> done = std::move(pending.completion);
                                   pending.completion = nullptr;
                                   done(request->kelnetError.Get() == nullptr);
                               }));
}

std::vector<std::string> NetworkInitialiser::SeedAddresses()
{
    return NetworkSeedList();
}

void NetworkInitialiser::SetSeedAddresses(std::vector<std::string> seeds)
{
    NetworkSeedList() = std::move(seeds);
}

KelnetterLink* NetworkInitialiser::InitialiseNetwork()
{
    if (SeedAddresses().empty())
    {
        Game::Vorrel::Log(ScriptRuntime::Literal<"[Network] No backend nodes are set: the game stays offline.">());
        return nullptr;
    }
    ConnectivityMonitor* monitor = ConnectivityMonitor::get_Instance();
    if (!monitor)
    {
        ScriptRuntime::Ref<OrrinEngine::GameObject> holder(
            ScriptRuntime::New<OrrinEngine::GameObject>(ScriptRuntime::Literal<"ConnectivityMonitor">()));
        monitor = holder->AddComponent<ConnectivityMonitor>().Get();
    }
    NetworkClients().push_back(std::make_unique<KelnetClient::AuthenticatedKelnetter>(SeedAddresses()));
    KelnetClient::AuthenticatedKelnetter* client = NetworkClients().back().get();
    client->EncryptionEnabled = true;
    KelnetterLink* link = monitor->LinkKelnetter(client)->EnablePlink();
    link->add_OnSessionRequiresReauthentication(&NetworkInitialiser::Reauthenticate);
    ConnectivityMonitor::Primary = link;
    // A social login takes on the identifier the backend linked to the account; a disconnection starts a new
    // anonymous player. Both open their session on this client.
    Game::FacebookLoginManager::SetIdentitySwitch(
        [](System::String* existingIdentifier, std::function<void()> done)
        {
            // One sign-in at a time, as with the re-authentication: a newer login's step replaces the older one.
            NetworkPendingSocialLogin() = std::move(done);
            AnonymousIdentifierManager::OnSocialNetworkLogin(existingIdentifier, System::Action<>::FromLambda([]
            {
                const std::function<void()> step = std::move(NetworkPendingSocialLogin());
                NetworkPendingSocialLogin() = nullptr;
                if (step)
                    step();
            }));
        },
        [] { AnonymousIdentifierManager::OnSocialNetworkLogout(); });
    return link;
}

void NetworkInitialiser::RefreshSession(KelnetClient::AuthenticatedKelnetter* client,
                                        System::Action<KelnetClient::KelnetRequest*>* completion)
{
    using KelnetClient::Session::Simple::SimpleSignIn;
    using KelnetClient::Session::Simple::SimpleSignInResponse;
    System::String* identifier = AnonymousIdentifierManager::get_AnonymousIdentifier();
    auto* signIn = ScriptRuntime::New<SimpleSignIn>(identifier);
    if (identifier == nullptr || identifier->get_Length() == 0)
    {
        // Without an identifier of its own the device would sign in as whoever else has none.
        auto* error = ScriptRuntime::New<KelnetClient::KelnetError>();
        error->message =
            ScriptRuntime::Literal<"[Network] There is no anonymous identifier to sign in with; the sign-in is refused.">();
        OrrinEngine::Debug::LogError(error->message);
        signIn->kelnetError = error;
        if (completion)
            completion->Invoke(signIn);
        return;
    }
    signIn->IsFirstUseOfIdentifier = AnonymousIdentifierManager::get_AnonymousIdentifierIsProvisional();
    signIn->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
        [client, completion](KelnetClient::KelnetRequest* request)
        {
            auto* answer = request->kelnetError.Get() ? nullptr
                                                      : ScriptRuntime::Cast<SimpleSignInResponse>(
                                                            reinterpret_cast<System::Object*>(request->kelnetResponse.Get()));
            if (!request->kelnetError.Get() && !NetworkUsableSession(answer))
            {
                // Stored, a session the backend cannot know the player by would be refused at every request, and
                // every refusal would sign in again: the sign-in failed.
                auto* error = ScriptRuntime::New<KelnetClient::KelnetError>();
                error->message =
                    ScriptRuntime::Literal<"[Network] The sign-in's answer holds no usable session; it is refused.">();
                OrrinEngine::Debug::LogError(error->message);
                request->kelnetResponse = nullptr;
                request->kelnetError = error;
            }
            if (!request->kelnetError.Get())
            {
                if (answer->NewIdentifier)
                    AnonymousIdentifierManager::OnNewIdentifierProvidedByServer(answer->NewIdentifier);
                else if (AnonymousIdentifierManager::get_AnonymousIdentifierIsProvisional())
                    AnonymousIdentifierManager::ConfirmProvisionalIdentifier();
                client->set_Session(answer);
            }
            if (completion)
                completion->Invoke(request);
        }));
    client->Send(signIn);
}

} // namespace Network
