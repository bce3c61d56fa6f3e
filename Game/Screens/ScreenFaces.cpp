/*
 * Answers requests that other parts of the game make of the screens. One object without data
 * implements both interfaces, and the two functions at the end hand out that same object under
 * either one. A call finds its target afresh, often through the current front end, and passes the
 * request on to a page, a toast, a message or a badge. Nothing is remembered between calls, so the
 * requests need no order among themselves, and a changed front end is picked up at the next call.
 */
#include "Game/Screens/ScreenFaces.h"

#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/MetaGame/ScreenRequests.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Screens/AwardsPage.h"
#include "Game/Screens/BadgeComponent.h"
#include "Game/Screens/BadgeManager.h"
#include "Game/Screens/ChallengeRewardScreen.h"
#include "Game/Screens/DailyChallengeScreen.h"
#include "Game/Screens/DailyEventPage.h"
#include "Game/Screens/HUDEndlessPage.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/MessageManager.h"
#include "Game/Screens/MysteryBoxRewardsPage.h"
#include "Game/Screens/NeedMorePopup.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/ToastManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/ScreenPrompts.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{
// Each request does what its caller did before it reached the screens through the face: it finds its page or
// the front end itself and does nothing without them.
class ScreenFaces final : public IScreenPrompts, public IScreenRequests
{
public:
    void DisplaySimpleMessage(String* title, String* text, System::Action<>* onTick) override
    {
        Message::DisplaySimpleMessage(title, text, onTick);
    }
    void DisplayWaitPanel(bool show) override { UI::DisplayWaitPanelWithCancelButton(show); }
    void AddOnWaitBackButtonPressed(WaitBackButtonPressedDelegate* handler) override
    {
        // The handler goes to the front end present now. With none present it is dropped, not kept
        // for a later one.
        if (UI* ui = UI::get_Instance())
            ui->add_OnWaitBackButtonPressed(handler);
    }
    void RemoveOnWaitBackButtonPressed(WaitBackButtonPressedDelegate* handler) override
    {
        // Acts on the front end of the moment, so it undoes an earlier add only while that same
        // front end is still the current one.
        if (UI* ui = UI::get_Instance())
            ui->remove_OnWaitBackButtonPressed(handler);
    }

    void QueueAwardToast(String* title) override { ToastManager::QueueToast(ToastMessageData::CreateAward(title, nullptr)); }
    void QueueMissionToast(String* message) override
    {
        ToastManager::QueueToast(ToastMessageData::CreateMissionComplete(message, nullptr));
    }
    void QueueDailyWordToast(String* word, bool complete) override
    {
        ToastManager::QueueToast(ToastMessageData::CreateDailyWord(word, complete, nullptr));
    }
    void QueueMessageToast(String* message, String* rewardSprite, String* rewardDesc) override
    {
        ToastManager::QueueToast(ToastMessageData::CreateMessage(message, rewardSprite, nullptr, rewardDesc, true, nullptr));
    }
    void QueueStoreItemUnlockToast(KelnetClient::Store::Core::StoreItem* item) override
    {
        ToastManager::QueueToast(ToastMessageData::CreateStoreItemUnlock(item, nullptr));
    }

