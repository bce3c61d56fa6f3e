/*
 * Turns a widget's flags into up-to-date geometry with as little work as possible. UpdateTransform
 * compares two corners in panel space and sets mMoved; UpdateGeometry then refills the buffer if
 * mChanged is set, only re-transforms it if just mMoved is set, and otherwise does nothing. Both
 * share mLocalToPanel, stamped with its frame, so the matrix is not built twice. Invalidation
 * refreshes visibility first and final alpha second, because the alpha step reads the visibility
 * flag. Corner, size and bounds queries all start from the same local rectangle.
 */
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cmath>
#include <cstdlib>

// The per-frame half of the widget, driven by its panel: change flags and frame-stamped caches decide whether
// the geometry is refilled or only moved; alpha and visibility; corners and bounds; drawing order.

namespace UiToolkit
{

namespace
{
using OrrinEngine::Object;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

// The cast adjusts no pointer, so it relies on the Behaviour part sitting at the widget's own
// address.
bool GetActive(UIWidget* w)
{
    return DORUTools::GetActive(reinterpret_cast<OrrinEngine::Behaviour*>(w));
}
}

// An inactive widget returns before the flag is raised. In play mode the flag alone is enough,
// since UpdateGeometry picks it up later; otherwise the draw call is dirtied here.
void UIWidget::BaseMarkAsChanged()
{
    if (!GetActive(this))
        return;
    mChanged = true;
    if (Exists(panel) && get_enabled() && get_gameObject()->get_activeInHierarchy() && !mPlayMode)
    {
        SetDirty();
        CheckLayer();
    }
}

// With no draw call yet, a widget that is visible and already has vertices goes through
// CreatePanel instead.
void UIWidget::SetDirty()
{
    if (Exists(drawCall))
        drawCall->isDirty = true;
    else if (get_isVisible() && get_hasVertices())
        CreatePanel();
}

void UIWidget::WidgetInvalidate(bool includeChildren)
{
    mChanged = true;
    // Drops the cached alpha, so a second query in the same frame sees the new value.
    mAlphaFrameID = -1;
    if (!Exists(panel))
        return;
    // The panel is asked only when clipping or off-screen hiding can matter; otherwise the widget
    // counts as visible.
    const bool visibleByPanel =
        (hideIfOffScreen || panel->get_hasCumulativeClipping()) ? panel->IsVisible(this) : true;
    const int32_t frame = OrrinEngine::Time::get_frameCount();
    // Tests the cumulative alpha and not finalAlpha, which is forced to zero while the widget is
    // hidden and would keep it hidden for good.
    UpdateVisibility(CalculateCumulativeAlpha(frame) > 0.001f, visibleByPanel);
    UpdateFinalAlpha(frame);
    if (includeChildren)
        UIRect::BaseInvalidate(true);
}

bool UIWidget::UpdateVisibility(bool visibleByAlpha, bool visibleByPanel)
{
    if (mIsVisibleByAlpha == visibleByAlpha && mIsVisibleByPanel == visibleByPanel)
        return false;
    mChanged = true;
    mIsVisibleByAlpha = visibleByAlpha;
    mIsVisibleByPanel = visibleByPanel;
    return true;
}

// Without a parent rectangle the widget's own alpha stands alone. The parent's value is cached by
// the same frame number.
float UIWidget::CalculateCumulativeAlpha(int32_t frameID)
{
    UIRect* pt = get_parent();
    return Exists(pt) ? pt->CalculateFinalAlpha(frameID) * mColor.a : mColor.a;
}

void UIWidget::UpdateFinalAlpha(int32_t frameID)
{
    finalAlpha = (!mIsVisibleByAlpha || !mIsInFront) ? 0.0f : CalculateCumulativeAlpha(frameID);
}

// Computes once per frame number. A colour change later in that frame shows here only after
// mAlphaFrameID has been reset.
float UIWidget::WidgetCalculateFinalAlpha(int32_t frameID)
{
    if (mAlphaFrameID != frameID)
    {
        mAlphaFrameID = frameID;
        UpdateFinalAlpha(frameID);
    }
    return finalAlpha;
}

bool UIWidget::get_isVisible()
{
    return mIsVisibleByPanel && mIsVisibleByAlpha && mIsInFront && finalAlpha > 0.001f && GetActive(this);
}

// The order runs round the rectangle, so elements 0 and 2 are opposite corners; the size and
// centre methods depend on that.
ScriptRuntime::ArrayOf<Vector3>* UIWidget::WidgetLocalCorners()
{
    float x0, y0, x1, y1;
    LocalRect(x0, y0, x1, y1);
    Vector3* c = mCorners->Data();
    c[0] = Vector3(x0, y0, 0.0f);
    c[1] = Vector3(x0, y1, 0.0f);
    c[2] = Vector3(x1, y1, 0.0f);
    c[3] = Vector3(x1, y0, 0.0f);
    return mCorners;
}

ScriptRuntime::ArrayOf<Vector3>* UIWidget::WidgetWorldCorners()
{
    float x0, y0, x1, y1;
    LocalRect(x0, y0, x1, y1);
    ScriptRuntime::Ref<OrrinEngine::Transform> t(get_cachedTransform());
    Vector3* c = mCorners->Data();
    c[0] = t->TransformPoint(x0, y0, 0.0f);
    c[1] = t->TransformPoint(x0, y1, 0.0f);
    c[2] = t->TransformPoint(x1, y1, 0.0f);
    c[3] = t->TransformPoint(x1, y0, 0.0f);
    return mCorners;
}

Vector2 UIWidget::BaseLocalSize()
{
    ScriptRuntime::ArrayOf<Vector3>* cr = get_localCorners();
    const Vector3 size = (*cr)[2] - (*cr)[0];
    return Vector2(size.x, size.y);
}

Vector3 UIWidget::get_localCenter()
{
    ScriptRuntime::ArrayOf<Vector3>* cr = get_localCorners();
    return Vector3::Lerp((*cr)[0], (*cr)[2], 0.5f);
}

Vector3 UIWidget::get_worldCenter()
{
    return ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->TransformPoint(get_localCenter());
}

// The tests against 0 and 1 return the plain edge without interpolating. With x edges 0 and 200, a
// region x of 0.25 gives 50.
Vector4 UIWidget::BaseDrawingDimensions()
{
    float x0, y0, x1, y1;
    LocalRect(x0, y0, x1, y1);
    using OrrinEngine::Mathf;
    return Vector4(mDrawRegion.x == 0.0f ? x0 : Mathf::Lerp(x0, x1, mDrawRegion.x),
                   mDrawRegion.y == 0.0f ? y0 : Mathf::Lerp(y0, y1, mDrawRegion.y),
                   mDrawRegion.z == 1.0f ? x1 : Mathf::Lerp(x0, x1, mDrawRegion.z),
                   mDrawRegion.w == 1.0f ? y1 : Mathf::Lerp(y0, y1, mDrawRegion.w));
}

OrrinEngine::Bounds UIWidget::CalculateBounds(OrrinEngine::Transform* relativeParent)
{
    if (!Exists(relativeParent))
    {
        ScriptRuntime::ArrayOf<Vector3>* cr = get_localCorners();
        // Starts as a zero-size box on the first corner, so the origin is not drawn into the
        // result.
        OrrinEngine::Bounds b((*cr)[0], Vector3());
        for (int32_t i = 1; i < 4; ++i)
            b.Encapsulate((*cr)[i]);
        return b;
    }
    const OrrinEngine::Matrix4x4 toLocal = relativeParent->get_worldToLocalMatrix();
    ScriptRuntime::ArrayOf<Vector3>* cr = get_worldCorners();
    OrrinEngine::Bounds b(toLocal.MultiplyPoint3x4((*cr)[0]), Vector3());
    for (int32_t i = 1; i < 4; ++i)
        b.Encapsulate(toLocal.MultiplyPoint3x4((*cr)[i]));
    return b;
}

// Returns true if the widget moved or has a pending change, which means UpdateGeometry has work to
// do.
bool UIWidget::UpdateTransform(int32_t frame)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> trans(get_cachedTransform());
    if (!mMoved && !panel->widgetsAreStatic && trans->get_hasChanged())
    {
        // Cleared so that the next call reacts only to later changes of the transform.
        trans->set_hasChanged(false);
        mLocalToPanel = panel->worldToLocal * trans->get_localToWorldMatrix();
        mMatrixFrame = frame;
        float x0, y0, x1, y1;
        LocalRect(x0, y0, x1, y1);
        const Vector3 v0 = panel->worldToLocal.MultiplyPoint3x4(trans->TransformPoint(x0, y0, 0.0f));
        const Vector3 v1 = panel->worldToLocal.MultiplyPoint3x4(trans->TransformPoint(x1, y1, 0.0f));
        // The limit is a squared distance, equal to 0.001 units. A shift of 0.0005 is ignored, but
        // the old corners stay as they were, so slow drift adds up until it counts.
        if (Vector3::SqrMagnitude(mOldV0 - v0) > 0.000001f || Vector3::SqrMagnitude(mOldV1 - v1) > 0.000001f)
        {
            mMoved = true;
            mOldV0 = v0;
            mOldV1 = v1;
        }
    }
    if (mMoved && onChange != nullptr)
        onChange->Invoke();
    return mMoved || mChanged;
}

