/*
 * Holds a value between 0 and 1 and shows it by resizing what is drawn of the foreground widget
 * and by moving the thumb. A change either redraws at once through ForceUpdate or sets mIsDirty,
 * which Update turns into a redraw. Screen positions travel the other way: ScreenToValue projects
 * them onto the bar's plane and LocalToValue turns the local point into a fraction. Overridable
 * operations go through the script runtime, with the Base methods as defaults. The static
 * `current` is shared by all bars and blocks nested change notifications. The end registers the
 * types with the script runtime.
 */
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/UIProgressBar.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIBasicSprite.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>

namespace UiToolkit
{

using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

// The delegate list exists from the start, yet NotifyChange still tests it for null because the
// field can be replaced.
UIProgressBar::UIProgressBar()
{
    onChange = ScriptRuntime::New<EventDelegate::List>();
}

OrrinEngine::Transform* UIProgressBar::get_cachedTransform()
{
    if (!Exists(mTrans))
        mTrans = get_transform().Get();
    return mTrans;
}

// The camera is picked by the layer of this object and kept as long as it exists, so a layer
// change alone does not trigger a new lookup.
OrrinEngine::Camera* UIProgressBar::get_cachedCamera()
{
    if (!Exists(mCam))
        mCam = DORUTools::FindCameraForLayer(get_gameObject()->get_layer());
    return mCam;
}

// Only marks the bar dirty, so swapping both widgets in a row costs one redraw in Update.
void UIProgressBar::set_foregroundWidget(UIWidget* value)
{
    if (!SameObject(mFG, value))
    {
        mFG = value;
        mIsDirty = true;
    }
}

void UIProgressBar::set_backgroundWidget(UIWidget* value)
{
    if (!SameObject(mBG, value))
    {
        mBG = value;
        mIsDirty = true;
    }
}

// Unlike the widget setters, this redraws immediately.
void UIProgressBar::set_fillDirection(FillDirection value)
{
    if (mFill != value)
    {
        mFill = value;
        ForceUpdate();
    }
}

// With 5 steps a raw 0.3 becomes 0.3 * 4 = 1.2, rounded to 1, and 1 / 4 = 0.25. Counts of 0 and 1
// return the raw value, which also keeps the divisor from reaching zero.
float UIProgressBar::get_value()
{
    if (numberOfSteps > 1)
        return float(OrrinEngine::Mathf::RoundToInt(mValue * (numberOfSteps - 1))) / float(numberOfSteps - 1);
    return mValue;
}

void UIProgressBar::set_value(float value)
{
    const float val = OrrinEngine::Mathf::Clamp01(value);
    if (mValue == val)
        return;
    // Must be read before mValue is overwritten. The raw value is stored even if the step stays
    // the same: with 5 steps, going from 0.3 to 0.35 keeps 0.25 and ends quietly, while 0.4 gives
    // 0.5 and goes on to redraw.
    const float before = get_value();
    mValue = val;
    if (before == get_value())
        return;
    ForceUpdate();
    // The redraw above happens regardless; only the callbacks depend on the bar being active and
    // the list being valid.
    if (!current && DORUTools::GetActive(this) && EventDelegate::IsValid(onChange))
        NotifyChange(true);
}

void UIProgressBar::NotifyChange(bool requireValid)
{
    if (current || !onChange || (requireValid && !EventDelegate::IsValid(onChange)))
        return;
    // Callbacks can read `current` to learn which bar changed. A callback that sets a bar's value
    // finds it non-null and does not notify again, which prevents endless recursion. It has to be
    // cleared afterwards, or later notifications would be skipped.
    current = this;
    EventDelegate::Execute(onChange);
    current = nullptr;
}

// The foreground decides, the background stands in for it, and a bar with neither reports fully
// opaque.
float UIProgressBar::get_alpha()
{
    if (Exists(mFG))
        return mFG->get_alpha();
    if (Exists(mBG))
        return mBG->get_alpha();
    return 1.0f;
}

namespace
{
// A widget faded out must not catch touches either.
void SetWidgetAlpha(UIWidget* w, float value)
{
    if (!Exists(w))
        return;
    w->set_alpha(value);
    // The alpha is read back from the widget, so the collider follows what the widget actually
    // holds.
    const bool on = w->get_alpha() > 0.001f;
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = w->get_gameObject();
    ScriptRuntime::Ref<OrrinEngine::Collider> col = go->GetComponent<OrrinEngine::Collider>();
    // A 3D collider takes precedence; the 2D one is looked for only when there is none.
    if (Exists(col.Get()))
    {
        col->set_enabled(on);
        return;
    }
    ScriptRuntime::Ref<OrrinEngine::Collider2D> col2 = go->GetComponent<OrrinEngine::Collider2D>();
    if (Exists(col2.Get()))
        col2->set_enabled(on);
}
}

void UIProgressBar::set_alpha(float value)
{
    SetWidgetAlpha(mFG, value);
    SetWidgetAlpha(mBG, value);
    // The thumb is a transform, so its widget is looked up on its object; a thumb without a widget
    // is skipped by the check in SetWidgetAlpha.
    if (Exists(thumb))
        SetWidgetAlpha(thumb->get_gameObject()->GetComponent<UIWidget>().Get(), value);
}

void UIProgressBar::Start()
{
    Upgrade();
    if (OrrinEngine::Application::get_isPlaying())
    {
        if (Exists(mBG))
            mBG->autoResizeBoxCollider = true;
        OnStart();
        // Listeners receive the initial value once in play mode. Passing false asks only for a
        // non-null list, without the validity test.
        NotifyChange(false);
    }
    ForceUpdate();
}

void UIProgressBar::Update()
{
    if (mIsDirty)
        ForceUpdate();
}

// Runs the upgrade before clamping, so values it may change are limited too. An inactive bar only
// has its fields clamped, the value to 0..1 and the steps to 0..20, without a redraw.
void UIProgressBar::OnValidate()
{
    if (DORUTools::GetActive(this))
    {
        Upgrade();
        mIsDirty = true;
        mValue = OrrinEngine::Mathf::Clamp01(mValue);
        numberOfSteps = std::clamp(numberOfSteps, 0, 20);
        ForceUpdate();
        return;
    }
    mValue = OrrinEngine::Mathf::Clamp01(mValue);
    numberOfSteps = std::clamp(numberOfSteps, 0, 20);
}

float UIProgressBar::ScreenToValue(Vector2 screenPos)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> t = get_cachedTransform();
    // The plane passes through the bar's position and faces along its local negative z axis, so a
    // rotated bar is hit correctly.
    const OrrinEngine::Plane plane(t->get_rotation() * Vector3(0.0f, 0.0f, -1.0f), t->get_position());
    ScriptRuntime::Ref<OrrinEngine::Camera> cam = get_cachedCamera();
    if (!Exists(cam.Get()))
        return get_value();
    const OrrinEngine::Ray ray = cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0.0f));
    float dist = 0.0f;
    if (!plane.Raycast(ray, dist))
        return get_value();
    // LocalToValue compares with the widget's local corners, so the hit point must leave world
    // space first.
    const Vector3 local = t->InverseTransformPoint(ray.GetPoint(dist));
    return LocalToValue(Vector2(local.x, local.y));
}

