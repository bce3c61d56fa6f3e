/*
 * Fills one scrolling grid with shop rows for three tabs: boosts and upgrades, currency packs, and
 * offers that earn coins. Choosing a tab sets the title and runs that tab's populate method, which
 * destroys the old rows, builds new ones from prefabs and binds their buttons. A buy button calls
 * the StoreManager directly, and the outcome returns through its PurchaseComplete event, which is
 * subscribed while the screen is enabled. m_currentTab is shared state: it is written only after
 * the fill, because the fill compares it with the tab being built to decide whether to scroll back
 * to the start. Purchases, logins and claimed offers refresh the screen by running a populate
 * method again.
 */
#include "Game/Screens/ShopBase.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/DailyRewards.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/MysteryBoxManager.h"
#include "Game/Screens/BadgeManager.h"
#include "Game/Screens/FlashSalePopup.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/StoreProductItem.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/Generic.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Shared/UIUtil.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/EventDelegateParameter.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIPlaySound.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITable.h"

#include <string>

SCRIPT_DEFINE_ENUM_TABLE(Game, ETabs, "", "ETabs", Game::GetScriptImage, GRUM_ENUM_ETabs)

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Packages = KelnetClient::GrumRally2::StoreItems;

// Pairs laid out flat: an even index holds the store's item name and the next index the name used
// for texts and icons. DisplayNameOf repeats the length 18 and steps by two, so a new pair needs
// both the array size and that loop bound changed.
const char* const ShopBase::iapMapping[18] = {"Coins_1", "coins_stack", "Coins_2", "coins_heap", "Coins_3", "coins_sack",
                                               "Coins_4", "coins_chest", "Coins_5", "coins_vault", "Gems_2", "gem_pile",
                                               "Gems_3",  "gem_heap",    "Gems_4",  "gem_sack",   "Gems_5",  "gem_crate"};

namespace
{

String* ShopText(String* key)
{
    return LocalisationManager::Localised(key);
}

// The format has to contain {0}: "Store_{0}" with "coins_sack" gives the text key
// "Store_coins_sack".
String* ShopFormat(const char* format, String* value)
{
    return String::Format(String::New(format), reinterpret_cast<System::Object*>(value));
}

// Cuts the name at its first underscore, so "MysteryBox_3" gives "MysteryBox". Without an
// underscore find returns npos and substr keeps the whole name, which lets plain pickup names pass
// through unchanged.
std::string ShopKindOf(String* name)
{
    const std::string text = ScriptRuntime::ToUtf8(name);
    return text.substr(0, text.find('_'));
}

void ShopSetText(UiToolkit::UILabel* label, String* text)
{
    if (ObjectAlive(label))
        label->set_text(text);
}

void ShopSetSprite(UiToolkit::UISprite* sprite, String* name)
{
    if (ObjectAlive(sprite))
        sprite->set_spriteName(name);
}

// Adds a call to whatever the button already holds, unlike StoreBuyButton, which replaces the
// list. The method is found by its name in text, so it must match a name registered in the class
// definition at the end. A parameter is stored in the first slot only if the delegate reports at
// least one.
void ShopAddClick(UiToolkit::UIButton* button, ShopBase* target, const char* method, System::Object* parameter = nullptr)
{
    if (!ObjectAlive(button))
        return;
    Ref<UiToolkit::EventDelegate> call = ScriptRuntime::New<UiToolkit::EventDelegate>(target, String::New(method));
    if (parameter)
        if (auto* parameters = call->get_parameters(); parameters && parameters->get_Length() > 0)
            (*parameters)[0]->set_value(parameter);
    if (!button->onClick)
        button->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
    button->onClick->Add(call.Get());
}

// The handler is not kept in a field. OnEnable and BaseOnDisable each ask for it here, so removal
// depends on this delegate comparing equal to the one added, by target and method.
StoreManager::PurchaseCompleteHandler* ShopPurchaseHandler(ShopBase* shop)
{
    return StoreManager::PurchaseCompleteHandler::FromMember<&ShopBase::OnPurchaseComplete,
                                                             StoreManager::PurchaseCompleteHandler>(shop);
}
}

