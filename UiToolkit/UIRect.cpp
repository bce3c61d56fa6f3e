/*
 * Ties the four edges of a UI rectangle to other transforms and links each rectangle to its
 * nearest rectangle above. An edge is described by a target, a fraction across that target and a
 * pixel offset. ResetAnchors resolves the targets into rectangles or cameras, after which
 * UpdateAnchors or the per-frame Update calls OnAnchor to do the placing. Update brings target
 * rectangles up to date first and stamps the frame to avoid repeating work. OnInit, OnDisable and
 * ParentHasChanged keep the parent's child list matched to mParent. Public virtual operations
 * forward through the script runtime to an override or a Base method.
 */
#include "UiToolkit/UIRect.h"

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cmath>

namespace UiToolkit
{

// One scratch array for all rectangles without a camera: the next such BaseGetSides call
// overwrites it, so callers should use the result before asking for other sides.
ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* UIRect::mSides = nullptr;

namespace
{
using OrrinEngine::Vector3;

// Rounds to the nearest whole number with halves going up: 2.5 gives 3 and -2.5 gives -2. A plain
// cast would cut toward zero and turn -2.7 into -2 instead of -3.
int32_t AnchorPixels(float value)
{
    return int32_t(std::floor(value + 0.5f));
}

// The anchor itself must not be null. The engine's own object test is used, so a destroyed target
// counts as none.
bool HasTarget(UIRect::AnchorPoint* anchor)
{
    return OrrinEngine::Object::op_Implicit(anchor->target);
}
}

// Only the offset is rounded; the fraction is stored as given.
void UIRect::AnchorPoint::Set(float rel, float abs)
{
    relative = rel;
    absolute = AnchorPixels(abs);
}

// Leaves rect and targetCam as they were, so the owner has to run ResetAnchors before they match
// the new target.
void UIRect::AnchorPoint::Set(OrrinEngine::Transform* t, float rel, float abs)
{
    target = t;
    Set(rel, abs);
}

// Offers the near edge, the centre and the far edge of the target as candidates.
void UIRect::AnchorPoint::SetToNearest(float abs0, float abs1, float abs2)
{
    SetToNearest(0.0f, 0.5f, 1.0f, abs0, abs1, abs2);
}

// Compares the offsets by size but stores the signed one: 12, -3 and 40 select the second
// candidate with an offset of -3.
void UIRect::AnchorPoint::SetToNearest(float rel0, float rel1, float rel2, float abs0, float abs1, float abs2)
{
    const float a0 = std::fabs(abs0);
    const float a1 = std::fabs(abs1);
    const float a2 = std::fabs(abs2);
    // A tie goes to the last of the tied candidates, except that a tie of the first two nearer than the third
    // keeps the first: -3, 3 and 10 must not jump to the far side.
    if ((a0 < a1 && a0 < a2) || (a0 == a1 && a0 < a2))
        Set(rel0, abs0);
    else if (a1 < a0 && a1 < a2)
        Set(rel1, abs1);
    else
        Set(rel2, abs2);
}

// Works out the offset that puts the edge at localPos, leaving target and fraction unchanged. With
// target sides at 0 and 200 and a fraction of 0.5, the base is 100, so a localPos of 130 stores
// 30.
void UIRect::AnchorPoint::SetHorizontal(OrrinEngine::Transform* parent, float localPos)
{
    if (OrrinEngine::Object::op_Implicit(rect))
    {
        ScriptRuntime::ArrayOf<Vector3>* sides = rect->GetSides(parent);
        // Sides 0 and 2 are the left and right ones.
        const float targetPos = OrrinEngine::Mathf::Lerp((*sides)[0].x, (*sides)[2].x, relative);
        absolute = AnchorPixels(localPos - targetPos);
        return;
    }
    // A target without a rectangle has no width, so its position alone is the base and the
    // fraction plays no part. The target must exist on this path.
    Vector3 targetPos = ScriptRuntime::Ref<OrrinEngine::Transform>(target)->get_position();
    // Without a parent the position stays in world space, and localPos has to be given in the same
    // space.
    if (OrrinEngine::Object::op_Implicit(parent))
        targetPos = parent->InverseTransformPoint(targetPos);
    absolute = AnchorPixels(localPos - targetPos.x);
}

void UIRect::AnchorPoint::SetVertical(OrrinEngine::Transform* parent, float localPos)
{
    if (OrrinEngine::Object::op_Implicit(rect))
    {
        ScriptRuntime::ArrayOf<Vector3>* sides = rect->GetSides(parent);
        // Sides 3 and 1 are bottom and top. From -50 to 50 with a fraction of 1 the base is 50, so
        // a localPos of 42 stores -8.
        const float targetPos = OrrinEngine::Mathf::Lerp((*sides)[3].y, (*sides)[1].y, relative);
        absolute = AnchorPixels(localPos - targetPos);
        return;
    }
    Vector3 targetPos = ScriptRuntime::Ref<OrrinEngine::Transform>(target)->get_position();
    if (OrrinEngine::Object::op_Implicit(parent))
        targetPos = parent->InverseTransformPoint(targetPos);
    absolute = AnchorPixels(localPos - targetPos.y);
}

// Prefers the rectangle that ResetAnchors cached, then a camera on the target. Null means that the
// target is missing or has neither, so callers must be ready for it.
ScriptRuntime::ArrayOf<Vector3>* UIRect::AnchorPoint::GetSides(OrrinEngine::Transform* relativeTo)
{
    if (!OrrinEngine::Object::op_Implicit(target))
        return nullptr;
    if (OrrinEngine::Object::op_Implicit(rect))
        return rect->GetSides(relativeTo);
    OrrinEngine::Camera* cam = target->GetComponent<OrrinEngine::Camera>().Get();
    if (OrrinEngine::Object::op_Implicit(cam))
        return DORUTools::GetSides(cam, relativeTo);
    return nullptr;
}

// Each edge gets its own anchor object, so the anchor tests can read targets without checking the
// anchors for null.
UIRect::UIRect()
    : leftAnchor(ScriptRuntime::New<AnchorPoint>()), rightAnchor(ScriptRuntime::New<AnchorPoint>(1.0f)),
      bottomAnchor(ScriptRuntime::New<AnchorPoint>()), topAnchor(ScriptRuntime::New<AnchorPoint>(1.0f)),
      mChildren(ScriptRuntime::New<BetterList<UIRect*>>())
{
}

// Fetched again whenever the cached object is no longer valid, as is the transform below.
OrrinEngine::GameObject* UIRect::get_cachedGameObject()
{
    if (!OrrinEngine::Object::op_Implicit(mGo.Get()))
        mGo = get_gameObject();
    return mGo.Get();
}

OrrinEngine::Transform* UIRect::get_cachedTransform()
{
    if (!OrrinEngine::Object::op_Implicit(mTrans.Get()))
        mTrans = get_transform();
    return mTrans.Get();
}

// Resolves the anchors on first use, so a simple read may refresh all four of them and request an
// anchor update. The result can still be null when no camera is found for the layer.
OrrinEngine::Camera* UIRect::get_anchorCamera()
{
    if (!mAnchorsCached)
        ResetAnchors();
    return mCam;
}

bool UIRect::get_isFullyAnchored()
{
    return HasTarget(leftAnchor) && HasTarget(rightAnchor) && HasTarget(topAnchor) && HasTarget(bottomAnchor);
}

// One target is enough here, but the type must also allow anchoring; the full test above does not
// ask that.
bool UIRect::get_isAnchored()
{
    return (HasTarget(leftAnchor) || HasTarget(rightAnchor) || HasTarget(topAnchor) || HasTarget(bottomAnchor)) &&
           get_canBeAnchored();
}

UIRect* UIRect::get_parent()
{
    if (!mParentFound)
    {
        // Set before the search, so that finding no parent is remembered too and the hierarchy is
        // not searched on each call. The search begins at the transform above, which keeps a
        // rectangle from finding itself.
        mParentFound = true;
        OrrinEngine::Transform* above = ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->get_parent();
        mParent = DORUTools::FindInParents<UIRect>(above);
    }
    return mParent;
}

// The question climbs the parent chain, and the topmost rectangle does the search and keeps the
// answer. It passes its own transform, not the one above it.
UIRoot* UIRect::get_root()
{
    if (UIRect* above = get_parent(); OrrinEngine::Object::op_Implicit(above))
        return above->get_root();
    if (!mRootSet)
    {
        mRootSet = true;
        mRoot = DORUTools::FindInParents<UIRoot>(get_cachedTransform());
    }
    return mRoot;
}

float UIRect::get_cameraRayDistance()
{
    OrrinEngine::Camera* cam = get_anchorCamera();
    if (!OrrinEngine::Object::op_Implicit(cam))
        return 0.0f;
    // For a perspective camera the size of the view depends on depth, so the distance to this
    // rectangle's plane along the camera's forward direction is needed.
    if (!cam->get_orthographic())
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> camTrans = cam->get_transform();
        ScriptRuntime::Ref<OrrinEngine::Transform> trans(get_cachedTransform());
        const OrrinEngine::Quaternion rot = camTrans->get_rotation();
        const Vector3 origin = camTrans->get_position();
        const Vector3 direction = rot * Vector3(0.0f, 0.0f, 1.0f);
        const Vector3 normal = trans->get_rotation() * Vector3(0.0f, 0.0f, -1.0f);
        const Vector3 point = trans->get_position();
        const float along = Vector3::Dot(direction, normal);
        // When the view direction lies almost in the plane there is no usable crossing, and the
        // division would blow up.
        if (std::fabs(along) > 1e-6f)
        {
            // With the camera at the origin looking along +z and the rectangle at z = 10 facing
            // it, this is -10 / -1 = 10. Zero or a negative result means the plane is not in front
            // of the camera, and the fallback below is used.
            const float distance = Vector3::Dot(point - origin, normal) / along;
            if (distance > 0.0f)
                return distance;
        }
    }
    // Midway between the clip planes: 1 and 101 give 51. Orthographic cameras come straight here,
    // since their view is equally large at every depth.
    return OrrinEngine::Mathf::Lerp(cam->get_nearClipPlane(), cam->get_farClipPlane(), 0.5f);
}

