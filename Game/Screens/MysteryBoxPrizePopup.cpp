/*
 * Lists what a mystery box can hold, one grid per rarity, and tells subscribers when the list is
 * closed. Enabling the popup runs SetupUI, which picks the rarities to show and has PopulatePanel
 * rebuild each one's grid from the item prefab. OnHidden is raised by HideMenu alone, since
 * OnDisable does nothing, so a popup taken down another way notifies nobody. MysteryBoxPanel is a
 * separate component that colours and names the header of one rarity.
 */
#include "Game/Screens/MysteryBoxPrizePopup.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/MysteryBoxManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Generic.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UIWidget.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{

// Gives null for a dead owner as well as for a missing component, so callers need one check.
template <class T>
T* PrizePopupComponent(OrrinEngine::Component* owner)
{
    return ObjectAlive(owner) ? owner->GetComponent<T>().Get() : nullptr;
}
}

void MysteryBoxPrizePopup::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"MysteryBoxPrizes">(), true);
}

void MysteryBoxPrizePopup::HideMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"MysteryBoxPrizes">(), false);
    // Raised after the panel is told to go down, and also when there is no UI, so a subscriber
    // waiting for the close is still told.
    OnHidden.Invoke(this);
}

void MysteryBoxPrizePopup::OnEnable()
{
    UIScreen::OnEnable();
    SetupUI();
}

void MysteryBoxPrizePopup::SetupUI()
{
    MysteryBoxManager* manager = MysteryBoxManager::get_Instance();
    auto* rarities = manager && manager->mysteryBoxPrizes ? manager->mysteryBoxPrizes->m_rarities : nullptr;
    if (!rarities)
        return;
    // Counts the grids used apart from the rarities visited. If rarity 0 is left out, rarities 1
    // and 2 go to grids 0 and 1.
    int32_t grid = 0;
    for (int32_t r = 0; r < 3 && r < rarities->get_Count(); ++r)
    {
        Rarities* category = rarities->get_Item(r);
        if (!category || category->ShouldBeIgnored() || !grids || grid >= grids->get_Length())
            continue;
        PopulatePanel(category, (*grids)[grid++]);
    }
    // The jackpot is the second rarity from the end: with five rarities, index 3. Fewer than two
    // give a negative index and the label is left alone.
    const int32_t jackpotIndex = rarities->get_Count() - 2;
    if (ObjectAlive(jackpotPrize) && jackpotIndex >= 0)
        if (Rarities* jackpot = rarities->get_Item(jackpotIndex);
            jackpot && jackpot->prizes && jackpot->prizes->get_Count() > 0)
            jackpotPrize->set_text(String::New(std::to_string(jackpot->prizes->get_Item(0)->quantityMax)));
}

void MysteryBoxPrizePopup::PopulatePanel(Rarities* category, UiToolkit::UIGrid* grid)
{
    if (!ObjectAlive(grid) || !ObjectAlive(categoryItemPrefab))
        return;
    // SetupUI runs on each enable, so the cells of the last showing are removed first; otherwise
    // they would pile up.
    Generic::DestroyChildren(grid->get_transform().Get());
    auto* gridWidget = PrizePopupComponent<UiToolkit::UIWidget>(grid);
    const int32_t gridWidth = gridWidget ? gridWidget->get_width() : 0;
    const int32_t gridHeight = gridWidget ? gridWidget->get_height() : 0;
    const int32_t count = category->prizes ? category->prizes->get_Count() : 0;
    // Comes after the clearing, so a rarity without prizes leaves an empty grid, and before the
    // division by count below.
    if (count == 0)
        return;
    // The first cell is made early because the prefab's proportions are measured on it. The loop
    // reuses it as cell 0, so exactly one instance is made per prize.
    Ref<OrrinEngine::GameObject> first = ScriptRuntime::Cast<OrrinEngine::GameObject>(OrrinEngine::Object::Instantiate(categoryItemPrefab));
    auto* prefabWidget = first->GetComponent<UiToolkit::UIWidget>().Get();
    // Width over height; a missing widget or a height of 0 falls back to a square instead of
    // dividing by zero.
    const float aspect = prefabWidget && prefabWidget->get_height() > 0
                             ? float(prefabWidget->get_width()) / float(prefabWidget->get_height())
                             : 1.0f;
    // The prizes share the width equally, and each item is the largest of the prefab's shape that
    // fits its cell. In a 600 by 100 grid with a square prefab, 4 prizes give cells 150 wide and
    // items of 100 by 100, limited by height; 8 prizes give cells 75 wide and items of 75 by 75,
    // limited by width.
    const int32_t cellWidth = int32_t(float(gridWidth) / float(count));
    int32_t itemWidth = cellWidth;
    int32_t itemHeight = gridHeight;
    if (float(gridHeight) * aspect < float(cellWidth))
        itemWidth = int32_t(float(gridHeight) * aspect);
    else
        itemHeight = int32_t(float(cellWidth) * (1.0f / aspect));
    // The grid is spaced by the full cell, not by the item, so narrower items are still spread
    // over the whole width.
    grid->cellWidth = float(cellWidth);
    grid->cellHeight = float(gridHeight);
    LocalisationManager* texts = LocalisationManager::get_Instance();
    for (int32_t i = 0; i < count; ++i)
    {
        MysteryBoxPrize* prize = category->prizes->get_Item(i);
        Ref<OrrinEngine::GameObject> cell = i == 0 ? first : Ref<OrrinEngine::GameObject>(ScriptRuntime::Cast<OrrinEngine::GameObject>(
                                                                 OrrinEngine::Object::Instantiate(categoryItemPrefab)));
        if (auto* widget = cell->GetComponent<UiToolkit::UIWidget>().Get(); ObjectAlive(widget))
        {
            widget->set_width(itemWidth);
            widget->set_height(itemHeight);
        }
        // Without a prize entry the cell keeps the prefab's own sprite and text but still takes up
        // its place.
        if (Ref<OrrinEngine::Transform> sprite = cell->get_transform()->Find(Literal<"Sprite">()); sprite.Get())
            if (auto* image = sprite->GetComponent<UiToolkit::UISprite>().Get(); ObjectAlive(image) && prize)
                image->set_spriteName(prize->m_atlasSprite);
        // The lookup is made with UILabel's own type, which is what makes the cast back to UILabel
        // hold.
        auto* label = reinterpret_cast<UiToolkit::UILabel*>(
            cell->GetComponentInChildren(ScriptRuntime::TypeObjectOf<UiToolkit::UILabel>()));
        if (ObjectAlive(label) && prize)
            label->set_text(String::Format(
                LocalisationManager::Localised(Literal<"MysteryBox_Prize">()),
                reinterpret_cast<System::Object*>(String::New(std::to_string(prize->quantityMax))),
                reinterpret_cast<System::Object*>(texts ? texts->GetLocalisationPlural(prize->m_Id, prize->quantityMax)
                                                        : prize->m_Id)));
        Generic::ObjectAttach(cell->get_transform().Get(), grid->get_transform().Get());
    }
    // Requested once, after the last cell is attached, so that the layout takes in all of them.
    grid->set_repositionNow(true);
}

