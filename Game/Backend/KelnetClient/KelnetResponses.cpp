/*
 * Writes and reads the members of the client-wide answers and registers their classes with the
 * script runtime. The OnSerialiseMembers and OnDeserialise methods are reached through the slots
 * "SerialiseMembers" and "Deserialise", which the class definitions at the end bind; a class that
 * does not bind a slot uses its base's version. Derived errors leave "message" to KelnetError and
 * add only what is their own.
 */
#include "Game/Backend/KelnetClient/KelnetResponses.h"

#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace KelnetClient
{

using Game::SafeDeserialisation;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

void KelnetError::OnSerialiseMembers(Game::JsonObject* members)
{
    // Names this class and not the object's runtime class, so a KelnetNetworkAccessError, which
    // has no override, is written as "KelnetClient.KelnetError".
    SetClassName(members, ClassOf<KelnetError>());
    members->set_Item(Literal<"message">(), message);
}

void KelnetError::OnDeserialise(Game::JsonObject* members)
{
    message = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"message">());
}

void DownForMaintenanceError::OnSerialiseMembers(Game::JsonObject* members)
{
    KelnetError::OnSerialiseMembers(members);
    // Must follow the base call, which has just set KelnetError's name under the same key; in the
    // other order the answer would go out as a plain KelnetError.
    SetClassName(members, ClassOf<DownForMaintenanceError>());
    // The dictionary holds objects, so the number is boxed, as the 64-bit integer that
    // OnDeserialise asks for.
    members->set_Item(Literal<"utcBackOnlineAt">(), ScriptRuntime::Box(utcBackOnlineAt));
}

// "message" is read once, by the base, so a missing one is reported once.
void DownForMaintenanceError::OnDeserialise(Game::JsonObject* members)
{
    utcBackOnlineAt = SafeDeserialisation::GetValueOrDefault<int64_t>(members, Literal<"utcBackOnlineAt">());
    KelnetError::OnDeserialise(members);
}

// Differs from the base only in the class name, so reading needs no version of its own.
void SessionAuthenticationError::OnSerialiseMembers(Game::JsonObject* members)
{
    KelnetError::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<SessionAuthenticationError>());
}

void KelnetSession::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<KelnetSession>());
    members->set_Item(Literal<"SessionId">(), SessionId);
    members->set_Item(Literal<"SessionHandler">(), SessionHandler);
}

void KelnetSession::OnDeserialise(Game::JsonObject* members)
{
    SessionId = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"SessionId">());
    SessionHandler = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"SessionHandler">());
}

// The class name is the only member, so the text is {"$classname": "KelnetClient.VoidResponse"}.
void VoidResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<VoidResponse>());
}

}

SCRIPT_DEFINE_CLASS(KelnetClient::KelnetError, KelnetClient::KelnetResponse, "KelnetClient", "KelnetError",
                    Game::GetScriptImage)
{
    // The two slot names below must match the abstract methods that KelnetSerialisable declares,
    // since calls are dispatched through those.
    SCRIPT_FIELD(message);
    builder.Override<&KelnetClient::KelnetError::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&KelnetClient::KelnetError::OnDeserialise>("Deserialise");
}

// Binds nothing, so both slots run KelnetError's methods.
SCRIPT_DEFINE_CLASS(KelnetClient::KelnetNetworkAccessError, KelnetClient::KelnetError, "KelnetClient",
                    "KelnetNetworkAccessError", Game::GetScriptImage)
{
}

SCRIPT_DEFINE_CLASS(KelnetClient::DownForMaintenanceError, KelnetClient::KelnetError, "KelnetClient",
                    "DownForMaintenanceError", Game::GetScriptImage)
{
    SCRIPT_FIELD(utcBackOnlineAt);
    builder.Override<&KelnetClient::DownForMaintenanceError::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&KelnetClient::DownForMaintenanceError::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(KelnetClient::SessionAuthenticationError, KelnetClient::KelnetError, "KelnetClient",
                    "SessionAuthenticationError", Game::GetScriptImage)
{
    builder.Override<&KelnetClient::SessionAuthenticationError::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(KelnetClient::KelnetSession, KelnetClient::KelnetResponse, "KelnetClient", "KelnetSession",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(SessionId);
    SCRIPT_FIELD(SessionHandler);
    builder.Override<&KelnetClient::KelnetSession::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&KelnetClient::KelnetSession::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(KelnetClient::VoidResponse, KelnetClient::KelnetResponse, "KelnetClient", "VoidResponse",
                    Game::GetScriptImage)
{
    // Only writing is bound; reading falls to the version that KelnetObject binds.
    builder.Override<&KelnetClient::VoidResponse::OnSerialiseMembers>("SerialiseMembers");
}
