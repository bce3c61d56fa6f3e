/*
 * Fills a popup list with the known languages and passes the user's choice on to Localization.
 * Awake finds the list and fills it, and Start subscribes to its changes.
 */
#include "UiToolkit/LanguageSelection.h"

#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/Localization.h"
#include "UiToolkit/UIPopupList.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

void LanguageSelection::Awake()
{
    mList = get_gameObject()->GetComponent<UIPopupList>().Get();
    Refresh();
}

void LanguageSelection::Start()
{
    // The callback is static, so the delegate is kept raw and Add compares it as a callback.
    EventDelegate::Add(mList->onChange, EventDelegate::Callback::FromFunction<&LanguageSelection::OnLanguageChosen,
                                                                              EventDelegate::Callback>());
}

void LanguageSelection::Refresh()
{
    // Asking for the languages loads the texts if needed; null means that none were found.
    Localization::Texts* known = Localization::get_knownLanguages();
    if (!Exists(mList) || !known)
        return;
    // Emptied first, so a repeated Refresh does not list languages twice.
    mList->items->Clear();
    for (int32_t i = 0; i < known->get_Length(); ++i)
        mList->items->Add((*known)[i]);
    mList->set_value(Localization::get_language());
}

void LanguageSelection::OnLanguageChosen()
{
    // A static callback has no mList to read, so the choice comes from UIPopupList::current.
    Localization::set_language(ScriptRuntime::Ref<UIPopupList>(UIPopupList::current)->get_value());
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::LanguageSelection, OrrinEngine::ScriptBehaviour, "", "LanguageSelection",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(mList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Refresh);
    SCRIPT_METHOD(OnLanguageChosen, kMethodPrivate);
}