// Returns true when the geometry was rebuilt, moved or removed, and false when the previous output
// still holds.
bool UIWidget::UpdateGeometry(int32_t frame)
{
    const float fa = CalculateFinalAlpha(frame);
    // A fade inherited from a parent sets no flag on this widget, so the alpha comparison is what
    // triggers the refill with new colours.
    if (mIsVisibleByAlpha && mLastAlpha != fa)
        mChanged = true;
    mLastAlpha = fa;

    if (mChanged)
    {
        mChanged = false;
        if (mIsVisibleByAlpha && fa > 0.001f && Exists(get_shader()))
        {
            // Remembered before clearing: if the fill yields nothing, the caller hears of a change
            // only when there were vertices to lose.
            const bool had = geometry->get_hasVertices();
            if (fillGeometry)
            {
                geometry->Clear();
                OnFill(geometry->verts, geometry->uvs, geometry->cols);
            }
            if (!geometry->get_hasVertices())
                return had;
        }
        else if (geometry->get_hasVertices())
        {
            if (fillGeometry)
                geometry->Clear();
            mMoved = false;
            return true;
        }
        else
        {
            mMoved = false;
            return false;
        }
    }
    else if (!mMoved || !geometry->get_hasVertices())
    {
        mMoved = false;
        return false;
    }

    // UpdateTransform may already have built the matrix this frame. A change of colour alone does
    // not, so it is built here.
    if (mMatrixFrame != frame)
    {
        mLocalToPanel = panel->worldToLocal *
                        ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->get_localToWorldMatrix();
        mMatrixFrame = frame;
    }
    geometry->ApplyTransform(mLocalToPanel);
    mMoved = false;
    return true;
}

