#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector4.h"
#include "UiToolkit/UIDrawCall.h"
#include "UiToolkit/UIRect.h"

namespace OrrinEngine
{
class Texture2D;
}

// The component that owns the widgets below it and turns them, once a frame, into a short list of draw calls:
// one for each run of consecutive widgets that share material, texture and shader. Every enabled panel is in one
// list ordered by depth, and that order hands out the render queues. The clip region, visibility tests, corners
// and constraints are in UIPanelClipping.cpp.

namespace UiToolkit
{

class UIWidget;

#define GRUM_ENUM_RenderQueue(ENTRY) \
    ENTRY(Automatic, 0) \
    ENTRY(StartAt, 1) \
    ENTRY(Explicit, 2)
enum class RenderQueue : int32_t
{
    GRUM_ENUM_RenderQueue(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RenderQueue);

class UIPanel : public UIRect
{
    SCRIPT_CLASS(UIPanel)
public:
    using RenderQueue = UiToolkit::RenderQueue;
    class OnGeometryUpdated : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(OnGeometryUpdated)
    };
    class OnClippingMoved : public ScriptRuntime::DelegateOf<void(UIPanel*)>
    {
        SCRIPT_CLASS(OnClippingMoved)
    };

    UIPanel();

    static BetterList<UIPanel*>* get_list();

    int32_t get_depth() { return mDepth; }
    // Re-sorts the panel list; the new order counts from the next global update.
    void set_depth(int32_t value);
    int32_t get_sortingOrder() { return mSortingOrder; }
    void set_sortingOrder(int32_t value);
    static int32_t get_nextUnusedDepth();
    bool get_usedForUI();
    UIPanel* get_parentPanel() { return mParentPanel; }
    // -1 or 1 by depth, then by instance ID; 0 only for the same or a missing panel.
    static int32_t CompareFunc(UIPanel* a, UIPanel* b);

    // Inserts w at its place in drawing order; returns the draw call that takes it, if one can.
    UIDrawCall* AddWidget(UIWidget* w);
    void RemoveWidget(UIWidget* w);
    // Attaches w to the draw call whose depth slot holds it when material, texture and shader match; otherwise
    // asks for a full rebuild.
    UIDrawCall* FindDrawCall(UIWidget* w);
    void SortWidgets();
    void RebuildAllDrawCalls() { mRebuild = true; }
    void SetDirty();
    // Every panel updates now, even in a frame that already had its update.
    void Refresh();
    void UpdateDrawCalls();
    void UpdateTransformMatrix();

    // The nearest panel on the transform or above; createIfMissing is for the UI builder, which is not here, so
    // every form gives null when there is none.
    static UIPanel* Find(OrrinEngine::Transform* trans) { return Find(trans, false, -1); }
    static UIPanel* Find(OrrinEngine::Transform* trans, bool createIfMissing)
    {
        return Find(trans, createIfMissing, -1);
    }
    static UIPanel* Find(OrrinEngine::Transform* trans, bool createIfMissing, int32_t layer);

    // Clipping.
    Clipping get_clipping() { return mClipping; }
    void set_clipping(Clipping value);
    OrrinEngine::Vector2 get_clipOffset() { return mClipOffset; }
    // Changes below 0.001 are ignored.
    void set_clipOffset(OrrinEngine::Vector2 value);
    OrrinEngine::Texture2D* get_clipTexture() { return mClipTexture; }
    void set_clipTexture(OrrinEngine::Texture2D* value);
    OrrinEngine::Vector4 get_baseClipRegion() { return mClipRange; }
    void set_baseClipRegion(OrrinEngine::Vector4 value);
    OrrinEngine::Vector4 get_clipRange() { return mClipRange; }
    void set_clipRange(OrrinEngine::Vector4 value) { set_baseClipRegion(value); }
    OrrinEngine::Vector4 get_finalClipRegion();
    OrrinEngine::Vector2 get_clipSoftness() { return mClipSoftness; }
    void set_clipSoftness(OrrinEngine::Vector2 value);
    bool get_hasClipping() { return mClipping == Clipping::SoftClip || mClipping == Clipping::TextureMask; }
    // The clipping panels from this one up.
    int32_t get_clipCount();
    bool get_hasCumulativeClipping() { return get_clipCount() != 0; }
    bool get_clipsChildren() { return get_hasCumulativeClipping(); }
    float get_width() { return GetViewSize().x; }
    float get_height() { return GetViewSize().y; }
    bool get_halfPixelOffset() { return mHalfPixelOffset; }
    OrrinEngine::Vector3 get_drawCallOffset();
    // The clip region's size, or the screen's without one.
    OrrinEngine::Vector2 GetViewSize();
    OrrinEngine::Vector2 GetWindowSize();
    void InvalidateClipping();
    bool IsVisible(OrrinEngine::Vector3 a, OrrinEngine::Vector3 b, OrrinEngine::Vector3 c, OrrinEngine::Vector3 d);
    bool IsVisible(OrrinEngine::Vector3 worldPos);
    bool IsVisible(UIWidget* w);
    bool Affects(UIWidget* w);
    OrrinEngine::Vector3 CalculateConstrainOffset(OrrinEngine::Vector2 min, OrrinEngine::Vector2 max);
    bool ConstrainTargetToBounds(OrrinEngine::Transform* target, OrrinEngine::Bounds& targetBounds, bool immediate);
    bool ConstrainTargetToBounds(OrrinEngine::Transform* target, bool immediate);