// Builds the four link offers, each worth 300 coins. An entry's id serves several purposes: text
// key for the title, stem of the description key, part of the row's name, and the user setting
// that records the claim. Changing an id therefore also forgets who has claimed that offer.
ShopBase::ShopBase()
{
    _earnCoinsList = ScriptRuntime::ArrayOf<EarnCoinsData*>::New(4);
    const char* const ids[] = {"EarnCoins_ZavoFacebook", "EarnCoins_KQFacebook", "EarnCoins_YouTube", "EarnCoins_Twitter"};
    const char* const urls[] = {"https://social.example.com/grum", "https://social.example.com/studio",
                                "https://video.example.com/studio", "https://short.example.com/studio"};
    for (int32_t i = 0; i < 4; ++i)
        (*_earnCoinsList)[i] = ScriptRuntime::New<EarnCoinsData>(String::New(ids[i]), String::New(urls[i]), 300);
}

// Turns a store name into its display name: "Coins_3" matches at index 4 and becomes "coins_sack"
// from index 5. A name without a pair, such as "Gems_1", comes back unchanged. The loop runs on
// after a match, which does no harm because no display name equals a store name in the table.
String* ShopBase::DisplayNameOf(String* itemName)
{
    String* display = itemName;
    for (int32_t i = 0; i < 18; i += 2)
        if (display && display->ToUtf8() == iapMapping[i])
            display = String::New(iapMapping[i + 1]);
    return display;
}

// Goes through the script class's virtual table, as OnDisable, OpenMenu, HideMenu and SelectTab
// below do, so a derived screen's override runs even when the call is made on a ShopBase pointer.
// An override that wants the default behaviour must call the Base method; calling the public name
// would dispatch back to the override itself.
String* ShopBase::get_m_ScreenName()
{
    return ScriptRuntime::CallVirtual<&ShopBase::BaseScreenName>(this);
}

void ShopBase::OnDisable()
{
    ScriptRuntime::CallVirtual<&ShopBase::BaseOnDisable>(this);
}

void ShopBase::OpenMenu()
{
    ScriptRuntime::CallVirtual<&ShopBase::BaseOpenMenu>(this);
}

void ShopBase::HideMenu()
{
    ScriptRuntime::CallVirtual<&ShopBase::BaseHideMenu>(this);
}

void ShopBase::SelectTab(ETabs tab, bool byCode)
{
    ScriptRuntime::CallVirtual<&ShopBase::BaseSelectTab>(this, tab, byCode);
}

void ShopBase::OnEnable()
{
    UIScreen::OnEnable();
    if (StoreManager* store = StoreManager::get_Instance())
    {
        // Removing before adding keeps a single subscription if the screen is enabled twice
        // without a disable between. With two, one purchase would be reported to the User twice.
        store->remove_PurchaseComplete(ShopPurchaseHandler(this));
        store->add_PurchaseComplete(ShopPurchaseHandler(this));
    }
}

// Ends the purchase subscription made in OnEnable, then raises OnHidden with this screen as its
// argument, so listeners run when the screen no longer receives store events.
void ShopBase::BaseOnDisable()
{
    if (StoreManager* store = StoreManager::get_Instance())
        store->remove_PurchaseComplete(ShopPurchaseHandler(this));
    OnHidden.Invoke(this);
}

void ShopBase::BaseOpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(get_m_ScreenName(), true);
}

void ShopBase::BaseHideMenu()
{
    if (UI* ui = UI::get_Instance())
    {
        // The panel is hidden before the interstitial is requested, and the panel name comes from
        // the virtual getter, so a derived screen hides its own panel.
        ui->DisplayPanel(get_m_ScreenName(), false);
        ui->ShowInterstitial();
    }
}

// The second argument is unused here and exists for overrides. A tab other than the three handled
// ones leaves title and rows as they are but is still recorded as current.
void ShopBase::BaseSelectTab(ETabs tab, bool)
{
    if (tab == ETabs::kShop)
    {
        ShopSetText(m_storeTitle, ShopText(Literal<"Shop">()));
        PopulateShopTab();
    }
    else if (tab == ETabs::kEarnCoins)
    {
        ShopSetText(m_storeTitle, ShopText(Literal<"EarnCoins">()));
        PopulateEarnCoinsTab();
    }
    else if (tab == ETabs::kBoosts)
    {
        ShopSetText(m_storeTitle, ShopText(Literal<"Boosts">()));
        PopulateBoostsTab();
    }
    // Badges are refreshed after the fill so that the new rows are already in the grid.
    if (Ref<UiToolkit::UIPanel> panel = GetComponent<UiToolkit::UIPanel>(); ObjectAlive(panel.Get()))
        BadgeManager::RefreshBadgesForScreen(panel.Get());
    // Must stay after the populate call. Going from kShop to kBoosts, FinishFill still sees kShop
    // and resets the scroll; if this were set first, it would see kBoosts and leave the new tab at
    // the old tab's scroll position.
    m_currentTab = tab;
}

