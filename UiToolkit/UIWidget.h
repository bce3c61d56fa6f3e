/*
 * Holds a widget's state and splits its work into marking, updating and writing out. Changes raise
 * the inherited mChanged flag or, for a moved transform, mMoved. UpdateTransform detects movement,
 * then UpdateGeometry refills or re-transforms the geometry buffer, and WriteToBuffers passes the
 * result to the caller's lists. Two frame stamps, mAlphaFrameID and mMatrixFrame, let alpha and
 * the panel matrix be reused within a frame. Operations with a Base or Widget prefix are the
 * bodies this class supplies for the overridable operations.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Maths/Vector4.h"
#include "UiToolkit/UIDrawCall.h"
#include "UiToolkit/UIGeometry.h"
#include "UiToolkit/UIRect.h"

namespace OrrinEngine
{
class Material;
class Shader;
class Texture;
}

// The base of every drawn element: a rectangle of whole units with a pivot at the object's origin, a depth that
// orders it within its panel, a tint whose alpha fades it, and a geometry buffer that the subclass fills with
// quads. It registers with the nearest panel above it; the panel drives its per-frame update (in
// UIWidgetGeometry.cpp) and batches it into draw calls.

namespace UiToolkit
{

class UIPanel;

// Values run row by row, three to a row, so value % 3 gives the column and value / 3 the row:
// Right is 5, column 2 of row 1. Reordering the entries breaks that pattern.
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

#define GRUM_ENUM_AspectRatioSource(ENTRY) \
    ENTRY(Free, 0) \
    ENTRY(BasedOnWidth, 1) \
    ENTRY(BasedOnHeight, 2)
enum class AspectRatioSource : int32_t
{
    GRUM_ENUM_AspectRatioSource(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AspectRatioSource);

class UIWidget : public UIRect
{
    SCRIPT_CLASS(UIWidget)
public:
    using Pivot = UiToolkit::Pivot;
    using AspectRatioSource = UiToolkit::AspectRatioSource;
    using OnRenderCallback = UIDrawCall::OnRenderCallback;
    class OnDimensionsChanged : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(OnDimensionsChanged)
    };
    class OnPostFillCallback
        : public ScriptRuntime::DelegateOf<void(UIWidget*, int32_t, BetterList<OrrinEngine::Vector3>*,
                                                BetterList<OrrinEngine::Vector2>*, BetterList<OrrinEngine::Color32>*)>
    {
        SCRIPT_CLASS(OnPostFillCallback)
    };
    class HitCheck : public ScriptRuntime::DelegateOf<bool(OrrinEngine::Vector3)>
    {
        SCRIPT_CLASS(HitCheck)
    };

    UIWidget();

    // Size, pivot, depth and colour.
    int32_t get_width() { return mWidth; }
    void set_width(int32_t value);
    int32_t get_height() { return mHeight; }
    void set_height(int32_t value);
    OrrinEngine::Vector2 get_pivotOffset();
    Pivot get_rawPivot() { return mPivot; }
    // The rectangle moves around the transform.
    void set_rawPivot(Pivot value);
    Pivot get_pivot() { return mPivot; }
    // The rectangle stays where it is; the transform moves.
    void set_pivot(Pivot value);
    int32_t get_depth() { return mDepth; }
    // Re-inserts the widget into its panel at the new depth.
    void set_depth(int32_t value);
    int32_t get_raycastDepth();
    OrrinEngine::Color get_color() { return mColor; }
    void set_color(OrrinEngine::Color value);
    OrrinEngine::Vector4 get_drawRegion() { return mDrawRegion; }
    void set_drawRegion(OrrinEngine::Vector4 value);
    OnRenderCallback* get_onRender() { return mOnRender; }
    void set_onRender(OnRenderCallback* value);
    OrrinEngine::Vector2 get_relativeSize() { return OrrinEngine::Vector2(1.0f, 1.0f); }
    bool get_hasBoxCollider();
    void SetDimensions(int32_t w, int32_t h);
    void ResizeCollider();

    // Panel membership.
    UIPanel* CreatePanel();
    void RemoveFromPanel();
    void CheckLayer();

    // The per-frame half.
    void SetDirty();
    // Returns true only when one of the two flags differs from its stored value; that also marks
    // the widget as changed.
    bool UpdateVisibility(bool visibleByAlpha, bool visibleByPanel);
    void UpdateFinalAlpha(int32_t frameID);
    float CalculateCumulativeAlpha(int32_t frameID);
    bool get_isVisible();
    // The null test comes first, so this can be asked before a geometry buffer exists.
    bool get_hasVertices() { return geometry != nullptr && geometry->verts->size > 0; }
    OrrinEngine::Vector3 get_localCenter();
    OrrinEngine::Vector3 get_worldCenter();
    OrrinEngine::Bounds CalculateBounds() { return CalculateBounds(nullptr); }
    OrrinEngine::Bounds CalculateBounds(OrrinEngine::Transform* relativeParent);
    // Needs a panel, since it reads the panel's matrix and flags. Call it before UpdateGeometry,
    // which consumes and clears the movement it records.
    bool UpdateTransform(int32_t frame);
    bool UpdateGeometry(int32_t frame);
    void WriteToBuffers(BetterList<OrrinEngine::Vector3>* v, BetterList<OrrinEngine::Vector2>* u,
                        BetterList<OrrinEngine::Color32>* c, BetterList<OrrinEngine::Vector3>* n,
                        BetterList<OrrinEngine::Vector4>* t);
    static int32_t FullCompareFunc(UIWidget* left, UIWidget* right);
    // Depth, then material; widgets without a material after those with one.
    static int32_t PanelCompareFunc(UIWidget* left, UIWidget* right);

    // Virtual operations introduced here.
    OrrinEngine::Vector2 get_localSize();
    OrrinEngine::Vector4 get_drawingDimensions();
    OrrinEngine::Material* get_material();
    void set_material(OrrinEngine::Material* value);
    OrrinEngine::Texture* get_mainTexture();
    void set_mainTexture(OrrinEngine::Texture* value);
    OrrinEngine::Shader* get_shader();
    void set_shader(OrrinEngine::Shader* value);
    void MarkAsChanged();
    // Awake is virtual too; the engine's message reaches BaseAwake or an override through the table.
    void UpgradeFrom265();
    void MakePixelPerfect();
    int32_t get_minWidth();
    int32_t get_minHeight();
    OrrinEngine::Vector4 get_border();
    void set_border(OrrinEngine::Vector4 value);
    void OnFill(BetterList<OrrinEngine::Vector3>* verts, BetterList<OrrinEngine::Vector2>* uvs,
                BetterList<OrrinEngine::Color32>* cols);

    // A widget that keeps the defaults below has no material, a minimum size of 2 by 2, a zero
    // border and an empty fill, so it adds no vertices.
    OrrinEngine::Vector2 BaseLocalSize();
    OrrinEngine::Vector4 BaseDrawingDimensions();
    OrrinEngine::Material* BaseGetMaterial() { return nullptr; }
    void BaseSetMaterial(OrrinEngine::Material*);
    OrrinEngine::Texture* BaseGetMainTexture();
    void BaseSetMainTexture(OrrinEngine::Texture*);
    OrrinEngine::Shader* BaseGetShader();
    void BaseSetShader(OrrinEngine::Shader*);
    void BaseMarkAsChanged();
    void BaseAwake();
    void BaseUpgradeFrom265();
    void BaseMakePixelPerfect();
    int32_t BaseMinWidth() { return 2; }
    int32_t BaseMinHeight() { return 2; }
    OrrinEngine::Vector4 BaseGetBorder() { return OrrinEngine::Vector4(); }
    void BaseSetBorder(OrrinEngine::Vector4) {}
    void BaseOnFill(BetterList<OrrinEngine::Vector3>*, BetterList<OrrinEngine::Vector2>*,
                    BetterList<OrrinEngine::Color32>*)
    {
    }

    // Overrides of the rectangle's.
    float WidgetGetAlpha() { return mColor.a; }
    void WidgetSetAlpha(float value);
    float WidgetCalculateFinalAlpha(int32_t frameID);
    // Both corner methods overwrite and return the one mCorners array. Copy the local corners
    // before asking for the world ones if both are needed.
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* WidgetLocalCorners();
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* WidgetWorldCorners();
    void WidgetInvalidate(bool includeChildren);
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* WidgetGetSides(OrrinEngine::Transform* relativeTo);
    void WidgetOnInit();
    void WidgetOnDisable();
    void WidgetOnAnchor();
    void WidgetSetRect(float x, float y, float width, float height);
    void WidgetParentHasChanged();
    void WidgetOnStart() { CreatePanel(); }
    void WidgetOnUpdate();

    // Engine messages.
    void OnDestroy() { RemoveFromPanel(); }
    void OnApplicationPause(bool paused);

    // The alpha part is multiplied by the parent's final alpha, so 0.5 under a parent at 0.5 draws
    // at 0.25.
    OrrinEngine::Color mColor = OrrinEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Pivot mPivot = Pivot::Center;
    int32_t mWidth = 100;
    int32_t mHeight = 100;
    int32_t mDepth = 0;
    // Invoked by UpdateTransform whenever mMoved is set at its end.
    OnDimensionsChanged* onChange = nullptr;
    OnPostFillCallback* onPostFill = nullptr;
    OnRenderCallback* mOnRender = nullptr;
    bool autoResizeBoxCollider = false;
    // Makes WidgetInvalidate ask the panel for visibility even when the panel has no cumulative
    // clipping.
    bool hideIfOffScreen = false;
    AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
    float aspectRatio = 1.0f;
    HitCheck* hitCheck = nullptr;
    UIPanel* panel = nullptr;
    UIGeometry* geometry = nullptr;
    // When false, UpdateGeometry neither clears the buffer nor calls OnFill; it keeps the present
    // vertices and only transforms them.
    bool fillGeometry = true;
    // While true, BaseMarkAsChanged only raises the flag; while false it also dirties the draw
    // call at once.
    bool mPlayMode = true;
    // Fractions of the rectangle, as left, bottom, right and top. With x edges at -50 and 50, a z
    // of 0.5 puts the drawn right edge at 0.
    OrrinEngine::Vector4 mDrawRegion = OrrinEngine::Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    // Takes local points into the panel's space; current only for the frame held in mMatrixFrame.
    OrrinEngine::Matrix4x4 mLocalToPanel;
    bool mIsVisibleByAlpha = true;
    bool mIsVisibleByPanel = true;
    bool mIsInFront = true;
    float mLastAlpha = 0.0f;
    // Stays set until UpdateGeometry clears it; meanwhile UpdateTransform skips its own check.
    bool mMoved = false;
    UIDrawCall* drawCall = nullptr;
    // Must hold at least four elements before either corner method runs, as they write through the
    // raw data pointer.
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* mCorners = nullptr;
    // Frame for which finalAlpha was last worked out; -1 matches no frame and so forces a new
    // calculation.
    int32_t mAlphaFrameID = -1;
    int32_t mMatrixFrame = -1;
    // Two opposite corners in panel space as of the last accepted movement, kept for comparison in
    // UpdateTransform.
    OrrinEngine::Vector3 mOldV0;
    OrrinEngine::Vector3 mOldV1;

private:
    void LocalRect(float& x0, float& y0, float& x1, float& y1);
};

}
