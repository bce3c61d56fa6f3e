/*
 * Moves the UI selection between stops in answer to keys and clicks. The stops share one list,
 * which BaseOnEnable joins and BaseOnDisable leaves, so the directional search looks only at stops
 * that are enabled. A key travels from OnKey through virtual dispatch to BaseOnKey, which asks a
 * direction getter; the getter tries its explicit link in Linked and then scores the list in Get.
 * A result, if there is one, becomes UICamera's selected object.
 */
#include "UiToolkit/UIKeyNavigation.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <limits>

namespace UiToolkit
{

using OrrinEngine::Vector3;

// Creates the list on first use, so it does not matter which stop is enabled first.
BetterList<UIKeyNavigation*>* UIKeyNavigation::GetList()
{
    if (!list)
        list = ScriptRuntime::New<BetterList<UIKeyNavigation*>>();
    return list;
}

// Goes through the script's virtual dispatch, so an override in a derived class runs in place of
// BaseOnEnable. Calling the Base method directly bypasses such an override; the other three
// wrappers work the same way.
void UIKeyNavigation::OnEnable()
{
    ScriptRuntime::CallVirtual<&UIKeyNavigation::BaseOnEnable>(AsObject(this));
}

void UIKeyNavigation::OnDisable()
{
    ScriptRuntime::CallVirtual<&UIKeyNavigation::BaseOnDisable>(AsObject(this));
}

void UIKeyNavigation::OnKey(OrrinEngine::KeyCode key)
{
    ScriptRuntime::CallVirtual<&UIKeyNavigation::BaseOnKey>(AsObject(this), key);
}

void UIKeyNavigation::OnClick()
{
    ScriptRuntime::CallVirtual<&UIKeyNavigation::BaseOnClick>(AsObject(this));
}

void UIKeyNavigation::BaseOnEnable()
{
    ScriptRuntime::Ref<BetterList<UIKeyNavigation*>>(GetList())->Add(this);
    // A starting stop does not take the selection from an object that is still active; it steps in
    // only when nothing is selected or the selected object is inactive.
    if (startsSelected && (!Exists(UICamera::get_selectedObject()) ||
                           !DORUTools::GetActive(UICamera::get_selectedObject())))
    {
        // Set before the selection changes, so code run by that change already reads the
        // controller scheme.
        UICamera::currentScheme = UICamera::ControlScheme::Controller;
        UICamera::set_selectedObject(get_gameObject().Get());
    }
}

void UIKeyNavigation::BaseOnDisable()
{
    ScriptRuntime::Ref<BetterList<UIKeyNavigation*>>(GetList())->Remove(this);
}

// Resolves one direction. An active explicit link wins even when the constraint rules out the
// direction; an inactive one is ignored and the search may still run. The argument a is the
// constraint that forbids searching on this axis: GetLeft passes Vertical, so a Vertical stop has
// no left or right search. Explicit forbids it for every direction.
OrrinEngine::GameObject* UIKeyNavigation::Linked(GameObject* link, Constraint a, Vector3 dir, bool horizontal)
{
    if (Exists(link) && DORUTools::GetActive(link))
        return link;
    if (constraint == a || constraint == Constraint::Explicit)
        return nullptr;
    return Get(dir, horizontal);
}

OrrinEngine::GameObject* UIKeyNavigation::GetLeft()
{
    return Linked(onLeft, Constraint::Vertical, Vector3(-1.0f, 0.0f, 0.0f), true);
}

OrrinEngine::GameObject* UIKeyNavigation::GetRight()
{
    return Linked(onRight, Constraint::Vertical, Vector3(1.0f, 0.0f, 0.0f), true);
}

OrrinEngine::GameObject* UIKeyNavigation::GetUp()
{
    return Linked(onUp, Constraint::Horizontal, Vector3(0.0f, 1.0f, 0.0f), false);
}

OrrinEngine::GameObject* UIKeyNavigation::GetDown()
{
    return Linked(onDown, Constraint::Horizontal, Vector3(0.0f, -1.0f, 0.0f), false);
}

// Scans the whole list and keeps the candidate with the lowest weighted squared distance. It
// returns null when no stop qualifies, which callers read as no move.
OrrinEngine::GameObject* UIKeyNavigation::Get(Vector3 myDir, bool horizontal)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> t = get_transform();
    const Vector3 dir = t->TransformDirection(myDir);
    const Vector3 myCenter = GetCenter(get_gameObject().Get());
    GameObject* go = nullptr;
    float min = std::numeric_limits<float>::max();
    ScriptRuntime::Ref<BetterList<UIKeyNavigation*>> all = GetList();
    for (int32_t i = 0; i < all->size; ++i)
    {
        UIKeyNavigation* nav = (*all)[i];
        if (nav == this)
            continue;
        // Only a disabled button is passed over; a stop without a UIButton remains a candidate.
        ScriptRuntime::Ref<UIButton> btn = nav->get_gameObject()->GetComponent<UIButton>();
        if (Exists(btn.Get()) && !btn->get_isEnabled())
            continue;
        Vector3 offset = GetCenter(nav->get_gameObject().Get()) - myCenter;
        // 0.707 is roughly the cosine of 45 degrees, so the test drops candidates outside a cone
        // around the direction.
        if (Vector3::Dot(dir, offset.get_normalized()) < 0.707f)
            continue;
        offset = t->InverseTransformDirection(offset);
        // Sideways distance weighs four times in the squared length.
        if (horizontal)
            offset.y *= 2.0f;
        else
            offset.x *= 2.0f;
        // Going right, an offset of (100, 60) scores 100² + 120² = 24400 and loses to (150, 0)
        // with 22500, although it is nearer in a straight line.
        const float mag = offset.get_sqrMagnitude();
        // An equal score passes this test, so of two tied stops the later one in the list wins.
        if (mag > min)
            continue;
        go = nav->get_gameObject().Get();
        min = mag;
    }
    return go;
}

