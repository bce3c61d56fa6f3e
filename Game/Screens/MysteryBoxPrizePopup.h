#pragma once

#include "Game/Screens/UIScreen.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
}
namespace UiToolkit
{
class UIGrid;
class UILabel;
class UISprite;
}

// The page "MysteryBoxPrizes": the prizes of the first three rarities, one grid each (a rarity the daily event
// leaves out gives its grid to the next), with the jackpot's amount; and a rarity's header, coloured and named.

namespace Game
{

class Rarities;

class MysteryBoxPrizePopup : public UIScreen
{
    SCRIPT_CLASS(MysteryBoxPrizePopup)
public:
    class HiddenHandler : public ScriptRuntime::DelegateOf<void(MysteryBoxPrizePopup*)>
    {
        SCRIPT_CLASS(HiddenHandler)
    };
    class NextActionHandler : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(NextActionHandler)
    };

    MysteryBoxPrizePopup() {}

    static void OpenMenu();
    void HideMenu();
    void OnEnable();
    void OnDisable() {}
    void SetupUI();
    void PopulatePanel(Rarities* category, UiToolkit::UIGrid* grid);
    void add_OnHidden(HiddenHandler* handler) { OnHidden.add(handler); }
    void remove_OnHidden(HiddenHandler* handler) { OnHidden.remove(handler); }

    ScriptRuntime::ArrayOf<UiToolkit::UIGrid*>* grids = nullptr;
    OrrinEngine::GameObject* categoryItemPrefab = nullptr;
    UiToolkit::UILabel* jackpotPrize = nullptr;
    ScriptRuntime::Event<HiddenHandler> OnHidden;
    NextActionHandler* NextAction = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::GameObject*>* mPanels = nullptr;
};

class MysteryBoxPanel : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(MysteryBoxPanel)
public:
    MysteryBoxPanel() {}

    void Start() {}
    void InitWithCategory(Rarities* category);

    UiToolkit::UISprite* background = nullptr;
    UiToolkit::UILabel* categoryName = nullptr;
    UiToolkit::UIGrid* commonGrid = nullptr;
    UiToolkit::UIGrid* specialGrid = nullptr;
    UiToolkit::UIGrid* rareGrid = nullptr;
    OrrinEngine::GameObject* categoryItemPrefab = nullptr;
};

}
