/*
 * Keeps the state of a widget in PlayerPrefs and restores it when the object is enabled. Awake
 * looks for a popup list, a toggle and a progress bar on the object; OnEnable hooks a save handler
 * to the one it finds and applies the stored value, so later changes are saved as they happen.
 * Without such a widget, the toggles below the object are treated as a group, whose choice is
 * stored only in OnDisable. A second, smaller component ties a slider to the toolkit's sound
 * volume.
 */
#include "UiToolkit/UISavedOption.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIPopupList.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UISlider.h"
#include "UiToolkit/UISoundVolume.h"
#include "UiToolkit/UIToggle.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::PlayerPrefs;
using Callback = EventDelegate::Callback;

// Without a keyName the entry is named after the object, so two such objects with the same name
// share one stored value, and renaming one loses its state.
System::String* UISavedOption::get_key()
{
    if (!IsEmpty(keyName))
        return keyName;
    return System::String::Concat(System::String::New("DORU State: "), get_gameObject()->get_name());
}

void UISavedOption::Awake()
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = get_gameObject();
    mList = go->GetComponent<UIPopupList>().Get();
    mCheck = go->GetComponent<UIToggle>().Get();
    mSlider = go->GetComponent<UIProgressBar>().Get();
}

namespace
{
// The true argument includes inactive children, so toggles on hidden objects are restored and
// saved too.
ScriptRuntime::ArrayOf<UIToggle*>* ChildToggles(OrrinEngine::GameObject* go)
{
    return static_cast<ScriptRuntime::ArrayOf<UIToggle*>*>(
        go->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UIToggle>(), true));
}
}

void UISavedOption::OnEnable()
{
    // The save delegate goes first, so applying the stored state writes it straight back.
    if (Exists(mList))
    {
        EventDelegate::Add(mList->onChange, Callback::FromMember<&UISavedOption::SaveSelection, Callback>(AsObject(this)));
        System::String* s = PlayerPrefs::GetString(get_key());
        // An empty string counts as nothing stored and leaves the list's own selection in place.
        if (!IsEmpty(s))
            mList->set_value(s);
        return;
    }
    if (Exists(mCheck))
    {
        EventDelegate::Add(mCheck->onChange, Callback::FromMember<&UISavedOption::SaveState, Callback>(AsObject(this)));
        // Stored as 1 or 0. With no entry yet, startsActive supplies the default, so a first run
        // shows the toggle's configured state.
        mCheck->set_value(PlayerPrefs::GetInt(get_key(), mCheck->startsActive ? 1 : 0) != 0);
        return;
    }
    if (Exists(mSlider))
    {
        EventDelegate::Add(mSlider->onChange, Callback::FromMember<&UISavedOption::SaveProgress, Callback>(AsObject(this)));
        // The bar's present value is the fallback, so a missing entry changes nothing.
        mSlider->set_value(PlayerPrefs::GetFloat(get_key(), mSlider->get_value()));
        return;
    }
    // The group stores the name of the chosen toggle's object. Names therefore need to be distinct
    // within the group, and if none matches, each toggle is set to off.
    System::String* s = PlayerPrefs::GetString(get_key());
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIToggle*>> toggles = ChildToggles(get_gameObject().Get());
    for (int32_t i = 0; i < toggles->get_Length(); ++i)
    {
        UIToggle* ch = (*toggles)[i];
        ch->set_value(System::String::op_Equality(ch->get_gameObject()->get_name(), s));
    }
}

// For a single widget this only unhooks the handler, as its changes were saved when they happened.
// The callback has to name the same object and method that OnEnable added.
void UISavedOption::OnDisable()
{
    if (Exists(mCheck))
    {
        EventDelegate::Remove(mCheck->onChange, Callback::FromMember<&UISavedOption::SaveState, Callback>(AsObject(this)));
        return;
    }
    if (Exists(mList))
    {
        EventDelegate::Remove(mList->onChange, Callback::FromMember<&UISavedOption::SaveSelection, Callback>(AsObject(this)));
        return;
    }
    if (Exists(mSlider))
    {
        EventDelegate::Remove(mSlider->onChange, Callback::FromMember<&UISavedOption::SaveProgress, Callback>(AsObject(this)));
        return;
    }
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIToggle*>> toggles = ChildToggles(get_gameObject().Get());
    for (int32_t i = 0; i < toggles->get_Length(); ++i)
    {
        UIToggle* ch = (*toggles)[i];
        // The first toggle that is on gives the stored name. If none is on, the earlier entry
        // stays as it was.
        if (ch->get_value())
        {
            PlayerPrefs::SetString(get_key(), ch->get_gameObject()->get_name());
            return;
        }
    }
}

void UISavedOption::SaveSelection()
{
    // Reads the popup list that is raising the event, not mList, so this works only while
    // UIPopupList::current is set. The other two save handlers depend on their own current in the
    // same way.
    PlayerPrefs::SetString(get_key(), ScriptRuntime::Ref<UIPopupList>(UIPopupList::current)->get_value());
}

void UISavedOption::SaveState()
{
    PlayerPrefs::SetInt(get_key(), ScriptRuntime::Ref<UIToggle>(UIToggle::current)->get_value() ? 1 : 0);
}

void UISavedOption::SaveProgress()
{
    PlayerPrefs::SetFloat(get_key(), ScriptRuntime::Ref<UIProgressBar>(UIProgressBar::current)->get_value());
}

void UISoundVolume::Awake()
{
    ScriptRuntime::Ref<UISlider> slider = get_gameObject()->GetComponent<UISlider>();
    // The volume is applied before the handler is added, so this first assignment isn't sent back
    // through OnChange. The object must carry a UISlider, as the result is used without a test.
    slider->set_value(DORUTools::get_soundVolume());
    EventDelegate::Add(slider->onChange, Callback::FromMember<&UISoundVolume::OnChange, Callback>(AsObject(this)));
}

void UISoundVolume::OnChange()
{
    DORUTools::set_soundVolume(ScriptRuntime::Ref<UIProgressBar>(UIProgressBar::current)->get_value());
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UISavedOption, OrrinEngine::ScriptBehaviour, "", "UISavedOption",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(keyName);
    // The three widget links aren't serialized because Awake finds them again; keyName keeps the
    // default flags.
    SCRIPT_FIELD(mList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mCheck, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mSlider, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_key, kMethodPrivate);
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(OnDisable, kMethodPrivate);
    SCRIPT_METHOD(SaveSelection);
    SCRIPT_METHOD(SaveState);
    SCRIPT_METHOD(SaveProgress);
}

SCRIPT_DEFINE_CLASS(UiToolkit::UISoundVolume, OrrinEngine::ScriptBehaviour, "", "UISoundVolume",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(OnChange);
}
