#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/UIRect.h"

// The base of every drawn element: a rectangle with a pivot, a depth that orders it within its panel and a tint.
// A widget joins the nearest panel above it once it has started and is active.

namespace UiToolkit
{

class UIPanel;

#define GRUM_ENUM_Pivot(ENTRY) \
    ENTRY(TopLeft, 0) \
    ENTRY(Top, 1) \
    ENTRY(TopRight, 2) \
    ENTRY(Left, 3) \
    ENTRY(Center, 4) \
    ENTRY(Right, 5) \
    ENTRY(BottomLeft, 6) \
    ENTRY(Bottom, 7) \
    ENTRY(BottomRight, 8)
enum class Pivot : int32_t
{
    GRUM_ENUM_Pivot(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Pivot);

class UIWidget : public UIRect
{
    SCRIPT_CLASS(UIWidget)
public:
    using Pivot = UiToolkit::Pivot;

    UIWidget() {}

    int32_t get_depth() { return mDepth; }
    // Re-inserts the widget into its panel at the new depth.
    void set_depth(int32_t value);
    OrrinEngine::Color get_color() { return mColor; }
    void set_color(OrrinEngine::Color value);
    float get_alpha() { return mColor.a; }
    void set_alpha(float value);
    int32_t get_width() { return mWidth; }
    int32_t get_height() { return mHeight; }
    Pivot get_pivot() { return mPivot; }
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    void GetWorldCorners(OrrinEngine::Vector3* corners);

    // Joins the nearest panel when started, enabled and active; returns the panel, null when there is none.
    UIPanel* CreatePanel();
    void RemoveFromPanel();
    void MarkAsChanged() { mChanged = true; }
    void Invalidate(bool) { mChanged = true; }

    void Awake() { mGo = get_gameObject(); }
    void OnDisable() { RemoveFromPanel(); }
    void OnDestroy() { RemoveFromPanel(); }
    void WidgetOnInit();
    void WidgetOnStart() { CreatePanel(); }
    void WidgetOnUpdate();

    OrrinEngine::Color mColor = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Pivot mPivot = Pivot::Center;
    int32_t mWidth = 100;
    int32_t mHeight = 100;
    int32_t mDepth = 0;
    ScriptRuntime::Ref<UIPanel> panel;
};

}
