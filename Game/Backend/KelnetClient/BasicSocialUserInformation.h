#pragma once

#include "Game/Backend/KelnetClient/KelnetSerialisable.h"

namespace OrrinEngine
{
class Texture2D;
}

namespace KelnetClient::UserAccount::Common
{

// One player as a social network shows them, nested in leaderboard entries and friend lists.
class BasicSocialUserInformation : public KelnetObject
{
    SCRIPT_CLASS(BasicSocialUserInformation)
public:
    BasicSocialUserInformation() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* Identifier = nullptr;
    System::String* DisplayName = nullptr;
    System::String* ImageUrl = nullptr;
    System::String* NetworkUserId = nullptr;
    System::String* Network = nullptr;
    // The downloaded profile picture; kept at run time only, never on the wire.
    ScriptRuntime::Ref<OrrinEngine::Texture2D> Image;
};

} // namespace KelnetClient::UserAccount::Common
