#include "UiToolkit/UILocalize.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/Localization.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

void UILocalize::set_value(System::String* value)
{
    if (IsEmpty(value))
        return;
    UIWidget* w = get_gameObject()->GetComponent<UIWidget>().Get();
    if (UILabel* lbl = ScriptRuntime::As<UILabel>(reinterpret_cast<System::Object*>(w)))
    {
        lbl->set_text(value);
        return;
    }
    if (UISprite* sp = ScriptRuntime::As<UISprite>(reinterpret_cast<System::Object*>(w)))
    {
        sp->set_spriteName(value);
        sp->MakePixelPerfect();
    }
}

void UILocalize::OnLocalize()
{
    if (IsEmpty(key))
    {
        UILabel* lbl = get_gameObject()->GetComponent<UILabel>().Get();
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
    if (mStarted)
        OnLocalize();
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UILocalize, OrrinEngine::ScriptBehaviour, "", "UILocalize", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(key);
    SCRIPT_FIELD(mStarted, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(OnLocalize);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
}
