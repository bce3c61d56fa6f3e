/*
 * Turns the widgets held by each panel into draw calls once a frame and gives those draw calls
 * their place, clip range and render queue. The first panel to get LateUpdate in a frame does the
 * work for the whole shared list: one pass updates widgets and geometry through UpdateSelf, a
 * second numbers the queues and runs UpdateDrawCalls. Between frames, changes only leave marks:
 * isDirty refills one draw call, mRebuild throws them away and builds them anew, mResized repeats
 * the visibility tests. Panels enter the list in PanelOnInit and leave it in PanelOnDisable. The
 * end of the code registers the class, its fields and its methods with the script runtime.
 */
#include "UiToolkit/UIPanel.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/SystemInfo.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <climits>

namespace UiToolkit
{

// Created on the first get_list() call. Code that uses mList directly relies on get_list() having
// run earlier in the same method.
BetterList<UIPanel*>* UIPanel::mList = nullptr;
ScriptRuntime::ArrayOf<float>* UIPanel::mTemp = nullptr;
ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* UIPanel::mCorners = nullptr;
// One value for all panels, which is what makes the update global: the first LateUpdate of a frame
// stores the frame number and the others return early. -1 matches no frame, so it forces the next
// update.
int32_t UIPanel::mUpdateFrame = -1;

namespace
{
using OrrinEngine::Object;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

// Uses the engine's own inequality operator instead of comparing the raw pointers.
bool Differ(Object* a, Object* b)
{
    return Object::op_Inequality(a, b);
}

int32_t SortPanels(UIPanel* a, UIPanel* b)
{
    return UIPanel::CompareFunc(a, b);
}

int32_t SortWidgetsInPanel(UIWidget* a, UIWidget* b)
{
    return UIWidget::PanelCompareFunc(a, b);
}

// Adds callback to a chain that may still be empty. The first callback is stored as it is, later
// ones are combined into a new delegate, so into is a reference and has to be reassigned.
void Gather(UIDrawCall::OnRenderCallback*& into, UIDrawCall::OnRenderCallback* callback)
{
    if (callback == nullptr)
        return;
    into = into == nullptr ? callback
                           : static_cast<UIDrawCall::OnRenderCallback*>(System::Delegate::Combine(into, callback));
}
}

UIPanel::UIPanel()
    : widgets(ScriptRuntime::New<BetterList<UIWidget*>>()), drawCalls(ScriptRuntime::New<BetterList<UIDrawCall*>>())
{
}

BetterList<UIPanel*>* UIPanel::get_list()
{
    if (mList == nullptr)
        mList = ScriptRuntime::New<BetterList<UIPanel*>>();
    return mList;
}

void UIPanel::set_depth(int32_t value)
{
    if (mDepth == value)
        return;
    mDepth = value;
    // The list order decides both the update order and the render queues. PanelOnInit sorts again
    // when it adds a panel, so a depth set while the panel is not in the list still takes effect.
    get_list()->SortBy(SortPanels);
}

void UIPanel::set_sortingOrder(int32_t value)
{
    if (mSortingOrder == value)
        return;
    mSortingOrder = value;
    // The order is copied into the draw calls, so the existing ones are updated at once instead of
    // waiting for the next LateUpdate.
    UpdateDrawCalls();
}

int32_t UIPanel::get_nextUnusedDepth()
{
    // INT_MIN stands for no panel found. Depths 0 and 3 give 4, a single panel at -5 gives -4, and
    // an empty list gives 0.
    int32_t highest = INT_MIN;
    BetterList<UIPanel*>* panels = get_list();
    for (int32_t i = 0, imax = panels->size; i < imax; ++i)
        highest = std::max(highest, (*panels)[i]->mDepth);
    return highest == INT_MIN ? 0 : highest + 1;
}

bool UIPanel::get_usedForUI()
{
    OrrinEngine::Camera* cam = get_anchorCamera();
    // A missing camera counts as not UI. UpdateDrawCalls uses the answer to choose how it derives
    // the position of the draw calls.
    return Exists(cam) && cam->get_orthographic();
}

int32_t UIPanel::CompareFunc(UIPanel* a, UIPanel* b)
{
    if (a == b || !Exists(a) || !Exists(b))
        return 0;
    // Compares instead of subtracting, because the difference of two far apart depths could
    // overflow and change sign.
    if (a->mDepth != b->mDepth)
        return a->mDepth < b->mDepth ? -1 : 1;
    return a->GetInstanceID() < b->GetInstanceID() ? -1 : 1;
}

UIDrawCall* UIPanel::AddWidget(UIWidget* w)
{
    // Makes the next UpdateSelf refresh the scroll view on this object, if it has one.
    mUpdateScroll = true;
    if (widgets->size == 0)
        widgets->Add(w);
    else if (mSortWidgets)
    {
        // The list is already waiting for a sort, so there is no ordered place to look for: append
        // and sort now.
        widgets->Add(w);
        SortWidgets();
    }
    else if (UIWidget::PanelCompareFunc(w, (*widgets)[0]) == -1)
        widgets->Insert(0, w);
    else
    {
        // Walks back from the end and inserts after the first widget that w does not sort before.
        // With A, B, D in the list, C passes D, stops at B (index 1) and goes in at index 2. The
        // test against widgets[0] above ensures that the walk finds a place, at index 0 at the
        // latest. A widget that compares equal lands behind its equals.
        for (int32_t i = widgets->size; i > 0;)
        {
            --i;
            if (UIWidget::PanelCompareFunc(w, (*widgets)[i]) == -1)
                continue;
            widgets->Insert(i + 1, w);
            break;
        }
    }
    return FindDrawCall(w);
}

void UIPanel::RemoveWidget(UIWidget* w)
{
    // Nothing more to do for a widget that was not in this panel or has no draw call, since no
    // geometry of it has to be taken out.
    if (!widgets->Remove(w) || !Exists(w->drawCall))
        return;
    // Holds the draw call in a Ref, because the widget's own pointer to it is cleared below.
    ScriptRuntime::Ref<UIDrawCall> dc(w->drawCall);
    const int32_t depth = w->get_depth();
    // A widget at either end of the depth range may be the one that set it, and FillDrawCall does
    // not recompute depthStart and depthEnd. Only a rebuild does. A widget strictly inside the
    // range leaves it valid, so refilling the one draw call is enough.
    if (depth == dc->depthStart || depth == dc->depthEnd)
        mRebuild = true;
    dc->isDirty = true;
    w->drawCall = nullptr;
}

UIDrawCall* UIPanel::FindDrawCall(UIWidget* w)
{
    OrrinEngine::Material* mat = w->get_material();
    OrrinEngine::Texture* tex = w->get_mainTexture();
    OrrinEngine::Shader* shader = w->get_shader();
    const int32_t depth = w->get_depth();
    for (int32_t i = 0; i < drawCalls->size; ++i)
    {
        ScriptRuntime::Ref<UIDrawCall> dc = (*drawCalls)[i];
        // Each draw call's slot reaches up to its neighbours, and the outer two are open ended.
        // With ranges 0 to 2 and 5 to 7, the first slot ends at 4 and the second starts at 3.
        // Depth 3 fits both and the first one is tested first. Depth 9 falls to the last.
        const int32_t dcStart = i == 0 ? INT_MIN : (*drawCalls)[i - 1]->depthEnd + 1;
        const int32_t dcEnd = i + 1 == drawCalls->size ? INT_MAX : (*drawCalls)[i + 1]->depthStart - 1;
        if (dcStart > depth || dcEnd < depth)
            continue;
        // The shader counts as well: a draw call renders with one shader, whatever the widget asks for.
        if (!Differ(dc->get_baseMaterial(), mat) && !Differ(dc->get_mainTexture(), tex) &&
            !Differ(dc->mRequestedShader, shader))
        {
            // A hidden widget needs no draw call yet, and its slot matches, so no rebuild is asked
            // for either.
            if (!w->get_isVisible())
                return nullptr;
            w->drawCall = dc.Get();
            if (w->get_hasVertices())
                dc->isDirty = true;
            return dc.Get();
        }
        // The slot is taken by a draw call with another look. Drawing w at its depth means
        // splitting that one or adding another, which only FillAllDrawCalls can do.
        mRebuild = true;
        return nullptr;
    }
    // No slot held the depth, which includes the case of a panel without draw calls. The rebuild
    // creates what is needed.
    mRebuild = true;
    return nullptr;
}

void UIPanel::SortWidgets()
{
    mSortWidgets = false;
    widgets->SortBy(SortWidgetsInPanel);
}

void UIPanel::SetDirty()
{
    for (int32_t i = 0, imax = drawCalls->size; i < imax; ++i)
        (*drawCalls)[i]->isDirty = true;
    Invalidate(true);
}

void UIPanel::Refresh()
{
    mRebuild = true;
    // Undoes the once-a-frame guard. LateUpdate covers the whole list, so calling it on the first
    // panel updates this one too, provided it is in the list.
    mUpdateFrame = -1;
    if (get_list()->size > 0)
        (*mList)[0]->LateUpdate();
}

void UIPanel::UpdateTransformMatrix()
{
    const int32_t frame = OrrinEngine::Time::get_frameCount();
    // Worked out at most once a frame. Code that needs a fresh matrix within the same frame has to
    // set mMatrixFrame to -1 first.
    if (mMatrixFrame == frame)
        return;
    mMatrixFrame = frame;
    worldToLocal = ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->get_worldToLocalMatrix();
    // mMin and mMax are centre minus and plus half the view size. A clip range centred at x 10
    // with offset 5 and a view 300 wide gives a centre of 15 and a span from -135 to 165.
    const OrrinEngine::Vector2 size = GetViewSize() * 0.5f;
    const float x = mClipOffset.x + mClipRange.x;
    const float y = mClipOffset.y + mClipRange.y;
    mMin = OrrinEngine::Vector2(x - size.x, y - size.y);
    mMax = OrrinEngine::Vector2(x + size.x, y + size.y);
}

UIPanel* UIPanel::Find(OrrinEngine::Transform* trans, bool createIfMissing, int32_t layer)
{
    UIPanel* panel = DORUTools::FindInParents<UIPanel>(trans);
    if (Exists(panel) || !createIfMissing)
        return panel;
    return DORUTools::CreateUI(trans, false, layer);
}

void UIPanel::LateUpdate()
{
    const int32_t frame = OrrinEngine::Time::get_frameCount();
    // Stored before any panel is updated, so a LateUpdate call made during the update returns here
    // instead of starting it again.
    if (mUpdateFrame == frame)
        return;
    mUpdateFrame = frame;
    BetterList<UIPanel*>* panels = get_list();
    // This pass settles how many draw calls a panel has. The numbering below depends on those
    // counts.
    for (int32_t i = 0, imax = panels->size; i < imax; ++i)
        (*panels)[i]->UpdateSelf();

    // The next free render queue. Example: an Automatic panel with 2 draw calls takes 3000 and
    // 3001, leaving 3002. A StartAt panel at 3010 with 3 draw calls raises it to 3013. An Explicit
    // panel at 3005 needs only 3006, so it stays at 3013 for the next Automatic panel.
    int32_t rq = 3000;
    for (int32_t i = 0, imax = panels->size; i < imax; ++i)
    {
        ScriptRuntime::Ref<UIPanel> p = (*panels)[i];
        if (p->renderQueue == RenderQueue::Automatic)
        {
            // Overwritten on each update in this mode, so a value set from outside does not last.
            // It must be set before UpdateDrawCalls, which reads it.
            p->startingRenderQueue = rq;
            p->UpdateDrawCalls();
            rq += p->drawCalls->size;
        }
        else if (p->renderQueue == RenderQueue::StartAt)
        {
            p->UpdateDrawCalls();
            // A panel that draws nothing must not push later panels up, and max keeps a low
            // starting queue from moving the counter backwards.
            if (p->drawCalls->size != 0)
                rq = std::max(rq, p->startingRenderQueue + p->drawCalls->size);
        }
        else
        {
            p->UpdateDrawCalls();
            // In this mode the draw calls share one queue, so the panel uses up a single number
            // however many it has.
            if (p->drawCalls->size != 0)
                rq = std::max(rq, p->startingRenderQueue + 1);
        }
    }
}

// Updates one panel's contents. The order matters: UpdateWidgets compares against mUpdateTime, and
// it can set mRebuild through FindDrawCall, so the choice between a full rebuild and a refill has
// to come after it.
void UIPanel::UpdateSelf()
{
    mUpdateTime = RealTime::get_time();
    UpdateTransformMatrix();
    UpdateLayers();
    UpdateWidgets();
    if (mRebuild)
    {
        // Cleared before the rebuild, so a request made while it runs is kept for the next update.
        mRebuild = false;
        FillAllDrawCalls();
    }
    else
    {
        for (int32_t i = 0; i < drawCalls->size;)
        {
            UIDrawCall* dc = (*drawCalls)[i];
            // A draw call that ends up without vertices is destroyed and removed. The index then
            // stays put, because the next draw call has moved into its place.
            if (dc->isDirty && !FillDrawCall(dc))
            {
                UIDrawCall::Destroy(dc);
                drawCalls->RemoveAt(i);
                continue;
            }
            ++i;
        }
    }
    if (mUpdateScroll)
    {
        mUpdateScroll = false;
        ScriptRuntime::Ref<UIScrollView> sv = get_cachedGameObject()->GetComponent<UIScrollView>();
        if (Exists(sv.Get()))
            sv->UpdateScrollbars();
    }
}

void UIPanel::UpdateLayers()
{
    const int32_t layer = get_cachedGameObject()->get_layer();
    if (mLayer == layer)
        return;
    mLayer = layer;
    for (int32_t i = 0, imax = widgets->size; i < imax; ++i)
    {
        UIWidget* w = (*widgets)[i];
        // Layers are pushed only to widgets whose parent rectangle is this panel, so widgets
        // further down keep their own.
        if (Exists(w) && w->get_parent() == this)
            w->get_gameObject()->set_layer(layer);
    }
    ResetAnchors();
    for (int32_t i = 0; i < drawCalls->size; ++i)
        (*drawCalls)[i]->get_gameObject()->set_layer(layer);
}

void UIPanel::UpdateWidgets()
{
    // With cullWhileDragging off, widgets are kept visible until the update time passes mCullTime.
    // Entering or leaving that period sets mResized, because widgets that did not move need their
    // visibility worked out again too.
    const bool forceVisible = !cullWhileDragging && mCullTime > mUpdateTime;
    if (mForced != forceVisible)
    {
        mForced = forceVisible;
        mResized = true;
    }
    const bool clipped = get_hasCumulativeClipping();
    bool changed = false;
    for (int32_t i = 0, imax = widgets->size; i < imax; ++i)
    {
        UIWidget* w = (*widgets)[i];
        // Widgets that are disabled or that now name another panel are not this panel's to update.
        if (w->panel != this || !w->get_enabled())
            continue;
        const int32_t frame = OrrinEngine::Time::get_frameCount();
        // Visibility is tested again only when the widget's transform changed or something
        // panel-wide did. It has to come before UpdateGeometry, so that the geometry step sees the
        // new visibility.
        if (w->UpdateTransform(frame) || mResized)
        {
            const bool vis = forceVisible || w->CalculateCumulativeAlpha(frame) > 0.001f;
            // The bounds test runs only if this panel or one above it clips, or if the widget asks
            // to be hidden off screen. Otherwise the widget counts as inside.
            const bool byPanel = forceVisible || ((clipped || w->hideIfOffScreen) ? IsVisible(w) : true);
            w->UpdateVisibility(vis, byPanel);
        }
        if (w->UpdateGeometry(frame))
        {
            changed = true;
            // Once a rebuild is due, marking single draw calls is wasted work. FindDrawCall may
            // set mRebuild halfway through this loop, and the remaining widgets then skip the
            // step.
            if (!mRebuild)
            {
                if (Exists(w->drawCall))
                    w->drawCall->isDirty = true;
                else
                    FindDrawCall(w);
            }
        }
    }
    if (changed && onGeometryUpdated != nullptr)
        onGeometryUpdated->Invoke();
    // Cleared only after the whole loop, since one request has to reach all the widgets.
    mResized = false;
}

void UIPanel::WriteWidget(UIWidget* w, UIDrawCall* dc)
{
    // Normals and tangents are filled only on request; null tells the widget to leave them out.
    if (generateNormals)
        w->WriteToBuffers(dc->verts, dc->uvs, dc->cols, dc->norms, dc->tans);
    else
        w->WriteToBuffers(dc->verts, dc->uvs, dc->cols, nullptr, nullptr);
    // Callbacks pile up in mOnRender over the widgets of one draw call, until Flush or
    // FillDrawCall hands them on.
    Gather(mOnRender, w->mOnRender);
}

void UIPanel::Flush(UIDrawCall* dc, int32_t count)
{
    drawCalls->Add(dc);
    dc->UpdateGeometry(count);
    dc->onRender = mOnRender;
    // Emptied so that the next draw call does not inherit these callbacks.
    mOnRender = nullptr;
}

// Builds the draw calls from nothing by walking the widgets in drawing order and starting a new
// one where the look changes. Looks A, A, B, A give three draw calls with 2, 1 and 1 widgets. The
// last A is not joined to the first two, as that would draw it beneath B.
void UIPanel::FillAllDrawCalls()
{
    for (int32_t i = 0; i < drawCalls->size; ++i)
        UIDrawCall::Destroy((*drawCalls)[i]);
    drawCalls->Clear();
    if (mSortWidgets)
        SortWidgets();

    OrrinEngine::Material* mat = nullptr;
    OrrinEngine::Texture* tex = nullptr;
    OrrinEngine::Shader* sdr = nullptr;
    UIDrawCall* dc = nullptr;
    int32_t count = 0;
    for (int32_t i = 0; i < widgets->size; ++i)
    {
        UIWidget* w = (*widgets)[i];
        // Skipped before the look is compared, so a hidden widget does not break a run: A, hidden
        // B, A still becomes one draw call.
        if (!w->get_isVisible() || !w->get_hasVertices())
        {
            w->drawCall = nullptr;
            continue;
        }
        OrrinEngine::Material* mt = w->get_material();
        OrrinEngine::Texture* tx = w->get_mainTexture();
        OrrinEngine::Shader* sd = w->get_shader();
        if (Differ(mat, mt) || Differ(tex, tx) || Differ(sdr, sd))
        {
            if (dc != nullptr && dc->verts->size != 0)
            {
                Flush(dc, count);
                count = 0;
                dc = nullptr;
            }
            mat = mt;
            tex = tx;
            sdr = sd;
        }
        // One of the three is enough to draw with. A widget that has none of them is left out.
        if (!Exists(mat) && !Exists(sdr) && !Exists(tex))
            continue;
        if (dc == nullptr)
        {
            dc = UIDrawCall::Create(this, mat, tex, sdr);
            // The range starts as this widget's depth and grows with the ones that follow.
            // FindDrawCall builds its slots from it.
            dc->depthStart = w->get_depth();
            dc->depthEnd = dc->depthStart;
            dc->panel = this;
        }
        else
        {
            const int32_t depth = w->get_depth();
            dc->depthStart = std::min(dc->depthStart, depth);
            dc->depthEnd = std::max(dc->depthEnd, depth);
        }
        w->drawCall = dc;
        ++count;
        WriteWidget(w, dc);
    }
    // The loop flushes only when the look changes, so the last run is still open here.
    if (dc != nullptr && dc->verts->size != 0)
        Flush(dc, count);
}

// Refills one draw call from the widgets that point to it and leaves the others alone. It returns
// false when the draw call is missing or received no vertices, and UpdateSelf then destroys it and
// drops it from the list.
bool UIPanel::FillDrawCall(UIDrawCall* dc)
{
    if (!Exists(dc))
        return false;
    dc->isDirty = false;
    int32_t count = 0;
    for (int32_t i = 0; i < widgets->size;)
    {
        UIWidget* w = (*widgets)[i];
        // Destroyed widgets are weeded out on the way. The index does not advance, because the
        // next widget has moved into the gap.
        if (!Exists(w))
        {
            widgets->RemoveAt(i);
            continue;
        }
        if (w->drawCall == dc)
        {
            if (w->get_isVisible() && w->get_hasVertices())
            {
                ++count;
                WriteWidget(w, dc);
            }
            else
                w->drawCall = nullptr;
        }
        ++i;
    }
    if (dc->verts->size == 0)
        return false;
    dc->UpdateGeometry(count);
    dc->onRender = mOnRender;
    mOnRender = nullptr;
    return true;
}

void UIPanel::UpdateDrawCalls()
{
    ScriptRuntime::Ref<OrrinEngine::Transform> trans(get_cachedTransform());
    const bool isUI = get_usedForUI();

    if (mClipping != Clipping::None)
    {
        drawCallClipRange = get_finalClipRegion();
        // The region holds a centre and a full size, while the draw call takes half sizes: a width
        // of 300 becomes 150. A size of zero, which includes no clipping at all, falls back to
        // half the screen, so 1920 pixels give 960.
        drawCallClipRange.z *= 0.5f;
        drawCallClipRange.w *= 0.5f;
    }
    else
        drawCallClipRange = Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    if (drawCallClipRange.z == 0.0f)
        drawCallClipRange.z = float(OrrinEngine::Screen::get_width()) * 0.5f;
    if (drawCallClipRange.w == 0.0f)
        drawCallClipRange.w = float(OrrinEngine::Screen::get_height()) * 0.5f;
    if (mHalfPixelOffset)
    {
        drawCallClipRange.x -= 0.5f;
        drawCallClipRange.y += 0.5f;
    }

    Vector3 pos;
    if (isUI)
    {
        // Starts from the local position so that the rounding happens in the parent's units, for
        // example 10.4 to 10, before the parent's transform turns it into a world position.
        // Without a parent the local position already is the world position.
        pos = trans->get_localPosition();
        // Whole units keep the clip edges on pixel boundaries.
        if (mClipping != Clipping::None)
        {
            pos.x = float(OrrinEngine::Mathf::RoundToInt(pos.x));
            pos.y = float(OrrinEngine::Mathf::RoundToInt(pos.y));
        }
        if (OrrinEngine::Transform* parent = trans->get_parent(); Exists(parent))
            pos = parent->TransformPoint(pos);
        pos = pos + get_drawCallOffset();
    }
    else
        pos = trans->get_position();

    const OrrinEngine::Quaternion rot = trans->get_rotation();
    const Vector3 scale = trans->get_lossyScale();
    // Honoured only in the modes that do not cut anything off.
    const bool onScreen =
        alwaysOnScreen && (mClipping == Clipping::None || mClipping == Clipping::ConstrainButDontClip);
    for (int32_t i = 0; i < drawCalls->size; ++i)
    {
        ScriptRuntime::Ref<UIDrawCall> dc = (*drawCalls)[i];
        ScriptRuntime::Ref<OrrinEngine::Transform> t(dc->get_cachedTransform());
        t->set_position(pos);
        t->set_rotation(rot);
        // The panel's world scale goes in as a local scale, which matches the panel only as long
        // as no parent of the draw call adds a scale of its own.
        t->set_localScale(scale);
        // Starting at 3000, three draw calls get 3000, 3001 and 3002, which keeps them in list
        // order. In Explicit mode they share the one queue.
        dc->set_renderQueue(renderQueue == RenderQueue::Explicit ? startingRenderQueue : startingRenderQueue + i);
        dc->alwaysOnScreen = onScreen;
        dc->set_sortingOrder(mSortingOrder);
        dc->clipTexture = mClipTexture;
    }
}

void UIPanel::FindParent()
{
    // Starts at the parent transform, because a search from the panel's own transform would find
    // the panel itself.
    OrrinEngine::Transform* parent = ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->get_parent();
    mParentPanel = Exists(parent) ? DORUTools::FindInParents<UIPanel>(parent) : nullptr;
}

void UIPanel::Awake()
{
    mGo = get_gameObject();
    mTrans = get_transform();
    // Only older Direct3D devices on Windows map texels to pixels half a pixel apart.
    using OrrinEngine::RuntimePlatform;
    const RuntimePlatform platform = OrrinEngine::Application::get_platform();
    mHalfPixelOffset = false;
    // The platform is tested first, so the graphics queries and the string conversion run only
    // where the offset can apply.
    if (platform == RuntimePlatform::WindowsPlayer || platform == RuntimePlatform::XBOX360 ||
        platform == RuntimePlatform::WindowsWebPlayer || platform == RuntimePlatform::WindowsEditor)
        mHalfPixelOffset = OrrinEngine::SystemInfo::get_graphicsShaderLevel() < 40 &&
                           ScriptRuntime::ToUtf8(OrrinEngine::SystemInfo::get_graphicsDeviceVersion()).find("Direct3D") !=
                               std::string::npos;
}

// Drops what was cached before the panel was disabled: its draw calls are gone and the stored
// frame numbers might still match the current frame.
void UIPanel::PanelOnEnable()
{
    mRebuild = true;
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    OnStart();
    UIRect::BaseOnEnable();
    // Reset again after the base call, so that a matrix stored while it ran does not pass as
    // current for the rest of this frame.
    mMatrixFrame = -1;
}

void UIPanel::PanelOnStart()
{
    // Records the starting layer, so UpdateLayers reacts only to a later change.
    mLayer = get_cachedGameObject()->get_layer();
}

void UIPanel::PanelOnInit()
{
    // Being in the list means already initialised. A second entry would update and number the
    // panel twice in a frame. This call also creates the list that the end of the method uses
    // directly.
    if (get_list()->Contains(this))
        return;
    UIRect::BaseOnInit();
    // Must come before the body check below, which reads mParentPanel: only a panel without a
    // panel above it gets a body of its own.
    FindParent();
    // Colliders of a 3D event camera's widgets move with the panel: a kinematic body keeps the physics scene
    // from treating them as static.
    ScriptRuntime::Ref<OrrinEngine::GameObject> go(get_cachedGameObject());
    if (!Exists(go->GetComponent<OrrinEngine::Rigidbody>().Get()) && !Exists(mParentPanel))
    {
        OrrinEngine::Camera* cam = get_anchorCamera();
        UICamera* uiCam = Exists(cam) ? cam->get_gameObject()->GetComponent<UICamera>().Get() : nullptr;
        if (Exists(uiCam) &&
            (uiCam->eventType == UICamera::EventType::World_3D || uiCam->eventType == UICamera::EventType::UI_3D))
        {
            ScriptRuntime::Ref<OrrinEngine::Rigidbody> rb = go->AddComponent<OrrinEngine::Rigidbody>();
            rb->set_isKinematic(true);
            rb->set_useGravity(false);
        }
    }
    mRebuild = true;
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    mList->Add(this);
    mList->SortBy(SortPanels);
}

void UIPanel::PanelOnDisable()
{
    for (int32_t i = 0; i < drawCalls->size; ++i)
    {
        UIDrawCall* dc = (*drawCalls)[i];
        if (Exists(dc))
            UIDrawCall::Destroy(dc);
    }
    drawCalls->Clear();
    get_list()->Remove(this);
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    // The last panel to leave also releases the draw calls kept by UIDrawCall. Resetting the frame
    // number lets a panel enabled later in this same frame still get its update.
    if (mList->size == 0)
    {
        UIDrawCall::ReleaseAll();
        mUpdateFrame = -1;
    }
    UIRect::BaseOnDisable();
}

void UIPanel::PanelParentHasChanged()
{
    UIRect::BaseParentHasChanged();
    FindParent();
}

void UIPanel::PanelInvalidate(bool includeChildren)
{
    // Forgets the frame of the stored alpha, so that it is worked out again even within the same
    // frame.
    mAlphaFrameID = -1;
    UIRect::BaseInvalidate(includeChildren);
}

void UIPanel::PanelSetAlpha(float value)
{
    // Clamped before the comparison, so setting 1.5 on a panel that is already at 1 changes
    // nothing.
    const float alpha = OrrinEngine::Mathf::Clamp01(value);
    if (mAlpha == alpha)
        return;
    mAlphaFrameID = -1;
    // Alpha decides whether widgets count as visible, so UpdateWidgets has to test them again even
    // if none of them moved.
    mResized = true;
    mAlpha = alpha;
    SetDirty();
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, RenderQueue, "", "RenderQueue", UiToolkit::GetScriptImage, GRUM_ENUM_RenderQueue)

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIPanel::OnGeometryUpdated, System::MulticastDelegate, "", "OnGeometryUpdated",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<UiToolkit::UIPanel::OnGeometryUpdated>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIPanel::OnClippingMoved, System::MulticastDelegate, "", "OnClippingMoved",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(UiToolkit::UIPanel*)>::DefineInvoke<UiToolkit::UIPanel::OnClippingMoved>(
        builder.GetClass());
}

