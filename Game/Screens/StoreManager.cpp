/*
 * Keeps the catalogue of store fronts, finds items in it, and turns a chosen item into a payment
 * and a grant. A shop purchase runs through ShopBuyCallback: CanRewardItem, then Purchase, then
 * RewardDispatch, then the PurchaseComplete event. Code that calls Purchase directly has to keep
 * the first three in that order itself. Balances, boost counts and upgrade levels are all settings
 * of User, reached by string keys, and the name of the store front decides how an item's rewards
 * are read.
 */
#include "Game/Screens/StoreManager.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/StoreCatalogue.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/MysteryBoxRewardsPage.h"
#include "Game/Screens/NeedMorePopup.h"
#include "Game/Screens/ScreenFaces.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <string>

// The table and the enum are built from the same macro list in the header, so an entry added there
// reaches both.
SCRIPT_DEFINE_ENUM_TABLE(Game, ECurrencyType, "", "ECurrencyType", Game::GetScriptImage, GRUM_ENUM_ECurrencyType)

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Packages = KelnetClient::GrumRally2::StoreItems;
namespace Catalogue = KelnetClient::Store::Core;

namespace
{
// Looks at slot 0 only. The result is null for a missing or empty list and also when the first
// reward is of another type, so callers use it as a type test and a fetch in one.
template <class T>
T* StoreFirstOf(ScriptRuntime::ArrayOf<Catalogue::StoreRewardPackage*>* rewards)
{
    if (!rewards || rewards->get_Length() == 0)
        return nullptr;
    return ScriptRuntime::As<T>(reinterpret_cast<System::Object*>((*rewards)[0]));
}

// The cost counterpart of StoreFirstOf. It reads `item` without a check, so the item must not be
// null.
template <class T>
T* StoreFirstCost(Catalogue::StoreItem* item)
{
    if (!item->Costs || item->Costs->get_Length() == 0)
        return nullptr;
    return ScriptRuntime::As<T>(reinterpret_cast<System::Object*>((*item->Costs)[0]));
}

// The part of an item's name before its first "_", the whole name without one.
std::string StoreBoostName(String* itemName)
{
    const std::string name = itemName ? itemName->ToUtf8() : std::string();
    // "Skateboard_1" has its "_" at index 10, so the first 10 characters, "Skateboard", are
    // returned. Without a "_" find gives npos, which substr takes as "to the end".
    return name.substr(0, name.find('_'));
}

// Without a user the balance reads 0, so any price above 0 then counts as a shortfall.
int32_t StoreBalance(const char* key)
{
    int32_t balance = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(String::New(key), balance);
    return balance;
}

// Adds to the stored value, unlike SetSetting, which replaces it. Without a user nothing is
// stored.
void StoreIncrement(const char* key, int32_t amount)
{
    if (User* user = User::get_Instance())
        user->IncrementSetting(String::New(key), amount);
}
}

namespace
{
// The store's catalogue for the folders below it, while there is a live store.
class CatalogueFace final : public IStoreCatalogue
{
public:
    ScriptRuntime::ArrayOf<StoreFront*>* StoreFronts() override { return Live()->get_StoreFrontList(); }
    StoreFront* FindStoreFront(String* name) override { return Live()->FindStoreFront(name); }
    StoreItem* FindItemName(String* storeFrontName, String* itemName) override
    {
        return Live()->FindItemName(storeFrontName, itemName);
    }

private:
    // The result is used unchecked by the look-ups above, so they may only be called while a store
    // exists. StoreCatalogueSource keeps to this by returning null otherwise; ask it again instead
    // of keeping its pointer.
    static StoreManager* Live() { return StoreManager::get_Instance(); }
};

// One shared object is enough, as it has no state and fetches the store anew on each call.
CatalogueFace s_CatalogueFace;

}

IStoreCatalogue* StoreCatalogueSource()
{
    return StoreManager::get_Instance() ? &s_CatalogueFace : nullptr;
}

void StoreManager::InitStore(StoreFrontArray* storeFronts)
{
    if (storeFronts)
        m_StoreFrontList = storeFronts;
}

StoreManager::StoreFront* StoreManager::FindStoreFront(String* name)
{
    // The loop condition covers a catalogue that has not arrived yet, and empty slots are skipped.
    // The first front with the name wins.
    for (int32_t i = 0; m_StoreFrontList && i < m_StoreFrontList->get_Length(); ++i)
        if (StoreFront* front = (*m_StoreFrontList)[i]; front && String::Equals(front->Name, name))
            return front;
    return nullptr;
}