// Needs a thumb; BaseForceUpdate checks for it before calling.
void UIProgressBar::SetThumbPosition(Vector3 worldPos)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> t(thumb);
    ScriptRuntime::Ref<OrrinEngine::Transform> parent = t->get_parent();
    if (Exists(parent.Get()))
    {
        // Rounding happens in the parent's space: (10.4, 3.6, 2) becomes (10, 4, 0). Without a
        // parent the world position is used unrounded, with a finer threshold for movement.
        Vector3 p = parent->InverseTransformPoint(worldPos);
        p.x = float(OrrinEngine::Mathf::RoundToInt(p.x));
        p.y = float(OrrinEngine::Mathf::RoundToInt(p.y));
        p.z = 0.0f;
        if (Vector3::Distance(t->get_localPosition(), p) > 0.001f)
            t->set_localPosition(p);
    }
    else if (Vector3::Distance(t->get_position(), worldPos) > 0.00001f)
        t->set_position(worldPos);
}

// This and the next three methods dispatch through the script runtime, so an override in a derived
// class runs in place of the Base method.
void UIProgressBar::Upgrade()
{
    ScriptRuntime::CallVirtual<&UIProgressBar::BaseUpgrade>(AsObject(this));
}

void UIProgressBar::OnStart()
{
    ScriptRuntime::CallVirtual<&UIProgressBar::BaseOnStart>(AsObject(this));
}