// From here to OnUpdate each wrapper dispatches through the script runtime, so overrides in
// derived classes are honoured; calling a Base method directly would bypass them.
bool UIRect::get_isAnchoredHorizontally()
{
    return ScriptRuntime::CallVirtual<&UIRect::BaseIsAnchoredHorizontally>(AsObject(this));
}

bool UIRect::get_isAnchoredVertically()
{
    return ScriptRuntime::CallVirtual<&UIRect::BaseIsAnchoredVertically>(AsObject(this));
}

bool UIRect::get_canBeAnchored()
{
    return ScriptRuntime::CallVirtual<&UIRect::BaseCanBeAnchored>(AsObject(this));
}

float UIRect::get_alpha()
{
    return ScriptRuntime::CallVirtual<&UIRect::BaseGetAlpha>(AsObject(this));
}

void UIRect::set_alpha(float value)
{
    ScriptRuntime::CallVirtual<&UIRect::BaseSetAlpha>(AsObject(this), value);
}

float UIRect::CalculateFinalAlpha(int32_t frameID)
{
    return ScriptRuntime::CallVirtual<&UIRect::BaseCalculateFinalAlpha>(AsObject(this), frameID);
}

ScriptRuntime::ArrayOf<Vector3>* UIRect::get_localCorners()
{
    return ScriptRuntime::CallVirtual<&UIRect::BaseLocalCorners>(AsObject(this));
}

