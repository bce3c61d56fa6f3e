/*
 * Keeps the notification paths that lead the player from screen to screen to a button worth
 * tapping, and shows a badge on each button along the way. A path is a list of steps, and paths
 * through the same button share one step whose reference count becomes the badge's figure. When a
 * panel is enabled, the paths attach badges to its buttons and the last step gets a clear handler.
 * A tap there takes the path off the manager's list, and then its steps release their references
 * and update or remove their badges.
 */
#include "Game/Screens/BadgeManager.h"

#include "Game/GameImage.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIWidget.h"

namespace Game
{

using ScriptRuntime::Ref;
using System::String;
using ReferenceList = System::Collections::Generic::List<ScreenButtonReference*>;

ReferenceList* ScreenButtonReference::ActiveReferences()
{
    // Kept in a static slot, which the collector scans with the program's static data.
    if (!s_ActiveReferences)
        s_ActiveReferences = ScriptRuntime::New<ReferenceList>();
    return reinterpret_cast<ReferenceList*>(s_ActiveReferences);
}

// Returns the one shared step for a screen and button, making it on first use. Both names must
// match exactly.
ScreenButtonReference* ScreenButtonReference::CreateScreenReference(String* screen, String* button,
                                                                    IsBadgeVisible* condition)
{
    ReferenceList* active = ActiveReferences();
    for (int32_t i = 0; i < active->get_Count(); ++i)
    {
        ScreenButtonReference* found = active->get_Item(i);
        if (!String::Equals(found->ScreenName, screen) || !String::Equals(found->ButtonName, button))
            continue;
        // One more path now runs through this button. The shared step keeps the condition it was
        // made with.
        found->AddRef();
        if (BadgeComponent* component = found->get_m_BadgeComponent())
            component->MakeActive(found->get_IsActive());
        return found;
    }
    Ref<ScreenButtonReference> made = ScriptRuntime::New<ScreenButtonReference>();
    made->ScreenName = screen;
    made->ButtonName = button;
    made->_isActiveDelegate = condition;
    if (BadgeComponent* component = made->get_m_BadgeComponent())
        component->MakeActive(made->get_IsActive());
    active->Add(made.Get());
    return made.Get();
}

// The step leaves the active list with its last reference, so a later path through the same button
// makes a new one.
void ScreenButtonReference::RemoveRef()
{
    if (--RefCount == 0)
        ActiveReferences()->Remove(this);
}

bool ScreenButtonReference::get_IsActive()
{
    // A step without a condition counts as active.
    return !_isActiveDelegate || _isActiveDelegate->Invoke();
}

// Finds the button's component by object name and caches it. The cache is tested for a live
// object, so a button destroyed and rebuilt, such as an award's collect button, is searched for
// again.
BadgeComponent* ScreenButtonReference::get_m_BadgeComponent()
{
    if (ObjectAlive(_badgeComponent))
        return _badgeComponent;
    if (String::IsNullOrEmpty(ScreenName) || String::IsNullOrEmpty(ButtonName))
        return nullptr;
    UI* ui = UI::get_Instance();
    // A screen the controller does not list has nothing to search: the step carries no badge.
    Ref<UiToolkit::UIPanel> panel = ObjectAlive(ui) ? ui->GetPanel(ScreenName) : nullptr;
    if (!ObjectAlive(panel.Get()))
        return nullptr;
    // Inactive children are searched too, so a badge can be prepared on a screen that is not
    // showing.
    auto* components = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Component*>*>(
        panel->get_gameObject()->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<BadgeComponent>(), true));
    _badgeComponent = nullptr;
    for (int32_t i = 0; components && i < components->get_Length(); ++i)
    {
        auto* component = reinterpret_cast<BadgeComponent*>((*components)[i]);
        // The first match wins, so button names should be unique within a panel.
        if (String::Equals(component->get_gameObject()->get_name(), ButtonName))
        {
            _badgeComponent = component;
            break;
        }
    }
    // A newly found component starts from this step's own condition only; callers that also take
    // earlier steps into account must set its state after this lookup.
    if (_badgeComponent)
        _badgeComponent->MakeActive(get_IsActive());
    return _badgeComponent;
}

BadgePath::BadgePath() : Path(ScriptRuntime::New<ReferenceList>()) {}