bool ShopBase::HasCatalogue()
{
    StoreManager* store = StoreManager::get_Instance();
    return store && store->get_StoreFrontList();
}

// Clones a prefab into the grid and returns null if the prefab or the grid is not alive. The clone
// takes the grid's layer through its whole hierarchy, so that it is drawn by the same camera as
// the grid. A null name keeps the name the clone was given. Activation comes last, so a prefab
// saved inactive wakes with layer, name and parent in place.
OrrinEngine::GameObject* ShopBase::AddObject(OrrinEngine::GameObject* prefab, String* name)
{
    if (!ObjectAlive(prefab) || !ObjectAlive(m_storeGrid))
        return nullptr;
    Ref<OrrinEngine::GameObject> row = ScriptRuntime::Cast<OrrinEngine::GameObject>(OrrinEngine::Object::Instantiate(prefab));
    UIUtil::SetLayerRecursive(row.Get(), m_storeGrid->get_gameObject()->get_layer());
    if (name)
        row->set_name(name);
    Generic::ObjectAttach(row->get_transform().Get(), m_storeGrid->get_transform().Get());
    row->SetActive(true);
    return row.Get();
}

// Null means either that nothing was created or that the prefab has no StoreProductItem, so
// callers test the result before filling the row.
StoreProductItem* ShopBase::AddRow(OrrinEngine::GameObject* prefab, String* name)
{
    Ref<OrrinEngine::GameObject> row = AddObject(prefab, name);
    return row.Get() ? row->GetComponent<StoreProductItem>().Get() : nullptr;
}

void ShopBase::AddHeading(String* name, String* textKey)
{
    if (Ref<OrrinEngine::GameObject> heading = AddObject(m_storeHeadingPrefab, name); heading.Get())
        ShopSetText(reinterpret_cast<UiToolkit::UILabel*>(
                        heading->GetComponentInChildren(ScriptRuntime::TypeObjectOf<UiToolkit::UILabel>())),
                    ShopText(textKey));
}

// Lays out the rows once they are all added, then moves the scroll view to its start only when the
// tab is changing. A refill of the tab already open, for example after a purchase, keeps the
// player's place. The scroll view is looked for on the grid's direct parent only.
void ShopBase::FinishFill(ETabs tab)
{
    if (!ObjectAlive(m_storeGrid))
        return;
    m_storeGrid->Reposition();
    if (m_currentTab == tab)
        return;
    if (Ref<OrrinEngine::Transform> parent = m_storeGrid->get_transform()->get_parent(); parent.Get())
        if (Ref<UiToolkit::UIScrollView> view = parent->GetComponent<UiToolkit::UIScrollView>();
            ObjectAlive(view.Get()))
            view->ResetPosition();
}

