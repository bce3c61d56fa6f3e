#pragma once

#include "Game/Backend/KelnetClient/KelnetResponses.h"

#include <cstdint>

// Opening a session for the anonymous identifier, and the server list the client sends to.

namespace KelnetClient::Session::Simple
{

class SimpleSignIn : public KelnetRequest
{
    SCRIPT_CLASS(SimpleSignIn)
public:
    SimpleSignIn() {}
    explicit SimpleSignIn(System::String* identifier) : Identifier(identifier) {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* Identifier = nullptr;
    // True while the identifier has never been confirmed by the server.
    bool IsFirstUseOfIdentifier = false;
};

class SimpleSignInResponse : public KelnetSession
{
    SCRIPT_CLASS(SimpleSignInResponse)
public:
    SimpleSignInResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Set when the sent identifier clashed with another player's: the client takes this one instead.
    System::String* NewIdentifier = nullptr;
};

class SimpleSignOut : public KelnetRequest
{
    SCRIPT_CLASS(SimpleSignOut)
public:
    SimpleSignOut() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

} // namespace KelnetClient::Session::Simple

namespace KelnetClient::Plink::LoadBalancing
{

class GetServerList : public KelnetRequest
{
    SCRIPT_CLASS(GetServerList)
public:
    GetServerList() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class GetServerListResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetServerListResponse)
public:
    GetServerListResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<System::String*>* serverList = nullptr;
    // Milliseconds since 1970 UTC on the server's clock.
    int64_t dateTime = 0;
};

} // namespace KelnetClient::Plink::LoadBalancing
