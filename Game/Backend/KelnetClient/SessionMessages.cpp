/*
 * Turns sign-in, sign-out and server list messages into JSON members and back, and registers their
 * classes with the script runtime. The requests without fields write just their class name, while
 * the others read back the same keys they write. SimpleSignInResponse is itself a KelnetSession,
 * so it leaves the session's part to its base in both directions and adds one field of its own.
 */
#include "Game/Backend/KelnetClient/SessionMessages.h"

#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace KelnetClient::Session::Simple
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

void SimpleSignIn::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<SimpleSignIn>());
    members->set_Item(Literal<"Identifier">(), Identifier);
    // A bool is a plain value and set_Item stores objects, so it is boxed first; Identifier is
    // already an object and goes in as it is.
    members->set_Item(Literal<"IsFirstUseOfIdentifier">(), Box(IsFirstUseOfIdentifier));
}

void SimpleSignIn::OnDeserialise(Game::JsonObject* members)
{
    Identifier = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"Identifier">());
    IsFirstUseOfIdentifier = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"IsFirstUseOfIdentifier">());
}

void SimpleSignInResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    KelnetSession::OnSerialiseMembers(members);
    // The class name is set after the base has written its members, so that SimpleSignInResponse
    // is the name that stands. With the two calls swapped, a name written by the base would
    // replace it.
    SetClassName(members, ClassOf<SimpleSignInResponse>());
    members->set_Item(Literal<"NewIdentifier">(), NewIdentifier);
}

void SimpleSignInResponse::OnDeserialise(Game::JsonObject* members)
{
    NewIdentifier = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"NewIdentifier">());
    // The session's own members come from the same JSON object, so this call is needed as well;
    // without it only NewIdentifier would be filled.
    KelnetSession::OnDeserialise(members);
}

void SimpleSignOut::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<SimpleSignOut>());
}

} // namespace KelnetClient::Session::Simple

namespace KelnetClient::Plink::LoadBalancing
{

using Game::SafeDeserialisation;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

void GetServerList::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetServerList>());
}

void GetServerListResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetServerListResponse>());
    // These two keys begin with a lower-case letter, unlike the others here, and the read below
    // must spell them the same way.
    members->set_Item(Literal<"serverList">(), reinterpret_cast<System::Object*>(serverList));
    members->set_Item(Literal<"dateTime">(), ScriptRuntime::Box(dateTime));
}

void GetServerListResponse::OnDeserialise(Game::JsonObject* members)
{
    serverList = KelnetClientTools::ReadArray<System::String*>(members, Literal<"serverList">());
    // Read as 64 bits because a millisecond count outgrows 32 bits quickly: 2,147,483,647 ms is
    // less than 25 days.
    dateTime = SafeDeserialisation::GetValueOrDefault<int64_t>(members, Literal<"dateTime">());
}

} // namespace KelnetClient::Plink::LoadBalancing

namespace SessionSignIn = KelnetClient::Session::Simple;
namespace SessionServerList = KelnetClient::Plink::LoadBalancing;

#define GRUM_SESSION_MESSAGE_OVERRIDES(Type)                                                                           \
    builder.Override<&Type::OnSerialiseMembers>("SerialiseMembers");                                                  \
    builder.Override<&Type::OnDeserialise>("Deserialise")

SCRIPT_DEFINE_CLASS(SessionSignIn::SimpleSignIn, KelnetClient::KelnetRequest, "KelnetClient.Session.Simple",
                    "SimpleSignIn", Game::GetScriptImage)
{
    SCRIPT_FIELD(Identifier);
    SCRIPT_FIELD(IsFirstUseOfIdentifier);
    // Makes the constructor that takes the identifier known to the runtime. It leaves
    // IsFirstUseOfIdentifier false, so a caller that needs true sets it afterwards.
    builder.Constructor<System::String*>();
    GRUM_SESSION_MESSAGE_OVERRIDES(SessionSignIn::SimpleSignIn);
}

SCRIPT_DEFINE_CLASS(SessionSignIn::SimpleSignInResponse, KelnetClient::KelnetSession, "KelnetClient.Session.Simple",
                    "SimpleSignInResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(NewIdentifier);
    GRUM_SESSION_MESSAGE_OVERRIDES(SessionSignIn::SimpleSignInResponse);
}

SCRIPT_DEFINE_CLASS(SessionSignIn::SimpleSignOut, KelnetClient::KelnetRequest, "KelnetClient.Session.Simple",
                    "SimpleSignOut", Game::GetScriptImage)
{
    // SimpleSignOut declares no OnDeserialise of its own, so only the write is overridden and
    // reading stays with KelnetRequest.
    builder.Override<&SessionSignIn::SimpleSignOut::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(SessionServerList::GetServerList, KelnetClient::KelnetRequest, "KelnetClient.Plink.LoadBalancing",
                    "GetServerList", Game::GetScriptImage)
{
    builder.Override<&SessionServerList::GetServerList::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(SessionServerList::GetServerListResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.Plink.LoadBalancing", "GetServerListResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(serverList);
    SCRIPT_FIELD(dateTime);
    GRUM_SESSION_MESSAGE_OVERRIDES(SessionServerList::GetServerListResponse);
}