// The id is that of an item, not of a front: the result is the first front that lists such an
// item.
StoreManager::StoreFront* StoreManager::FindStoreFrontById(int32_t itemId)
{
    for (int32_t i = 0; m_StoreFrontList && i < m_StoreFrontList->get_Length(); ++i)
        if (StoreFront* front = (*m_StoreFrontList)[i]; front && front->Items)
            for (int32_t j = 0; j < front->Items->get_Length(); ++j)
                if (StoreItem* item = (*front->Items)[j]; item && item->ItemId == itemId)
                    return front;
    return nullptr;
}

StoreManager::StoreItem* StoreManager::FindItemName(String* storeFrontName, String* itemName)
{
    StoreFront* front = FindStoreFront(storeFrontName);
    // An unknown front leaves `front` null, which ends the loop before its first pass and gives
    // null.
    for (int32_t i = 0; front && front->Items && i < front->Items->get_Length(); ++i)
        if (StoreItem* item = (*front->Items)[i]; item && String::Equals(item->Name, itemName))
            return item;
    return nullptr;
}

StoreManager::StoreItem* StoreManager::FindItemID(String* storeFrontName, int32_t itemId)
{
    StoreFront* front = FindStoreFront(storeFrontName);
    for (int32_t i = 0; front && front->Items && i < front->Items->get_Length(); ++i)
        if (StoreItem* item = (*front->Items)[i]; item && item->ItemId == itemId)
            return item;
    return nullptr;
}

// Finds the front first and then searches again by that front's name, so it relies on front names
// being distinct.
StoreManager::StoreItem* StoreManager::FindItemID(int32_t itemId)
{
    StoreFront* front = FindStoreFrontById(itemId);
    return front ? FindItemID(front->Name, itemId) : nullptr;
}

StoreManager::StoreItem* StoreManager::FindItemUpgrade(StoreFront* storeFront, String* name, int32_t level)
{
    for (int32_t i = 0; storeFront && storeFront->Items && i < storeFront->Items->get_Length(); ++i)
    {
        StoreItem* item = (*storeFront->Items)[i];
        // Entries without a first reward are passed over here, before that reward is read for its
        // level.
        if (!item || !item->Rewards || item->Rewards->get_Length() == 0 || !(*item->Rewards)[0])
            continue;
        if (!String::Equals(item->Name, name))
            continue;
        // A name match alone does not end the search, so items may share a name and differ in
        // level. With three items of one name at levels 1, 2 and 3, asking for level 2 passes the
        // first and returns the second.
        if (Packages::GenericUpgrade* upgrade = StoreFirstOf<Packages::GenericUpgrade>(item->Rewards);
            upgrade && upgrade->Level == level)
            return item;
    }
    return nullptr;
}

// Without a daily event manager the listed price stands.
int32_t StoreManager::PriceOf(StoreItem* item, int32_t listed)
{
    DailyEventManager* events = DailyEventManager::get_Instance();
    return events ? events->DiscountedPrice(item, listed) : listed;
}

// The type of the first cost entry picks the currency, coins being tried before gems. True means
// the price has been taken and the caller now owes the grant; false means nothing was taken. The
// item must not be null.
bool StoreManager::Purchase(StoreItem* item, System::Action<>* retryPurchase)
{
    if (Packages::CoinPackage* coins = StoreFirstCost<Packages::CoinPackage>(item))
    {
        const int32_t price = PriceOf(item, coins->Coins);
        const int32_t balance = StoreBalance("Currency_Coins");
        // A balance equal to the price is enough: 500 coins pay for a price of 500 and leave 0.
        // With 499 the popup is given the full price of 500, not the missing 1.
        if (balance < price)
        {
            NeedMorePopup::DisplayPanel(ECurrencyType::Coins, price, retryPurchase);
            return false;
        }
        // Writes the remainder worked out from the balance read above, so 1200 coins at a price of
        // 500 become 700. Code that changes the balance between the read and this write would have
        // its change overwritten.
        if (User* user = User::get_Instance())
            user->SetSetting(Literal<"Currency_Coins">(), balance - price);
        // The mission counts the coins really paid, after any discount. Gem purchases have no such
        // step.
        if (MissionManager* missions = MissionManager::get_Instance())
            missions->IncrementMissionScore(EMissionType::k_spendCoins, price);
        MetricsManager::LogStorePurchase(item->Name, Literal<"Coins">(), price);
        return true;
    }
    if (Packages::GemPackage* gems = StoreFirstCost<Packages::GemPackage>(item))
    {
        const int32_t price = PriceOf(item, gems->Gems);
        const int32_t balance = StoreBalance("Currency_Gems");
        if (balance < price)
        {
            NeedMorePopup::DisplayPanel(ECurrencyType::Gems, price, retryPurchase);
            return false;
        }
        if (User* user = User::get_Instance())
            user->SetSetting(Literal<"Currency_Gems">(), balance - price);
        MetricsManager::LogStorePurchase(item->Name, Literal<"Gems">(), price);
        return true;
    }
    // The first cost is missing or of neither currency. Nothing is charged, and `retryPurchase` is
    // not passed on.
    Message::DisplaySimpleMessage(LocalisationManager::Localised(Literal<"Error_Title">()),
                                  LocalisationManager::Localised(Literal<"Error_CostType">()), nullptr);
    return false;
}

