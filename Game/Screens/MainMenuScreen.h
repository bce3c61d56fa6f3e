#pragma once

#include "Game/Screens/UIScreen.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"

#include <cstdint>

// The page between runs: the video offer with its daily reward icon, the flash-sale button with its countdown,
// the daily-event button following the current event, the showroom's gift badges, the hero's idle variations
// and the handlers its buttons call to open other panels.

namespace KelnetClient::Store::Core
{
class StoreItem;
}
namespace UiToolkit
{
class UITable;
}
namespace System
{
class Random;
}

namespace Game
{

enum class AdDisplayResult : int32_t;
template <class T>
class ShuffleBag;
class FreeGiftBadge;

class MainMenuScreen : public UIScreen
{
    SCRIPT_CLASS(MainMenuScreen)
public:
    using StoreItem = KelnetClient::Store::Core::StoreItem;

    MainMenuScreen();

    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void Update();

    void OpenMenu();
    void HideMenu();
    void ShowVideoAd();
    void OpenFlashSale();
    void OpenDailyEvent();
    void OpenAwards();
    void DownloadUpdate();
    void HideUpdateAvailable();
    void HideNewContentPopup();
    void DebugOpenRateMe();

    void SetVideoReward();
    void AdDisplayCallback(AdDisplayResult result);
    void CheckForCharacterGifts();
    void AddSkateboardBadge(StoreItem* item);
    void AddAccessoryBadge(StoreItem* item);
    // True when this build is newer than the one that ran last.
    static bool CheckNewUpdate();
    // Once a process, at the first enable with a front end: a build the backend no longer takes offers the update;
    // otherwise a build newer than the last one run says what it brings, once.
    void CheckForUpdates();

    static constexpr const char* kBuildVersion = "0.09.00.3543";
    // The layer the hero's menu scene is drawn on while the menu shows.
    static constexpr int32_t kMenuSceneLayerBit = 0x2000;
    static constexpr int32_t kFuncIdShowRateMe = 19;

    UiToolkit::UIButton* m_watchVideo = nullptr;
    UiToolkit::UIButton* m_flashSale = nullptr;
    UiToolkit::UIButton* m_DailyEvent = nullptr;
    System::String* m_AppleAppStoreURL = nullptr;
    System::String* m_GooglePlayURL = nullptr;
    System::String* m_AmazonAppStoreURL = nullptr;
    System::String* m_WindowsPhoneAppStoreURL = nullptr;
    System::String* m_WindowsAppStoreURL = nullptr;
    bool adAvailable = false;
    bool showingFlashSale = false;
    UiToolkit::UILabel* flashSaleTimer = nullptr;
    System::DateTime _targetTime;
    UiToolkit::UITable* m_RightTable = nullptr;
    float m_AnimationVarientTimer = 0.0f;
    ShuffleBag<System::String*>* m_AnimationVarients = nullptr;
    ShuffleBag<System::String*>* m_AnimationIdleVarients = nullptr;
    ScriptRuntime::ArrayOf<FreeGiftBadge*>* StoreNames = nullptr;
    static inline bool _createdBadges = false;
    static inline bool _checkedUpdates = false;
    System::Random* m_VariationRandom = nullptr;

private:
    void UpdateVideoButton();
    void UpdateFlashSaleButton();
    void UpdateIdleVariations();
    void RepositionRightTable();
    // Seconds between idle variations: 3 to 5.
    float VariationWait();
    // Panels go through the UI controller, which a menu outside a front end lacks.
    void ShowPanel(System::String* name, bool show);
};

}
