/*
 * Converts bulletins, and the requests and response that carry them, to and from JSON, then
 * registers each class with the script runtime. The bulletin kinds form a chain in which each
 * level handles its own members and calls its direct base for the rest. The requests and the
 * response stand alone and call no base. Keys must match between the two directions, and a new
 * member needs a line in both methods as well as a field registration.
 */
#include "Game/Backend/KelnetClient/BulletinMessages.h"

#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace KelnetClient::Bulletin::Core
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

void Bulletin::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<Bulletin>());
    // Numbers and flags are boxed because the JSON object stores its values as script objects;
    // strings already are.
    members->set_Item(Literal<"UniqueIdentifier">(), Box(UniqueIdentifier));
    members->set_Item(Literal<"Identifier">(), Identifier);
    members->set_Item(Literal<"Priority">(), Box(Priority));
}

void Bulletin::OnDeserialise(Game::JsonObject* members)
{
    UniqueIdentifier = SafeDeserialisation::GetValueOrDefault<int64_t>(members, Literal<"UniqueIdentifier">());
    Identifier = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"Identifier">());
    // Priority is the only 32-bit number among these messages and has its own reader, while the
    // 64-bit ones go through GetValueOrDefault.
    Priority = KelnetClientTools::ReadInt32InRange(members, Literal<"Priority">());
}

void UserBulletin::OnSerialiseMembers(Game::JsonObject* members)
{
    Bulletin::OnSerialiseMembers(members);
    // The base call has just written the name of Bulletin, so the class name must be set after it.
    // In the opposite order the record would go out labelled as a plain Bulletin.
    SetClassName(members, ClassOf<UserBulletin>());
    members->set_Item(Literal<"TargetUserIdentifier">(), TargetUserIdentifier);
    members->set_Item(Literal<"SourceUserIdentifier">(), SourceUserIdentifier);
    members->set_Item(Literal<"RequestedReceipt">(), Box(RequestedReceipt));
    members->set_Item(Literal<"SentTimestamp">(), Box(SentTimestamp));
}

void UserBulletin::OnDeserialise(Game::JsonObject* members)
{
    TargetUserIdentifier =
        SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"TargetUserIdentifier">());
    SourceUserIdentifier =
        SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"SourceUserIdentifier">());
    RequestedReceipt = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"RequestedReceipt">());
    SentTimestamp = SafeDeserialisation::GetValueOrDefault<int64_t>(members, Literal<"SentTimestamp">());
    // Reading has no such order to keep, because base and derived class fill separate fields.
    Bulletin::OnDeserialise(members);
}

void ReceiptBulletin::OnSerialiseMembers(Game::JsonObject* members)
{
    // The class name is written three times along this chain, as Bulletin, UserBulletin and
    // finally ReceiptBulletin, and the last one stands.
    UserBulletin::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<ReceiptBulletin>());
    members->set_Item(Literal<"ReceivedTimestamp">(), Box(ReceivedTimestamp));
    // The original is stored as a nested object, not as text, and a null original is stored as a
    // null value.
    members->set_Item(Literal<"OriginalBulletin">(), reinterpret_cast<System::Object*>(OriginalBulletin));
}

void ReceiptBulletin::OnDeserialise(Game::JsonObject* members)
{
    ReceivedTimestamp = SafeDeserialisation::GetValueOrDefault<int64_t>(members, Literal<"ReceivedTimestamp">());
    OriginalBulletin = KelnetClientTools::ReadRecord<Bulletin>(members, Literal<"OriginalBulletin">());
    // Calling the direct base is enough, since UserBulletin passes the same members on to
    // Bulletin.
    UserBulletin::OnDeserialise(members);
}

void GlobalBulletin::OnSerialiseMembers(Game::JsonObject* members)
{
    Bulletin::OnSerialiseMembers(members);
    // Replaces the name the base call wrote, as in UserBulletin.
    SetClassName(members, ClassOf<GlobalBulletin>());
    members->set_Item(Literal<"StartTimestamp">(), Box(StartTimestamp));
    members->set_Item(Literal<"EndTimestamp">(), Box(EndTimestamp));
}

void GlobalBulletin::OnDeserialise(Game::JsonObject* members)
{
    StartTimestamp = SafeDeserialisation::GetValueOrDefault<int64_t>(members, Literal<"StartTimestamp">());
    EndTimestamp = SafeDeserialisation::GetValueOrDefault<int64_t>(members, Literal<"EndTimestamp">());
    Bulletin::OnDeserialise(members);
}

void GetActiveBulletins::OnSerialiseMembers(Game::JsonObject* members)
{
    // The request has no parameters, so its class name is all that this method writes.
    SetClassName(members, ClassOf<GetActiveBulletins>());
}

void GetDebugBulletins::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetDebugBulletins>());
    // The name is stored even when it is null, so the key is present in either case.
    members->set_Item(Literal<"DebugDocumentName">(), DebugDocumentName);
}

void GetDebugBulletins::OnDeserialise(Game::JsonObject* members)
{
    DebugDocumentName = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"DebugDocumentName">());
}

