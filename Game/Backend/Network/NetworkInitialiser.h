#pragma once

// Opening or renewing the session of the game's backend client: a sign-in for the anonymous identifier whose
// answer confirms or replaces that identifier and becomes the client's session.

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
    // The two seed nodes of the build ("host:port"), unless the command line named others.
    static std::vector<std::string> SeedAddresses();
    static void SetSeedAddresses(std::vector<std::string> seeds);

    // Builds the game's client on the seeds, links it to the connectivity monitor with the re-authentication
    // handler, and makes it Primary and the game controller's client. Returns the link, null without a monitor.
    static KelnetterLink* InitialiseNetwork();

    // The completion (may be null) runs once the sign-in ends with an answer or an error; a failed sign-in keeps
    // the old session.
    static void RefreshSession(KelnetClient::AuthenticatedKelnetter* client,
                               System::Action<KelnetClient::KelnetRequest*>* completion);
};

}
