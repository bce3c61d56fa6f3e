#pragma once

#include "Game/Screens/BadgeComponent.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace UiToolkit
{
class UIPanel;
}

// Badge paths: leads of steps (a panel and a button on it, with an optional condition) from the main menu to
// something new. Every panel shown puts badges on its steps' buttons; tapping the last step's button clears its
// path. Paths live in memory only: the game builds them again from its state.

namespace Game
{

class IsBadgeVisible : public ScriptRuntime::DelegateOf<bool()>
{
    SCRIPT_CLASS(IsBadgeVisible)
};

// One panel-and-button pair, shared by every step that names it.
class ScreenButtonReference : public System::Object
{
    SCRIPT_CLASS(ScreenButtonReference)
public:
    ScreenButtonReference() {}

    // The record of the pair, found (it keeps its own condition) or made.
    static ScreenButtonReference* CreateScreenReference(System::String* screen, System::String* button,
                                                        IsBadgeVisible* condition);
    void AddRef() { ++RefCount; }
    void RemoveRef();
    bool get_IsActive();
    // The component named like the button under the panel, inactive ones too; none without the panel.
    BadgeComponent* get_m_BadgeComponent();
    static System::Collections::Generic::List<ScreenButtonReference*>* ActiveReferences();

    System::String* ScreenName = nullptr;
    System::String* ButtonName = nullptr;
    IsBadgeVisible* _isActiveDelegate = nullptr;
    BadgeComponent* _badgeComponent = nullptr;
    int32_t RefCount = 1;
    static inline System::Object* s_ActiveReferences = nullptr;
};

class BadgePath : public System::Object
{
    SCRIPT_CLASS(BadgePath)
public:
    BadgePath();

    BadgePath* AddPath(System::String* screen, System::String* button, IsBadgeVisible* condition);
    void PanelEnabled(UiToolkit::UIPanel* panel);
    void RefreshBadgeVisibility();
    void PathCleared(BadgeComponent* component);
    void RemoveAllBadges();

    System::Collections::Generic::List<ScreenButtonReference*>* Path = nullptr;
    BadgeComponent* _endOfPath = nullptr;
    EBadgeType BadgeType = EBadgeType::BasicBadge;
};

class BadgeManager : public SingletonScriptBehaviour<BadgeManager>
{
    SCRIPT_CLASS(BadgeManager)
public:
    BadgeManager();

    void Start();
    static BadgePath* AddPath(System::String* screen, System::String* button, EBadgeType type);
    static void RefreshBadgesForScreen(UiToolkit::UIPanel* panel);
    static void RefreshBadgeVisibility();
    static void RemoveBadgePath(BadgePath* path);
    void PanelEnabledCallback(UiToolkit::UIPanel* panel) { RefreshBadgesForScreen(panel); }

    OrrinEngine::GameObject* basicBadge = nullptr;
    System::Collections::Generic::List<BadgePath*>* _paths = nullptr;
};

// What the main menu builds a gift's lead from: the store front and the builder for one gift item.
class FreeGiftBadge : public System::Object
{
    SCRIPT_CLASS(FreeGiftBadge)
public:
    FreeGiftBadge() {}

    System::String* StoreFront = nullptr;
    System::Object* AddBadgeFn = nullptr;
};

}
