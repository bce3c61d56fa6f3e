#pragma once

#include "Game/Shared/FaceSlot.h"

#include <cstdint>

namespace System
{
class Object;
class String;
template <class... A>
class Action;
namespace Collections::Generic
{
template <class T>
class List;
}
}
namespace UiToolkit
{
class UIButton;
class UILabel;
class UIPanel;
class UISprite;
}
namespace OrrinEngine
{
class Component;
}

namespace KelnetClient::Store::Core
{
class StoreItem;
}

// What the meta-game and the run ask of the screens above them: toasts, the front end's widgets and the pages the
// meta-game opens. Each request finds its page itself, with or without a front end in the scene (toasts queue on
// the toast manager alone), so the screens' source answers the face always (Game/Shared/FaceSlot.h); it is null
// only in a program without them.

namespace Game
{

class AwardModel;
class DataPack;

class IScreenRequests
{
public:
    virtual void QueueAwardToast(System::String* title) = 0;
    virtual void QueueMissionToast(System::String* message) = 0;
    // The day's word so far, or whole (complete) in the colour of a finished day.
    virtual void QueueDailyWordToast(System::String* word, bool complete) = 0;
    // A message with an icon of the atlas and a reward text, either of which may be null.
    virtual void QueueMessageToast(System::String* message, System::String* rewardSprite, System::String* rewardDesc) = 0;
    // A store item the character's tokens unlocked, with its thumbnail.
    virtual void QueueStoreItemUnlockToast(KelnetClient::Store::Core::StoreItem* item) = 0;

    // A front end is in the scene.
    virtual bool HasFrontEnd() = 0;
    // The front end's managed widgets by name; null without a front end or a widget of that name.
    virtual UiToolkit::UIPanel* Panel(System::String* name) = 0;
    virtual UiToolkit::UISprite* Sprite(System::String* name) = 0;
    virtual UiToolkit::UILabel* Label(System::String* name) = 0;
    virtual UiToolkit::UIButton* Button(System::String* name) = 0;

    virtual void RefreshShopCurrency() = 0;
    virtual void OpenMysteryBoxRewards() = 0;
    // The popup that offers more coins for a price the player cannot pay, which may run retry later.
    virtual void OfferMoreCoins(int32_t price, System::Action<>* retry) = 0;
    virtual void HideDailyEventPage() = 0;
    // The daily challenge screen's Init, when the screen exists and is active in the hierarchy.
    virtual void InitDailyChallengeScreen() = 0;
    // A promotional message of the type, with what its panel needs to show it, queued on the message manager.
    virtual void QueueMessage(System::String* typeName, System::Object* payload) = 0;
    // The weekly hunt's token leaves the run's HUD.
    virtual void DetachHuntTokenFromHUD() = 0;
    // The awards page: the first of the "Awards" panel's children, inactive ones included; null without one.
    virtual OrrinEngine::Component* FindAwardsPage() = 0;
    // An award waiting to be collected is marked on the way to that page.
    virtual void AddAwardNotification(OrrinEngine::Component* awardPage, AwardModel* award) = 0;
    virtual void DisplayChallengeRewards(System::Collections::Generic::List<DataPack*>* rewards) = 0;
    // The celebrity hero unlocked: badges on the way to him in the character screens (item is his store item,
    // null when the store has none).
    virtual void AddHeroUnlockBadges(KelnetClient::Store::Core::StoreItem* item) = 0;

protected:
    ~IScreenRequests() = default;
};

inline IScreenRequests* GetScreenRequests()
{
    return FaceSlot<IScreenRequests>::Get();
}

}