// Two sections: single-use items, taken in the order of the "Boosts" store front, then one row per
// pickup kind showing its next upgrade. It is also the refresh after a purchase, hence the
// clearing of the grid at the start.
void ShopBase::PopulateBoostsTab()
{
    if (!ObjectAlive(m_storeGrid))
        return;
    Generic::DestroyChildren(m_storeGrid->get_transform().Get());
    AddHeading(Literal<"SingleUseHeading">(), Literal<"SingleUse">());
    StoreManager* store = StoreManager::get_Instance();
    StoreManager::StoreFront* boosts = store ? store->FindStoreFront(Literal<"Boosts">()) : nullptr;
    if (!boosts)
        return;
    for (int32_t i = 0; boosts->Items && i < boosts->Items->get_Length(); ++i)
    {
        StoreManager::StoreItem* item = (*boosts->Items)[i];
        if (!item || !item->ItemEnabled)
            continue;
        StoreProductItem* row = AddRow(m_storeItemPrefab, String::New("Boosts_" + std::to_string(item->ItemId)));
        if (!row)
            continue;
        row->storeItem = item;
        row->SetNames(item->Name);
        ShopSetText(row->productName, ShopText(ShopFormat("Store_{0}", item->Name)));
        SetDescription(row, item->Name, false);
        // The icon is shared by all variants of a kind: a name such as "Skateboard_5" asks for
        // "Icon_Graphic_Skateboard".
        ShopSetSprite(row->productImage, String::New("Icon_Graphic_" + ShopKindOf(item->Name)));
        // rfind with position 0 can match only at the start, so this is a prefix test. The null
        // check comes first because the name is dereferenced.
        row->enableLongDescriptionButton(item->Name && item->Name->ToUtf8().rfind("MysteryBox_", 0) == 0);
        row->enableUpgradeBars(false, 0);
        StoreBuyButton(row, item, boosts->Name, true);
    }
    AddHeading(Literal<"UpgradesHeading">(), Literal<"Upgrades">());
    // The store needs no new null check: a null store leaves boosts null, and the method has
    // already returned in that case.
    StoreManager::StoreFront* upgrades = store->FindStoreFront(Literal<"Upgrades">());
    if (!upgrades)
        return;
    User* user = User::get_Instance();
    // Walks the pickup enum by number, and the enum name becomes part of the setting key, the text
    // key and the icon name. A kind numbered above 19 gets no row until this bound is raised.
    for (int32_t kind = 1; kind <= 19; ++kind)
    {
        String* pickup = System::Enum::GetName(ScriptRuntime::ClassOf<ePickups>(), int64_t(kind));
        // Stays 0 when there is no user, so the first upgrade is then the one offered.
        int32_t level = 0;
        if (user)
            user->GetSetting(String::Concat(Literal<"Upgrade_">(), pickup), level);
        StoreManager::StoreItem* next = StoreManager::FindItemUpgrade(upgrades, pickup, level + 1);
        // Level 6 is the top and is shown without needing a next item. Below that, the row needs
        // an enabled item for the following level: at level 2 the item for level 3 is looked up,
        // and the kind is skipped if there is none. So next is not null wherever the level is
        // under 6, which the buy button below relies on.
        const bool shown = level == 6 || (level <= 5 && next && next->ItemEnabled);
        if (!shown)
            continue;
        StoreProductItem* row = AddRow(m_storeItemPrefab, nullptr);
        if (!row)
            continue;
        row->SetNames(String::Concat(Literal<"Upgrade_">(), pickup));
        ShopSetText(row->productName, ShopText(ShopFormat("Store_{0}", pickup)));
        SetDescription(row, pickup, true);
        ShopSetSprite(row->productImage, String::New("Icon_Graphic_" + ShopKindOf(pickup)));
        row->enableLongDescriptionButton(false);
        row->enableUpgradeBars(true, level);
        if (level < 6)
            StoreBuyButton(row, next, upgrades->Name, true);
        else
            row->HideBuyButton();
    }
    FinishFill(ETabs::kBoosts);
}

// Lists the enabled items of the "Currency" store front. Texts and icon use the display name,
// while the row and its buy button keep the original item, so the purchase is made under the
// store's own data. For "Coins_3" the title key is "Store_coins_sack" and the icon
// "Icon_coins_sack".
void ShopBase::PopulateShopTab()
{
    if (!ObjectAlive(m_storeGrid))
        return;
    Generic::DestroyChildren(m_storeGrid->get_transform().Get());
    StoreManager* store = StoreManager::get_Instance();
    StoreManager::StoreFront* currency = store ? store->FindStoreFront(Literal<"Currency">()) : nullptr;
    if (!currency)
        return;
    for (int32_t i = 0; currency->Items && i < currency->Items->get_Length(); ++i)
    {
        StoreManager::StoreItem* item = (*currency->Items)[i];
        if (!item || !item->ItemEnabled)
            continue;
        String* name = DisplayNameOf(item->Name);
        StoreProductItem* row = AddRow(m_shopItemPrefab, String::New("Currency_" + std::to_string(item->ItemId)));
        if (!row)
            continue;
        row->storeItem = item;
        row->SetNames(name);
        ShopSetText(row->productName, ShopText(ShopFormat("Store_{0}", name)));
        SetDescription(row, name, false);
        ShopSetSprite(row->productImage, ShopFormat("Icon_{0}", name));
        row->enableLongDescriptionButton(false);
        row->enableUpgradeBars(false, 0);
        StoreBuyButton(row, item, currency->Name, true);
    }
    FinishFill(ETabs::kShop);
}

