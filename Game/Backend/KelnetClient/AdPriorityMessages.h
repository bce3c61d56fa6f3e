#pragma once

#include "Game/Backend/KelnetClient/KelnetResponses.h"

#include <cstdint>

// Which ad networks may fill which ad placement, in the server's order of priority, with the client's ad flags;
// and the service's timed sales offers.

namespace KelnetClient::AdPriority::AdPriority
{

// One placement and its networks, highest priority first.
class AdSector : public KelnetObject
{
    SCRIPT_CLASS(AdSector)
public:
    AdSector() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Null outside the list.
    System::String* GetProvider(int32_t index);
    // The position of the first network of that name, letter case aside; -1 when absent.
    int32_t GetPriority(System::String* name);

    System::String* Name = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* _providers = nullptr;
};

class GetAdPriority : public KelnetRequest
{
    SCRIPT_CLASS(GetAdPriority)
public:
    GetAdPriority() {}
    explicit GetAdPriority(System::String* platform) : Platform(platform) {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* Platform = nullptr;
};

class GetAdPriorityResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetAdPriorityResponse)
public:
    GetAdPriorityResponse();
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // The first sector of that name, letter case aside; null when none.
    AdSector* GetSector(System::String* name);

    ScriptRuntime::ArrayOf<System::String*>* AllProviders = nullptr;
    ScriptRuntime::ArrayOf<AdSector*>* Sectors = nullptr;
    int32_t VideoReward = 0;
    // Comma-separated settings of the ad layer.
    System::String* AdFlags = nullptr;
};

} // namespace KelnetClient::AdPriority::AdPriority

namespace KelnetClient::CallToAction::CallToAction
{

class SalesDataRequest : public KelnetRequest
{
    SCRIPT_CLASS(SalesDataRequest)
public:
    SalesDataRequest() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// One timed offer on one store item.
class SalesData : public KelnetObject
{
    SCRIPT_CLASS(SalesData)
public:
    SalesData();
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* itemID = nullptr;
    System::String* startDate = nullptr;
    System::String* endDate = nullptr;
    bool repeatWeekly = false;
    System::String* additionalData = nullptr;
};

class SalesDataResponse : public KelnetResponse
{
    SCRIPT_CLASS(SalesDataResponse)
public:
    SalesDataResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<SalesData*>* sales = nullptr;
};

} // namespace KelnetClient::CallToAction::CallToAction
