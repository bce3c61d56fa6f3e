/*
 * Turns a price and the player's balance into a shortfall, picks a pack that covers it and shows
 * both in a popup whose buy button goes to the store manager. DisplayPanel hands over to Fill,
 * which writes the texts, asks ChooseOffer for a pack and lets ShowOffer dress the tile before the
 * panel is shown. ShowOffer also subscribes to the store's PurchaseComplete, and
 * OnPurchaseComplete then closes the popup and runs the retry action that Fill stored. The
 * subscription is dropped on completion or when the popup is disabled, so later purchases do not
 * reach it.
 */
#include "Game/Screens/NeedMorePopup.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/User.h"
#include "Game/Screens/ShopBase.h"
#include "Game/Screens/StoreProductItem.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/EventDelegateParameter.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"

#include <climits>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Packages = KelnetClient::GrumRally2::StoreItems;

namespace
{

String* NeedMoreLocalised(const char* key)
{
    return LocalisationManager::Localised(String::New(key));
}

// The product's own text: the key is made from the product's display name first ("Store_coins_stack"), then
// localised; localising the pattern itself finds no text.
String* NeedMoreProductText(const char* pattern, String* display)
{
    return LocalisationManager::Localised(String::Format(String::New(pattern), reinterpret_cast<System::Object*>(display)));
}

// Each call builds a new delegate, so the removal in Subscribe relies on delegates being equal by
// target and method, not by identity.
StoreManager::PurchaseCompleteHandler* NeedMoreHandler(NeedMorePopup* popup)
{
    return StoreManager::PurchaseCompleteHandler::FromMember<&NeedMorePopup::OnPurchaseComplete,
                                                             StoreManager::PurchaseCompleteHandler>(popup);
}

// The amount of the currency an item's first reward grants; -1 when it grants another kind.
int32_t NeedMoreAmount(StoreManager::StoreItem* item, ECurrencyType currency)
{
    // Only the first reward counts. A pack whose first reward is of another kind gives -1, which
    // cannot exceed a shortfall of zero or more, so ChooseOffer passes it over.
    if (!item->Rewards || item->Rewards->get_Length() == 0)
        return -1;
    auto* first = reinterpret_cast<System::Object*>((*item->Rewards)[0]);
    if (currency == ECurrencyType::Gems)
        if (auto* gems = ScriptRuntime::As<Packages::GemRewardPackage>(first))
            return gems->Gems;
    if (currency == ECurrencyType::Coins)
        if (auto* coins = ScriptRuntime::As<Packages::CoinRewardPackage>(first))
            return coins->Coins;
    return -1;
}
}

// A null retryPurchase is allowed: the popup then only closes after the purchase.
void NeedMorePopup::DisplayPanel(ECurrencyType currency, int32_t price, System::Action<>* retryPurchase)
{
    if (NeedMorePopup* popup = get_Instance(); ObjectAlive(popup))
        popup->Fill(currency, price, retryPurchase);
}

// One pass over the front's items, keeping the best so far. For a shortfall of 500 and packs of
// 500, 1200 and 3000, the first fails the strict comparison, 1200 beats the starting INT32_MAX,
// and 3000 is not below 1200, so 1200 is returned.
StoreManager::StoreItem* NeedMorePopup::ChooseOffer(ECurrencyType currency, int32_t shortfall)
{
    StoreManager* store = StoreManager::get_Instance();
    StoreManager::StoreFront* front = store ? store->FindStoreFront(Literal<"Currency">()) : nullptr;
    StoreManager::StoreItem* best = nullptr;
    int32_t bestAmount = INT32_MAX;
    // A missing store, front or item list ends the loop at once, and the result is null.
    for (int32_t i = 0; front && front->Items && i < front->Items->get_Length(); ++i)
    {
        StoreManager::StoreItem* item = (*front->Items)[i];
        if (!item || !item->ItemEnabled)
            continue;
        const int32_t amount = NeedMoreAmount(item, currency);
        // Both comparisons are strict: the first rejects a pack that grants just the shortfall,
        // the second keeps the earlier of two equal packs.
        if (amount > shortfall && amount < bestAmount)
        {
            best = item;
            bestAmount = amount;
        }
    }
    return best;
}

