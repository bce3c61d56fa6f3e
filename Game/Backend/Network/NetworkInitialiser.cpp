#include "Game/Backend/Network/NetworkInitialiser.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/SessionMessages.h"
#include "Game/Backend/Network/AnonymousIdentifierManager.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

namespace Network
{

void NetworkInitialiser::RefreshSession(KelnetClient::AuthenticatedKelnetter* client,
                                        System::Action<KelnetClient::KelnetRequest*>* completion)
{
    using KelnetClient::Session::Simple::SimpleSignIn;
    using KelnetClient::Session::Simple::SimpleSignInResponse;
    auto* signIn = ScriptRuntime::New<SimpleSignIn>(AnonymousIdentifierManager::get_AnonymousIdentifier());
    signIn->IsFirstUseOfIdentifier = AnonymousIdentifierManager::get_AnonymousIdentifierIsProvisional();
    signIn->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
        [client, completion](KelnetClient::KelnetRequest* request)
        {
            if (!request->kelnetError.Get())
            {
                auto* answer = ScriptRuntime::Cast<SimpleSignInResponse>(
                    reinterpret_cast<System::Object*>(request->kelnetResponse.Get()));
                if (answer && answer->NewIdentifier)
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