// Shows only offers still open to the player: a video when an advert is available, the Facebook
// login when not connected, and links not yet claimed. Nothing is removed row by row; after a
// claim or login the tab is rebuilt and the finished offer no longer qualifies.
void ShopBase::PopulateEarnCoinsTab()
{
    if (!ObjectAlive(m_storeGrid))
        return;
    Generic::DestroyChildren(m_storeGrid->get_transform().Get());
    User* user = User::get_Instance();
    if (GrumAdverts::IsAdSectorAvailable(AdSector::SAVE_ME))
        if (StoreProductItem* row = AddRow(m_earnCoinsPrefab, Literal<"VideoOffer">()))
        {
            row->SetNames(Literal<"VideoOffer">());
            row->enableUpgradeBars(false, 0);
            ShopSetText(row->productName, ShopText(Literal<"EarnCoins_Video">()));
            ShopSetText(row->productShortDescription, ShopText(Literal<"EarnCoins_VideoDesc">()));
            int64_t last = -1;
            const bool known = user && user->GetSetting(Literal<"LastGemVideoTime">(), last);
            const int64_t now = KelnetClient::KelnetTime::DateTimeToEpoch(KelnetClient::KelnetTime::get_UtcNow(), false);
            // The row advertises gems if no earlier gem video is on record or if more than
            // 86,400,000 ms (24 × 3600 × 1000, one day) have passed. One hour after the last,
            // 3,600,000 is below the limit and the row shows one mystery box. The comparison is
            // strict, so exactly one day still shows the box.
            const bool gems = !known || now - last > 86400000LL;
            IDailyRewards* game = GetDailyRewards();
            ShopSetSprite(row->costIcon, gems ? Literal<"Icon_Graphic_Gem">() : Literal<"Icon_Graphic_MysteryBox">());
            ShopSetText(row->costText, gems ? String::New(std::to_string(game ? game->VideoGems() : 0)) : Literal<"1">());
            ShopAddClick(row->buyButton, this, "ShowVideoAd");
        }
    bool connected = false;
    if (user)
        user->GetSetting(Literal<"FacebookLoggedIn">(), connected);
    FacebookLoginManager* login = FacebookLoginManager::get_Singleton();
    // Either sign of a login hides the offer: the flag saved in the user's settings or a live
    // session in the login manager. With no user the flag stays false and the session alone
    // decides.
    if (!connected && !(ObjectAlive(login) && login->IsLoggedIn()))
        if (StoreProductItem* row = AddRow(m_earnCoinsFacebookPrefab, Literal<"FacebookOffer">()))
        {
            row->SetNames(Literal<"FacebookLogin">());
            ShopSetText(row->productName, ShopText(Literal<"EarnCoins_Facebook">()));
            ShopSetText(row->productShortDescription, ShopText(Literal<"EarnCoins_FacebookDesc">()));
            ShopAddClick(row->buyButton, this, "DoFacebookLogin");
            if (OrrinEngine::Transform* prizes =
                    Transform_FindInChildren::FindInChildren(row->get_transform().Get(), Literal<"PrizesButton">()))
                ShopAddClick(prizes->GetComponent<UiToolkit::UIButton>().Get(), this, "DisplayFacebookPrizes");
        }
    for (int32_t i = 0; _earnCoinsList && i < _earnCoinsList->get_Length(); ++i)
    {
        EarnCoinsData* entry = (*_earnCoinsList)[i];
        bool claimed = false;
        if (user)
            user->GetSetting(entry->localisationID, claimed);
        if (claimed)
            continue;
        StoreProductItem* row = AddRow(m_earnCoinsPrefab, String::Concat(Literal<"Earn_">(), entry->localisationID));
        if (!row)
            continue;
        row->SetNames(entry->localisationID);
        row->enableUpgradeBars(false, 0);
        ShopSetText(row->productName, ShopText(entry->localisationID));
        ShopSetText(row->productShortDescription, ShopText(String::Concat(entry->localisationID, Literal<"Desc">())));
        ShopSetSprite(row->costIcon, Literal<"Icon_Graphic_Coin">());
        ShopSetText(row->costText, String::New(std::to_string(entry->coinReward)));
        // The entry itself travels as the click's parameter, so the one OnURLClick method can
        // serve all the links.
        ShopAddClick(row->buyButton, this, "OnURLClick", reinterpret_cast<System::Object*>(entry));
    }
    FinishFill(ETabs::kEarnCoins);
}