bool StoreManager::CanRewardItem(String* storeFrontName, StoreItem* item)
{
    if (!item)
        return false;
    const std::string front = storeFrontName ? storeFrontName->ToUtf8() : std::string();
    // A mystery box is granted by opening its rewards page, so it needs no reward entry; any other
    // boost must have a GenericRewardPackage first, as that holds the count to add.
    if (front == "Boosts")
        return StoreBoostName(item->Name) == "MysteryBox" || StoreFirstOf<Packages::GenericRewardPackage>(item->Rewards);
    if (front == "Upgrades")
        return StoreFirstOf<Packages::GenericUpgrade>(item->Rewards) != nullptr;
    // Other front names are accepted without a look at the item's rewards.
    return true;
}

// Grants the item without checking or taking any payment, so it must follow a successful Purchase.
// The item must not be null, as its id is read for the metric whatever the front.
void StoreManager::RewardDispatch(String* storeFrontName, StoreItem* item)
{
    std::string front = storeFrontName ? storeFrontName->ToUtf8() : std::string();
    // The flash sale is an origin, not a store front: its item is granted as the front that sells it grants it
    // (the sale is paid for, so granting nothing would lose the player's coins); the metric keeps the origin.
    if (StoreManager* store = get_Instance(); store && front == "FlashSale")
        if (StoreFront* seller = store->FindStoreFrontById(item->ItemId); seller && seller->Name)
            front = seller->Name->ToUtf8();
    if (front == "Boosts")
    {
        // For "Skateboard_1" this is "Skateboard", which gives the setting "Boost_Skateboard" and
        // the pickup tag "Pickup_Skateboard" below. The part after the "_" plays no role in the
        // grant.
        const std::string boost = StoreBoostName(item->Name);
        if (boost == "MysteryBox")
        {
            // No boost count is raised for a box: the purchase is reported to missions and awards,
            // and then the rewards page opens.
            if (MissionManager* missions = MissionManager::get_Instance())
                missions->IncrementMissionScore(EMissionType::k_buyMysteryBox, 1);
            if (AwardManager* awards = AwardManager::get_Instance())
                awards->OnCollectPickup(ePickups::MysteryBox, eAwardCollectType::Store, 1);
            MysteryBoxRewardsPage::OpenMenu(false);
        }
        else if (Packages::GenericRewardPackage* reward = StoreFirstOf<Packages::GenericRewardPackage>(item->Rewards))
        {
            // The count is raised before the pickup is looked up, so an unknown tag costs the
            // player only the award progress and not the boost. The joined key is a temporary that
            // lives until the call ends, which is long enough for c_str().
            StoreIncrement(("Boost_" + boost).c_str(), reward->Count);
            PickupManager* pickups = PickupManager::get_Instance();
            Pickup* pickup = pickups ? pickups->FindPickupFromTag(String::New("Pickup_" + boost)) : nullptr;
            if (!pickup)
                Vorrel::LogError(String::New("Did not expect unknown Pickup: '" + boost + "'"));
            else if (AwardManager* awards = AwardManager::get_Instance())
                awards->OnCollectPickup(pickup->m_Type, eAwardCollectType::Store, reward->Count);
        }
    }
    else if (front == "Upgrades")
    {
        // The level is set outright, not added: an upgrade of level 3 stores 3 whatever was there
        // before. The key uses the full item name, with nothing cut at a "_".
        if (Packages::GenericUpgrade* upgrade = StoreFirstOf<Packages::GenericUpgrade>(item->Rewards))
            if (User* user = User::get_Instance())
                user->SetSetting(String::Concat(Literal<"Upgrade_">(), item->Name), upgrade->Level);
    }
    else if (front == "BoostIAP" || front == "Currency")
    {
        // These fronts may sell bundles, so every reward in the list is granted, where the
        // branches above read only the first. One item can thus add coins, gems and boards
        // together; an entry of a type not listed here is skipped.
        for (int32_t i = 0; item->Rewards && i < item->Rewards->get_Length(); ++i)
        {
            auto* reward = reinterpret_cast<System::Object*>((*item->Rewards)[i]);
            if (auto* coins = ScriptRuntime::As<Packages::CoinRewardPackage>(reward))
                StoreIncrement("Currency_Coins", coins->Coins);
            else if (auto* gems = ScriptRuntime::As<Packages::GemRewardPackage>(reward))
                StoreIncrement("Currency_Gems", gems->Gems);
            else if (auto* boards = ScriptRuntime::As<Packages::SkateboardRewardPackage>(reward))
                StoreIncrement("Boost_Skateboard", boards->Count);
            else if (auto* boosts = ScriptRuntime::As<Packages::BoostStartRewardPackage>(reward))
                StoreIncrement("Boost_BoostStart", boosts->Count);
        }
    }
    // The metric and the refresh of the UI run for every front, also when no branch above applied.
    MetricsManager::LogEventWithParameter(Literal<"Purchase">(), storeFrontName ? storeFrontName : Literal<"">(),
                                          String::New(std::to_string(item->ItemId)));
    if (UI* ui = UI::get_Instance())
        ui->UpdateValues();
}