ScriptRuntime::ArrayOf<Vector3>* UIRect::get_worldCorners()
{
    return ScriptRuntime::CallVirtual<&UIRect::BaseWorldCorners>(AsObject(this));
}

void UIRect::Invalidate(bool includeChildren)
{
    ScriptRuntime::CallVirtual<&UIRect::BaseInvalidate>(AsObject(this), includeChildren);
}

ScriptRuntime::ArrayOf<Vector3>* UIRect::GetSides(OrrinEngine::Transform* relativeTo)
{
    return ScriptRuntime::CallVirtual<&UIRect::BaseGetSides>(AsObject(this), relativeTo);
}

void UIRect::OnInit()
{
    ScriptRuntime::CallVirtual<&UIRect::BaseOnInit>(AsObject(this));
}

void UIRect::OnAnchor()
{
    ScriptRuntime::CallVirtual<&UIRect::BaseOnAnchor>(AsObject(this));
}

void UIRect::SetRect(float x, float y, float width, float height)
{
    ScriptRuntime::CallVirtual<&UIRect::BaseSetRect>(AsObject(this), x, y, width, height);
}

void UIRect::ParentHasChanged()
{
    ScriptRuntime::CallVirtual<&UIRect::BaseParentHasChanged>(AsObject(this));
}

