/*
 * Converts the Facebook sign-in and friends messages to and from JSON objects, and registers their
 * classes with the script runtime. Each message stamps its class name and writes its fields under
 * literal keys; those that read themselves back look up the same keys. The registrations at the
 * end tie these C++ methods to the runtime's SerialiseMembers and Deserialise slots. A new field
 * therefore needs a write, a read and a registration that agree with one another.
 */
#include "Game/Backend/KelnetClient/FacebookMessages.h"

#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace KelnetClient::Facebook
{

namespace
{
// Fixes the lookup type to String* in one place, so the text fields of these messages all treat an
// unusable entry alike, through GetValueOrDefault.
System::String* ReadFacebookText(Game::JsonObject* members, System::String* key)
{
    return Game::SafeDeserialisation::GetValueOrDefault<System::String*>(members, key);
}
} // namespace

using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

// The keys here must match those in OnDeserialise letter for letter, since nothing ties the two
// lists together at compile time.
void SignIn::ConnectFacebook::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<ConnectFacebook>());
    members->set_Item(Literal<"UserId">(), UserId);
    members->set_Item(Literal<"AccessToken">(), AccessToken);
}

// Assigns both fields whatever the object holds, so values set by a constructor do not survive a
// read.
void SignIn::ConnectFacebook::OnDeserialise(Game::JsonObject* members)
{
    UserId = ReadFacebookText(members, Literal<"UserId">());
    AccessToken = ReadFacebookText(members, Literal<"AccessToken">());
}

// All three texts are written even when null, so a response that links no existing identifier
// still has that key in its JSON.
void SignIn::ConnectFacebookResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<ConnectFacebookResponse>());
    members->set_Item(Literal<"NewAccessToken">(), NewAccessToken);
    members->set_Item(Literal<"DisplayName">(), DisplayName);
    members->set_Item(Literal<"ExistingIdentifier">(), ExistingIdentifier);
}

void SignIn::ConnectFacebookResponse::OnDeserialise(Game::JsonObject* members)
{
    NewAccessToken = ReadFacebookText(members, Literal<"NewAccessToken">());
    DisplayName = ReadFacebookText(members, Literal<"DisplayName">());
    ExistingIdentifier = ReadFacebookText(members, Literal<"ExistingIdentifier">());
}

void SignIn::DisconnectFacebook::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<DisconnectFacebook>());
    members->set_Item(Literal<"UserId">(), UserId);
}

// The user id is this request's only field, and there is no constructor taking it, so a caller
// sets it after construction.
void SignIn::DisconnectFacebook::OnDeserialise(Game::JsonObject* members)
{
    UserId = ReadFacebookText(members, Literal<"UserId">());
}

// The base class writes its error members first and the class name is set last, so the name
// recorded at the end is this class's and not one the base may have set.
void SignIn::FacebookRequiresLogin::OnSerialiseMembers(Game::JsonObject* members)
{
    KelnetError::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<FacebookRequiresLogin>());
}

void Friends::GetFacebookFriends::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetFacebookFriends>());
    members->set_Item(Literal<"UserId">(), UserId);
}

void Friends::GetFacebookFriends::OnDeserialise(Game::JsonObject* members)
{
    UserId = ReadFacebookText(members, Literal<"UserId">());
}

// The array goes in as one value; its elements are not converted here.
void Friends::GetFacebookFriendsResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetFacebookFriendsResponse>());
    members->set_Item(Literal<"Friends">(), Friends);
}

void Friends::GetFacebookFriendsResponse::OnDeserialise(Game::JsonObject* members)
{
    // The element type is spelled out because the JSON array carries no C++ type; it must stay the
    // same as the element type of the Friends field.
    Friends =
        KelnetClientTools::ReadArray<UserAccount::Common::BasicSocialUserInformation*>(members, Literal<"Friends">());
}

} // namespace KelnetClient::Facebook

namespace FacebookSignIn = KelnetClient::Facebook::SignIn;
namespace FacebookFriends = KelnetClient::Facebook::Friends;

// The second argument repeats the C++ base class, and the two strings give the namespace and name
// the runtime knows the class by. Override binds each On method to a named runtime slot, which is
// how a call made through the base reaches it.
SCRIPT_DEFINE_CLASS(FacebookSignIn::ConnectFacebook, KelnetClient::KelnetRequest, "KelnetClient.Facebook.SignIn",
                    "ConnectFacebook", Game::GetScriptImage)
{
    SCRIPT_FIELD(UserId);
    SCRIPT_FIELD(AccessToken);
    builder.Override<&FacebookSignIn::ConnectFacebook::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&FacebookSignIn::ConnectFacebook::OnDeserialise>("Deserialise");
}

// Response classes name KelnetResponse as their base where requests name KelnetRequest, matching
// the C++ declarations.
SCRIPT_DEFINE_CLASS(FacebookSignIn::ConnectFacebookResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.Facebook.SignIn", "ConnectFacebookResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(NewAccessToken);
    SCRIPT_FIELD(DisplayName);
    SCRIPT_FIELD(ExistingIdentifier);
    builder.Override<&FacebookSignIn::ConnectFacebookResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&FacebookSignIn::ConnectFacebookResponse::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(FacebookSignIn::DisconnectFacebook, KelnetClient::KelnetRequest, "KelnetClient.Facebook.SignIn",
                    "DisconnectFacebook", Game::GetScriptImage)
{
    SCRIPT_FIELD(UserId);
    builder.Override<&FacebookSignIn::DisconnectFacebook::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&FacebookSignIn::DisconnectFacebook::OnDeserialise>("Deserialise");
}

// Only writing is overridden. The class adds no fields of its own, so reading stays with what
// KelnetError provides.
SCRIPT_DEFINE_CLASS(FacebookSignIn::FacebookRequiresLogin, KelnetClient::KelnetError, "KelnetClient.Facebook.SignIn",
                    "FacebookRequiresLogin", Game::GetScriptImage)
{
    builder.Override<&FacebookSignIn::FacebookRequiresLogin::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(FacebookFriends::GetFacebookFriends, KelnetClient::KelnetRequest, "KelnetClient.Facebook.Friends",
                    "GetFacebookFriends", Game::GetScriptImage)
{
    SCRIPT_FIELD(UserId);
    builder.Override<&FacebookFriends::GetFacebookFriends::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&FacebookFriends::GetFacebookFriends::OnDeserialise>("Deserialise");
}

// Friends is registered like the text fields although it holds an array; the macro takes just the
// member's name.
SCRIPT_DEFINE_CLASS(FacebookFriends::GetFacebookFriendsResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.Facebook.Friends", "GetFacebookFriendsResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(Friends);
    builder.Override<&FacebookFriends::GetFacebookFriendsResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&FacebookFriends::GetFacebookFriendsResponse::OnDeserialise>("Deserialise");
}
