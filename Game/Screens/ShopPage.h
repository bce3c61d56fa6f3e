#pragma once

#include "Game/Screens/ShopBase.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace UiToolkit
{
class UIButton;
class UIPanel;
}

// The full store page ("Shop") with its three tabs, and the two popups that each show one tab of the same
// content: the boosts ("MiniBoosts", which hides the panels under it while it shows) and the currency packs
// ("MiniShop").

namespace Game
{

class RazzleDazzle;

class ShopPage : public ShopBase
{
    SCRIPT_CLASS(ShopPage)
public:
    ShopPage() {}

    void Awake();
    void OnEnable();
    System::String* PageScreenName();
    void PageOpenMenu();
    void PageHideMenu();
    void PageSelectTab(ETabs tab, bool byCode);
    void SpringToMysteryBox() { springToMysetryBox = true; }
    void OnTableRepositioned();

    ScriptRuntime::ArrayOf<RazzleDazzle*>* tabButtons = nullptr;
    ScriptRuntime::ArrayOf<UiToolkit::UIButton*>* buyMoreButtons = nullptr;
    bool springToMysetryBox = false;

private:
    void SwitchOffHighlights();
};

class MiniShopPopup : public ShopBase
{
    SCRIPT_CLASS(MiniShopPopup)
public:
    MiniShopPopup() {}

    void OnEnable();
    System::String* MiniShopScreenName();
};

class MiniBoostsPopup : public ShopBase
{
    SCRIPT_CLASS(MiniBoostsPopup)
public:
    MiniBoostsPopup() {}

    void OnEnable();
    System::String* MiniBoostsScreenName();
    void MiniBoostsOpenMenu();
    void MiniBoostsHideMenu();

    System::Collections::Generic::List<UiToolkit::UIPanel*>* restorePanels = nullptr;
};

}