void UIWidget::WriteToBuffers(BetterList<Vector3>* v, BetterList<Vector2>* u, BetterList<OrrinEngine::Color32>* c,
                              BetterList<Vector3>* n, BetterList<Vector4>* t)
{
    geometry->WriteToBuffers(v, u, c, n, t);
}

// Equal depths are ordered by material instance id, which puts widgets sharing a material next to
// each other. Two widgets without a material compare as equal before the missing-material tests.
int32_t UIWidget::PanelCompareFunc(UIWidget* left, UIWidget* right)
{
    if (left->mDepth < right->mDepth)
        return -1;
    if (left->mDepth > right->mDepth)
        return 1;
    OrrinEngine::Material* leftMat = left->get_material();
    OrrinEngine::Material* rightMat = right->get_material();
    if (Object::op_Equality(leftMat, rightMat))
        return 0;
    if (!Exists(leftMat))
        return 1;
    if (!Exists(rightMat))
        return -1;
    return leftMat->GetInstanceID() < rightMat->GetInstanceID() ? -1 : 1;
}

// The panel order decides first; depth and material only break ties within it.
int32_t UIWidget::FullCompareFunc(UIWidget* left, UIWidget* right)
{
    const int32_t byPanel = UIPanel::CompareFunc(left->panel, right->panel);
    return byPanel == 0 ? PanelCompareFunc(left, right) : byPanel;
}

void UIWidget::BaseMakePixelPerfect()
{
    ScriptRuntime::Ref<OrrinEngine::Transform> t(get_cachedTransform());
    Vector3 pos = t->get_localPosition();
    pos.z = float(OrrinEngine::Mathf::RoundToInt(pos.z));
    pos.x = float(OrrinEngine::Mathf::RoundToInt(pos.x));
    pos.y = float(OrrinEngine::Mathf::RoundToInt(pos.y));
    t->set_localPosition(pos);
    const Vector3 ls = t->get_localScale();
    // Scale is reduced to its sign so that mirroring survives: (-2.5, 3, 2) becomes (-1, 1, 1),
    // and a zero counts as positive.
    t->set_localScale(Vector3(ls.x < 0.0f ? -1.0f : 1.0f, ls.y < 0.0f ? -1.0f : 1.0f, 1.0f));
}

// Takes the size from the transform's scale: (-120.2, 40.4) gives 120 by 40. The scale itself is
// left alone, and the collider is updated last because the new size must be in place.
void UIWidget::BaseUpgradeFrom265()
{
    const Vector3 scale = ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->get_localScale();
    mWidth = std::abs(OrrinEngine::Mathf::RoundToInt(scale.x));
    mHeight = std::abs(OrrinEngine::Mathf::RoundToInt(scale.y));
    DORUTools::UpdateWidgetCollider(get_cachedGameObject(), true);
}

}
