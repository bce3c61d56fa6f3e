#pragma once

#include "Game/Backend/KelnetClient/KelnetResponses.h"

#include <cstdint>

// The service's bulletins: notices to every player within a time window, or from one player to another with an
// optional read receipt, fetched as the active ones and marked read by name.

namespace KelnetClient::Bulletin::Core
{

class Bulletin : public KelnetObject
{
    SCRIPT_CLASS(Bulletin)
public:
    Bulletin() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int64_t UniqueIdentifier = 0;
    // The name the game remembers a shown bulletin by and marks it read with.
    System::String* Identifier = nullptr;
    int32_t Priority = 0;
};

class UserBulletin : public Bulletin
{
    SCRIPT_CLASS(UserBulletin)
public:
    UserBulletin() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* TargetUserIdentifier = nullptr;
    System::String* SourceUserIdentifier = nullptr;
    bool RequestedReceipt = false;
    int64_t SentTimestamp = 0;
};

class ReceiptBulletin : public UserBulletin
{
    SCRIPT_CLASS(ReceiptBulletin)
public:
    ReceiptBulletin() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int64_t ReceivedTimestamp = 0;
    // Any registered bulletin kind, by its own class name.
    Bulletin* OriginalBulletin = nullptr;
};

// Active from StartTimestamp to EndTimestamp, milliseconds since 1970 on the server's clock.
class GlobalBulletin : public Bulletin
{
    SCRIPT_CLASS(GlobalBulletin)
public:
    GlobalBulletin() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int64_t StartTimestamp = 0;
    int64_t EndTimestamp = 0;
};

class GetActiveBulletins : public KelnetRequest
{
    SCRIPT_CLASS(GetActiveBulletins)
public:
    GetActiveBulletins() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// Test bulletins from a named document on the server instead of the live ones.
class GetDebugBulletins : public KelnetRequest
{
    SCRIPT_CLASS(GetDebugBulletins)
public:
    GetDebugBulletins() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* DebugDocumentName = nullptr;
};

class MarkBulletinsAsRead : public KelnetRequest
{
    SCRIPT_CLASS(MarkBulletinsAsRead)
public:
    MarkBulletinsAsRead() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<int64_t>* UniqueIdentifiers = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* Identifiers = nullptr;
};

class GetActiveBulletinsResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetActiveBulletinsResponse)
public:
    GetActiveBulletinsResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Each element of its own registered kind, in the server's order.
    ScriptRuntime::ArrayOf<Bulletin*>* Bulletins = nullptr;
};

} // namespace KelnetClient::Bulletin::Core
