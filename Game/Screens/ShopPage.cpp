/*
 * Runs the full shop page and two one-tab popups on top of ShopBase. Enabling any of them first
 * runs the base setup, then checks for a store catalogue, and only then selects a tab. On the full
 * page, a tab change goes through PageSelectTab, which lets the base switch the tab before it
 * updates the buttons and tab highlights. A request to scroll to the mystery box is held in a flag
 * until the table reports that it has laid out its rows.
 */
#include "Game/Screens/ShopPage.h"

#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/RazzleDazzle.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/StoreProductItem.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/SpringPanel.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UITable.h"

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{

// Without a catalogue a store screen only says so and fills nothing.
bool ShopPageHasCatalogueOrSays()
{
    StoreManager* store = StoreManager::get_Instance();
    // A missing store manager counts the same as a missing list, so callers need only the one
    // result before selecting a tab.
    if (store && store->get_StoreFrontList())
        return true;
    Message::DisplaySimpleMessage(LocalisationManager::Localised(Literal<"Error_Title">()),
                                  LocalisationManager::Localised(Literal<"Error_NoStoreData">()), nullptr);
    return false;
}
}

void ShopPage::Awake()
{
    // SpringToMysteryBox only sets a flag; this subscription is what gets it acted on, since row
    // positions mean nothing until the table has placed them.
    if (ObjectAlive(m_storeGrid))
        m_storeGrid->onReposition =
            UiToolkit::UITable::OnReposition::FromMember<&ShopPage::OnTableRepositioned,
                                                         UiToolkit::UITable::OnReposition>(this);
}

void ShopPage::OnEnable()
{
    ShopBase::OnEnable();
    if (!ShopPageHasCatalogueOrSays())
        return;
    // Selecting by code makes PageSelectTab return before its highlight step, because no tab
    // button was clicked. The first highlight is therefore lit by hand below; entry 0 of
    // tabButtons has to belong to the boosts tab.
    SelectTab(ETabs::kBoosts, true);
    if (tabButtons && tabButtons->get_Length() > 0 && ObjectAlive((*tabButtons)[0]))
        (*tabButtons)[0]->SetActive(true);
}

String* ShopPage::PageScreenName()
{
    return Literal<"Shop">();
}

void ShopPage::PageOpenMenu()
{
    BaseOpenMenu();
    DisplayPanel(Literal<"MainMenu">(), false);
}

void ShopPage::PageHideMenu()
{
    // Highlights go off on closing because OnEnable lights only the first one and would leave a
    // previously chosen tab lit beside it.
    SwitchOffHighlights();
    DisplayPanel(Literal<"MainMenu">(), true);
    BaseHideMenu();
}

void ShopPage::SwitchOffHighlights()
{
    for (int32_t i = 0; tabButtons && i < tabButtons->get_Length(); ++i)
        if (ObjectAlive((*tabButtons)[i]))
            (*tabButtons)[i]->SetActive(false);
}

// Registered as the override of SelectTab, so the tab callbacks in ShopBase arrive here with
// byCode false and OnEnable arrives with it true.
void ShopPage::PageSelectTab(ETabs tab, bool byCode)
{
    BaseSelectTab(tab, byCode);
    // The buttons show on every tab but the currency packs: kEarnCoins turns them on, kShop turns
    // them off.
    for (int32_t i = 0; buyMoreButtons && i < buyMoreButtons->get_Length(); ++i)
        if (ObjectAlive((*buyMoreButtons)[i]))
            (*buyMoreButtons)[i]->get_gameObject()->SetActive(tab != ETabs::kShop);
    // The highlight is looked up beneath the button being clicked, so no table from tab to
    // highlight is needed. Without a current button the old highlight stays.
    Ref<UiToolkit::UIButton> clicked = UiToolkit::UIButton::current;
    if (!ObjectAlive(clicked.Get()) || byCode)
        return;
    SwitchOffHighlights();
    if (auto* highlight = reinterpret_cast<RazzleDazzle*>(
            clicked->get_gameObject()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<RazzleDazzle>()));
        ObjectAlive(highlight))
        highlight->SetActive(true);
}

