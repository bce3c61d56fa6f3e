#pragma once

#include "Game/Backend/KelnetClient/KelnetResponses.h"

#include <cstdint>

// Region look-up, push registration and server-side strings. The game sends only RegisterDevice; the others
// belong to the service catalogue and are registered so their answers can be read.

namespace KelnetClient::GeoIP::GeoLocation
{

class GetRegionInformation : public KelnetRequest
{
    SCRIPT_CLASS(GetRegionInformation)
public:
    GetRegionInformation() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* LanguageCode = nullptr;
};

class GetRegionInformationResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetRegionInformationResponse)
public:
    GetRegionInformationResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* CountryIsoCode = nullptr;
    System::String* CountryLocalisedName = nullptr;
    System::String* ContinentIsoCode = nullptr;
    System::String* ContinentLocalisedName = nullptr;
};

} // namespace KelnetClient::GeoIP::GeoLocation

namespace KelnetClient::PushNotifications::PushNotifier
{

enum class PushNotificationPlatform : int32_t
{
    Apple = 0,
    GoogleCloud = 1,
    Amazon = 2,
};

// The platform goes on the wire by its member's name, not its number.
System::String* PushNotificationPlatformName(PushNotificationPlatform platform);

class RegisterDevice : public KelnetRequest
{
    SCRIPT_CLASS(RegisterDevice)
public:
    RegisterDevice() {}
    RegisterDevice(System::String* deviceId, PushNotificationPlatform platform)
        : DeviceId(deviceId), Platform(PushNotificationPlatformName(platform))
    {
    }
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // The push token, two lower-case hexadecimal digits a byte.
    System::String* DeviceId = nullptr;
    System::String* Platform = nullptr;
};

} // namespace KelnetClient::PushNotifications::PushNotifier

namespace KelnetClient::Localisation::Core
{

class GetLocalisedStrings : public KelnetRequest
{
    SCRIPT_CLASS(GetLocalisedStrings)
public:
    GetLocalisedStrings() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* SheetName = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* StringNames = nullptr;
    System::String* LanguageCode = nullptr;
};

class GetLocalisedStringsResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetLocalisedStringsResponse)
public:
    GetLocalisedStringsResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<System::String*>* StringNames = nullptr;
    // Parallel to StringNames.
    ScriptRuntime::ArrayOf<System::String*>* Values = nullptr;
};

} // namespace KelnetClient::Localisation::Core
