#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace KelnetClient::Store::Core
{
class StoreItem;
}
namespace UiToolkit
{
class UIButton;
class UILabel;
class UISprite;
}

// One row of a store list (or the need-more popup's tile): its widgets and the item it sells.

namespace Game
{

class StoreProductItem : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(StoreProductItem)
public:
    StoreProductItem() {}

    // Names the buy and description buttons "{name}_buyButton" and "{name}_descButton".
    void SetNames(System::String* name);
    void enableLongDescriptionButton(bool enable);
    void openPrizeMenu();
    // The level boxes show the level in yellow; the short description gives way to them.
    void enableUpgradeBars(bool enable, int32_t level);
    void HideBuyButton();
    void Start() {}
    void Update() {}

    KelnetClient::Store::Core::StoreItem* storeItem = nullptr;
    UiToolkit::UISprite* productImage = nullptr;
    UiToolkit::UILabel* productName = nullptr;
    UiToolkit::UILabel* productShortDescription = nullptr;
    UiToolkit::UILabel* productLongDescription = nullptr;
    UiToolkit::UIButton* productLongDescriptionButton = nullptr;
    UiToolkit::UISprite* costIcon = nullptr;
    UiToolkit::UILabel* costText = nullptr;
    UiToolkit::UIButton* buyButton = nullptr;
    ScriptRuntime::ArrayOf<UiToolkit::UISprite*>* upgradeButtons = nullptr;
};

}