// Everything is written before the panel is shown at the end. It may run again while the popup is
// open; the newest retry action then replaces the earlier one.
void NeedMorePopup::Fill(ECurrencyType currency, int32_t price, System::Action<>* retryPurchase)
{
    const bool coins = currency == ECurrencyType::Coins;
    const bool gems = currency == ECurrencyType::Gems;
    String* name = coins ? Literal<"Coins">() : gems ? Literal<"Gems">() : Literal<"">();
    // The balance is read from the user's settings under this key, while the name above is a
    // localisation key and the icon below a sprite name.
    String* balanceKey = coins ? Literal<"Currency_Coins">() : gems ? Literal<"Currency_Gems">() : Literal<"">();
    String* icon = coins ? Literal<"Icon_Graphic_Coin">() : gems ? Literal<"Icon_Graphic_Gem">() : Literal<"">();
    _retryPurchaseCallback = retryPurchase;
    // Remembers the name of the button that is current now. OnPurchaseComplete puts it back on the
    // current button before the retry, so a retry that looks at that name finds the one from the
    // first attempt.
    if (ObjectAlive(UiToolkit::UIButton::current))
        _currentButtonName = UiToolkit::UIButton::current->get_gameObject()->get_name();
    // Stays 0 without a user, which makes the whole price the shortfall.
    int32_t balance = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(balanceKey, balance);
    String* currencyName = LocalisationManager::Localised(name);
    if (ObjectAlive(m_title))
        m_title->set_text(
            String::Format(NeedMoreLocalised("Need_More_Title"), reinterpret_cast<System::Object*>(currencyName)));
    // The second argument is the shortfall, not the price: a price of 500 with 320 held shows 180.
    // ChooseOffer below gets the same difference, so message and pack agree.
    if (ObjectAlive(m_msg))
        m_msg->set_text(
            String::Format(NeedMoreLocalised("Need_More_Msg"), reinterpret_cast<System::Object*>(currencyName),
                           reinterpret_cast<System::Object*>(String::New(std::to_string(price - balance)))));
    if (ObjectAlive(m_dialogIcon))
        m_dialogIcon->set_spriteName(icon);
    StoreManager::StoreItem* offer = ChooseOffer(currency, price - balance);
    // Without an offer the tile goes, so the last popup's pack and its buy action are not offered again.
    if (ObjectAlive(m_productPanel))
        m_productPanel->get_gameObject()->SetActive(offer != nullptr);
    if (offer)
        ShowOffer(offer);
    // The panel is addressed by the name of this game object, here and in HideMenu, so renaming
    // the object in the scene changes which panel is asked for.
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(get_gameObject()->get_name(), true);
}

