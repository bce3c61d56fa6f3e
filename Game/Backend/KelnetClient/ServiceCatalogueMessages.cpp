/*
 * Turns the region look-up, push registration and localised string messages into JSON members and
 * back. Each message has two methods that share the same keys: OnSerialiseMembers names the class
 * and stores the fields, and OnDeserialise fills the fields from the members. The definitions at
 * the end bind both methods to the script runtime's SerialiseMembers and Deserialise. A field that
 * travels thus appears in three places here, the write, the read and a SCRIPT_FIELD line, and its
 * key must be spelt alike in the first two.
 */
#include "Game/Backend/KelnetClient/ServiceCatalogueMessages.h"

#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace
{

using Game::SafeDeserialisation;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

// The single text fields of these messages are read through here, so a change in how an absent
// value is treated reaches them together. String arrays take another path,
// KelnetClientTools::ReadArray.
System::String* ServiceCatalogueText(Game::JsonObject* members, System::String* key)
{
    return SafeDeserialisation::GetValueOrDefault<System::String*>(members, key);
}

System::Object* ServiceCatalogueArray(ScriptRuntime::ArrayOf<System::String*>* array)
{
    // The cast only changes the pointer's type, as set_Item takes an Object. No element is copied
    // or converted, so the member refers to the message's own array, and a null array is passed on
    // as null.
    return reinterpret_cast<System::Object*>(array);
}

} // namespace

namespace KelnetClient::GeoIP::GeoLocation
{

void GetRegionInformation::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetRegionInformation>());
    members->set_Item(Literal<"LanguageCode">(), LanguageCode);
}

void GetRegionInformation::OnDeserialise(Game::JsonObject* members)
{
    LanguageCode = ServiceCatalogueText(members, Literal<"LanguageCode">());
}

void GetRegionInformationResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    // The class name goes in with the fields because the members alone do not say which message
    // they form. The texts follow without a null test, so an unset one is still passed to
    // set_Item.
    SetClassName(members, ClassOf<GetRegionInformationResponse>());
    members->set_Item(Literal<"CountryIsoCode">(), CountryIsoCode);
    members->set_Item(Literal<"CountryLocalisedName">(), CountryLocalisedName);
    members->set_Item(Literal<"ContinentIsoCode">(), ContinentIsoCode);
    members->set_Item(Literal<"ContinentLocalisedName">(), ContinentLocalisedName);
}

void GetRegionInformationResponse::OnDeserialise(Game::JsonObject* members)
{
    CountryIsoCode = ServiceCatalogueText(members, Literal<"CountryIsoCode">());
    CountryLocalisedName = ServiceCatalogueText(members, Literal<"CountryLocalisedName">());
    ContinentIsoCode = ServiceCatalogueText(members, Literal<"ContinentIsoCode">());
    ContinentLocalisedName = ServiceCatalogueText(members, Literal<"ContinentLocalisedName">());
}

} // namespace KelnetClient::GeoIP::GeoLocation

namespace KelnetClient::PushNotifications::PushNotifier
{

System::String* PushNotificationPlatformName(PushNotificationPlatform platform)
{
    // The switch has no default, so a value outside the three members runs on to the number below
    // it. For example, 1 returns "GoogleCloud", while a cast 3 matches no case and returns "3".
    switch (platform)
    {
    case PushNotificationPlatform::Apple:
        return Literal<"Apple">();
    case PushNotificationPlatform::GoogleCloud:
        return Literal<"GoogleCloud">();
    case PushNotificationPlatform::Amazon:
        return Literal<"Amazon">();
    }
    // An enumeration value without a member goes by its number, as the runtime's enum text does.
    return System::String::New(std::to_string(int32_t(platform)));
}

void RegisterDevice::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<RegisterDevice>());
    members->set_Item(Literal<"DeviceId">(), DeviceId);
    members->set_Item(Literal<"Platform">(), Platform);
}

void RegisterDevice::OnDeserialise(Game::JsonObject* members)
{
    // Platform is kept as the text received and is not mapped back to PushNotificationPlatform, so
    // a name or number that the enumeration lacks survives a read and a later write unchanged.
    DeviceId = ServiceCatalogueText(members, Literal<"DeviceId">());
    Platform = ServiceCatalogueText(members, Literal<"Platform">());
}

} // namespace KelnetClient::PushNotifications::PushNotifier

namespace KelnetClient::Localisation::Core
{

void GetLocalisedStrings::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetLocalisedStrings>());
    members->set_Item(Literal<"SheetName">(), SheetName);
    members->set_Item(Literal<"StringNames">(), ServiceCatalogueArray(StringNames));
    members->set_Item(Literal<"LanguageCode">(), LanguageCode);
}

