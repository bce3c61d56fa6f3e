/*
 * Converts a social user record to and from JSON and registers the class with the script runtime.
 * The registration at the end binds the two conversion methods to the script names
 * SerialiseMembers and Deserialise.
 */
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"

#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Rendering/Texture.h"

namespace KelnetClient::UserAccount::Common
{

using Game::SafeDeserialisation;
using ScriptRuntime::Literal;

void BasicSocialUserInformation::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ScriptRuntime::ClassOf<BasicSocialUserInformation>());
    // Each key must be spelled exactly as in OnDeserialise, or the value is lost when a written
    // record is read back.
    members->set_Item(Literal<"Identifier">(), Identifier);
    members->set_Item(Literal<"DisplayName">(), DisplayName);
    members->set_Item(Literal<"ImageUrl">(), ImageUrl);
    members->set_Item(Literal<"NetworkUserId">(), NetworkUserId);
    members->set_Item(Literal<"Network">(), Network);
}

void BasicSocialUserInformation::OnDeserialise(Game::JsonObject* members)
{
    // All five texts are assigned on each read, so none survives from earlier use of the object.
    // Image is not touched, so a picture already set stays.
    Identifier = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"Identifier">());
    DisplayName = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"DisplayName">());
    ImageUrl = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"ImageUrl">());
    NetworkUserId = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"NetworkUserId">());
    Network = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"Network">());
}

} // namespace KelnetClient::UserAccount::Common

SCRIPT_DEFINE_CLASS(KelnetClient::UserAccount::Common::BasicSocialUserInformation, KelnetClient::KelnetObject,
                    "KelnetClient.UserAccount.Common", "BasicSocialUserInformation", Game::GetScriptImage)
{
    SCRIPT_FIELD(Identifier);
    SCRIPT_FIELD(DisplayName);
    SCRIPT_FIELD(ImageUrl);
    SCRIPT_FIELD(NetworkUserId);
    SCRIPT_FIELD(Network);
    // Registered as a script field like the others, although neither conversion method handles it.
    SCRIPT_FIELD(Image);
    builder.Override<&KelnetClient::UserAccount::Common::BasicSocialUserInformation::OnSerialiseMembers>(
        "SerialiseMembers");
    builder.Override<&KelnetClient::UserAccount::Common::BasicSocialUserInformation::OnDeserialise>("Deserialise");
}