// Returns the path itself, so that calls can be chained from the first screen to the last. The
// order of the calls is the order of the steps.
BadgePath* BadgePath::AddPath(String* screen, String* button, IsBadgeVisible* condition)
{
    Path->Add(ScreenButtonReference::CreateScreenReference(screen, button, condition));
    return this;
}

void BadgePath::PanelEnabled(UiToolkit::UIPanel* panel)
{
    if (!ObjectAlive(panel))
        return;
    // The panel's object name is compared with the step's screen name, so the two have to be the
    // same for a badge to appear.
    Ref<String> panelName = panel->get_gameObject()->get_name();
    bool blocked = false;
    const int32_t steps = Path->get_Count();
    for (int32_t i = 0; i < steps; ++i)
    {
        ScreenButtonReference* step = Path->get_Item(i);
        if (!String::Equals(step->ScreenName, panelName.Get()))
            continue;
        BadgeComponent* component = step->get_m_BadgeComponent();
        if (!component)
            continue;
        const bool active = step->get_IsActive();
        Ref<UiToolkit::UIWidget> widget = component->get_gameObject()->GetComponent<UiToolkit::UIWidget>();
        // A badge is attached even when it is to stay hidden, so that RefreshBadgeVisibility can
        // show it later by switching it on. The figure is the number of references paths hold on
        // this step.
        component->AttachBadge(widget.Get(), BadgeType, step->RefCount, active && !blocked);
        if (!active)
            blocked = true;
        // Only the last step clears the path. Its component is remembered so that PathCleared can
        // tell it from others.
        if (i == steps - 1)
        {
            _endOfPath = component;
            component->OnClear =
                BadgeComponent::ClearHandler::FromMember<&BadgePath::PathCleared, BadgeComponent::ClearHandler>(this);
        }
    }
}

// Shows the steps up to the first inactive one and hides the rest: with three steps and the second
// inactive, only the first keeps its badge. The state is set after the component lookup, which may
// have set it from the single step's condition.
void BadgePath::RefreshBadgeVisibility()
{
    bool blocked = false;
    for (int32_t i = 0; i < Path->get_Count(); ++i)
    {
        ScreenButtonReference* step = Path->get_Item(i);
        if (!step->get_IsActive())
            blocked = true;
        if (BadgeComponent* component = step->get_m_BadgeComponent())
            component->MakeActive(blocked ? false : step->get_IsActive());
    }
}

void BadgePath::PathCleared(BadgeComponent* component)
{
    if (component != _endOfPath)
        return;
    // The manager drops the path and calls back into RemoveAllBadges, so the badges are gone
    // before the end is forgotten.
    BadgeManager::RemoveBadgePath(this);
    _endOfPath = nullptr;
}

void BadgePath::RemoveAllBadges()
{
    for (int32_t i = 0; i < Path->get_Count(); ++i)
    {
        ScreenButtonReference* step = Path->get_Item(i);
        // Released first, so the count below covers only the paths that remain.
        step->RemoveRef();
        BadgeComponent* component = step->get_m_BadgeComponent();
        // A component whose object has since been renamed belongs to another button now, and its
        // badge is left alone.
        if (!component || !String::Equals(component->get_gameObject()->get_name(), step->ButtonName))
            continue;
        // Other paths still lead through this button.
        if (step->RefCount > 0)
            component->m_badgeCount = step->RefCount;
        else
            component->RemoveBadge();
    }
}

BadgeManager::BadgeManager() : _paths(ScriptRuntime::New<System::Collections::Generic::List<BadgePath*>>()) {}

// Listens for enabled panels from the start on. Without a live controller at this moment no
// subscription is made.
void BadgeManager::Start()
{
    if (UI* ui = UI::get_Instance(); ObjectAlive(ui))
        ui->add_OnPanelEnabled(
            UIBaseCore::PanelChanged::FromMember<&BadgeManager::PanelEnabledCallback, UIBaseCore::PanelChanged>(this));
}

// Begins a new path with its first step, which has no condition and so counts as active when made
// here. Further steps are added on the returned path, which is null when there is no manager.
BadgePath* BadgeManager::AddPath(String* screen, String* button, EBadgeType type)
{
    BadgeManager* manager = get_Instance();
    if (!ObjectAlive(manager))
        return nullptr;
    Ref<BadgePath> path = ScriptRuntime::New<BadgePath>();
    path->BadgeType = type;
    manager->_paths->Add(path.Get());
    return path->AddPath(screen, button, nullptr);
}

