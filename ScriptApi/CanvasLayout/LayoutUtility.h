#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace OrrinEngine
{
class RectTransform;
}

// OrrinEngine.UI.LayoutUtility: the minimum, preferred and flexible sizes of a rect transform, resolved over the
// layout elements on it by priority (a higher priority wins, the largest value among equals; negative means
// not set).

namespace OrrinEngine::UI
{
struct ILayoutElement;

class LayoutUtility : public System::Object
{
    SCRIPT_CLASS(LayoutUtility)
public:
    using Property = float (*)(ILayoutElement* element);

    // Axis 0 the width form, any other the height form.
    static float GetMinSize(RectTransform* rect, int32_t axis);
    static float GetPreferredSize(RectTransform* rect, int32_t axis);
    static float GetFlexibleSize(RectTransform* rect, int32_t axis);
    static float GetMinWidth(RectTransform* rect);
    static float GetMinHeight(RectTransform* rect);
    // Never below the minimum.
    static float GetPreferredWidth(RectTransform* rect);
    static float GetPreferredHeight(RectTransform* rect);
    static float GetFlexibleWidth(RectTransform* rect);
    static float GetFlexibleHeight(RectTransform* rect);
    // 0 for a null rect; the winning element comes back in source.
    static float GetLayoutProperty(RectTransform* rect, Property property, float defaultValue);
    static float GetLayoutProperty(RectTransform* rect, Property property, float defaultValue, ILayoutElement*& source);
    // The minimum, preferred and flexible sizes along one axis as the three calls above give them, from one walk
    // of the rect's layout elements: a layout group asks all three of every child.
    static void GetSizes(RectTransform* rect, int32_t axis, float& min, float& preferred, float& flexible);
};
} // namespace OrrinEngine::UI