void StoreManager::ShopBuyCallback(StoreItem* item, String* storeFrontName)
{
    if (!item)
        return;
    // A bad item is found out before the price is taken, so it never charges for nothing.
    if (!CanRewardItem(storeFrontName, item))
    {
        Vorrel::LogError(String::New("[StoreManager] " + ScriptRuntime::ToUtf8(item->Name) +
                                     " cannot be granted from " + ScriptRuntime::ToUtf8(storeFrontName)));
        return;
    }
    // The retry may run after this call has returned, and by then InitStore may have put another
    // catalogue in place. The Refs keep the store, this very item and the front name for it.
    Ref<StoreManager> self = this;
    Ref<StoreItem> held = item;
    Ref<String> front = storeFrontName;
    // The retry enters at the top, so the grant is checked and the price worked out afresh. If a
    // discount has ended meanwhile, the player is asked for the price of that moment.
    auto* retry = System::Action<>::FromLambda([self, held, front] { self->ShopBuyCallback(held.Get(), front.Get()); });
    if (!Purchase(item, retry))
        return;
    // Granting comes before the event, so handlers find the rewards already stored.
    RewardDispatch(storeFrontName, item);
    OnPurchaseComplete(item);
}

// Handlers receive the store as the sender and the bought item as the argument.
void StoreManager::OnPurchaseComplete(StoreItem* item)
{
    PurchaseComplete.Invoke(reinterpret_cast<System::Object*>(this), item);
}

}

// The arguments named in DefineInvoke must match those of the handler class in the header, as
// scripts call the delegate through this signature.
SCRIPT_DEFINE_CLASS_FLAGS(Game::StoreManager::PurchaseCompleteHandler, System::MulticastDelegate, "",
                          "StoreManager/PurchaseCompleteHandler", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(System::Object*, KelnetClient::Store::Core::StoreItem*)>::DefineInvoke<
        Game::StoreManager::PurchaseCompleteHandler>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::StoreManager, Game::SingletonBehaviourBase, "", "StoreManager", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::StoreManager;
    SCRIPT_SINGLETON_MEMBERS();
    // The catalogue is set at run time through InitStore, so the field is kept out of
    // serialization.
    SCRIPT_FIELD(m_StoreFrontList, kFieldPrivate | kFieldNotSerialized);
    builder.EventField<&Self::PurchaseComplete>("PurchaseComplete");
    SCRIPT_METHOD(InitStore);
    SCRIPT_METHOD(get_StoreFrontList);
    builder.Method<static_cast<Self::StoreFront* (Self::*)(System::String*)>(&Self::FindStoreFront)>("FindStoreFront");
    SCRIPT_METHOD(FindStoreFrontById);
    SCRIPT_METHOD(FindItemName);
    // FindItemID is overloaded, and the cast picks the form with a front name. The form that takes
    // only an id is not registered and stays a C++ call.
    builder.Method<static_cast<Self::StoreItem* (Self::*)(System::String*, int32_t)>(&Self::FindItemID)>("FindItemID");
    SCRIPT_METHOD(FindItemUpgrade);
    SCRIPT_METHOD(Purchase);
    SCRIPT_METHOD(CanRewardItem);
    SCRIPT_METHOD(RewardDispatch);
    SCRIPT_METHOD(ShopBuyCallback);
    SCRIPT_METHOD(OnPurchaseComplete);
    SCRIPT_METHOD(add_PurchaseComplete);
    SCRIPT_METHOD(remove_PurchaseComplete);
}
