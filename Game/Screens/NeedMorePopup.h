#pragma once

#include "Game/Screens/SingletonUIPanel.h"
#include "Game/Screens/StoreManager.h"

#include <cstdint>

namespace UiToolkit
{
class UILabel;
class UISprite;
}

// The popup for a price the player cannot pay: which currency is short and by how much, and the one pack of the
// "Currency" front that best covers the shortfall. A purchase completed from it closes it and repeats the
// purchase first attempted.

namespace Game
{

class StoreProductItem;

class NeedMorePopup : public SingletonUIPanel<NeedMorePopup>
{
    SCRIPT_CLASS(NeedMorePopup)
public:
    NeedMorePopup() {}

    // The price is the full one; the popup works out the shortfall. Without a popup in the scene nothing shows.
    static void DisplayPanel(ECurrencyType currency, int32_t price, System::Action<>* retryPurchase);
    // The pack of the smallest amount above the shortfall; the earlier of equal ones; null when none is.
    static StoreManager::StoreItem* ChooseOffer(ECurrencyType currency, int32_t shortfall);
    void HideMenu();
    void OnDisable();
    void OnPurchaseComplete(System::Object* sender, StoreManager::StoreItem* item);

    UiToolkit::UISprite* m_dialogIcon = nullptr;
    StoreProductItem* m_productPanel = nullptr;
    UiToolkit::UILabel* m_title = nullptr;
    UiToolkit::UILabel* m_msg = nullptr;
    System::Action<>* _retryPurchaseCallback = nullptr;
    System::String* _currentButtonName = nullptr;

private:
    void Fill(ECurrencyType currency, int32_t price, System::Action<>* retryPurchase);
    void ShowOffer(StoreManager::StoreItem* item);
    void Subscribe(bool subscribe);
};

}
