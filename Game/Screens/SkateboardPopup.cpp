/*
 * Sells one fixed pack from a popup and shows its price, the player's stock and how long a board
 * lasts. Enabling the screen looks the pack up if none is kept yet, and then refreshes the two
 * text lines. A purchase goes through StoreManager in a fixed order: check the grant, take the
 * price, grant, rewrite the count. When the payment fails, the callback given to the store starts
 * that whole sequence again.
 */
#include "Game/Screens/SkateboardPopup.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/GameImage.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;
namespace Packages = KelnetClient::GrumRally2::StoreItems;

namespace
{

// Uses the live localisation manager when there is one and otherwise the static look-up, so the
// labels can be filled in either case.
String* SkateboardPopupText(const char* key)
{
    LocalisationManager* texts = LocalisationManager::get_Instance();
    return ObjectAlive(texts) ? texts->GetLocalisation(String::New(key))
                              : LocalisationManager::Localised(String::New(key));
}
}

void SkateboardPopup::OnEnable()
{
    UIScreen::OnEnable();
    if (!_storeItem)
        GetPriceFromStore();
    ShowQuantity();
    if (ObjectAlive(duartionDescritpion))
    {
        PickupManager* pickups = PickupManager::get_Instance();
        // Without a live pickup manager the text is still written, with a duration of 0.
        const float seconds = ObjectAlive(pickups) ? pickups->GetUpgradedDuration(ePickups::Skateboard) : 0.0f;
        duartionDescritpion->set_text(String::Format(SkateboardPopupText("SkateboardPopup_Info3"), ScriptRuntime::Box(seconds)));
    }
}

void SkateboardPopup::ShowQuantity()
{
    UI* ui = UI::get_Instance();
    if (ObjectAlive(quantityRemain) && ui)
        quantityRemain->set_text(
            String::Format(SkateboardPopupText("YouHave_X"), ScriptRuntime::Box(ui->m_Skateboards)));
}

void SkateboardPopup::GetPriceFromStore()
{
    StoreManager* store = StoreManager::get_Instance();
    _storeItem = ObjectAlive(store) ? store->FindItemName(Literal<"Boosts">(), Literal<"Skateboard_1">()) : nullptr;
    if (!_storeItem || !_storeItem->Costs || _storeItem->Costs->get_Length() == 0)
        return;
    // Only the first cost entry is shown, which is also the one StoreManager::Purchase charges.
    auto* cost = reinterpret_cast<System::Object*>((*_storeItem->Costs)[0]);
    const bool haveTag = ObjectAlive(priceTag);
    const bool haveIcon = ObjectAlive(priceIcon);
    // The run-time type of the cost decides both the number and the icon. A cost that is neither
    // coins nor gems leaves both widgets as they were.
    if (auto* coins = ScriptRuntime::As<Packages::CoinPackage>(cost))
    {
        if (haveTag)
            priceTag->set_text(String::New(std::to_string(coins->Coins)));
        if (haveIcon)
            priceIcon->set_spriteName(Literal<"Icon_Graphic_Coin">());
    }
    else if (auto* gems = ScriptRuntime::As<Packages::GemPackage>(cost))
    {
        if (haveTag)
            priceTag->set_text(String::New(std::to_string(gems->Gems)));
        if (haveIcon)
            priceIcon->set_spriteName(Literal<"Icon_Graphic_Gem">());
    }
}

void SkateboardPopup::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"SkateboardPopup">(), true);
}

void SkateboardPopup::HideMenu()
{
    if (UI* ui = UI::get_Instance())
    {
        // The popup is taken down before the interstitial is asked for.
        ui->DisplayPanel(Literal<"SkateboardPopup">(), false);
        ui->ShowInterstitial();
    }
}

void SkateboardPopup::PurchaseProduct()
{
    StoreManager* store = StoreManager::get_Instance();
    if (!_storeItem || !ObjectAlive(store))
        return;
    // As in the store: what the pack grants is checked before its price is taken.
    if (!StoreManager::CanRewardItem(Literal<"Boosts">(), _storeItem))
        return;
    // The retry can run after this call has returned, so it holds the popup through a Ref instead
    // of a bare `this`.
    ScriptRuntime::Ref<SkateboardPopup> self = this;
    auto* retry = System::Action<>::FromLambda([self] { self->PurchaseProduct(); });
    // False means that nothing was paid, so the grant below must not run.
    if (!store->Purchase(_storeItem, retry))
        return;
    StoreManager::RewardDispatch(Literal<"Boosts">(), _storeItem);
    // RewardDispatch ends by calling UI::UpdateValues, so the label, which reads the UI's own
    // count, is rewritten after it and not before.
    ShowQuantity();
}

}

SCRIPT_DEFINE_CLASS(Game::SkateboardPopup, Game::UIScreen, "", "SkateboardPopup", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::SkateboardPopup;
    SCRIPT_FIELD(duartionDescritpion);
    SCRIPT_FIELD(quantityRemain);
    SCRIPT_FIELD(priceTag);
    SCRIPT_FIELD(priceIcon);
    SCRIPT_FIELD(_storeItem);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(GetPriceFromStore);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    SCRIPT_METHOD(PurchaseProduct);
}
