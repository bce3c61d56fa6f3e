#pragma once

// Opening or renewing the session of the game's backend client: a sign-in for the anonymous identifier whose
// answer confirms or replaces that identifier and becomes the client's session.

#include <functional>
#include <string>
#include <vector>

namespace System
{
template <class... A>
class Action;
}

namespace KelnetClient
{
class AuthenticatedKelnetter;
class KelnetRequest;
}

namespace Network
{

class KelnetterLink;

class NetworkInitialiser
{
public:
    // The seed nodes ("host:port") of the build setting, unless the command line named others; a build without
    // them stays offline.
    static std::vector<std::string> SeedAddresses();
    static void SetSeedAddresses(std::vector<std::string> seeds);

    // Builds the game's client on the seeds, links it to the connectivity monitor (made when the scene has none)
    // with the re-authentication handler and makes the link Primary. The client sends through the HTTP queue the
    // scene woke before. Null, and nothing made, without seeds.
    static KelnetterLink* InitialiseNetwork();

    // The re-authentication handler the start-up links: signs in again and tells the completion whether a
    // session was restored.
    static void Reauthenticate(KelnetClient::AuthenticatedKelnetter* failed, std::function<void(bool)> completion);

    // The completion (may be null) runs once the sign-in ends with an answer or an error; a failed sign-in keeps
    // the old session.
    static void RefreshSession(KelnetClient::AuthenticatedKelnetter* client,
                               System::Action<KelnetClient::KelnetRequest*>* completion);
};

}
