#pragma once

#include "Game/Backend/KelnetClient/KelnetSerialisable.h"

// The client-wide answers of the backend: errors, the session and the empty answer.

namespace KelnetClient
{

class KelnetError : public KelnetResponse
{
    SCRIPT_CLASS(KelnetError)
public:
    KelnetError() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* message = nullptr;
};

// Made by the client itself when no server node answers, with the transport's error text; never received, so
// it is not registered, and it goes on the wire as a KelnetError.
class KelnetNetworkAccessError : public KelnetError
{
    SCRIPT_CLASS(KelnetNetworkAccessError)
public:
    KelnetNetworkAccessError() {}
};

class DownForMaintenanceError : public KelnetError
{
    SCRIPT_CLASS(DownForMaintenanceError)
public:
    DownForMaintenanceError() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Milliseconds since 1970 UTC at which the service is announced back; only carried.
    int64_t utcBackOnlineAt = 0;
};

// The session sent with the request is not valid.
class SessionAuthenticationError : public KelnetError
{
    SCRIPT_CLASS(SessionAuthenticationError)
public:
    SessionAuthenticationError() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// Its two values go back to the server as headers.
class KelnetSession : public KelnetResponse
{
    SCRIPT_CLASS(KelnetSession)
public:
    KelnetSession() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* SessionId = nullptr;
    System::String* SessionHandler = nullptr;
};

class VoidResponse : public KelnetResponse
{
    SCRIPT_CLASS(VoidResponse)
public:
    VoidResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

}