// The display name is the stem of the text keys and the sprite name: "coins_stack" gives
// Store_coins_stack, Store_coins_stack_Description and Icon_coins_stack.
void NeedMorePopup::ShowOffer(StoreManager::StoreItem* item)
{
    if (!ObjectAlive(m_productPanel))
        return;
    StoreProductItem* tile = m_productPanel;
    tile->SetNames(item->Name);
    String* display = ShopBase::DisplayNameOf(item->Name);
    if (ObjectAlive(tile->productName))
        tile->productName->set_text(NeedMoreProductText("Store_{0}", display));
    if (ObjectAlive(tile->productShortDescription))
    {
        String* text = NeedMoreProductText("Store_{0}_Description", display);
        // A text containing MISSING is taken as a description that does not exist, and a general
        // recommendation stands in for it.
        if (text->Contains(Literal<"MISSING">()))
            text = NeedMoreLocalised("RecommendedPurchase");
        tile->productShortDescription->set_text(text);
    }
    if (ObjectAlive(tile->productImage))
        tile->productImage->set_spriteName(
            String::Format(Literal<"Icon_{0}">(), reinterpret_cast<System::Object*>(display)));
    tile->enableLongDescriptionButton(false);
    tile->enableUpgradeBars(false, 0);
    StoreManager* store = StoreManager::get_Instance();
    if (ObjectAlive(tile->buyButton) && store)
    {
        // The target method is named by a string, so renaming ShopBuyCallback on the store manager
        // must be matched here.
        Ref<UiToolkit::EventDelegate> buy = ScriptRuntime::New<UiToolkit::EventDelegate>(store, Literal<"ShopBuyCallback">());
        // Arguments go by position, the pack first and the name of its front second; with fewer
        // than two slots neither is set.
        if (auto* parameters = buy->get_parameters(); parameters && parameters->get_Length() >= 2)
        {
            (*parameters)[0]->set_value(reinterpret_cast<System::Object*>(item));
            (*parameters)[1]->set_value(reinterpret_cast<System::Object*>(Literal<"Currency">()));
        }
        // A new list drops the actions of earlier fills; adding to the old one would also buy the
        // pack shown before.
        tile->buyButton->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
        tile->buyButton->onClick->Add(buy.Get());
    }
    // Done before the early returns below, so a completed purchase closes the popup even when the
    // button or its label is missing.
    Subscribe(true);
    // The separate cost display is hidden because the price goes on the buy button's own label.
    if (ObjectAlive(tile->costText) && ObjectAlive(tile->costIcon))
    {
        tile->costText->get_gameObject()->SetActive(false);
        tile->costIcon->get_gameObject()->SetActive(false);
    }
    if (!ObjectAlive(tile->buyButton))
        return;
    Ref<OrrinEngine::Transform> labelObject =
        Transform_FindInChildren::FindInChildren(tile->buyButton->get_transform().Get(), Literal<"Label">());
    UiToolkit::UILabel* label = labelObject.Get() ? labelObject->GetComponent<UiToolkit::UILabel>().Get() : nullptr;
    if (!ObjectAlive(label))
        return;
    // The word stands as the default; it is replaced only when the first cost is in coins or gems.
    // A pack without costs, or with another kind of cost, keeps it.
    label->set_text(NeedMoreLocalised("Buy"));
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(Literal<"[STOREBASE] Looking up cost">()));
    if (item->Costs && item->Costs->get_Length() > 0)
    {
        auto* cost = reinterpret_cast<System::Object*>((*item->Costs)[0]);
        if (auto* coins = ScriptRuntime::As<Packages::CoinPackage>(cost))
            label->set_text(String::New(std::to_string(coins->Coins)));
        else if (auto* gems = ScriptRuntime::As<Packages::GemPackage>(cost))
            label->set_text(String::New(std::to_string(gems->Gems)));
    }
}

void NeedMorePopup::Subscribe(bool subscribe)
{
    if (StoreManager* store = StoreManager::get_Instance())
    {
        // Once at most, however often the popup is filled while open.
        store->remove_PurchaseComplete(NeedMoreHandler(this));
        if (subscribe)
            store->add_PurchaseComplete(NeedMoreHandler(this));
    }
}

void NeedMorePopup::HideMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(get_gameObject()->get_name(), false);
}

// Without this, a purchase finished elsewhere after the popup has gone would still run the old
// retry.
void NeedMorePopup::OnDisable()
{
    Subscribe(false);
}

// Neither argument is looked at: any purchase that completes while subscribed counts, not just the
// pack on offer.
void NeedMorePopup::OnPurchaseComplete(System::Object*, StoreManager::StoreItem*)
{
    // Comes before the retry, so a purchase completed by the retry itself does not lead back here.
    Subscribe(false);
    HideMenu();
    // Without a current button the popup has closed, but the retry is not run.
    if (!ObjectAlive(UiToolkit::UIButton::current))
        return;
    UiToolkit::UIButton::current->get_gameObject()->set_name(_currentButtonName);
    // The local reference holds the action through the call, even if the retry opens this popup
    // again and overwrites the field.
    if (Ref<System::Action<>> retry = _retryPurchaseCallback; retry.Get())
        retry->Invoke();
}

}

SCRIPT_DEFINE_CLASS(Game::NeedMorePopup, Game::SingletonUIPanelBase, "", "NeedMorePopup", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_dialogIcon);
    SCRIPT_FIELD(m_productPanel);
    SCRIPT_FIELD(m_title);
    SCRIPT_FIELD(m_msg);
    // Fill sets this and the next field at run time, so they are marked as not serialized, unlike
    // the widget references above.
    SCRIPT_FIELD(_retryPurchaseCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_currentButtonName, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(DisplayPanel);
    SCRIPT_METHOD(ChooseOffer);
    SCRIPT_METHOD(HideMenu);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnPurchaseComplete);
}