// Decides which of the row's two texts carries the description. Skateboard, BoostStart and
// ScoreBoost items show the owned count in the short text and the description in the long one;
// other non-upgrade items put the description in the short text, and upgrades in the long one. The
// isUpgrade flag is not consulted for those three kinds.
void ShopBase::SetDescription(StoreProductItem* row, String* name, bool isUpgrade)
{
    const std::string kind = ShopKindOf(name);
    String* shortText = nullptr;
    String* longText = nullptr;
    UI* ui = get_UiInstance() ? get_UiInstance() : UI::get_Instance();
    if (kind == "Skateboard" || kind == "BoostStart" || kind == "ScoreBoost")
    {
        // The counts are read from the UI object, so without one the row reports 0 owned.
        const int32_t count = !ui ? 0 : kind == "Skateboard" ? ui->m_Skateboards : kind == "BoostStart" ? ui->m_BoostStarts
                                                                                                      : ui->m_ScoreBoosts;
        shortText = String::Format(ShopText(Literal<"YouHave_X">()), reinterpret_cast<System::Object*>(String::New(std::to_string(count))));
        longText = ShopText(ShopFormat("Store_{0}_Description", name));
    }
    else if (!isUpgrade)
    {
        shortText = ShopText(ShopFormat("Store_{0}_Description", name));
        longText = Literal<"">();
    }
    else
    {
        shortText = Literal<"">();
        longText = ShopText(ShopFormat("Store_{0}_Description", name));
    }
    // Text containing the word MISSING is not shown on the row. The short and long texts are
    // tested separately, so one can be blank while the other stays.
    if (shortText->Contains(Literal<"MISSING">()))
        shortText = Literal<"">();
    if (longText->Contains(Literal<"MISSING">()))
        longText = Literal<"">();
    ShopSetText(row->productShortDescription, shortText);
    ShopSetText(row->productLongDescription, longText);
}

void ShopBase::StoreBuyButton(StoreProductItem* row, StoreManager::StoreItem* item, String* storeFrontName, bool)
{
    StoreManager* store = StoreManager::get_Instance();
    if (!row || !item || !store || !ObjectAlive(row->buyButton))
        return;
    // The click targets the StoreManager, not this screen. Its callback takes the item and then
    // the store front's name, and this order must match the two parameter slots.
    Ref<UiToolkit::EventDelegate> buy = ScriptRuntime::New<UiToolkit::EventDelegate>(store, Literal<"ShopBuyCallback">());
    if (auto* parameters = buy->get_parameters(); parameters && parameters->get_Length() >= 2)
    {
        (*parameters)[0]->set_value(reinterpret_cast<System::Object*>(item));
        (*parameters)[1]->set_value(reinterpret_cast<System::Object*>(storeFrontName));
    }
    // A fresh list drops handlers already on the button, so one press starts one purchase.
    row->buyButton->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
    row->buyButton->onClick->Add(buy.Get());
    // The purchase is bound before this return, so an item without a cost still has a working
    // button and merely keeps the row's existing cost text and icon.
    if (!item->Costs || item->Costs->get_Length() == 0)
        return;
    auto* cost = reinterpret_cast<System::Object*>((*item->Costs)[0]);
    Ref<UiToolkit::UIPlaySound> sound = row->buyButton->GetComponent<UiToolkit::UIPlaySound>();
    // Only the first cost is displayed. Its runtime type picks amount, icon and click sound
    // together; a cost that is neither coins nor gems leaves all three untouched.
    if (auto* coins = ScriptRuntime::As<Packages::CoinPackage>(cost))
    {
        ShopSetText(row->costText, String::New(std::to_string(coins->Coins)));
        ShopSetSprite(row->costIcon, Literal<"Icon_Graphic_Coin">());
        if (ObjectAlive(sound.Get()))
            sound->audioClip = m_coinsSpendSound;
    }
    else if (auto* gems = ScriptRuntime::As<Packages::GemPackage>(cost))
    {
        ShopSetText(row->costText, String::New(std::to_string(gems->Gems)));
        ShopSetSprite(row->costIcon, Literal<"Icon_Graphic_Gem">());
        if (ObjectAlive(sound.Get()))
            sound->audioClip = m_gemsSpendSound;
    }
}

// Tells the User about the purchase before refilling, because the boosts tab reads upgrade levels
// from the User. Only that tab is rebuilt; the others show no owned counts or levels. A null item
// skips the User step but not the refresh.
void ShopBase::OnPurchaseComplete(System::Object*, StoreManager::StoreItem* item)
{
    if (User* user = User::get_Instance(); user && item)
        user->Purchase(item->ItemId);
    if (m_currentTab == ETabs::kBoosts)
        PopulateBoostsTab();
    // The sale's one row says how many the player owns, and the purchase has just changed it.
    if (auto* sale = ScriptRuntime::As<FlashSalePopup>(reinterpret_cast<System::Object*>(this)))
        sale->RefreshOwnedCount();
}

void ShopBase::ShowVideoAd()
{
    if (!GrumAdverts::IsAdSectorAvailable(AdSector::MENU_OFFERS))
        return;
    // The lambda holds a Ref, so the script object stays reachable until the advert reports its
    // result, even if the screen is closed meanwhile.
    Ref<ShopBase> self = this;
    GrumAdverts::DisplayAdvert(AdSector::MENU_OFFERS,
                               AdCallback::FromLambda([self](AdDisplayResult result) { self->AdDisplayCallback(result); }));
}

