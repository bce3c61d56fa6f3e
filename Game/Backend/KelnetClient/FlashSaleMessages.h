/*
 * Declares the records that make up a flash sale answer and the requests that fetch, buy or report
 * a sale. GetFlashSalesResponse is the root: it points to groups, which point to sales, which
 * point to their restrictions, costs, rewards and display texts. Fields start at zero, false or
 * null and are filled by OnDeserialise or by the caller. Apart from the restriction check, the
 * classes only carry data and decide nothing.
 */
#pragma once

#include "Game/Backend/KelnetClient/KelnetResponses.h"

#include <cstdint>

// Time-limited offers on store items, in groups. Registered so the answers can be read; the game's own sale
// popup works from the sales bulletin instead and sends none of these requests.

namespace KelnetClient::Store::Core
{
// Declared by name only, which is enough for the array pointers in FlashSale; code that looks
// inside a package needs the full definition.
class StoreCostPackage;
class StoreRewardPackage;
}

namespace KelnetClient::Store::FlashSales
{

// Base for conditions on a sale. It holds no state, so it has nothing to read back and its
// OnDeserialise is empty.
class FlashSalesRestriction : public KelnetObject
{
    SCRIPT_CLASS(FlashSalesRestriction)
public:
    FlashSalesRestriction() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject*) {}

    // Virtual; a restriction with a real condition overrides it.
    bool get_IsRestrictionRequirementMet();
    // The default lets the sale through: a plain restriction counts as met. Call the getter
    // instead, since this method does not look for an override.
    bool OnIsRestrictionRequirementMet() { return true; }
};

class NotificationInformation : public KelnetObject
{
    SCRIPT_CLASS(NotificationInformation)
public:
    NotificationInformation() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* Title = nullptr;
    System::String* Message = nullptr;
    System::String* MediaURL = nullptr;
};

class BannerInformation : public KelnetObject
{
    SCRIPT_CLASS(BannerInformation)
public:
    BannerInformation() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* Message = nullptr;
    System::String* MediaURL = nullptr;
};

class FlashSale : public KelnetObject
{
    SCRIPT_CLASS(FlashSale)
public:
    FlashSale() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t FlashSaleId = 0;
    bool SaleEnabled = false;
    System::String* Name = nullptr;
    int32_t OriginalItemId = 0;
    System::String* OriginalItemDisplayName = nullptr;
    int32_t Priority = 0;
    // Null until a read or a caller sets them, so check before walking any of the three arrays.
    ScriptRuntime::ArrayOf<FlashSalesRestriction*>* Restrictions = nullptr;
    ScriptRuntime::ArrayOf<Store::Core::StoreCostPackage*>* Costs = nullptr;
    ScriptRuntime::ArrayOf<Store::Core::StoreRewardPackage*>* Rewards = nullptr;
    // Carried as raw 64-bit numbers; nothing in this class compares them with a clock or with
    // GraceTime.
    int64_t StartTime = 0;
    int64_t EndTime = 0;
    int32_t GraceTime = 0;
    int32_t RecurrenceTime = 0;
    int32_t RecurrenceTotal = 0;
    int32_t PurchaseTotal = 0;
    bool MissedNotification = false;
    int32_t DisplayNotificationDialogMaxTimes = 0;
    int32_t ClientDelay = 0;
    NotificationInformation* DialogInfo = nullptr;
    BannerInformation* BannerInfo = nullptr;
};

class FlashSaleGroup : public KelnetObject
{
    SCRIPT_CLASS(FlashSaleGroup)
public:
    FlashSaleGroup() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t FlashSaleGroupId = 0;
    // Separate from the Priority of the sales inside the group; neither is derived from the other.
    int32_t Priority = 0;
    System::String* Name = nullptr;
    ScriptRuntime::ArrayOf<FlashSale*>* Sales = nullptr;
};

class GetFlashSales : public KelnetRequest
{
    SCRIPT_CLASS(GetFlashSales)
public:
    // Allocates ClientUserInfo, so the null initialiser below does not apply to a newly built
    // request.
    GetFlashSales();
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Facts about the player the server may choose offers by.
    Game::JsonObject* ClientUserInfo = nullptr;
};

class GetFlashSalesResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetFlashSalesResponse)
public:
    GetFlashSalesResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<FlashSaleGroup*>* FlashSaleGroups = nullptr;
};

// Buys the offer.
class PurchaseFlashSale : public KelnetRequest
{
    SCRIPT_CLASS(PurchaseFlashSale)
public:
    // Leaves both ids at 0 for OnDeserialise or the caller to fill in.
    PurchaseFlashSale() {}
    // The group id comes first, as in WitnessFlashSale, so the same pair of arguments serves both
    // requests.
    PurchaseFlashSale(int32_t groupId, int32_t saleId) : FlashSaleGroupId(groupId), FlashSaleId(saleId) {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t FlashSaleGroupId = 0;
    int32_t FlashSaleId = 0;
};

// Reports that the player has seen the offer.
class WitnessFlashSale : public KelnetRequest
{
    SCRIPT_CLASS(WitnessFlashSale)
public:
    WitnessFlashSale() {}
    WitnessFlashSale(int32_t groupId, int32_t saleId) : FlashSaleGroupId(groupId), FlashSaleId(saleId) {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t FlashSaleGroupId = 0;
    int32_t FlashSaleId = 0;
};

} // namespace KelnetClient::Store::FlashSales
