#pragma once

#include "Game/Screens/StoreManager.h"
#include "Game/Screens/UIScreen.h"

namespace UiToolkit
{
class UILabel;
class UISprite;
}

// The popup "SkateboardPopup": sells the pack "Skateboard_1" of the "Boosts" front straight through the store
// manager, with the player's board count and how long a board lasts.

namespace Game
{

class SkateboardPopup : public UIScreen
{
    SCRIPT_CLASS(SkateboardPopup)
public:
    SkateboardPopup() {}

    void OnEnable();
    // Until the pack is found every opening looks for it again; then it is kept.
    void GetPriceFromStore();
    // An instance method, as the buttons that open the popup call it on the popup.
    void OpenMenu();
    void HideMenu();
    // Nothing while no pack is known; a price that cannot be paid goes to the need-more popup, which may retry.
    void PurchaseProduct();

    UiToolkit::UILabel* duartionDescritpion = nullptr;
    UiToolkit::UILabel* quantityRemain = nullptr;
    UiToolkit::UILabel* priceTag = nullptr;
    UiToolkit::UISprite* priceIcon = nullptr;
    StoreManager::StoreItem* _storeItem = nullptr;

private:
    void ShowQuantity();
};

}