// Complete is the one result that pays the reward; any other ends in the "NoAd" message.
void ShopBase::AdDisplayCallback(AdDisplayResult result)
{
    if (result == AdDisplayResult::Complete)
        MysteryBoxManager::RewardDailyVideoAd();
    else
        Message::DisplaySimpleMessage(ShopText(Literal<"Error_Title">()), ShopText(Literal<"NoAd">()), nullptr);
}

// Handles a link offer in order: connection check, repeat-click check, opening the link, then
// payment. Coins and the claimed flag are set together, and the refill afterwards drops the row
// because the flag is now set. Without a user the link opens, but nothing is paid and the row
// remains.
void ShopBase::OnURLClick(EarnCoinsData* entry)
{
    Network::KelnetterLink* link = Network::ConnectivityMonitor::Primary;
    if (link == nullptr || !link->get_CurrentlyOnline())
    {
        Message::DisplaySimpleMessage(ShopText(Literal<"OfflineMsgTitle">()), ShopText(Literal<"OfflineMsgBody">()), nullptr);
        return;
    }
    // Ignores a click that follows an accepted one by fewer than 6 frames: after frame 100, one at
    // 105 is dropped (5 < 6) and one at 106 goes through. Without it, two events from one press
    // could pay twice before the row is gone.
    if (!entry || OrrinEngine::Time::get_frameCount() - _hackyClickStopper < 6)
        return;
    _hackyClickStopper = OrrinEngine::Time::get_frameCount();
    OrrinEngine::Application::OpenURL(entry->url);
    if (User* user = User::get_Instance())
    {
        user->IncrementSetting(Literal<"Currency_Coins">(), entry->coinReward);
        user->SetSetting(entry->localisationID, true);
    }
    PopulateEarnCoinsTab();
}

void ShopBase::DoFacebookLogin()
{
    UI* ui = get_UiInstance() ? get_UiInstance() : UI::get_Instance();
    if (!ui)
        return;
    Ref<ShopBase> self = this;
    ui->MainMenuFacebookCallback(FacebookLoginCompleteHandler::FromLambda(
                                     [self](KelnetClient::Facebook::SignIn::ConnectFacebook* request)
                                     {
                                         // The Ref keeps the script object, but the engine object
                                         // may have been destroyed while the login ran, so
                                         // ObjectAlive is still needed. A failed login leaves the
                                         // rows alone, as the offer still applies.
                                         if (ObjectAlive(self.Get()) && request && !request->kelnetError.Get())
                                             self->PopulateEarnCoinsTab();
                                     }),
                                 nullptr);
}

// Opens the prizes panel, then waits for a login that may be started from elsewhere, so the tab
// behind it can be rebuilt. The panel opens even if there is no login manager.
void ShopBase::DisplayFacebookPrizes()
{
    DisplayPanel(Literal<"FacebookUpsell">(), true);
    FacebookLoginManager* login = FacebookLoginManager::get_Singleton();
    if (!ObjectAlive(login))
        return;
    // One subscription at a time: a second press before any login must not rebuild the tab twice.
    if (m_PrizesLoginHandler)
        login->remove_FacebookLoginComplete(reinterpret_cast<FacebookLoginCompleteHandler*>(m_PrizesLoginHandler));
    Ref<ShopBase> self = this;
    auto* handler = FacebookLoginCompleteHandler::FromLambda(
        [self](KelnetClient::Facebook::SignIn::ConnectFacebook* request)
        {
            if (ObjectAlive(self.Get()))
                self->loginCompleteHandler(request);
        });
    // The delegate wraps a lambda and cannot be rebuilt later to compare equal, so this very
    // object is stored for use in removal.
    m_PrizesLoginHandler = reinterpret_cast<System::Object*>(handler);
    login->add_FacebookLoginComplete(handler);
}

// Runs once per subscription: refreshes the open tab, then removes its own handler. The request is
// not examined, so a failed login also ends the wait. The field is cleared so that the next press
// on the prizes button does not try to remove a handler that is already gone.
void ShopBase::loginCompleteHandler(KelnetClient::KelnetRequest*)
{
    if (m_currentTab == ETabs::kEarnCoins)
        PopulateEarnCoinsTab();
    else if (m_currentTab == ETabs::kBoosts)
        PopulateBoostsTab();
    if (FacebookLoginManager* login = FacebookLoginManager::get_Singleton(); ObjectAlive(login) && m_PrizesLoginHandler)
        login->remove_FacebookLoginComplete(reinterpret_cast<FacebookLoginCompleteHandler*>(m_PrizesLoginHandler));
    m_PrizesLoginHandler = nullptr;
}

