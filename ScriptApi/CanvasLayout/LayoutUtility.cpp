#include "ScriptApi/CanvasLayout/LayoutUtility.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Canvas/ListPools.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/UIBehaviour.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine::UI
{
float LayoutUtility::GetMinSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutUtility::GetPreferredSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutUtility::GetMinWidth(RectTransform* rect)
{
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_minWidth(); }, 0);
}

float LayoutUtility::GetMinHeight(RectTransform* rect)
{
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_minHeight(); }, 0);
}

float LayoutUtility::GetPreferredWidth(RectTransform* rect)
{
    return std::max(GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_minWidth(); }, 0),
                    GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_preferredWidth(); }, 0));
}

float LayoutUtility::GetPreferredHeight(RectTransform* rect)
{
    return std::max(GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_minHeight(); }, 0),
                    GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleWidth(RectTransform* rect)
{
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_flexibleWidth(); }, 0);
}

float LayoutUtility::GetFlexibleHeight(RectTransform* rect)
{
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_flexibleHeight(); }, 0);
}

float LayoutUtility::GetLayoutProperty(RectTransform* rect, Property property, float defaultValue)
{
    ILayoutElement* source = nullptr;
    return GetLayoutProperty(rect, property, defaultValue, source);
}

float LayoutUtility::GetLayoutProperty(RectTransform* rect, Property property, float defaultValue,
                                       ILayoutElement*& source)
{
    source = nullptr;
    if (!OrrinEngine::Object::op_Implicit(rect))
        return 0;
    float min = defaultValue;
    int32_t maxPriority = INT_MIN;
    ComponentList* components = ComponentListPool::Get();
    GetComponentsInto(rect, ScriptRuntime::TypeObjectOf<ILayoutElement>(), components);
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        auto* object = reinterpret_cast<System::Object*>(components->get_Item(i));
        auto* behaviour = ScriptRuntime::As<Behaviour>(object);
        if (behaviour && (!behaviour->get_enabled() || !behaviour->get_isActiveAndEnabled()))
            continue;
        auto* layoutComp = reinterpret_cast<ILayoutElement*>(object);
        const int32_t priority = layoutComp->get_layoutPriority();
        if (priority < maxPriority)
            continue;
        const float prop = property(layoutComp);
        if (prop < 0 || std::isnan(prop))
            continue;
        if (priority > maxPriority)
        {
            min = prop;
            maxPriority = priority;
            source = layoutComp;
        }
        else if (prop > min)
        {
            min = prop;
            source = layoutComp;
        }
    }
    ComponentListPool::Release(components);
    return min;
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::LayoutUtility, System::Object, "OrrinEngine.UI", "LayoutUtility",
                          OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::UI::LayoutUtility;
    SCRIPT_METHOD(GetMinSize);
    SCRIPT_METHOD(GetPreferredSize);
    SCRIPT_METHOD(GetFlexibleSize);
    SCRIPT_METHOD(GetMinWidth);
    SCRIPT_METHOD(GetMinHeight);
    SCRIPT_METHOD(GetPreferredWidth);
    SCRIPT_METHOD(GetPreferredHeight);
    SCRIPT_METHOD(GetFlexibleWidth);
    SCRIPT_METHOD(GetFlexibleHeight);
}