void UIRect::OnStart()
{
    ScriptRuntime::CallVirtual<&UIRect::BaseOnStart>(AsObject(this));
}

void UIRect::OnUpdate()
{
    ScriptRuntime::CallVirtual<&UIRect::BaseOnUpdate>(AsObject(this));
}

bool UIRect::BaseIsAnchoredHorizontally()
{
    return HasTarget(leftAnchor) || HasTarget(rightAnchor);
}

bool UIRect::BaseIsAnchoredVertically()
{
    return HasTarget(bottomAnchor) || HasTarget(topAnchor);
}

void UIRect::BaseInvalidate(bool includeChildren)
{
    mChanged = true;
    if (!includeChildren)
        return;
    // Goes through the dispatching Invalidate, so each child's override runs and the flag reaches
    // the whole subtree.
    for (int32_t i = 0; i < mChildren->size; ++i)
        ScriptRuntime::Ref<UIRect>((*mChildren)[i])->Invalidate(true);
}

// With a camera the sides are those of its view at this rectangle's depth. Without one all four
// are the same point, this object's position, so an anchor fraction between them makes no
// difference.
ScriptRuntime::ArrayOf<Vector3>* UIRect::BaseGetSides(OrrinEngine::Transform* relativeTo)
{
    OrrinEngine::Camera* cam = get_anchorCamera();
    if (OrrinEngine::Object::op_Implicit(cam))
        return DORUTools::GetSides(cam, get_cameraRayDistance(), relativeTo);
    if (mSides == nullptr)
        mSides = ScriptRuntime::ArrayOf<Vector3>::New(4);
    const Vector3 pos = ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->get_position();
    for (int32_t i = 0; i < 4; ++i)
        (*mSides)[i] = pos;
    // Converts from world space only when a reference transform is given.
    if (OrrinEngine::Object::op_Implicit(relativeTo))
        for (int32_t i = 0; i < 4; ++i)
            (*mSides)[i] = relativeTo->InverseTransformPoint((*mSides)[i]);
    return mSides;
}

void UIRect::BaseOnEnable()
{
    // No frame has the number -1, so the next Update is not taken for a repeat.
    mUpdateFrame = -1;
    // In this mode each enabling drops the resolved targets and requests one more placement.
    if (updateAnchors == AnchorUpdate::OnEnable)
    {
        mAnchorsCached = false;
        mUpdateAnchors = true;
    }
    // Before Start has run, initialisation is left to it; otherwise the rectangle would be added
    // to its parent's list twice.
    if (mStarted)
        OnInit();
}

// Forgets the cached root and parent first, so that get_parent searches the present hierarchy,
// then joins that parent's child list. BaseOnDisable undoes the joining.
void UIRect::BaseOnInit()
{
    mChanged = true;
    mRootSet = false;
    mParentFound = false;
    if (UIRect* above = get_parent(); OrrinEngine::Object::op_Implicit(above))
        above->mChildren->Add(this);
}

void UIRect::BaseOnDisable()
{
    // Uses the stored parent and not get_parent, because the entry to remove is in the list that
    // was joined, not in one a new search might find.
    if (OrrinEngine::Object::op_Implicit(mParent))
        mParent->mChildren->Remove(this);
    mParent = nullptr;
    mRoot = nullptr;
    mRootSet = false;
    mParentFound = false;
}

