#pragma once

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector4.h"
#include "UiToolkit/UIRect.h"

// The component that the widgets below it belong to: each widget registers with the nearest panel on its object
// or above it, which keeps them in depth order. The game shows and hides whole panels by their objects.

namespace UiToolkit
{

class UIWidget;

#define GRUM_ENUM_Clipping(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(TextureMask, 1) \
    ENTRY(SoftClip, 3) \
    ENTRY(ConstrainButDontClip, 4)
enum class Clipping : int32_t
{
    GRUM_ENUM_Clipping(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Clipping);

class UIPanel : public UIRect
{
    SCRIPT_CLASS(UIPanel)
public:
    UIPanel();

    int32_t get_depth() { return mDepth; }
    void set_depth(int32_t value) { mDepth = value; }

    // Inserts the widget after every widget of lower or equal depth.
    void AddWidget(UIWidget* w);
    void RemoveWidget(UIWidget* w);
    // The nearest panel on the transform or its ancestors; null when there is none.
    static UIPanel* Find(OrrinEngine::Transform* trans);

    // The clip region: a base rectangle in panel space (centre and size) moved by the clip offset, which a
    // scroll view shifts against the panel's own movement. Clipped drawing itself is not done here; the region
    // serves measuring, constraining and scrolling.
    Clipping get_clipping() { return mClipping; }
    void set_clipping(Clipping value) { mClipping = value; }
    OrrinEngine::Vector2 get_clipOffset() { return mClipOffset; }
    // Changes below 0.001 are ignored.
    void set_clipOffset(OrrinEngine::Vector2 value);
    OrrinEngine::Vector4 get_baseClipRegion() { return mClipRange; }
    void set_baseClipRegion(OrrinEngine::Vector4 value);
    OrrinEngine::Vector2 get_clipSoftness() { return mClipSoftness; }
    void set_clipSoftness(OrrinEngine::Vector2 value) { mClipSoftness = value; }
    // Centre with the offset, and the view size.
    OrrinEngine::Vector4 get_finalClipRegion();
    // The clip region's size, or the screen's without clipping.
    OrrinEngine::Vector2 GetViewSize();
    float get_width() { return GetViewSize().x; }
    float get_height() { return GetViewSize().y; }
    // Bottom-left, top-left, top-right, bottom-right of the region (a screen-sized one without clipping).
    void GetWorldCorners(OrrinEngine::Vector3* corners);
    // The offset that brings the rectangle min..max (panel space) inside the final clip region.
    OrrinEngine::Vector3 CalculateConstrainOffset(OrrinEngine::Vector2 min, OrrinEngine::Vector2 max);
    OrrinEngine::Vector3 BaseCalculateConstrainOffset(OrrinEngine::Vector2 min, OrrinEngine::Vector2 max);
    // Moves the target so that the bounds (panel space) lie inside; true when it moved.
    bool ConstrainTargetToBounds(OrrinEngine::Transform* target, OrrinEngine::Bounds& targetBounds, bool immediate);
    bool ConstrainTargetToBounds(OrrinEngine::Transform* target, bool immediate);

    System::Collections::Generic::List<UIWidget*>* widgets = nullptr;
    int32_t mDepth = 0;
    bool softBorderPadding = true;
    Clipping mClipping = Clipping::None;
    OrrinEngine::Vector4 mClipRange = OrrinEngine::Vector4(0.0f, 0.0f, 300.0f, 200.0f);
    OrrinEngine::Vector2 mClipSoftness = OrrinEngine::Vector2(4.0f, 4.0f);
    OrrinEngine::Vector2 mClipOffset;
};

}
