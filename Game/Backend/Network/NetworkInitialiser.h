#pragma once

// Opening or renewing the session of the game's backend client: a sign-in for the anonymous identifier whose
// answer confirms or replaces that identifier and becomes the client's session.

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

class NetworkInitialiser
{
public:
    // The completion (may be null) runs once the sign-in ends with an answer or an error; a failed sign-in keeps
    // the old session.
    static void RefreshSession(KelnetClient::AuthenticatedKelnetter* client,
                               System::Action<KelnetClient::KelnetRequest*>* completion);
};

}
