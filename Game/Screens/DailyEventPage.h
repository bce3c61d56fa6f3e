#pragma once

#include "Game/Screens/UIScreen.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

// The popup on the panel "DailyEvent" that presents the running daily event: a title ending in the event's day,
// one of four layouts by the event's kind with its picture, a countdown to the event's end, and for most kinds a
// "show me" button leading to where the offer is used. Store items carry a small overlay that opens the page and
// hides itself when the event changes.

namespace KelnetClient::Store::Core
{
class StoreItem;
}
namespace OrrinEngine
{
class GameObject;
class Texture2D;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace Game
{

class DailyEvent;

namespace DailyEventLayouts
{

class DefaultLayout : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(DefaultLayout)
public:
    DefaultLayout() {}
    // Clears the texts and pictures and hides the layout.
    void Reset();

    UiToolkit::UILabel* bodyText = nullptr;
    UiToolkit::UITexture* bodyTexture = nullptr;
    UiToolkit::UISprite* bodySprite = nullptr;
};

class ItemDiscountsLayout : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ItemDiscountsLayout)
public:
    ItemDiscountsLayout() {}
    void Reset();

    UiToolkit::UILabel* discountLine0 = nullptr;
    UiToolkit::UILabel* discountLine1 = nullptr;
    ScriptRuntime::ArrayOf<UiToolkit::UITexture*>* clothingTextures = nullptr;
    UiToolkit::UILabel* bodyText = nullptr;
};

}

class DailyEventPage : public UIScreen
{
    SCRIPT_CLASS(DailyEventPage)
public:
    using StoreItem = KelnetClient::Store::Core::StoreItem;

    DailyEventPage();

    void OpenMenu();
    static void HideMenu();
    // The close button's handler.
    void CloseMenu() { HideMenu(); }
    void Awake() {}
    void OnEnable();
    void OnDisable();
    void Update();
    void SetData(DailyEvent* event);
    void UpdateTime();
    void UnloadTextures();
    void OnShowMore();

    static System::String* Localise(System::String* key);
    OrrinEngine::Texture2D* LoadTexture(System::String* path);
    // The first of the items that the current character can use; null, with a log line, when none fits.
    static StoreItem* PickStoreItemForCurrentCharacter(ScriptRuntime::ArrayOf<int32_t>* ids);
    // -1 picks one of the item's characters at random; null for an item without a known character.
    static System::String* GetTexturePathForItem(StoreItem* item, int32_t characterIndex);

    OrrinEngine::GameObject* buttonCloseRoot = nullptr;
    OrrinEngine::GameObject* buttonShowMeRoot = nullptr;
    UiToolkit::UILabel* titleText = nullptr;
    UiToolkit::UILabel* timeLeftSeconds = nullptr;
    UiToolkit::UILabel* timeLeftMinutes = nullptr;
    UiToolkit::UILabel* timeLeftHours = nullptr;
    DailyEventLayouts::DefaultLayout* layoutRootDefault = nullptr;
    DailyEventLayouts::DefaultLayout* layoutRootJackpot = nullptr;
    DailyEventLayouts::DefaultLayout* layoutRootFootball = nullptr;
    DailyEventLayouts::ItemDiscountsLayout* layoutRootItemDiscounts = nullptr;
    System::Collections::Generic::List<OrrinEngine::Texture2D*>* loadedTextures = nullptr;
    DailyEvent* eventData = nullptr;
    StoreItem* showMeItem = nullptr;
    bool unloadTextures = false;
    ScriptRuntime::ArrayOf<System::String*>* kDayOfWeekLocaliseId = nullptr;

private:
    void ShowDefault(DailyEventLayouts::DefaultLayout* layout, System::String* title, System::String* body,
                     System::String* picture, bool showMe);
    void FillItemDiscounts();
    void SetTitle(System::String* title);
    System::String* DaySuffix();
};

class UIDailyEventItemOverlay : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIDailyEventItemOverlay)
public:
    UIDailyEventItemOverlay() {}
    void OnEnable();
    void OnDisable();
    void OnDailyEventPressed();
    void OnEventChanged(DailyEvent* event);

    // The handler this overlay added, so that it removes that one.
    System::Object* m_Handler = nullptr;
};

}
