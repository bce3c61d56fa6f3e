/*
 * Declares the data objects exchanged with the backend about the store; the header holds their
 * shape and default values, not their logic. Requests, answers and failures derive from
 * KelnetRequest, KelnetResponse and KelnetError. A catalogue answer is a tree: fronts hold items,
 * and items hold arrays of costs and rewards. Each class declares OnSerialiseMembers, and those
 * with fields of their own also declare OnDeserialise, so a class that gains its first field
 * departs from that pattern unless it gains both.
 */
#pragma once

#include "Game/Backend/KelnetClient/KelnetResponses.h"

#include <cstdint>

// The store's catalogue as the backend sends it: store fronts of items, each priced by cost packages and granting
// reward packages of their own classes; the version check of the kept catalogue; and reward codes.

namespace KelnetClient::Store::Core
{

// Has no price fields itself. StoreItem::Costs is typed by this base, so code must find an
// element's actual class, such as InAppPurchaseCost, before it can read a price.
class StoreCostPackage : public KelnetObject
{
    SCRIPT_CLASS(StoreCostPackage)
public:
    StoreCostPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// Shared by StoreItem::Rewards and RedeemRewardCodeResponse::Rewards, so a change here reaches
// both bought items and redeemed codes.
class StoreRewardPackage : public KelnetObject
{
    SCRIPT_CLASS(StoreRewardPackage)
public:
    StoreRewardPackage() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// A price paid through a platform store, by its product identifiers there.
class InAppPurchaseCost : public StoreCostPackage
{
    SCRIPT_CLASS(InAppPurchaseCost)
public:
    InAppPurchaseCost() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* iOS = nullptr;
    System::String* GooglePlay = nullptr;
    System::String* Amazon = nullptr;
    // A separate flag from StoreItem::Consumable, with the opposite sense: setting one does not
    // change the other.
    bool IsNonConsumable = false;
};

class StoreItem : public KelnetObject
{
    SCRIPT_CLASS(StoreItem)
public:
    StoreItem() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t ItemId = 0;
    System::String* Name = nullptr;
    bool ItemEnabled = false;
    bool Consumable = false;
    // Null until filled, which is not the same as an array of length 0; test the pointer before
    // asking for a length. The same holds for Rewards.
    ScriptRuntime::ArrayOf<StoreCostPackage*>* Costs = nullptr;
    ScriptRuntime::ArrayOf<StoreRewardPackage*>* Rewards = nullptr;
    System::String* MetaTag = nullptr;
};

class StoreFront : public KelnetObject
{
    SCRIPT_CLASS(StoreFront)
public:
    StoreFront() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t StoreFrontId = 0;
    System::String* Name = nullptr;
    ScriptRuntime::ArrayOf<StoreItem*>* Items = nullptr;
    System::String* MetaTag = nullptr;
};

class GetStoreFronts : public KelnetRequest
{
    SCRIPT_CLASS(GetStoreFronts)
public:
    GetStoreFronts() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class GetStoreFrontsResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetStoreFrontsResponse)
public:
    GetStoreFrontsResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<StoreFront*>* StoreFronts = nullptr;
};

// Names the front and the item by their strings, not by StoreFrontId and ItemId.
class PurchaseStoreItem : public KelnetRequest
{
    SCRIPT_CLASS(PurchaseStoreItem)
public:
    PurchaseStoreItem() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* StoreFrontName = nullptr;
    System::String* ItemName = nullptr;
};

// Adds no field, so what sets it apart from other errors is its class, found by a type test on the
// request's kelnetError.
class PurchaseFailed : public KelnetError
{
    SCRIPT_CLASS(PurchaseFailed)
public:
    PurchaseFailed() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

} // namespace KelnetClient::Store::Core

namespace KelnetClient::Store::Cache
{

class GetStoreDataVersion : public KelnetRequest
{
    SCRIPT_CLASS(GetStoreDataVersion)
public:
    GetStoreDataVersion() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// Also the form of the catalogue version the game ships.
class GetStoreDataVersionResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetStoreDataVersionResponse)
public:
    GetStoreDataVersionResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t RevisionNumber = 0;
    // The lowest client data version that can use the revision.
    int32_t CriticalVersion = 0;
};

} // namespace KelnetClient::Store::Cache

namespace KelnetClient::Store::RewardCode
{

class RedeemRewardCode : public KelnetRequest
{
    SCRIPT_CLASS(RedeemRewardCode)
public:
    RedeemRewardCode() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Inside this class the plain name means this string, although the enclosing namespace is also
    // called RewardCode.
    System::String* RewardCode = nullptr;
};

class RedeemRewardCodeResponse : public KelnetResponse
{
    SCRIPT_CLASS(RedeemRewardCodeResponse)
public:
    RedeemRewardCodeResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Core is a sibling namespace, found through the enclosing Store, hence the qualifier.
    ScriptRuntime::ArrayOf<Core::StoreRewardPackage*>* Rewards = nullptr;
};

class NoSuchRewardCode : public KelnetError
{
    SCRIPT_CLASS(NoSuchRewardCode)
public:
    NoSuchRewardCode() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

} // namespace KelnetClient::Store::RewardCode
