/*
 * Puts a translated string on whichever widget sits on the same object. OnLocalize looks the key
 * up and hands the result to set_value, which picks the target by widget type. Start makes the
 * first call and OnEnable repeats it later, with mStarted keeping the two apart.
 */
#include "UiToolkit/UILocalize.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/Localization.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIInput.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

// A widget that is neither a label nor a sprite is left alone.
void UILocalize::set_value(System::String* value)
{
    if (IsEmpty(value))
        return;
    UIWidget* w = get_gameObject()->GetComponent<UIWidget>().Get();
    if (UILabel* lbl = ScriptRuntime::As<UILabel>(reinterpret_cast<System::Object*>(w)))
    {
        // The label of an input field shows its placeholder: that is what is localised, not the typed text.
        UIInput* input = DORUTools::FindInParents<UIInput>(lbl->get_gameObject().Get());
        if (Exists(input) && input->label == lbl)
            input->set_defaultText(value);
        else
            lbl->set_text(value);
        return;
    }
    if (UISprite* sp = ScriptRuntime::As<UISprite>(reinterpret_cast<System::Object*>(w)))
    {
        // A button's own sprite comes back to its normal look: that look is localised too.
        UIButton* button = DORUTools::FindInParents<UIButton>(sp->get_gameObject().Get());
        if (Exists(button) && button->tweenTarget == sp->get_gameObject().Get())
            button->set_normalSprite(value);
        sp->set_spriteName(value);
        // Comes after the name change so that it works with the new sprite.
        sp->MakePixelPerfect();
    }
}

void UILocalize::OnLocalize()
{
    if (IsEmpty(key))
    {
        UILabel* lbl = get_gameObject()->GetComponent<UILabel>().Get();
        // Stored once, before the label is overwritten; later language changes then look up the
        // key and not an earlier translation.
        if (Exists(lbl))
            key = lbl->get_text();
    }
    if (!IsEmpty(key))
        set_value(Localization::Get(key));
}

void UILocalize::Start()
{
    mStarted = true;
    OnLocalize();
}

void UILocalize::OnEnable()
{
    // An enable that comes before Start does nothing, leaving the first lookup to Start.
    if (mStarted)
        OnLocalize();
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UILocalize, OrrinEngine::ScriptBehaviour, "", "UILocalize", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(key);
    // Runtime state, so it is marked as not serialised.
    SCRIPT_FIELD(mStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(OnLocalize);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
}
