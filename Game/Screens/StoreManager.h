#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

#include <cstdint>

namespace KelnetClient::Store::Core
{
class StoreFront;
class StoreItem;
}

// The store: the catalogue of store fronts the backend delivers (or the kept one), look-ups by name, id and
// upgrade level, purchases paid in coins or gems, what a bought item grants, and an event for every completed
// purchase. A shortfall opens the need-more popup, which may repeat the purchase once the player has enough.

namespace Game
{

#define GRUM_ENUM_ECurrencyType(ENTRY) \
    ENTRY(Coins, 0) \
    ENTRY(Gems, 1)
enum class ECurrencyType : int32_t
{
    GRUM_ENUM_ECurrencyType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ECurrencyType);

class StoreManager : public SingletonScriptBehaviour<StoreManager>
{
    SCRIPT_CLASS(StoreManager)
public:
    using StoreFront = KelnetClient::Store::Core::StoreFront;
    using StoreItem = KelnetClient::Store::Core::StoreItem;
    using StoreFrontArray = ScriptRuntime::ArrayOf<StoreFront*>;
    class PurchaseCompleteHandler : public ScriptRuntime::DelegateOf<void(System::Object*, StoreItem*)>
    {
        SCRIPT_CLASS(PurchaseCompleteHandler)
    };

    StoreManager() {}

    // A null catalogue keeps the current one.
    void InitStore(StoreFrontArray* storeFronts);
    StoreFrontArray* get_StoreFrontList() { return m_StoreFrontList; }
    StoreFront* FindStoreFront(System::String* name);
    StoreFront* FindStoreFrontById(int32_t itemId);
    StoreItem* FindItemName(System::String* storeFrontName, System::String* itemName);
    StoreItem* FindItemID(System::String* storeFrontName, int32_t itemId);
    StoreItem* FindItemID(int32_t itemId);
    // The item of the front named `name` whose first reward, an upgrade, is of that level.
    static StoreItem* FindItemUpgrade(StoreFront* storeFront, System::String* name, int32_t level);

    // The item's listed coin or gem price as the player pays it now (a running item discount lowers it).
    static int32_t PriceOf(StoreItem* item, int32_t listed);
    // Pays for the item from the coins or gems, at its price now; false, with the need-more popup (which may run
    // `retryPurchase` later) or the cost-type message, when it cannot.
    bool Purchase(StoreItem* item, System::Action<>* retryPurchase);
    // Whether what the item grants from that front can be granted; the price is only taken when it can.
    static bool CanRewardItem(System::String* storeFrontName, StoreItem* item);
    static void RewardDispatch(System::String* storeFrontName, StoreItem* item);
    void ShopBuyCallback(StoreItem* item, System::String* storeFrontName);
    // Virtual.
    void OnPurchaseComplete(StoreItem* item);
    void add_PurchaseComplete(PurchaseCompleteHandler* handler) { PurchaseComplete.add(handler); }
    void remove_PurchaseComplete(PurchaseCompleteHandler* handler) { PurchaseComplete.remove(handler); }

    StoreFrontArray* m_StoreFrontList = nullptr;
    ScriptRuntime::Event<PurchaseCompleteHandler> PurchaseComplete;
};

}