void ShopBase::ShopPageExitCallback()
{
    UI* ui = get_UiInstance() ? get_UiInstance() : UI::get_Instance();
    if (ui)
    {
        // Set before the main menu is displayed, so the flag is already in place when
        // MainMenuDisplay runs.
        ui->m_FirstBoot = true;
        ui->MainMenuDisplay();
    }
    if (ObjectAlive(m_storeGrid))
        Generic::DestroyChildren(m_storeGrid->get_transform().Get());
}

}

SCRIPT_DEFINE_CLASS(Game::EarnCoinsData, System::Object, "", "EarnCoinsData", Game::GetScriptImage)
{
    SCRIPT_FIELD(localisationID);
    SCRIPT_FIELD(url);
    SCRIPT_FIELD(coinReward);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::ShopBase::HiddenHandler, System::MulticastDelegate, "", "ShopBase/HiddenHandler",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(Game::ShopBase*)>::DefineInvoke<Game::ShopBase::HiddenHandler>(builder.GetClass());
}

// Registers the abstract screen class with the script runtime, by the names that scripts, scene
// data and click delegates use.
SCRIPT_DEFINE_CLASS_FLAGS(Game::ShopBase, Game::UIScreen, "", "ShopBase", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract)
{
    using namespace ScriptRuntime;
    using Self = Game::ShopBase;
    SCRIPT_FIELD(m_storeItemPrefab);
    SCRIPT_FIELD(m_storeHeadingPrefab);
    SCRIPT_FIELD(m_earnCoinsPrefab);
    SCRIPT_FIELD(m_earnCoinsFacebookPrefab);
    SCRIPT_FIELD(m_shopItemPrefab);
    SCRIPT_FIELD(m_storeGrid);
    SCRIPT_FIELD(m_storeTitle);
    SCRIPT_FIELD(m_coinsSpendSound);
    SCRIPT_FIELD(m_gemsSpendSound);
    builder.EventField<&Self::OnHidden>("OnHidden");
    // From here the fields are run-time state, marked as not serialized so that saved scene data
    // neither stores nor restores them, unlike the prefab, grid and sound references above.
    SCRIPT_FIELD(m_currentTab, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_earnCoinsList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_hackyClickStopper, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PrizesLoginHandler, kFieldPrivate | kFieldNotSerialized);
    // Binds the Base methods to the public names. This is what CallVirtual in the short wrappers
    // resolves, so a derived class overrides under the name "OpenMenu", not "BaseOpenMenu".
    builder.Virtual<&Self::BaseScreenName>("get_m_ScreenName");
    builder.Virtual<&Self::BaseOnDisable>("OnDisable");
    builder.Virtual<&Self::BaseOpenMenu>("OpenMenu");
    builder.Virtual<&Self::BaseHideMenu>("HideMenu");
    builder.Virtual<&Self::BaseSelectTab>("SelectTab");
    builder.Override<&Self::OnEnable>("OnEnable");
    // Names given as text to ShopAddClick, such as "OnURLClick" and "ShowVideoAd", need an entry
    // in this list. Renaming a method means changing the text too, since the compiler does not
    // check it.
    SCRIPT_METHOD(SelectBoostTabCallback);
    SCRIPT_METHOD(SelectEarnCoinsTabCallback);
    SCRIPT_METHOD(SelectShopTabCallback);
    SCRIPT_METHOD(PopulateBoostsTab);
    SCRIPT_METHOD(PopulateEarnCoinsTab);
    SCRIPT_METHOD(PopulateShopTab);
    SCRIPT_METHOD(SetDescription);
    SCRIPT_METHOD(StoreBuyButton);
    SCRIPT_METHOD(OnPurchaseComplete);
    SCRIPT_METHOD(ShowVideoAd);
    SCRIPT_METHOD(AdDisplayCallback);
    SCRIPT_METHOD(OnURLClick);
    SCRIPT_METHOD(DoFacebookLogin);
    SCRIPT_METHOD(DisplayFacebookPrizes);
    SCRIPT_METHOD(loginCompleteHandler);
    SCRIPT_METHOD(ShopPageExitCallback);
    SCRIPT_METHOD(add_OnHidden);
    SCRIPT_METHOD(remove_OnHidden);
}