float UIProgressBar::LocalToValue(Vector2 localPos)
{
    return ScriptRuntime::CallVirtual<&UIProgressBar::BaseLocalToValue>(AsObject(this), localPos);
}

void UIProgressBar::ForceUpdate()
{
    ScriptRuntime::CallVirtual<&UIProgressBar::BaseForceUpdate>(AsObject(this));
}

float UIProgressBar::BaseLocalToValue(Vector2 localPos)
{
    if (!Exists(mFG))
        return get_value();
    ScriptRuntime::ArrayOf<Vector3>* c = mFG->get_localCorners();
    const Vector3 c0 = (*c)[0];
    const Vector3 c2 = (*c)[2];
    // Corner 0 is the low end and corner 2 the high end on both axes. With x from -50 to 150, a
    // local x of 0 gives 50 / 200 = 0.25, or 0.75 when inverted. Points outside the widget give
    // results below 0 or above 1; set_value clamps them.
    const float d = get_isHorizontal() ? (localPos.x - c0.x) / (c2.x - c0.x) : (localPos.y - c0.y) / (c2.y - c0.y);
    return get_isInverted() ? 1.0f - d : d;
}

void UIProgressBar::BaseForceUpdate()
{
    mIsDirty = false;
    const float v = get_value();
    bool turnOff = false;
    auto* sprite = Exists(mFG) ? ScriptRuntime::As<UIBasicSprite>(AsObject(mFG)) : nullptr;
    if (sprite && sprite->get_type() == SpriteType::Filled)
    {
        using SpriteFill = UiToolkit::FillDirection;
        // Only straight fills take over the bar's direction; other kinds keep their own and just
        // receive the amount.
        if (sprite->get_fillDirection() == SpriteFill::Horizontal || sprite->get_fillDirection() == SpriteFill::Vertical)
        {
            sprite->set_fillDirection(get_isHorizontal() ? SpriteFill::Horizontal : SpriteFill::Vertical);
            sprite->set_invert(get_isInverted());
        }
        sprite->set_fillAmount(v);
    }
    else if (Exists(mFG))
    {
        // The region reads left, bottom, right, top. At 0.25 a horizontal bar draws (0, 0, 0.25,
        // 1), and its inverted form (0.75, 0, 1, 1).
        if (get_isHorizontal())
            mFG->set_drawRegion(get_isInverted() ? Vector4(1.0f - v, 0.0f, 1.0f, 1.0f) : Vector4(0.0f, 0.0f, v, 1.0f));
        else
            mFG->set_drawRegion(get_isInverted() ? Vector4(0.0f, 1.0f - v, 1.0f, 1.0f) : Vector4(0.0f, 0.0f, 1.0f, v));
        // Stays on while the thumb reads its corners; turned off after.
        mFG->set_enabled(true);
        // An almost empty bar is hidden altogether; the next redraw enables the widget again
        // before testing.
        turnOff = v < 0.001f;
    }
    if (Exists(thumb) && (Exists(mFG) || Exists(mBG)))
    {
        UIWidget* w = Exists(mFG) ? mFG : mBG;
        ScriptRuntime::ArrayOf<Vector3>* local = w->get_localCorners();
        // Copied, so that the insets below do not alter the widget's own array.
        Vector3 corners[4] = {(*local)[0], (*local)[1], (*local)[2], (*local)[3]};
        // The border holds left, bottom, right and top in x, y, z and w, and moves each side
        // inward so the thumb travels within it.
        const Vector4 br = w->get_border();
        corners[0].x += br.x;
        corners[1].x += br.x;
        corners[2].x -= br.z;
        corners[3].x -= br.z;
        corners[0].y += br.y;
        corners[3].y += br.y;
        corners[1].y -= br.w;
        corners[2].y -= br.w;
        ScriptRuntime::Ref<OrrinEngine::Transform> t = w->get_cachedTransform();
        for (Vector3& c : corners)
            c = t->TransformPoint(c);
        Vector3 start;
        Vector3 end;
        // The track runs between the midpoints of two opposite edges: left to right, or bottom to
        // top.
        if (get_isHorizontal())
        {
            start = Vector3::Lerp(corners[0], corners[1], 0.5f);
            end = Vector3::Lerp(corners[2], corners[3], 0.5f);
        }
        else
        {
            start = Vector3::Lerp(corners[0], corners[3], 0.5f);
            end = Vector3::Lerp(corners[1], corners[2], 0.5f);
        }
        // Inversion is applied here and not to the track, so 0.25 places the thumb three quarters
        // of the way along.
        SetThumbPosition(Vector3::Lerp(start, end, get_isInverted() ? 1.0f - v : v));
    }
    // The flag is set only in a branch that found a foreground, so mFG exists here.
    if (turnOff)
        mFG->set_enabled(false);
}

}

