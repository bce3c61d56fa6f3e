#include "UiToolkit/UIPanel.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

UIPanel::UIPanel()
{
    widgets = ScriptRuntime::New<System::Collections::Generic::List<UIWidget*>>();
}

void UIPanel::AddWidget(UIWidget* w)
{
    ScriptRuntime::Ref<System::Collections::Generic::List<UIWidget*>> list(widgets);
    int32_t index = list->get_Count();
    while (index > 0 && list->get_Item(index - 1)->get_depth() > w->get_depth())
        --index;
    list->Insert(index, w);
}

void UIPanel::RemoveWidget(UIWidget* w)
{
    ScriptRuntime::Ref<System::Collections::Generic::List<UIWidget*>>(widgets)->Remove(w);
}

UIPanel* UIPanel::Find(OrrinEngine::Transform* trans)
{
    for (OrrinEngine::Transform* t = trans; OrrinEngine::Object::op_Implicit(t); t = t->get_parent())
    {
        ScriptRuntime::Ref<UIPanel> panel = t->GetComponent<UIPanel>();
        if (OrrinEngine::Object::op_Implicit(panel.Get()))
            return panel.Get();
    }
    return nullptr;
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIPanel, UiToolkit::UIRect, "", "UIPanel", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(widgets, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mDepth);
    SCRIPT_METHOD(get_depth);
    SCRIPT_METHOD(set_depth);
    SCRIPT_METHOD(AddWidget);
    SCRIPT_METHOD(RemoveWidget);
    SCRIPT_METHOD(Find);
}