void UIRect::BaseParentHasChanged()
{
    mParentFound = false;
    OrrinEngine::Transform* above = ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->get_parent();
    UIRect* pt = DORUTools::FindInParents<UIRect>(above);
    // Moves the list entry only if the nearest rectangle above differs; adding to the same parent
    // again would duplicate it. The root is looked up anew only after such a move.
    if (mParent != pt)
    {
        if (OrrinEngine::Object::op_Implicit(mParent))
            mParent->mChildren->Remove(this);
        mParent = pt;
        if (OrrinEngine::Object::op_Implicit(mParent))
            mParent->mChildren->Add(this);
        mRootSet = false;
    }
}

void UIRect::ResetAnchors()
{
    mAnchorsCached = true;
    AnchorPoint* anchors[] = {leftAnchor, bottomAnchor, rightAnchor, topAnchor};
    // Must precede the FindCameraFor loop, which checks the rectangle found here to decide whether
    // a camera is needed.
    for (AnchorPoint* anchor : anchors)
        anchor->rect = HasTarget(anchor) ? anchor->target->GetComponent<UIRect>().Get() : nullptr;
    mCam = DORUTools::FindCameraForLayer(get_cachedGameObject()->get_layer());
    for (AnchorPoint* anchor : anchors)
        FindCameraFor(anchor);
    // Lets the next Update place the rectangle once, whatever its update mode.
    mUpdateAnchors = true;
}

// Does nothing in OnStart mode; there the flag raised by ResetAnchors brings the single placement
// during Update.
void UIRect::UpdateAnchors()
{
    if (get_isAnchored() && updateAnchors != AnchorUpdate::OnStart)
        OnAnchor();
}

void UIRect::ResetAndUpdateAnchors()
{
    ResetAnchors();
    UpdateAnchors();
}

// Changes the targets only, so the fractions and offsets stay; null releases all four edges. The
// reset must follow, because the cached rectangles and cameras still belong to the old targets.
void UIRect::SetAnchor(OrrinEngine::Transform* t)
{
    leftAnchor->target = t;
    rightAnchor->target = t;
    topAnchor->target = t;
    bottomAnchor->target = t;
    ResetAnchors();
    UpdateAnchors();
}

// A null or destroyed object turns into a null transform, which removes the anchoring.
void UIRect::SetAnchor(OrrinEngine::GameObject* go)
{
    SetAnchor(OrrinEngine::Object::op_Implicit(go) ? go->get_transform().Get() : nullptr);
}

// Offsets come in the order left, bottom, right, top and are measured from the matching target
// edge. On a target from 0 to 200, a left of 10 and a right of -10 place the edges at 10 and 190.
void UIRect::SetAnchor(OrrinEngine::GameObject* go, int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    OrrinEngine::Transform* t = OrrinEngine::Object::op_Implicit(go) ? go->get_transform().Get() : nullptr;
    leftAnchor->target = t;
    rightAnchor->target = t;
    topAnchor->target = t;
    bottomAnchor->target = t;
    leftAnchor->relative = 0.0f;
    rightAnchor->relative = 1.0f;
    bottomAnchor->relative = 0.0f;
    topAnchor->relative = 1.0f;
    leftAnchor->absolute = left;
    rightAnchor->absolute = right;
    bottomAnchor->absolute = bottom;
    topAnchor->absolute = top;
    ResetAnchors();
    UpdateAnchors();
}

