#pragma once

#include "Game/MetaGame/DailyEvent.h"
#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Maths/Rect.h"

// Holds the running daily event for the screens and the run, announces when it changes, ends it when its time
// is up, marks bulletins as read on the server and answers which store items the event concerns.

namespace KelnetClient::Store::Core
{
class StoreItem;
}

namespace KelnetClient::GrumRally2::DailyEventBulletins
{
class DailyEventItemDiscount;
}

namespace Game
{

// A daily-event bulletin authored for trying events out: its name and its JSON text with "$classname".
class DebugBulletin : public System::Object
{
    SCRIPT_CLASS(DebugBulletin)
public:
    DebugBulletin() {}

    System::String* debugName = nullptr;
    System::String* json = nullptr;
};

// Where the developer window stands, whether it shows, and what its fields hold between frames.
class DailyEventDebugWindow : public System::Object
{
    SCRIPT_CLASS(DailyEventDebugWindow)
public:
    DailyEventDebugWindow() {}

    int32_t id = 0;
    OrrinEngine::Rect window;
    bool show = false;
    int32_t selectedBulletin = 0;
    float expiryTimeMinutes = 5;
    int32_t dayOfWeek = 0;
    bool expandClientBulletins = false;
    bool expandServerBulletins = true;
};

class DailyEventManager : public SingletonScriptBehaviour<DailyEventManager>
{
    SCRIPT_CLASS(DailyEventManager)
public:
    using DailyEventBulletin = DailyEvent::DailyEventBulletin;
    using StoreItem = KelnetClient::Store::Core::StoreItem;
    class EventChanged : public ScriptRuntime::DelegateOf<void(DailyEvent*)>
    {
        SCRIPT_CLASS(EventChanged)
    };

    // The developer window's id among the immediate-mode windows.
    static constexpr int32_t kDebugWindowId = 18;
    // The wearable store fronts, named by body slot; an item discount chooses its items from them.
    static constexpr const char* kAllStorefrontNames[] = {"Skateboard", "Torso", "Accessory", "Legs", "Hat", "Feet"};
    // The backend's debug bulletin documents, which the developer window downloads by name.
    static constexpr const char* kServerDebugBulletinNames[] = {
        "DE_Football",  "DE_TempTricorn",     "DE_TempTopHat",   "DE_GrumDay",
        "DE_ZandorDay", "DE_SkateboardTrial", "DE_SuperJackpot", "DE_DiscountItems"};

    DailyEventManager() {}

    DailyEvent* get_currentEvent() { return m_CurrentEvent; }
    // Raises nothing.
    void set_currentEvent(DailyEvent* value) { m_CurrentEvent = value; }
    void add_OnEventChanged(EventChanged* value) { OnEventChanged.add(value); }
    void remove_OnEventChanged(EventChanged* value) { OnEventChanged.remove(value); }

    void Start() {}
    // Makes a daily-event bulletin the current event, announced, marked as seen and timed by the end check;
    // one whose end has passed, or the bulletin already running, changes nothing.
    void OnBulletin(DailyEventBulletin* pBulletin);
    bool ProcessBulletin(DailyEventBulletin* pBulletin);
    void EndEvent();
    // Runs until stopped: ends the event once its time is up and asks for the next bulletins.
    ScriptRuntime::Enumerator CheckEventEnd();
    void MarkBulletinAsSeen(DailyEventBulletin* pBulletin);
    bool IsDailyEventItem(int32_t pItemId);
    ScriptRuntime::ArrayOf<StoreItem*>* FindUnpurchasedItems(ScriptRuntime::ArrayOf<System::String*>* pStoreFrontNames,
                                                             bool pCoinGemPurchasesOnly);
    static bool HasCoinGemPurchase(StoreItem* pItem);
    // What an item costs while the event runs: an item discount takes its percentage (of the item's first coin or
    // gem price) off the items of its set; every other item, and every other event, leaves the price as it is.
    int32_t DiscountedPrice(StoreItem* pItem, int32_t pPrice);
    // Cuts an item discount to one set: the first holding items the showroom sells that are still to buy with
    // coins or gems, keeping only those items. False when no set holds one, and the discount is not run.
    bool ChooseItemSet(KelnetClient::GrumRally2::DailyEventBulletins::DailyEventItemDiscount* pDiscount);
    void ToggleDebugWindow();
    // Draws the developer window's body when the id is the window's own.
    void DrawDebugWindow(int32_t pWindowId);
    void DebugLayoutCommonDetails();
    void TriggerDebugBulletin(System::String* pJSON, float pExpiryMinutes, int32_t pDay);
    static DailyEventDebugWindow* get_debugWin();

    // The wait of one round of the end check: 10 s, or what is left of the event when less.
    float EndCheckWait();

    ScriptRuntime::ArrayOf<DebugBulletin*>* debugBulletins = nullptr;
    static inline DailyEventDebugWindow* debugWin = nullptr;
    ScriptRuntime::Event<EventChanged> OnEventChanged;
    DailyEvent* m_CurrentEvent = nullptr;
    bool m_EndCheckRunning = false;
};

} // namespace Game
