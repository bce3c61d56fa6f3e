#pragma once

#include "Game/Backend/KelnetClient/KelnetResponses.h"

namespace KelnetClient::UserAccount::Common
{
class BasicSocialUserInformation;
}

// Linking the player's backend identity to a Facebook account, and the friends who also play.

namespace KelnetClient::Facebook::SignIn
{

class ConnectFacebook : public KelnetRequest
{
    SCRIPT_CLASS(ConnectFacebook)
public:
    // Without an access token only the user id is sent, and the token goes out as null.
    explicit ConnectFacebook(System::String* userId) : UserId(userId) {}
    ConnectFacebook(System::String* userId, System::String* accessToken) : UserId(userId), AccessToken(accessToken) {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* UserId = nullptr;
    System::String* AccessToken = nullptr;
};

class ConnectFacebookResponse : public KelnetResponse
{
    SCRIPT_CLASS(ConnectFacebookResponse)
public:
    ConnectFacebookResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* NewAccessToken = nullptr;
    System::String* DisplayName = nullptr;
    // The backend identifier already linked to this account, which the client adopts.
    System::String* ExistingIdentifier = nullptr;
};

class DisconnectFacebook : public KelnetRequest
{
    SCRIPT_CLASS(DisconnectFacebook)
public:
    DisconnectFacebook() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* UserId = nullptr;
};

// The request needs a linked Facebook login that the player does not have.
class FacebookRequiresLogin : public KelnetError
{
    SCRIPT_CLASS(FacebookRequiresLogin)
public:
    FacebookRequiresLogin() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

} // namespace KelnetClient::Facebook::SignIn

namespace KelnetClient::Facebook::Friends
{

class GetFacebookFriends : public KelnetRequest
{
    SCRIPT_CLASS(GetFacebookFriends)
public:
    explicit GetFacebookFriends(System::String* userId) : UserId(userId) {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* UserId = nullptr;
};

class GetFacebookFriendsResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetFacebookFriendsResponse)
public:
    GetFacebookFriendsResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // The friends who also play.
    ScriptRuntime::ArrayOf<UserAccount::Common::BasicSocialUserInformation*>* Friends = nullptr;
};

} // namespace KelnetClient::Facebook::Friends