// The object must not be null, as its layer is read at once. Each object is projected by the
// camera of its own layer, which makes stops on different layers comparable.
Vector3 UIKeyNavigation::GetCenter(GameObject* go)
{
    ScriptRuntime::Ref<GameObject> obj(go);
    UICamera* cam = UICamera::FindCameraForLayer(obj->get_layer());
    ScriptRuntime::Ref<UIWidget> w = obj->GetComponent<UIWidget>();
    Vector3 center;
    if (Exists(w.Get()))
    {
        ScriptRuntime::ArrayOf<Vector3>* corners = w->get_worldCorners();
        // Corners 0 and 2 are diagonal opposites, so their average is the middle of the widget
        // wherever its pivot lies.
        center = ((*corners)[0] + (*corners)[2]) * 0.5f;
    }
    else
        center = obj->get_transform()->get_position();
    if (!Exists(cam))
        return center;
    center = cam->get_cachedCamera()->WorldToScreenPoint(center);
    // Depth is dropped so that it cannot affect the angle or the distance in Get.
    center.z = 0.0f;
    return center;
}

void UIKeyNavigation::BaseOnKey(OrrinEngine::KeyCode key)
{
    if (!DORUTools::GetActive(this))
        return;
    using OrrinEngine::KeyCode;
    GameObject* go = nullptr;
    switch (key)
    {
    case KeyCode::LeftArrow:
        go = GetLeft();
        break;
    case KeyCode::RightArrow:
        go = GetRight();
        break;
    case KeyCode::UpArrow:
        go = GetUp();
        break;
    case KeyCode::DownArrow:
        go = GetDown();
        break;
    // Tab tries right, down, up, left and stops at the first hit; with Shift the order is exactly
    // reversed. Each getter still obeys the constraint, so a Vertical stop without side links
    // moves on to down.
    case KeyCode::Tab:
        if (OrrinEngine::Input::GetKey(KeyCode::LeftShift) || OrrinEngine::Input::GetKey(KeyCode::RightShift))
        {
            go = GetLeft();
            if (!go)
                go = GetUp();
            if (!go)
                go = GetDown();
            if (!go)
                go = GetRight();
        }
        else
        {
            go = GetRight();
            if (!go)
                go = GetDown();
            if (!go)
                go = GetUp();
            if (!go)
                go = GetLeft();
        }
        break;
    default:
        break;
    }
    // With no target the current selection stays as it is.
    if (go)
        UICamera::set_selectedObject(go);
}

// Both this stop and the link must be active; there is no directional search to fall back on here.
void UIKeyNavigation::BaseOnClick()
{
    if (DORUTools::GetActive(this) && Exists(onClick) && DORUTools::GetActive(onClick))
        UICamera::set_selectedObject(onClick);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, KeyNavigationConstraint, "", "UIKeyNavigation/Constraint",
                         UiToolkit::GetScriptImage, GRUM_ENUM_KeyNavigationConstraint)

SCRIPT_DEFINE_CLASS(UiToolkit::UIKeyNavigation, OrrinEngine::ScriptBehaviour, "", "UIKeyNavigation",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIKeyNavigation;
    builder.StaticField<&Self::list>("list");
    SCRIPT_FIELD(constraint);
    SCRIPT_FIELD(onUp);
    SCRIPT_FIELD(onDown);
    SCRIPT_FIELD(onLeft);
    SCRIPT_FIELD(onRight);
    SCRIPT_FIELD(onClick);
    SCRIPT_FIELD(startsSelected);
    SCRIPT_METHOD(GetLeft);
    SCRIPT_METHOD(GetRight);
    SCRIPT_METHOD(GetUp);
    SCRIPT_METHOD(GetDown);
    // Family is the .NET term for protected access, so scripts see a narrower access level than
    // the public C++ declaration.
    SCRIPT_METHOD(Get, kMethodFamily);
    SCRIPT_METHOD(GetCenter, kMethodFamily);
    // Ties the script name OnEnable to the Base implementation, which is what runs when no derived
    // class overrides it.
    builder.Virtual<&Self::BaseOnEnable>("OnEnable", kMethodFamily);
    builder.Virtual<&Self::BaseOnDisable>("OnDisable", kMethodFamily);
    builder.Virtual<&Self::BaseOnKey>("OnKey", kMethodFamily);
    builder.Virtual<&Self::BaseOnClick>("OnClick", kMethodFamily);
}