void GetLocalisedStrings::OnDeserialise(Game::JsonObject* members)
{
    SheetName = ServiceCatalogueText(members, Literal<"SheetName">());
    StringNames = KelnetClientTools::ReadArray<System::String*>(members, Literal<"StringNames">());
    LanguageCode = ServiceCatalogueText(members, Literal<"LanguageCode">());
}

void GetLocalisedStringsResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetLocalisedStringsResponse>());
    // The arrays are paired by index: Values[2] is the text for StringNames[2]. Both are written
    // whole and in their own order, since sorting or filtering one alone would give names the
    // wrong texts.
    members->set_Item(Literal<"StringNames">(), ServiceCatalogueArray(StringNames));
    members->set_Item(Literal<"Values">(), ServiceCatalogueArray(Values));
}

void GetLocalisedStringsResponse::OnDeserialise(Game::JsonObject* members)
{
    // Each array is read on its own, so the pairing rests on the sender having given both the same
    // length and order.
    StringNames = KelnetClientTools::ReadArray<System::String*>(members, Literal<"StringNames">());
    Values = KelnetClientTools::ReadArray<System::String*>(members, Literal<"Values">());
}

} // namespace KelnetClient::Localisation::Core

namespace CatalogueGeoLocation = KelnetClient::GeoIP::GeoLocation;
namespace CataloguePushNotifier = KelnetClient::PushNotifications::PushNotifier;
namespace CatalogueLocalisation = KelnetClient::Localisation::Core;

// Expects a ClassBuilder named builder in scope and a Type that can be named from outside its
// namespace. It expands to two statements and leaves out the last semicolon, which the line that
// uses it supplies.
#define GRUM_CATALOGUE_MESSAGE_OVERRIDES(Type)                                                                         \
    builder.Override<&Type::OnSerialiseMembers>("SerialiseMembers");                                                  \
    builder.Override<&Type::OnDeserialise>("Deserialise")

// The texts give the script namespace and class name, and the second argument the parent, which
// has to agree with the C++ base in the header.
SCRIPT_DEFINE_CLASS(CatalogueGeoLocation::GetRegionInformation, KelnetClient::KelnetRequest, "KelnetClient.GeoIP.GeoLocation",
                    "GetRegionInformation", Game::GetScriptImage)
{
    SCRIPT_FIELD(LanguageCode);
    GRUM_CATALOGUE_MESSAGE_OVERRIDES(CatalogueGeoLocation::GetRegionInformation);
}

SCRIPT_DEFINE_CLASS(CatalogueGeoLocation::GetRegionInformationResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.GeoIP.GeoLocation", "GetRegionInformationResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(CountryIsoCode);
    SCRIPT_FIELD(CountryLocalisedName);
    SCRIPT_FIELD(ContinentIsoCode);
    SCRIPT_FIELD(ContinentLocalisedName);
    GRUM_CATALOGUE_MESSAGE_OVERRIDES(CatalogueGeoLocation::GetRegionInformationResponse);
}

SCRIPT_DEFINE_CLASS(CataloguePushNotifier::RegisterDevice, KelnetClient::KelnetRequest,
                    "KelnetClient.PushNotifications.PushNotifier", "RegisterDevice", Game::GetScriptImage)
{
    SCRIPT_FIELD(DeviceId);
    SCRIPT_FIELD(Platform);
    GRUM_CATALOGUE_MESSAGE_OVERRIDES(CataloguePushNotifier::RegisterDevice);
}

SCRIPT_DEFINE_CLASS(CatalogueLocalisation::GetLocalisedStrings, KelnetClient::KelnetRequest,
                    "KelnetClient.Localisation.Core", "GetLocalisedStrings", Game::GetScriptImage)
{
    SCRIPT_FIELD(SheetName);
    SCRIPT_FIELD(StringNames);
    SCRIPT_FIELD(LanguageCode);
    GRUM_CATALOGUE_MESSAGE_OVERRIDES(CatalogueLocalisation::GetLocalisedStrings);
}

SCRIPT_DEFINE_CLASS(CatalogueLocalisation::GetLocalisedStringsResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.Localisation.Core", "GetLocalisedStringsResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(StringNames);
    SCRIPT_FIELD(Values);
    GRUM_CATALOGUE_MESSAGE_OVERRIDES(CatalogueLocalisation::GetLocalisedStringsResponse);
}
