#pragma once

#include "Game/MetaGame/GrumAdverts.h"
#include "Game/Screens/UIScreen.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

#include <cstdint>

namespace KelnetClient
{
class KelnetRequest;
}
namespace KelnetClient::Store::Core
{
class StoreItem;
}
namespace OrrinEngine
{
class AudioClip;
class GameObject;
}
namespace UiToolkit
{
class UILabel;
class UITable;
}

// What the store screens share: a scrolling table filled with one row per item of a tab (boosts and upgrades,
// earning coins, currency packs), each row's buy button wired to the store manager with the item's price.

namespace Game
{

class StoreProductItem;

#define GRUM_ENUM_ETabs(ENTRY) \
    ENTRY(kBoosts, 0) \
    ENTRY(kEarnCoins, 1) \
    ENTRY(kShop, 2) \
    ENTRY(kNone, 3)
enum class ETabs : int32_t
{
    GRUM_ENUM_ETabs(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ETabs);

class EarnCoinsData : public System::Object
{
    SCRIPT_CLASS(EarnCoinsData)
public:
    EarnCoinsData() {}
    EarnCoinsData(System::String* id, System::String* link, int32_t reward) : localisationID(id), url(link), coinReward(reward) {}

    System::String* localisationID = nullptr;
    System::String* url = nullptr;
    int32_t coinReward = 0;
};

class ShopBase : public UIScreen
{
    SCRIPT_CLASS(ShopBase)
public:
    class HiddenHandler : public ScriptRuntime::DelegateOf<void(ShopBase*)>
    {
        SCRIPT_CLASS(HiddenHandler)
    };

    ShopBase();

    // Virtual.
    System::String* get_m_ScreenName();
    void OnDisable();
    void OpenMenu();
    void HideMenu();
    void SelectTab(ETabs tab, bool byCode);
    System::String* BaseScreenName() { return nullptr; }
    void BaseOnDisable();
    void BaseOpenMenu();
    void BaseHideMenu();
    void BaseSelectTab(ETabs tab, bool byCode);
    void OnEnable();

    void SelectBoostTabCallback() { SelectTab(ETabs::kBoosts, false); }
    void SelectEarnCoinsTabCallback() { SelectTab(ETabs::kEarnCoins, false); }
    void SelectShopTabCallback() { SelectTab(ETabs::kShop, false); }
    void PopulateBoostsTab();
    void PopulateEarnCoinsTab();
    void PopulateShopTab();
    void SetDescription(StoreProductItem* row, System::String* name, bool isUpgrade);
    void StoreBuyButton(StoreProductItem* row, KelnetClient::Store::Core::StoreItem* item, System::String* storeFrontName,
                        bool showPrice);
    void OnPurchaseComplete(System::Object* sender, KelnetClient::Store::Core::StoreItem* item);
    void ShowVideoAd();
    void AdDisplayCallback(AdDisplayResult result);
    void OnURLClick(EarnCoinsData* entry);
    void DoFacebookLogin();
    void DisplayFacebookPrizes();
    void loginCompleteHandler(KelnetClient::KelnetRequest* request);
    void ShopPageExitCallback();
    void add_OnHidden(HiddenHandler* handler) { OnHidden.add(handler); }
    void remove_OnHidden(HiddenHandler* handler) { OnHidden.remove(handler); }

    // The shop tab's name for a currency pack ("Coins_3" is "coins_sack"); other names stay as they are.
    static System::String* DisplayNameOf(System::String* itemName);
    static const char* const iapMapping[18];

    OrrinEngine::GameObject* m_storeItemPrefab = nullptr;
    OrrinEngine::GameObject* m_storeHeadingPrefab = nullptr;
    OrrinEngine::GameObject* m_earnCoinsPrefab = nullptr;
    OrrinEngine::GameObject* m_earnCoinsFacebookPrefab = nullptr;
    OrrinEngine::GameObject* m_shopItemPrefab = nullptr;
    UiToolkit::UITable* m_storeGrid = nullptr;
    UiToolkit::UILabel* m_storeTitle = nullptr;
    OrrinEngine::AudioClip* m_coinsSpendSound = nullptr;
    OrrinEngine::AudioClip* m_gemsSpendSound = nullptr;
    ScriptRuntime::Event<HiddenHandler> OnHidden;
    ETabs m_currentTab = ETabs::kBoosts;
    ScriptRuntime::ArrayOf<EarnCoinsData*>* _earnCoinsList = nullptr;
    int32_t _hackyClickStopper = 0;
    // The handler DisplayFacebookPrizes subscribed, kept so that it can take itself off.
    System::Object* m_PrizesLoginHandler = nullptr;

protected:
    // A row (or heading) made from the prefab, on the table's layer, named when a name is given, under the table.
    OrrinEngine::GameObject* AddObject(OrrinEngine::GameObject* prefab, System::String* name);
    StoreProductItem* AddRow(OrrinEngine::GameObject* prefab, System::String* name);
    void AddHeading(System::String* name, System::String* textKey);
    void FinishFill(ETabs tab);
    bool HasCatalogue();
};

}
