/*
 * Switches the parts of a store row between their display modes and names its buttons after the
 * item. Two pairs exclude each other: the long description and its button, and the upgrade boxes
 * and the short description. The row keeps no mode of its own, since the active flags of the
 * widgets are the state. Widgets that are not alive are skipped, so a layout may leave some out.
 */
#include "Game/Screens/StoreProductItem.h"

#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

// The name "Skateboard_1", for example, gives "Skateboard_1_buyButton" and
// "Skateboard_1_descButton".
void StoreProductItem::SetNames(String* name)
{
    if (ObjectAlive(buyButton))
        buyButton->get_gameObject()->set_name(String::Concat(name, Literal<"_buyButton">()));
    if (ObjectAlive(productLongDescriptionButton))
        productLongDescriptionButton->get_gameObject()->set_name(String::Concat(name, Literal<"_descButton">()));
}

void StoreProductItem::enableLongDescriptionButton(bool enable)
{
    // The text and the button take each other's place, so nothing is switched unless both are
    // there.
    if (!ObjectAlive(productLongDescription) || !ObjectAlive(productLongDescriptionButton))
        return;
    productLongDescription->get_gameObject()->SetActive(!enable);
    productLongDescriptionButton->get_gameObject()->SetActive(enable);
    // The click handler is attached whatever `enable` is; with false the button is inactive.
    UiToolkit::EventDelegate::Add(productLongDescriptionButton->onClick,
                                  UiToolkit::EventDelegate::Callback::FromMember<&StoreProductItem::openPrizeMenu,
                                                                                 UiToolkit::EventDelegate::Callback>(this));
}

void StoreProductItem::openPrizeMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"MysteryBoxPrizes">(), true);
}

void StoreProductItem::enableUpgradeBars(bool enable, int32_t level)
{
    for (int32_t i = 0; upgradeButtons && i < upgradeButtons->get_Length(); ++i)
        if (UiToolkit::UISprite* box = (*upgradeButtons)[i]; ObjectAlive(box))
        {
            box->get_gameObject()->SetActive(enable);
            // With 5 boxes and level 2, boxes 0 and 1 turn yellow and 2 to 4 grey. Level 0 leaves
            // all of them grey, and a level of 5 or more fills the row. The sprites are set even
            // when the boxes are being hidden.
            box->set_spriteName(i < level ? Literal<"yellow_box">() : Literal<"grey_dark_box">());
        }
    if (ObjectAlive(productShortDescription))
        productShortDescription->get_gameObject()->SetActive(!enable);
}

// Hides the price together with the button. No method here shows the three again, so code that
// reuses a row has to reactivate them itself.
void StoreProductItem::HideBuyButton()
{
    if (ObjectAlive(costIcon))
        costIcon->get_gameObject()->SetActive(false);
    if (ObjectAlive(buyButton))
        buyButton->get_gameObject()->SetActive(false);
    if (ObjectAlive(costText))
        costText->get_gameObject()->SetActive(false);
}

}

SCRIPT_DEFINE_CLASS(Game::StoreProductItem, OrrinEngine::ScriptBehaviour, "", "StoreProductItem", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    // The item is assigned at run time, so it is not serialized, while the widget fields below
    // keep the default flags.
    SCRIPT_FIELD(storeItem, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(productImage);
    SCRIPT_FIELD(productName);
    SCRIPT_FIELD(productShortDescription);
    SCRIPT_FIELD(productLongDescription);
    SCRIPT_FIELD(productLongDescriptionButton);
    SCRIPT_FIELD(costIcon);
    SCRIPT_FIELD(costText);
    SCRIPT_FIELD(buyButton);
    SCRIPT_FIELD(upgradeButtons);
    SCRIPT_METHOD(SetNames);
    SCRIPT_METHOD(enableLongDescriptionButton);
    SCRIPT_METHOD(openPrizeMenu);
    SCRIPT_METHOD(enableUpgradeBars);
    SCRIPT_METHOD(HideBuyButton);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