// A null category leaves the header as it was. The category's id doubles as the localisation key
// of its name, which is then put into the header's own format.
void MysteryBoxPanel::InitWithCategory(Rarities* category)
{
    if (!category)
        return;
    if (ObjectAlive(background))
        background->set_color(category->m_CategoryColour);
    if (ObjectAlive(categoryName))
        categoryName->set_text(
            String::Format(LocalisationManager::Localised(Literal<"MysteryBox_Category">()),
                           reinterpret_cast<System::Object*>(LocalisationManager::Localised(category->m_Id))));
}

}

// The delegate type behind OnHidden, registered as nested in the popup. Its invoke signature
// passes the popup, so a handler can unsubscribe from the one that called it.
SCRIPT_DEFINE_CLASS_FLAGS(Game::MysteryBoxPrizePopup::HiddenHandler, System::MulticastDelegate, "",
                          "MysteryBoxPrizePopup/HiddenHandler", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(Game::MysteryBoxPrizePopup*)>::DefineInvoke<Game::MysteryBoxPrizePopup::HiddenHandler>(
        builder.GetClass());
}

// Unlike HiddenHandler, this delegate passes no argument.
SCRIPT_DEFINE_CLASS_FLAGS(Game::MysteryBoxPrizePopup::NextActionHandler, System::MulticastDelegate, "",
                          "MysteryBoxPrizePopup/NextActionHandler", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<Game::MysteryBoxPrizePopup::NextActionHandler>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::MysteryBoxPrizePopup, Game::UIScreen, "", "MysteryBoxPrizePopup", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::MysteryBoxPrizePopup;
    SCRIPT_FIELD(grids);
    SCRIPT_FIELD(categoryItemPrefab);
    SCRIPT_FIELD(jackpotPrize);
    // Registered as an event rather than a plain field; subscribers go through add_OnHidden and
    // remove_OnHidden below.
    builder.EventField<&Self::OnHidden>("OnHidden");
    SCRIPT_FIELD(NextAction, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mPanels);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(SetupUI);
    SCRIPT_METHOD(PopulatePanel);
    SCRIPT_METHOD(add_OnHidden);
    SCRIPT_METHOD(remove_OnHidden);
}

// Derives from ScriptBehaviour, not UIScreen, so it is a plain component without the screen's
// behaviour.
SCRIPT_DEFINE_CLASS(Game::MysteryBoxPanel, OrrinEngine::ScriptBehaviour, "", "MysteryBoxPanel", Game::GetScriptImage)
{
    SCRIPT_FIELD(background);
    SCRIPT_FIELD(categoryName);
    SCRIPT_FIELD(commonGrid);
    SCRIPT_FIELD(specialGrid);
    SCRIPT_FIELD(rareGrid);
    SCRIPT_FIELD(categoryItemPrefab);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(InitWithCategory);
}
