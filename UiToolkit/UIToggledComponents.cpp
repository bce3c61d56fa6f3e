/*
 * Makes components or whole objects follow a toggle on the same object, through two companion
 * classes that share one linking step. Awake prepares the two lists and adds the companion's
 * Toggle to the toggle's onChange. From then on each notification runs Toggle, which reads the
 * state from UIToggle::current and applies it to one list and its opposite to the other.
 */
#include "UiToolkit/UIToggledComponents.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIToggle.h"
#include "UiToolkit/UIToggledObjects.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

namespace
{
// An older single target joins the lists only when they are empty; the toggle then drives the companion.
template <class Companion, class List, class T>
void LinkCompanion(Companion* self, List*& activate, List*& deactivate, T*& target, bool inverse)
{
    // Both lists are created when missing, because Toggle walks them without a null check.
    if (!activate)
        activate = ScriptRuntime::New<List>();
    if (!deactivate)
        deactivate = ScriptRuntime::New<List>();
    if (Exists(target))
    {
        // With empty lists the target goes to activate, or to deactivate when inverse is set. If
        // either list already has an entry, the lists win and the target is cleared.
        if (activate->get_Count() == 0 && deactivate->get_Count() == 0)
            (inverse ? deactivate : activate)->Add(target);
        else
            target = nullptr;
    }
    // Without a toggle on the same object nothing is subscribed, and the lists stay as they are.
    ScriptRuntime::Ref<UIToggle> toggle = self->get_gameObject()->template GetComponent<UIToggle>();
    if (!Exists(toggle.Get()))
        return;
    // UIToggle::Start reports its starting state through this same list, so a companion linked
    // before that runs has its lists applied from the beginning, not only after the first click.
    EventDelegate::Add(toggle->onChange, EventDelegate::Callback::FromMember<&Companion::Toggle, EventDelegate::Callback>(
                                             AsObject(self)));
}
}

void UIToggledComponents::Awake()
{
    LinkCompanion(this, activate, deactivate, target, inverse);
}

// Relies on UIToggle::current, which is set only while a toggle is notifying, so this is meant to
// run as an onChange callback. A disabled companion ignores the change and does not catch up when
// enabled again.
void UIToggledComponents::Toggle()
{
    if (!get_enabled())
        return;
    for (int32_t i = 0; i < activate->get_Count(); ++i)
        ScriptRuntime::Ref<OrrinEngine::ScriptBehaviour>(activate->get_Item(i))
            ->set_enabled(ScriptRuntime::Ref<UIToggle>(UIToggle::current)->get_value());
    for (int32_t i = 0; i < deactivate->get_Count(); ++i)
        ScriptRuntime::Ref<OrrinEngine::ScriptBehaviour>(deactivate->get_Item(i))
            ->set_enabled(!ScriptRuntime::Ref<UIToggle>(UIToggle::current)->get_value());
}

void UIToggledObjects::Awake()
{
    LinkCompanion(this, activate, deactivate, target, inverse);
}

void UIToggledObjects::Toggle()
{
    if (!get_enabled())
        return;
    // The state is read once up front, so every entry gets the same value even if activating an
    // object runs code that changes a toggle. Null entries are skipped.
    const bool v = ScriptRuntime::Ref<UIToggle>(UIToggle::current)->get_value();
    for (int32_t i = 0; i < activate->get_Count(); ++i)
        if (OrrinEngine::GameObject* go = activate->get_Item(i))
            DORUTools::SetActive(go, v);
    for (int32_t i = 0; i < deactivate->get_Count(); ++i)
        if (OrrinEngine::GameObject* go = deactivate->get_Item(i))
            DORUTools::SetActive(go, !v);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIToggledComponents, OrrinEngine::ScriptBehaviour, "", "UIToggledComponents",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(activate);
    SCRIPT_FIELD(deactivate);
    SCRIPT_FIELD(target, kFieldPrivate);
    SCRIPT_FIELD(inverse, kFieldPrivate);
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(Toggle);
}

// Registered next to its sibling because both classes are implemented here, although each is
// declared in its own header.
SCRIPT_DEFINE_CLASS(UiToolkit::UIToggledObjects, OrrinEngine::ScriptBehaviour, "", "UIToggledObjects",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(activate);
    SCRIPT_FIELD(deactivate);
    SCRIPT_FIELD(target, kFieldPrivate);
    SCRIPT_FIELD(inverse, kFieldPrivate);
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(Toggle);
}