void ShopPage::OnTableRepositioned()
{
    if (!springToMysetryBox)
        return;
    // The flag is cleared before any check, so one request causes at most one scroll. If no
    // mystery box row is found, later repositions do not try again.
    springToMysetryBox = false;
    if (!ObjectAlive(m_storeGrid))
        return;
    Ref<OrrinEngine::Transform> table = m_storeGrid->get_transform();
    Ref<OrrinEngine::Transform> viewTransform = table->get_parent();
    if (!viewTransform.Get())
        return;
    for (int32_t i = 0; i < table->get_childCount(); ++i)
    {
        Ref<OrrinEngine::Transform> child = table->GetChild(i);
        // Children without a StoreProductItem, or whose item has no name, are passed over. The
        // name must begin with the prefix: "MysteryBox_1" matches, "Big_MysteryBox_1" does not.
        Ref<StoreProductItem> row = child->GetComponent<StoreProductItem>();
        if (!ObjectAlive(row.Get()) || !row->storeItem || !row->storeItem->Name ||
            row->storeItem->Name->ToUtf8().rfind("MysteryBox_", 0) != 0)
            continue;
        // The row's own local position is relative to the table, so its world position is
        // converted into the space of the table's parent, which is what gets moved. A row at y =
        // -600 there gives a target of y = 600, which cancels its offset.
        const OrrinEngine::Vector3 local = viewTransform->get_worldToLocalMatrix().MultiplyPoint3x4(child->get_position());
        UiToolkit::SpringPanel::Begin(viewTransform->get_gameObject().Get(), OrrinEngine::Vector3(0.0f, -local.y, 0.0f),
                                      8.0f);
        // Only the first matching row in child order is used.
        return;
    }
}

void MiniShopPopup::OnEnable()
{
    ShopBase::OnEnable();
    if (ShopPageHasCatalogueOrSays())
        SelectTab(ETabs::kShop, false);
}

String* MiniShopPopup::MiniShopScreenName()
{
    return Literal<"MiniShop">();
}

void MiniBoostsPopup::OnEnable()
{
    ShopBase::OnEnable();
    if (ShopPageHasCatalogueOrSays())
        SelectTab(ETabs::kBoosts, false);
}

String* MiniBoostsPopup::MiniBoostsScreenName()
{
    return Literal<"MiniBoosts">();
}

void MiniBoostsPopup::MiniBoostsOpenMenu()
{
    BaseOpenMenu();
    // The returned list is kept so that closing turns back on just the panels this call switched
    // off.
    if (UI* ui = UI::get_Instance())
        restorePanels = ui->GetAndDisableActivePanels(Literal<"MiniBoosts">());
}

void MiniBoostsPopup::MiniBoostsHideMenu()
{
    BaseHideMenu();
    // A panel may have been destroyed while the popup was open, so each one is checked before it
    // is reactivated.
    for (int32_t i = 0; restorePanels && i < restorePanels->get_Count(); ++i)
        if (UiToolkit::UIPanel* panel = restorePanels->get_Item(i); ObjectAlive(panel))
            panel->get_gameObject()->SetActive(true);
    // Emptying the list keeps a second close, without an open in between, from reactivating panels
    // again.
    if (restorePanels)
        restorePanels->Clear();
}

}

SCRIPT_DEFINE_CLASS(Game::ShopPage, Game::ShopBase, "", "ShopPage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::ShopPage;
    SCRIPT_FIELD(tabButtons);
    SCRIPT_FIELD(buyMoreButtons);
    SCRIPT_FIELD(springToMysetryBox, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    builder.Override<&Self::OnEnable>("OnEnable");
    // The C++ methods have names of their own, and these registrations tie them to the base's
    // virtual slots. A renamed slot string would break that tie.
    builder.Override<&Self::PageScreenName>("get_m_ScreenName");
    builder.Override<&Self::PageOpenMenu>("OpenMenu");
    builder.Override<&Self::PageHideMenu>("HideMenu");
    builder.Override<&Self::PageSelectTab>("SelectTab");
    SCRIPT_METHOD(SpringToMysteryBox);
    SCRIPT_METHOD(OnTableRepositioned);
}

SCRIPT_DEFINE_CLASS(Game::MiniShopPopup, Game::ShopBase, "", "MiniShopPopup", Game::GetScriptImage)
{
    using Self = Game::MiniShopPopup;
    builder.Override<&Self::OnEnable>("OnEnable");
    builder.Override<&Self::MiniShopScreenName>("get_m_ScreenName");
}

SCRIPT_DEFINE_CLASS(Game::MiniBoostsPopup, Game::ShopBase, "", "MiniBoostsPopup", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::MiniBoostsPopup;
    // Holds state only between an open and the following close, so it is not serialised.
    SCRIPT_FIELD(restorePanels, kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Self::OnEnable>("OnEnable");
    builder.Override<&Self::MiniBoostsScreenName>("get_m_ScreenName");
    builder.Override<&Self::MiniBoostsOpenMenu>("OpenMenu");
    builder.Override<&Self::MiniBoostsHideMenu>("HideMenu");
}