void MarkBulletinsAsRead::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<MarkBulletinsAsRead>());
    // The two lists are written independently: nothing here pairs their elements or requires equal
    // lengths, and a list left null goes out as a null value.
    members->set_Item(Literal<"UniqueIdentifiers">(), reinterpret_cast<System::Object*>(UniqueIdentifiers));
    members->set_Item(Literal<"Identifiers">(), reinterpret_cast<System::Object*>(Identifiers));
}

void MarkBulletinsAsRead::OnDeserialise(Game::JsonObject* members)
{
    // Each read replaces the whole array and adds nothing to an earlier one.
    UniqueIdentifiers = KelnetClientTools::ReadArray<int64_t>(members, Literal<"UniqueIdentifiers">());
    Identifiers = KelnetClientTools::ReadArray<System::String*>(members, Literal<"Identifiers">());
}

void GetActiveBulletinsResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetActiveBulletinsResponse>());
    members->set_Item(Literal<"Bulletins">(), reinterpret_cast<System::Object*>(Bulletins));
}

void GetActiveBulletinsResponse::OnDeserialise(Game::JsonObject* members)
{
    // The element type is the base class, so one array can hold user, receipt and global bulletins
    // together.
    Bulletins = KelnetClientTools::ReadArray<Bulletin*>(members, Literal<"Bulletins">());
}

} // namespace KelnetClient::Bulletin::Core

namespace BulletinCore = KelnetClient::Bulletin::Core;

// Usable only inside a SCRIPT_DEFINE_CLASS body, where builder is in scope. Type is the bare class
// name, because the macro puts BulletinCore:: in front. The last statement has no semicolon, so
// the line using the macro supplies it.
#define GRUM_BULLETIN_OVERRIDES(Type)                                                                                  \
    builder.Override<&BulletinCore::Type::OnSerialiseMembers>("SerialiseMembers");                                    \
    builder.Override<&BulletinCore::Type::OnDeserialise>("Deserialise")

SCRIPT_DEFINE_CLASS(BulletinCore::Bulletin, KelnetClient::KelnetObject, "KelnetClient.Bulletin.Core", "Bulletin",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(UniqueIdentifier);
    SCRIPT_FIELD(Identifier);
    SCRIPT_FIELD(Priority);
    GRUM_BULLETIN_OVERRIDES(Bulletin);
}

// The parent given here has to agree with the C++ base class, and the same holds for each
// registration below.
SCRIPT_DEFINE_CLASS(BulletinCore::UserBulletin, BulletinCore::Bulletin, "KelnetClient.Bulletin.Core", "UserBulletin",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(TargetUserIdentifier);
    SCRIPT_FIELD(SourceUserIdentifier);
    SCRIPT_FIELD(RequestedReceipt);
    SCRIPT_FIELD(SentTimestamp);
    // Binds the same two script names as Bulletin does, this time to the UserBulletin methods,
    // which call the base versions themselves.
    GRUM_BULLETIN_OVERRIDES(UserBulletin);
}

// The parent is UserBulletin and not Bulletin, matching the base calls in both conversion methods.
SCRIPT_DEFINE_CLASS(BulletinCore::ReceiptBulletin, BulletinCore::UserBulletin, "KelnetClient.Bulletin.Core",
                    "ReceiptBulletin", Game::GetScriptImage)
{
    SCRIPT_FIELD(ReceivedTimestamp);
    SCRIPT_FIELD(OriginalBulletin);
    GRUM_BULLETIN_OVERRIDES(ReceiptBulletin);
}

SCRIPT_DEFINE_CLASS(BulletinCore::GlobalBulletin, BulletinCore::Bulletin, "KelnetClient.Bulletin.Core",
                    "GlobalBulletin", Game::GetScriptImage)
{
    SCRIPT_FIELD(StartTimestamp);
    SCRIPT_FIELD(EndTimestamp);
    GRUM_BULLETIN_OVERRIDES(GlobalBulletin);
}

SCRIPT_DEFINE_CLASS(BulletinCore::GetActiveBulletins, KelnetClient::KelnetRequest, "KelnetClient.Bulletin.Core",
                    "GetActiveBulletins", Game::GetScriptImage)
{
    // The macro does not fit here, because this class declares no OnDeserialise of its own.
    builder.Override<&BulletinCore::GetActiveBulletins::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(BulletinCore::GetDebugBulletins, KelnetClient::KelnetRequest, "KelnetClient.Bulletin.Core",
                    "GetDebugBulletins", Game::GetScriptImage)
{
    SCRIPT_FIELD(DebugDocumentName);
    GRUM_BULLETIN_OVERRIDES(GetDebugBulletins);
}

SCRIPT_DEFINE_CLASS(BulletinCore::MarkBulletinsAsRead, KelnetClient::KelnetRequest, "KelnetClient.Bulletin.Core",
                    "MarkBulletinsAsRead", Game::GetScriptImage)
{
    SCRIPT_FIELD(UniqueIdentifiers);
    SCRIPT_FIELD(Identifiers);
    GRUM_BULLETIN_OVERRIDES(MarkBulletinsAsRead);
}

SCRIPT_DEFINE_CLASS(BulletinCore::GetActiveBulletinsResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.Bulletin.Core", "GetActiveBulletinsResponse", Game::GetScriptImage)
{
    // The field is registered under its member name, which is also the JSON key used above.
    SCRIPT_FIELD(Bulletins);
    GRUM_BULLETIN_OVERRIDES(GetActiveBulletinsResponse);
}