// Expands the same entry macro as the enumeration, which keeps the script names and the C++ values
// together.
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, ProgressFillDirection, "", "UIProgressBar/FillDirection",
                         UiToolkit::GetScriptImage, GRUM_ENUM_ProgressFillDirection)

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIProgressBar::OnDragFinished, System::MulticastDelegate, "",
                          "UIProgressBar/OnDragFinished", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<UiToolkit::UIProgressBar::OnDragFinished>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIProgressBar, UiToolkit::UIWidgetContainer, "", "UIProgressBar",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIProgressBar;
    builder.StaticField<&Self::current>("current");
    SCRIPT_FIELD(onDragFinished, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(thumb);
    // The SerializeField attribute keeps these four saved although they are not public.
    SCRIPT_FIELD(mBG, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mFG, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mValue, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mFill, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    // Caches and working state are left out of saved data; the transform and camera are looked up
    // again on demand.
    SCRIPT_FIELD(mTrans, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mIsDirty, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mCam, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mOffset, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(numberOfSteps);
    SCRIPT_FIELD(onChange);
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_cachedCamera);
    SCRIPT_METHOD(get_foregroundWidget);
    SCRIPT_METHOD(set_foregroundWidget);
    SCRIPT_METHOD(get_backgroundWidget);
    SCRIPT_METHOD(set_backgroundWidget);
    SCRIPT_METHOD(get_fillDirection);
    SCRIPT_METHOD(set_fillDirection);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_alpha);
    SCRIPT_METHOD(set_alpha);
    SCRIPT_METHOD(get_isHorizontal, kMethodFamily);
    SCRIPT_METHOD(get_isInverted, kMethodFamily);
    SCRIPT_METHOD(Start, kMethodFamily);
    SCRIPT_METHOD(Update, kMethodFamily);
    SCRIPT_METHOD(OnValidate, kMethodFamily);
    SCRIPT_METHOD(ScreenToValue);
    SCRIPT_METHOD(SetThumbPosition, kMethodFamily);
    // The Base methods are registered under the public names, because the public wrappers
    // themselves dispatch through CallVirtual.
    builder.Virtual<&Self::BaseUpgrade>("Upgrade", kMethodFamily);
    builder.Virtual<&Self::BaseOnStart>("OnStart", kMethodFamily);
    builder.Virtual<&Self::BaseLocalToValue>("LocalToValue", kMethodFamily);
    builder.Virtual<&Self::BaseForceUpdate>("ForceUpdate");
}
