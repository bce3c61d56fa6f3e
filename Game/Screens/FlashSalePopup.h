#pragma once

#include "Game/Screens/IDelayedMessage.h"
#include "Game/Screens/ShopBase.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"

namespace KelnetClient::GrumRally2::GameBulletins
{
class SalesBulletin;
}

// The panel "FlashSale": one store item on sale for a while, with its old price, the saving in percent and the
// time left; it lives for the whole run of the app and closes itself when the sale ends.

namespace Game
{

class MessageData;
class StoreProductItem;

class FlashSalePopup : public ShopBase, public IDelayedMessage
{
    SCRIPT_CLASS(FlashSalePopup)
public:
    FlashSalePopup() {}

    // The registered popup, or the one on the front end's panel "FlashSale".
    static FlashSalePopup* get_Instance();
    System::String* PopupScreenName();
    void Awake();
    void OnEnable();
    bool HasActiveSale() { return _activeSale != nullptr; }
    bool IsReadyToDisplay() { return oldCostFound != nullptr && newCostFound != nullptr; }
    // The delayed message's set-up: the message carries the sales bulletin.
    void MessageSetup(MessageData* message);
    bool ReadyToDisplayMessage();
    bool IsActive();
    void CheckReadyToUpdatePanelPrices();
    // The product row's "You have" line, from the owned counts as they stand now.
    void RefreshOwnedCount();
    void Update();

    ScriptRuntime::Ref<UiToolkit::UILabel> SaveLabel;
    ScriptRuntime::Ref<UiToolkit::UILabel> TimeLeft;
    ScriptRuntime::Ref<UiToolkit::UISprite> OldCostIcon;
    ScriptRuntime::Ref<UiToolkit::UILabel> OldCost;
    ScriptRuntime::Ref<UiToolkit::UISprite> MainIcon;
    ScriptRuntime::Ref<StoreProductItem> StoreProduct;
    System::String* newCostFound = nullptr;
    System::String* oldCostFound = nullptr;
    System::DateTime _targetTime;
    KelnetClient::GrumRally2::GameBulletins::SalesBulletin* _activeSale = nullptr;
    static inline FlashSalePopup* m_Instance = nullptr;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_GameObject;
    ScriptRuntime::Ref<OrrinEngine::Transform> m_Transform;
};

}
