/*
 * Declares two components that resize the rect transform of their own object. Property setters,
 * OnEnable and dimension changes are what start a resize, and both classes share the same pattern
 * of a cached rect plus a tracker of driven properties.
 */
#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/UIBehaviour.h"

// OrrinEngine.UI.ContentSizeFitter and AspectRatioFitter: controllers of their own rect transform. The content
// size fitter takes the minimum or preferred size the object's layout elements report, in the layout control
// pass; the aspect fitter keeps a width-to-height ratio, at once whenever it is dirtied or its rect changes.

namespace OrrinEngine::UI
{
// This one list feeds both the enum and its script table, so a new mode is added here once.
#define ORRIN_ENUM_FitMode(ENTRY) ENTRY(Unconstrained, 0) ENTRY(MinSize, 1) ENTRY(PreferredSize, 2)
enum class FitMode : int32_t
{
    ORRIN_ENUM_FitMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FitMode);

// A mode added here also needs a case in AspectRatioFitter::UpdateRect, which switches over these
// values.
#define ORRIN_ENUM_AspectMode(ENTRY) \
    ENTRY(None, 0) ENTRY(WidthControlsHeight, 1) ENTRY(HeightControlsWidth, 2) ENTRY(FitInParent, 3) ENTRY(EnvelopeParent, 4)
enum class AspectMode : int32_t
{
    ORRIN_ENUM_AspectMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AspectMode);

class ContentSizeFitter : public EventSystems::UIBehaviour, public ILayoutController, public ILayoutSelfController
{
    SCRIPT_CLASS(ContentSizeFitter)
public:
    ContentSizeFitter() {}

    FitMode get_horizontalFit() { return m_HorizontalFit; }
    void set_horizontalFit(FitMode value);
    FitMode get_verticalFit() { return m_VerticalFit; }
    void set_verticalFit(FitMode value);
    RectTransform* get_rectTransform();

    void OnEnable() { SetDirty(); }
    void OnDisable();
    void OnRectTransformDimensionsChange() { SetDirty(); }
    void SetLayoutHorizontal();
    // Leaves m_Tracker alone, so the record made by the horizontal call survives.
    void SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }
    void SetDirty();

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
    // Filled on demand by get_rectTransform; read it directly only after that call.
    RectTransform* m_Rect = nullptr;
    DrivenRectTransformTracker m_Tracker;

private:
    void HandleSelfFittingAlongAxis(int32_t axis);
};

class AspectRatioFitter : public EventSystems::UIBehaviour, public ILayoutController, public ILayoutSelfController
{
    SCRIPT_CLASS(AspectRatioFitter)
public:
    AspectRatioFitter() {}

    AspectMode get_aspectMode() { return m_AspectMode; }
    void set_aspectMode(AspectMode value);
    float get_aspectRatio() { return m_AspectRatio; }
    void set_aspectRatio(float value);
    RectTransform* get_rectTransform();

    void OnEnable() { SetDirty(); }
    void OnDisable();
    // UpdateRect tests IsActive itself, so going through SetDirty would add nothing.
    void OnRectTransformDimensionsChange() { UpdateRect(); }
    // Empty because UpdateRect sizes the rect outside the layout pass.
    void SetLayoutHorizontal() {}
    void SetLayoutVertical() {}
    void SetDirty();

    AspectMode m_AspectMode = AspectMode::None;
    // Width divided by height: 1 is a square, 2 is twice as wide as it is high.
    float m_AspectRatio = 1;
    RectTransform* m_Rect = nullptr;
    DrivenRectTransformTracker m_Tracker;

private:
    void UpdateRect();
    Vector2 GetParentSize();
    float GetSizeDeltaToProduceSize(float size, int32_t axis);
};
} // namespace OrrinEngine::UI