void BadgeManager::RefreshBadgesForScreen(UiToolkit::UIPanel* panel)
{
    BadgeManager* manager = get_Instance();
    if (!ObjectAlive(manager))
        return;
    // A cleared path leaves the list while it is walked.
    Ref<ScriptRuntime::ArrayOf<BadgePath*>> paths = manager->_paths->ToArray();
    for (int32_t i = 0; i < paths->get_Length(); ++i)
        (*paths)[i]->PanelEnabled(panel);
}

void BadgeManager::RefreshBadgeVisibility()
{
    BadgeManager* manager = get_Instance();
    if (!ObjectAlive(manager))
        return;
    // A copy is walked here as well, since a step's condition is outside code that may change the
    // list.
    Ref<ScriptRuntime::ArrayOf<BadgePath*>> paths = manager->_paths->ToArray();
    for (int32_t i = 0; i < paths->get_Length(); ++i)
        (*paths)[i]->RefreshBadgeVisibility();
}

void BadgeManager::RemoveBadgePath(BadgePath* path)
{
    BadgeManager* manager = get_Instance();
    if (!ObjectAlive(manager) || !path)
        return;
    // Off the list before the badges go, so a refresh from here on no longer reaches this path.
    // Removing a path twice would release its steps' references twice.
    manager->_paths->Remove(path);
    path->RemoveAllBadges();
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::IsBadgeVisible, System::MulticastDelegate, "", "IsBadgeVisible", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Gives the delegate type its Invoke with no arguments and a bool result, the form
    // get_IsActive calls.
    ScriptRuntime::DelegateOf<bool()>::DefineInvoke<Game::IsBadgeVisible>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::ScreenButtonReference, System::Object, "", "ScreenButtonReference", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::ScreenButtonReference;
    SCRIPT_FIELD(ScreenName);
    SCRIPT_FIELD(ButtonName);
    SCRIPT_FIELD(_isActiveDelegate, kFieldPrivate);
    SCRIPT_FIELD(_badgeComponent, kFieldPrivate);
    SCRIPT_FIELD(RefCount);
    // The runtime knows this static list by a different name from the C++ member, so lookups by
    // name must use the string.
    builder.StaticField<&Self::s_ActiveReferences>("m_activeReferences", kFieldPrivate);
    SCRIPT_METHOD(CreateScreenReference);
    SCRIPT_METHOD(AddRef);
    SCRIPT_METHOD(RemoveRef);
    SCRIPT_METHOD(get_IsActive);
    SCRIPT_METHOD(get_m_BadgeComponent);
}

SCRIPT_DEFINE_CLASS(Game::BadgePath, System::Object, "", "BadgePath", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(Path);
    SCRIPT_FIELD(_endOfPath, kFieldPrivate);
    SCRIPT_FIELD(BadgeType);
    SCRIPT_METHOD(AddPath);
    SCRIPT_METHOD(PanelEnabled);
    SCRIPT_METHOD(RefreshBadgeVisibility);
    SCRIPT_METHOD(PathCleared);
    SCRIPT_METHOD(RemoveAllBadges);
}

SCRIPT_DEFINE_CLASS(Game::BadgeManager, Game::SingletonBehaviourBase, "", "BadgeManager", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(basicBadge);
    // Made in the constructor and filled at run time, so the paths are not saved with the scene,
    // unlike the badge object above.
    SCRIPT_FIELD(_paths, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(AddPath);
    SCRIPT_METHOD(RefreshBadgesForScreen);
    SCRIPT_METHOD(RefreshBadgeVisibility);
    SCRIPT_METHOD(RemoveBadgePath);
    SCRIPT_METHOD(PanelEnabledCallback);
}

// Registers two fields and no methods.
SCRIPT_DEFINE_CLASS(Game::FreeGiftBadge, System::Object, "", "FreeGiftBadge", Game::GetScriptImage)
{
    SCRIPT_FIELD(StoreFront);
    SCRIPT_FIELD(AddBadgeFn);
}