    // Overrides of the rectangle's virtual operations.
    bool PanelCanBeAnchored() { return mClipping != Clipping::None; }
    float PanelGetAlpha() { return mAlpha; }
    void PanelSetAlpha(float value);
    float PanelCalculateFinalAlpha(int32_t frameID);
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* PanelLocalCorners();
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* PanelWorldCorners();
    void PanelInvalidate(bool includeChildren);
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* PanelGetSides(OrrinEngine::Transform* relativeTo);
    void PanelOnEnable();
    void PanelOnInit();
    void PanelOnDisable();
    void PanelOnAnchor();
    void PanelSetRect(float x, float y, float width, float height);
    void PanelParentHasChanged();
    void PanelOnStart();
    OrrinEngine::Vector3 BaseCalculateConstrainOffset(OrrinEngine::Vector2 min, OrrinEngine::Vector2 max);

    // Engine messages.
    void Awake();
    void LateUpdate();

    OnGeometryUpdated* onGeometryUpdated = nullptr;
    bool showInPanelTool = true;
    bool generateNormals = false;
    bool widgetsAreStatic = false;
    bool cullWhileDragging = true;
    bool alwaysOnScreen = false;
    bool anchorOffset = false;
    bool softBorderPadding = true;
    RenderQueue renderQueue = RenderQueue::Automatic;
    int32_t startingRenderQueue = 3000;
    BetterList<UIWidget*>* widgets = nullptr;
    BetterList<UIDrawCall*>* drawCalls = nullptr;
    OrrinEngine::Matrix4x4 worldToLocal = OrrinEngine::Matrix4x4::get_identity();
    OrrinEngine::Vector4 drawCallClipRange = OrrinEngine::Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    OnClippingMoved* onClipMove = nullptr;
    OrrinEngine::Texture2D* mClipTexture = nullptr;
    float mAlpha = 1.0f;
    Clipping mClipping = Clipping::None;
    OrrinEngine::Vector4 mClipRange = OrrinEngine::Vector4(0.0f, 0.0f, 300.0f, 200.0f);
    OrrinEngine::Vector2 mClipSoftness = OrrinEngine::Vector2(4.0f, 4.0f);
    int32_t mDepth = 0;
    int32_t mSortingOrder = 0;
    bool mRebuild = false;
    bool mResized = false;
    OrrinEngine::Vector2 mClipOffset;
    float mCullTime = 0.0f;
    float mUpdateTime = 0.0f;
    int32_t mMatrixFrame = -1;
    int32_t mAlphaFrameID = 0;
    int32_t mLayer = -1;
    OrrinEngine::Vector2 mMin;
    OrrinEngine::Vector2 mMax;
    bool mHalfPixelOffset = false;
    bool mSortWidgets = false;
    bool mUpdateScroll = false;
    UIPanel* mParentPanel = nullptr;
    UIDrawCall::OnRenderCallback* mOnRender = nullptr;
    bool mForced = false;

    static BetterList<UIPanel*>* mList;
    static ScriptRuntime::ArrayOf<float>* mTemp;
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* mCorners;
    static int32_t mUpdateFrame;

private:
    void UpdateSelf();
    void UpdateLayers();
    void UpdateWidgets();
    void FillAllDrawCalls();
    bool FillDrawCall(UIDrawCall* dc);
    void Flush(UIDrawCall* dc, int32_t count);
    void WriteWidget(UIWidget* w, UIDrawCall* dc);
    void FindParent();
    void MarkCullTime();
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* Corners();
};

}
