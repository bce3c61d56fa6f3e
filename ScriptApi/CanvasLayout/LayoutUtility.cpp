/*
 * Answers how small, how large and how stretchable a rect wants to be by asking the enabled layout
 * elements on it. The single-size getters end in GetLayoutProperty, which offers the elements to
 * one LayoutPropertyWinner, while GetSizes feeds three winners during a single walk. Nothing is
 * cached, so a result reflects what the elements report at the moment of the call.
 */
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
    // Makes two separate walks, so the two values may come from different components. With a
    // minimum of 50 and a preferred width of 30 the result is 50.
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

// For callers that do not need the winning element; the local only fills the out parameter.
float LayoutUtility::GetLayoutProperty(RectTransform* rect, Property property, float defaultValue)
{
    ILayoutElement* source = nullptr;
    return GetLayoutProperty(rect, property, defaultValue, source);
}

namespace
{
// One property's winner: a higher priority wins, the largest value among equals; negative or NaN is not set.
// Fed the elements one at a time in component order.
struct LayoutPropertyWinner
{
    explicit LayoutPropertyWinner(float defaultValue) : value(defaultValue) {}

    // Example, starting from 0: 40 at priority 1 wins, 60 at priority 1 replaces it as the larger,
    // 10 at priority 2 replaces that by rank, and -1 at priority 3 is ignored. The result is 10.
    void Offer(ILayoutElement* element, int32_t priority, LayoutUtility::Property property)
    {
        // Tested first, so an outranked element is not asked for its property at all.
        if (priority < maxPriority)
            return;
        const float prop = property(element);
        // Leaves before maxPriority is touched, so a high-priority element that does not set this
        // property does not shut out lower ones.
        if (prop < 0 || std::isnan(prop))
            return;
        if (priority > maxPriority)
        {
            value = prop;
            maxPriority = priority;
            source = element;
        }
        else if (prop > value)
        {
            // Reached only at equal priority and with a strictly larger value, so on a tie the
            // earlier component remains the source.
            value = prop;
            source = element;
        }
    }

    float value;
    // Starts at the lowest int so that an element of any higher priority replaces the default. The
    // default is therefore a fallback and not a floor: with a default of 5, an element offering 3
    // at priority 0 gives 3.
    int32_t maxPriority = INT_MIN;
    // Stays null when the value is still the default.
    ILayoutElement* source = nullptr;
};

// Calls visit(element, priority) for each layout element of the rect that is not a disabled behaviour.
template <class Visit>
void ForEachEnabledLayoutElement(RectTransform* rect, Visit visit)
{
    ComponentList* components = ComponentListPool::Get();
    GetComponentsInto(rect, ScriptRuntime::TypeObjectOf<ILayoutElement>(), components);
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        auto* object = reinterpret_cast<System::Object*>(components->get_Item(i));
        auto* behaviour = ScriptRuntime::As<Behaviour>(object);
        // Skips disabled behaviours in place instead of removing them, so the list is walked only
        // once.
        if (behaviour && (!behaviour->get_enabled() || !behaviour->get_isActiveAndEnabled()))
            continue;
        auto* element = reinterpret_cast<ILayoutElement*>(object);
        // The priority is read once per element and shared by all the properties visit asks about.
        visit(element, element->get_layoutPriority());
    }
    ComponentListPool::Release(components);
}
} // namespace

float LayoutUtility::GetLayoutProperty(RectTransform* rect, Property property, float defaultValue,
                                       ILayoutElement*& source)
{
    // Cleared before the rect is tested, so the early return does not leave an old element in the
    // caller's variable.
    source = nullptr;
    // A missing rect gives 0, not defaultValue. With a default of 5, a null rect yields 0 while a
    // rect without elements yields 5.
    if (!OrrinEngine::Object::op_Implicit(rect))
        return 0;
    LayoutPropertyWinner winner(defaultValue);
    ForEachEnabledLayoutElement(rect, [&](ILayoutElement* element, int32_t priority) {
        winner.Offer(element, priority, property);
    });
    source = winner.source;
    return winner.value;
}

void LayoutUtility::GetSizes(RectTransform* rect, int32_t axis, float& min, float& preferred, float& flexible)
{
    // Set first so that all three outputs are defined when the rect is missing.
    min = preferred = flexible = 0;
    if (!OrrinEngine::Object::op_Implicit(rect))
        return;
    const bool horizontal = axis == 0;
    // Each lambda has a type of its own; converting both to Property gives the conditional one
    // common type.
    const Property minOf = horizontal ? Property([](ILayoutElement* e) { return e->get_minWidth(); })
                                      : Property([](ILayoutElement* e) { return e->get_minHeight(); });
    const Property preferredOf = horizontal ? Property([](ILayoutElement* e) { return e->get_preferredWidth(); })
                                            : Property([](ILayoutElement* e) { return e->get_preferredHeight(); });
    const Property flexibleOf = horizontal ? Property([](ILayoutElement* e) { return e->get_flexibleWidth(); })
                                           : Property([](ILayoutElement* e) { return e->get_flexibleHeight(); });
    // One winner per property, because priorities are contested separately: an element may win the
    // minimum and leave the flexible size to a lower-priority one.
    LayoutPropertyWinner minWinner(0), preferredWinner(0), flexibleWinner(0);
    ForEachEnabledLayoutElement(rect, [&](ILayoutElement* element, int32_t priority) {
        minWinner.Offer(element, priority, minOf);
        preferredWinner.Offer(element, priority, preferredOf);
        flexibleWinner.Offer(element, priority, flexibleOf);
    });
    min = minWinner.value;
    // Applies the same floor as GetPreferredWidth and GetPreferredHeight: a minimum of 80 with a
    // preferred size of 50 gives 80. The two must stay in step.
    preferred = std::max(minWinner.value, preferredWinner.value);
    flexible = flexibleWinner.value;
}
} // namespace OrrinEngine::UI

// Abstract and sealed together are how the script type system expresses a static class: it can be
// neither instantiated nor derived from.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::LayoutUtility, System::Object, "OrrinEngine.UI", "LayoutUtility",
                          OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::UI::LayoutUtility;
    // Only the single-size getters are listed; GetLayoutProperty and GetSizes, with their function
    // pointers and reference outputs, are for native callers.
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