// Describes the class to the script runtime. A new member that scripts need must be added here as
// well as to the class.
SCRIPT_DEFINE_CLASS(UiToolkit::UIPanel, UiToolkit::UIRect, "", "UIPanel", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIPanel;
    SCRIPT_FIELD(onGeometryUpdated, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(showInPanelTool);
    SCRIPT_FIELD(generateNormals);
    SCRIPT_FIELD(widgetsAreStatic);
    SCRIPT_FIELD(cullWhileDragging);
    SCRIPT_FIELD(alwaysOnScreen);
    SCRIPT_FIELD(anchorOffset);
    SCRIPT_FIELD(softBorderPadding);
    SCRIPT_FIELD(renderQueue);
    SCRIPT_FIELD(startingRenderQueue);
    SCRIPT_FIELD(widgets, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(drawCalls, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(worldToLocal, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(drawCallClipRange, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(onClipMove, kFieldPublic | kFieldNotSerialized);
    // Private to scripts but still saved, which is what the attribute adds. The neighbours marked
    // kFieldNotSerialized hold state that is worked out while running.
    SCRIPT_FIELD(mClipTexture, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mAlpha, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mClipping, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mClipRange, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mClipSoftness, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mDepth, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mSortingOrder, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mRebuild, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mResized, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mClipOffset, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mCullTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mUpdateTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mMatrixFrame, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mAlphaFrameID, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLayer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mMin, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mMax, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mHalfPixelOffset, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mSortWidgets, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mUpdateScroll, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mParentPanel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mOnRender, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mForced, kFieldPrivate | kFieldNotSerialized);
    // Scripts see this field as list, not under its C++ name.
    builder.StaticField<&Self::mList>("list", kFieldPublic);
    builder.StaticField<&Self::mTemp>("mTemp", kFieldPrivate);
    builder.StaticField<&Self::mCorners>("mCorners", kFieldPrivate);
    builder.StaticField<&Self::mUpdateFrame>("mUpdateFrame", kFieldPrivate);
    SCRIPT_METHOD(get_depth);
    SCRIPT_METHOD(set_depth);
    SCRIPT_METHOD(get_sortingOrder);
    SCRIPT_METHOD(set_sortingOrder);
    SCRIPT_METHOD(get_nextUnusedDepth);
    SCRIPT_METHOD(get_usedForUI);
    SCRIPT_METHOD(get_parentPanel);
    SCRIPT_METHOD(CompareFunc);
    SCRIPT_METHOD(AddWidget);
    SCRIPT_METHOD(RemoveWidget);
    SCRIPT_METHOD(FindDrawCall);
    SCRIPT_METHOD(SortWidgets);
    SCRIPT_METHOD(RebuildAllDrawCalls);
    SCRIPT_METHOD(SetDirty);
    SCRIPT_METHOD(Refresh);
    SCRIPT_METHOD(UpdateDrawCalls);
    SCRIPT_METHOD(UpdateTransformMatrix);
    // The casts pick one overload each, since the bare name would be ambiguous. All three are
    // registered under the same script name.
    builder.Method<static_cast<Self* (*)(OrrinEngine::Transform*)>(&Self::Find)>("Find");
    builder.Method<static_cast<Self* (*)(OrrinEngine::Transform*, bool)>(&Self::Find)>("Find");
    builder.Method<static_cast<Self* (*)(OrrinEngine::Transform*, bool, int32_t)>(&Self::Find)>("Find");
    SCRIPT_METHOD(get_clipping);
    SCRIPT_METHOD(set_clipping);
    SCRIPT_METHOD(get_clipOffset);
    SCRIPT_METHOD(set_clipOffset);
    SCRIPT_METHOD(get_clipTexture);
    SCRIPT_METHOD(set_clipTexture);
    SCRIPT_METHOD(get_baseClipRegion);
    SCRIPT_METHOD(set_baseClipRegion);
    SCRIPT_METHOD(get_clipRange);
    SCRIPT_METHOD(set_clipRange);
    SCRIPT_METHOD(get_finalClipRegion);
    SCRIPT_METHOD(get_clipSoftness);
    SCRIPT_METHOD(set_clipSoftness);
    SCRIPT_METHOD(get_hasClipping);
    SCRIPT_METHOD(get_clipCount);
    SCRIPT_METHOD(get_hasCumulativeClipping);
    SCRIPT_METHOD(get_clipsChildren);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(get_halfPixelOffset);
    SCRIPT_METHOD(get_drawCallOffset);
    SCRIPT_METHOD(GetViewSize);
    SCRIPT_METHOD(GetWindowSize);
    SCRIPT_METHOD(InvalidateClipping);
    builder.Method<static_cast<bool (Self::*)(OrrinEngine::Vector3, OrrinEngine::Vector3, OrrinEngine::Vector3,
                                              OrrinEngine::Vector3)>(&Self::IsVisible)>("IsVisible");
    builder.Method<static_cast<bool (Self::*)(OrrinEngine::Vector3)>(&Self::IsVisible)>("IsVisible");
    builder.Method<static_cast<bool (Self::*)(UiToolkit::UIWidget*)>(&Self::IsVisible)>("IsVisible");
    SCRIPT_METHOD(Affects);
    builder.Method<static_cast<bool (Self::*)(OrrinEngine::Transform*, bool)>(&Self::ConstrainTargetToBounds)>(
        "ConstrainTargetToBounds");
    // Ties the Panel methods to the virtual names of the rectangle, so a call made through the
    // base type arrives here. The strings must match the base names exactly.
    builder.Override<&Self::PanelCanBeAnchored>("get_canBeAnchored");
    builder.Override<&Self::PanelGetAlpha>("get_alpha");
    builder.Override<&Self::PanelSetAlpha>("set_alpha");
    builder.Override<&Self::PanelCalculateFinalAlpha>("CalculateFinalAlpha");
    builder.Override<&Self::PanelLocalCorners>("get_localCorners");
    builder.Override<&Self::PanelWorldCorners>("get_worldCorners");
    builder.Override<&Self::PanelInvalidate>("Invalidate");
    builder.Override<&Self::PanelGetSides>("GetSides");
    builder.Override<&Self::PanelOnEnable>("OnEnable", kMethodFamily);
    builder.Override<&Self::PanelOnInit>("OnInit", kMethodFamily);
    builder.Override<&Self::PanelOnDisable>("OnDisable", kMethodFamily);
    builder.Override<&Self::PanelOnAnchor>("OnAnchor", kMethodFamily);
    builder.Override<&Self::PanelSetRect>("SetRect");
    builder.Override<&Self::PanelParentHasChanged>("ParentHasChanged");
    builder.Override<&Self::PanelOnStart>("OnStart", kMethodFamily);
    // Registered as a virtual of its own and not as an override, so a script class derived from
    // the panel can replace it.
    builder.Virtual<&Self::BaseCalculateConstrainOffset>("CalculateConstrainOffset");
}