    // Uses the engine's object test, while the lookups below test only the pointer.
    bool HasFrontEnd() override { return OrrinEngine::Object::op_Implicit(UI::get_Instance()); }
    // Null means either that there is no front end or that the front end gave no such panel; a
    // caller that must tell these apart asks HasFrontEnd. The sprite, label and button lookups
    // below answer the same way.
    UiToolkit::UIPanel* Panel(String* name) override
    {
        UI* ui = UI::get_Instance();
        return ui ? ui->GetPanel(name) : nullptr;
    }
    UiToolkit::UISprite* Sprite(String* name) override
    {
        UI* ui = UI::get_Instance();
        return ui ? ui->GetSprite(name) : nullptr;
    }
    UiToolkit::UILabel* Label(String* name) override
    {
        UI* ui = UI::get_Instance();
        return ui ? ui->GetLabel(name) : nullptr;
    }
    UiToolkit::UIButton* Button(String* name) override
    {
        UI* ui = UI::get_Instance();
        return ui ? ui->GetButton(name) : nullptr;
    }
    void RefreshShopCurrency() override
    {
        // Both names are fixed here, so the caller passes none.
        if (UI* ui = UI::get_Instance())
            ui->RefreshCurrency(Literal<"Shop">(), Literal<"Sprite ShopBG">());
    }
    void OpenMysteryBoxRewards() override { MysteryBoxRewardsPage::OpenMenu(false); }
    void OfferMoreCoins(int32_t price, System::Action<>* retry) override
    {
        // The popup lives on the front end; without one there is nothing to offer.
        if (UI::get_Instance())
            NeedMorePopup::DisplayPanel(ECurrencyType::Coins, price, retry);
    }
    void HideDailyEventPage() override { DailyEventPage::HideMenu(); }
    void InitDailyChallengeScreen() override
    {
        DailyChallengeScreen* screen = DailyChallengeScreen::get_Instance();
        // Only a screen that is active along with its parents is set up again; a hidden one is
        // left untouched.
        if (OrrinEngine::Object::op_Implicit(screen) && screen->get_gameObject()->get_activeInHierarchy())
            screen->Init();
    }
    void QueueMessage(System::String* typeName, System::Object* payload) override
    {
        // Without a message manager the message is dropped, and the caller is not told.
        if (MessageManager* messages = MessageManager::get_Instance())
            messages->CreateMessage(typeName, payload);
    }
    // Goes from the panel's name to its HUD page and from there to the token object, and leaves
    // quietly where a step finds nothing.
    void DetachHuntTokenFromHUD() override
    {
        UI* ui = UI::get_Instance();
        UiToolkit::UIPanel* panel = ui ? ui->GetPanel(Literal<"HUDEndless">()) : nullptr;
        if (!panel)
            return;
        // The cast is unchecked and relies on the lookup asking for the very type it casts to.
        auto* hud = reinterpret_cast<HUDEndlessPage*>(
            panel->get_gameObject()->GetComponent(ScriptRuntime::TypeObjectOf<HUDEndlessPage>()));
        if (hud && OrrinEngine::Object::op_Implicit(hud->m_tokenHUDRef))
        {
            // Switched off before it leaves its parent, so it is already inactive once it stands
            // outside the HUD. The page keeps its reference, so a later call can find the same
            // object and repeat both steps.
            hud->m_tokenHUDRef->SetActive(false);
            hud->m_tokenHUDRef->get_transform()->set_parent(nullptr);
        }
    }
    OrrinEngine::Component* FindAwardsPage() override
    {
        UI* ui = UI::get_Instance();
        UiToolkit::UIPanel* panel = ui ? ui->GetPanel(Literal<"Awards">()) : nullptr;
        if (!OrrinEngine::Object::op_Implicit(panel))
            return nullptr;
        auto* pages = reinterpret_cast<ScriptRuntime::ArrayOf<AwardsPage*>*>(
            panel->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<AwardsPage>(), true));
        // The first page found is used and others are ignored; an empty result gives null.
        return pages && pages->get_Length() > 0 ? (*pages)[0] : nullptr;
    }
    // The page must be one that FindAwardsPage returned: it travels as a plain component and is
    // cast back here without a check of its type.
    void AddAwardNotification(OrrinEngine::Component* awardPage, AwardModel* award) override
    {
        if (OrrinEngine::Object::op_Implicit(awardPage))
            reinterpret_cast<AwardsPage*>(awardPage)->AddNotificationPath(award);
    }
    void DisplayChallengeRewards(System::Collections::Generic::List<DataPack*>* rewards) override
    {
        ChallengeRewardScreen::DisplayRewards(rewards);
    }
    // Adds entries below the path from MainMenu to Celebrity: the celebrity button, the item's own
    // character and the character selection button.
    void AddHeroUnlockBadges(KelnetClient::Store::Core::StoreItem* item) override
    {
        if (!OrrinEngine::Object::op_Implicit(BadgeManager::get_Instance()))
            return;
        BadgePath* path = BadgeManager::AddPath(Literal<"MainMenu">(), Literal<"Celebrity">(), EBadgeType::BasicBadge);
        if (!path)
            return;
        path->AddPath(Literal<"CharacterRoot">(), Literal<"ManagedButton Character_Celebrity">(), nullptr);
        // An ItemId of 12 gives the name "Character_12". Without an item only this entry is
        // skipped.
        if (item)
            path->AddPath(Literal<"CharacterRoot">(),
                          String::Concat(Literal<"Character_">(), String::New(std::to_string(item->ItemId))), nullptr);
        // The condition is handed over as a delegate, so the character index is read when the
        // delegate is called, not now. It holds only while a character manager exists and its
        // index is not 0.
        path->AddPath(Literal<"CharacterRoot">(), Literal<"ManagedButton CharacterSelect">(),
                      IsBadgeVisible::FromLambda<IsBadgeVisible>([] {
                          CharacterManager* characters = CharacterManager::get_Instance();
                          return OrrinEngine::Object::op_Implicit(characters) && characters->get_CharacterIndex() != 0;
                      }));
    }
};

// A namespace-scope object, so the pointers handed out below never need freeing by their
// receivers.
ScreenFaces s_ScreenFaces;

}

// The screens' requests find their own pages, with or without a front end in the scene, so these faces answer
// always.
IScreenPrompts* ScreenPromptsSource()
{
    return &s_ScreenFaces;
}

// The same object as above but seen through its second base, so the two pointers may differ in
// address and must not be reinterpreted as one another.
IScreenRequests* ScreenRequestsSource()
{
    return &s_ScreenFaces;
}

}