OrrinEngine::Vector3 UIRect::GetLocalPos(AnchorPoint* ac, OrrinEngine::Transform* trans)
{
    // Asked for first, because this call may run ResetAnchors, which fills in the targetCam tested
    // next.
    OrrinEngine::Camera* cam = get_anchorCamera();
    // With either camera missing, which includes a target that has its own rectangle, the present
    // local position is returned.
    if (!OrrinEngine::Object::op_Implicit(cam) || !OrrinEngine::Object::op_Implicit(ac->targetCam))
        return ScriptRuntime::Ref<OrrinEngine::Transform>(get_cachedTransform())->get_localPosition();
    const OrrinEngine::Rect rect = ac->targetCam->get_rect();
    const Vector3 viewport = ac->targetCam->WorldToViewportPoint(ac->target->get_position());
    // Scales from the target camera's viewport to the screen area it covers. A camera on the right
    // half (x 0.5, width 0.5) turns a viewport x of 0.5 into 0.75, which this rectangle's camera
    // then maps back to the world.
    Vector3 pos(viewport.x * rect.get_width() + rect.get_x(), viewport.y * rect.get_height() + rect.get_y(),
                viewport.z);
    pos = cam->ViewportToWorldPoint(pos);
    if (OrrinEngine::Object::op_Implicit(trans))
        pos = trans->InverseTransformPoint(pos);
    // Snaps x and y to whole units, halves going up; z keeps its fraction.
    pos.x = std::floor(pos.x + 0.5f);
    pos.y = std::floor(pos.y + 0.5f);
    return pos;
}

// A target with a rectangle supplies its sides itself, so only a bare target gets a camera, picked
// by the target's layer.
void UIRect::FindCameraFor(AnchorPoint* ap)
{
    if (!HasTarget(ap) || OrrinEngine::Object::op_Implicit(ap->rect))
        ap->targetCam = nullptr;
    else
        ap->targetCam = DORUTools::FindCameraForLayer(ap->target->get_gameObject()->get_layer());
}

void UIRect::Start()
{
    // Set before the rest, so that a later enabling knows to initialise again. OnInit comes before
    // OnStart so that overrides of OnStart find the parent link in place.
    mStarted = true;
    OnInit();
    OnStart();
}

void UIRect::Update()
{
    if (!mAnchorsCached)
        ResetAnchors();
    const int32_t frame = OrrinEngine::Time::get_frameCount();
    // A rectangle anchored to this one may already have updated it in this frame; a second pass
    // would repeat the placement and OnUpdate.
    if (mUpdateFrame == frame)
        return;
    if (updateAnchors == AnchorUpdate::OnUpdate || mUpdateAnchors)
    {
        mUpdateFrame = frame;
        // Cleared before OnAnchor, so a request raised while placing survives to the next frame.
        mUpdateAnchors = false;
        bool anchored = false;
        // Targets first, so this one reads where they are this frame; the stamp above ends a cycle.
        for (AnchorPoint* anchor : {leftAnchor, bottomAnchor, rightAnchor, topAnchor})
            if (HasTarget(anchor))
            {
                anchored = true;
                if (OrrinEngine::Object::op_Implicit(anchor->rect) && anchor->rect->mUpdateFrame != frame)
                    anchor->rect->Update();
            }
        // Runs once however many edges have targets, after all target rectangles have been
        // handled.
        if (anchored)
            OnAnchor();
    }
    OnUpdate();
}

}

// Built from the enumeration's own entry macro, so script names and values cannot drift apart.
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, AnchorUpdate, "", "AnchorUpdate", UiToolkit::GetScriptImage,
                         GRUM_ENUM_AnchorUpdate)

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIRect::AnchorPoint, System::Object, "", "AnchorPoint",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIRect::AnchorPoint;
    // The target, fraction and offset are the saved description of an edge; rect and targetCam are
    // excluded because ResetAnchors derives them.
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(relative);
    SCRIPT_FIELD(absolute);
    SCRIPT_FIELD(rect, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(targetCam, kFieldPublic | kFieldNotSerialized);
    builder.Constructor<float>();
    // The casts select one overload each, since the bare method name would be ambiguous.
    builder.Method<static_cast<void (Self::*)(float, float)>(&Self::Set)>("Set");
    builder.Method<static_cast<void (Self::*)(OrrinEngine::Transform*, float, float)>(&Self::Set)>("Set");
    builder.Method<static_cast<void (Self::*)(float, float, float)>(&Self::SetToNearest)>("SetToNearest");
    builder.Method<static_cast<void (Self::*)(float, float, float, float, float, float)>(&Self::SetToNearest)>(
        "SetToNearest");
    SCRIPT_METHOD(SetHorizontal);
    SCRIPT_METHOD(SetVertical);
    SCRIPT_METHOD(GetSides);
}

