#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace System
{
class String;
template <class... A>
class Action;
namespace Collections::Generic
{
template <class T>
class List;
}
}
namespace OrrinEngine
{
class Texture;
}
namespace KelnetClient::Store::Core
{
class StoreItem;
}

// Short banners over the screen: queued toasts are shown one at a time, oldest first, on the panel
// "ToastMessage", and only in the main menu, the run or the results once that state is a second old.

namespace Game
{

class ToastInstance;

#define GRUM_ENUM_LayoutType(ENTRY) \
    ENTRY(Auto, 0) \
    ENTRY(Award, 1) \
    ENTRY(MissionComplete, 2)
enum class LayoutType : int32_t
{
    GRUM_ENUM_LayoutType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LayoutType);

#define GRUM_ENUM_eToastType(ENTRY) \
    ENTRY(None, -1) \
    ENTRY(Game, 0) \
    ENTRY(Frontend, 1)
enum class eToastType : int32_t
{
    GRUM_ENUM_eToastType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eToastType);

class ToastMessageData : public System::Object
{
    SCRIPT_CLASS(ToastMessageData)
public:
    ToastMessageData() {}

    static ToastMessageData* CreateMessage(System::String* message, System::String* rewardSprite,
                                           OrrinEngine::Texture* rewardTexture, System::String* rewardDesc,
                                           bool completeBackgroundColor, System::Action<>* onComplete);
    static ToastMessageData* CreateAward(System::String* message, System::Action<>* onComplete);
    static ToastMessageData* CreateMissionComplete(System::String* message, System::Action<>* onComplete);
    static ToastMessageData* CreateDailyWord(System::String* message, bool completeBackgroundColor,
                                             System::Action<>* onComplete);
    // An outfit unlocked with tokens, with its thumbnail for the current character when there is one.
    static ToastMessageData* CreateStoreItemUnlock(KelnetClient::Store::Core::StoreItem* item, System::Action<>* onComplete);

    LayoutType layout = LayoutType::Auto;
    System::String* message = nullptr;
    System::String* rewardDesc = nullptr;
    System::String* rewardSprite = nullptr;
    OrrinEngine::Texture* rewardTexture = nullptr;
    bool completeBackgroundColor = true;
    System::Action<>* onComplete = nullptr;
};

class ToastManager : public SingletonScriptBehaviour<ToastManager>
{
    SCRIPT_CLASS(ToastManager)
public:
    ToastManager() {}

    void Start();
    void Update();
    // A null toast is refused.
    static void QueueToast(ToastMessageData* data);
    ToastInstance* GetActiveToast();
    void ShowToast(ToastMessageData* data);
    void ToastAnimFinished();
    // Whether the game lets a toast start now: not loading, in a state that shows toasts, for a second.
    static bool CanShowNow();
    System::Collections::Generic::List<ToastMessageData*>* Queue();

    static constexpr float kMinimumStateAge = 1.0f;

    System::Collections::Generic::List<ToastMessageData*>* m_messageQueue = nullptr;
    eToastType m_activeType = eToastType::None;
    ToastMessageData* m_activeData = nullptr;
    System::Action<>* m_activeCallback = nullptr;
    ToastInstance* m_ToastInstance = nullptr;
    // The banner's root; without one a toast is logged and finishes at once.
    OrrinEngine::GameObject* m_Root = nullptr;
};

}