// Registered as abstract, so it serves as a base for concrete types and is not created by itself.
SCRIPT_DEFINE_ABSTRACT_CLASS(UiToolkit::UIRect, OrrinEngine::ScriptBehaviour, "", "UIRect", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIRect;
    SCRIPT_FIELD(leftAnchor);
    SCRIPT_FIELD(rightAnchor);
    SCRIPT_FIELD(bottomAnchor);
    SCRIPT_FIELD(topAnchor);
    SCRIPT_FIELD(updateAnchors);
    // Links, caches and frame state are marked as not serialized and are rebuilt while running.
    SCRIPT_FIELD(mGo, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mTrans, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mChildren, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mChanged, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mStarted, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mParentFound, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mUpdateAnchors, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mUpdateFrame, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mAnchorsCached, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRoot, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mParent, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRootSet, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mCam, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(finalAlpha, kFieldPublic | kFieldNotSerialized);
    builder.StaticField<&Self::mSides>("mSides", kFieldFamily);
    SCRIPT_METHOD(get_cachedGameObject);
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_anchorCamera);
    SCRIPT_METHOD(get_isFullyAnchored);
    SCRIPT_METHOD(get_isAnchored);
    SCRIPT_METHOD(get_parent);
    SCRIPT_METHOD(get_root);
    SCRIPT_METHOD(get_cameraRayDistance, kMethodFamily);
    // The Base methods stand behind the public names; the C++ wrappers of those names reach them
    // through CallVirtual.
    builder.Virtual<&Self::BaseIsAnchoredHorizontally>("get_isAnchoredHorizontally");
    builder.Virtual<&Self::BaseIsAnchoredVertically>("get_isAnchoredVertically");
    builder.Virtual<&Self::BaseCanBeAnchored>("get_canBeAnchored");
    builder.Virtual<&Self::BaseGetAlpha>("get_alpha");
    builder.Virtual<&Self::BaseSetAlpha>("set_alpha");
    builder.Virtual<&Self::BaseCalculateFinalAlpha>("CalculateFinalAlpha");
    builder.Virtual<&Self::BaseLocalCorners>("get_localCorners");
    builder.Virtual<&Self::BaseWorldCorners>("get_worldCorners");
    builder.Virtual<&Self::BaseInvalidate>("Invalidate");
    builder.Virtual<&Self::BaseGetSides>("GetSides");
    // The engine calls OnEnable and OnDisable by name, so these names must stay as they are.
    builder.Virtual<&Self::BaseOnEnable>("OnEnable", kMethodFamily);
    builder.Virtual<&Self::BaseOnInit>("OnInit", kMethodFamily);
    builder.Virtual<&Self::BaseOnDisable>("OnDisable", kMethodFamily);
    builder.Virtual<&Self::BaseOnAnchor>("OnAnchor", kMethodFamily);
    builder.Virtual<&Self::BaseSetRect>("SetRect");
    builder.Virtual<&Self::BaseParentHasChanged>("ParentHasChanged");
    builder.Virtual<&Self::BaseOnStart>("OnStart", kMethodFamily);
    builder.Virtual<&Self::BaseOnUpdate>("OnUpdate", kMethodFamily);
    SCRIPT_METHOD(ResetAnchors);
    SCRIPT_METHOD(UpdateAnchors);
    SCRIPT_METHOD(ResetAndUpdateAnchors);
    builder.Method<static_cast<void (Self::*)(OrrinEngine::Transform*)>(&Self::SetAnchor)>("SetAnchor");
    builder.Method<static_cast<void (Self::*)(OrrinEngine::GameObject*)>(&Self::SetAnchor)>("SetAnchor");
    builder.Method<static_cast<void (Self::*)(OrrinEngine::GameObject*, int32_t, int32_t, int32_t, int32_t)>(
        &Self::SetAnchor)>("SetAnchor");
    SCRIPT_METHOD(GetLocalPos, kMethodFamily);
}
