/*
 * Keeps the UI cameras in one list ordered by depth, picks from it the one that reads input, and
 * drives that camera's frame. The constructor makes sure the shared state exists; Awake records
 * the screen size and pointer position, OnEnable enters the camera into the list and Start settles
 * the fall-through object. Update then runs pointers, custom input, cancel keys, selection and
 * scrolling in that order, and Notify delivers messages with a limit on nesting. LateUpdate passes
 * on a changed screen size. The rest registers enums, delegates, fields and methods with the
 * script runtime.
 */
#include "UiToolkit/UICamera.h"

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUDebug.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::GameObject;
using OrrinEngine::KeyCode;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

namespace
{
// Notifications nested deeper than this are dropped: a handler that notifies again cannot recurse without end.
constexpr int32_t kUICameraNotifyDepth = 10;

// Separates toolkit widgets from other scene objects: the search climbs from the object through
// its parents and succeeds once it meets a UIRoot.
bool UICameraHasRootAbove(GameObject* go)
{
    return Exists(DORUTools::FindInParents<UIRoot>(go));
}
}

// Seconds since the press: pressed at 12.0 and asked at 12.5 gives 0.5. pressTime must come from
// the same unscaled clock, which a paused or slowed game does not hold back. A record whose
// touchBegan is false gives 0.
float UICamera::MouseOrTouch::get_deltaTime()
{
    return touchBegan ? OrrinEngine::Time::get_unscaledTime() - pressTime : 0.0f;
}

// Three conditions must hold together: something is under the pointer, it is not the shared
// fallThrough object, and a UIRoot stands above it. A pointer over plain world geometry fails the
// last one.
bool UICamera::MouseOrTouch::get_isOverUI()
{
    return Exists(current) && !SameObject(current, fallThrough) && UICameraHasRootAbove(current);
}

// The axis names are defaults that the fields let a user replace. Building the static state here
// lets Awake and OnEnable use mMouse and list without checking them first.
UICamera::UICamera()
{
    scrollAxisName = System::String::New("Mouse ScrollWheel");
    verticalAxisName = System::String::New("Vertical");
    horizontalAxisName = System::String::New("Horizontal");
    EnsureStaticState();
}

void UICamera::EnsureStaticState()
{
    // A non-null list is the sign that everything below exists. It is tested alone, so the members
    // built here must be set up and dropped together, or a later call returns early with some of
    // them null.
    if (list)
        return;
    list = ScriptRuntime::New<BetterList<UICamera*>>();
    // The mouse has three records, indexed 0 to 2. Awake and the counting methods go through them
    // without a null test, so no slot may stay empty.
    mMouse = ScriptRuntime::ArrayOf<MouseOrTouch*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        (*mMouse)[i] = ScriptRuntime::New<MouseOrTouch>();
    controller = ScriptRuntime::New<MouseOrTouch>();
    // The map comes from plain new, so ResetStaticState has to delete it; the list created next is
    // a runtime object and is simply replaced.
    mTouches = new std::map<int32_t, MouseOrTouch*>();
    mTouchRecords = ScriptRuntime::New<System::Collections::Generic::List<MouseOrTouch*>>();
    // The four input readers are delegates in public fields, so a caller can put another input
    // source in their place. Update reads the cancel keys and the scroll axis through them for
    // that reason, not from Input directly.
    GetKeyDown = GetKeyStateFunc::FromLambda<GetKeyStateFunc>([](KeyCode key) { return OrrinEngine::Input::GetKeyDown(key); });
    GetKeyUp = GetKeyStateFunc::FromLambda<GetKeyStateFunc>([](KeyCode key) { return OrrinEngine::Input::GetKeyUp(key); });
    GetKey = GetKeyStateFunc::FromLambda<GetKeyStateFunc>([](KeyCode key) { return OrrinEngine::Input::GetKey(key); });
    GetAxis = GetAxisFunc::FromLambda<GetAxisFunc>([](System::String* name) { return OrrinEngine::Input::GetAxis(name); });
}

void UICamera::ResetStaticState()
{
    if (mTouches)
        delete mTouches;
    mTouches = nullptr;
    // Clearing list is what makes the closing EnsureStaticState call rebuild. That call replaces
    // the mouse, controller and touch records and the four input readers, which is why they are
    // not cleared here. The new list is empty, so a camera enabled earlier stays unknown until its
    // OnEnable runs again.
    list = nullptr;
    onScreenResize = nullptr;
    onCustomInput = nullptr;
    showTooltips = true;
    lastTouchPosition = Vector2();
    lastWorldPosition = Vector3();
    lastHit = OrrinEngine::RaycastHit();
    current = nullptr;
    currentCamera = nullptr;
    currentScheme = ControlScheme::Controller;
    currentTouchID = -100;
    currentKey = KeyCode::None;
    currentTouch = nullptr;
    inputHasFocus = false;
    mGenericHandler = nullptr;
    fallThrough = nullptr;
    onClick = onDoubleClick = onDragStart = onDragEnd = nullptr;
    onHover = onPress = onSelect = onTooltip = nullptr;
    onScroll = nullptr;
    onDrag = nullptr;
    onDragOver = onDragOut = onDrop = nullptr;
    onKey = nullptr;
    onMouseMove = nullptr;
    mCurrentSelection = nullptr;
    mHover = nullptr;
    mNextEvent = 0.0f;
    mWidth = mHeight = 0;
    isDragging = false;
    hoveredObject = nullptr;
    mNotifying = 0;
    mUsingTouchEvents = true;
    GetInputTouchCount = nullptr;
    GetInputTouch = nullptr;
    mHits.clear();
    mHit = DepthEntry();
    EnsureStaticState();
}

// Looked up on first use and again once the kept camera no longer exists. On an object without a
// Camera the lookup repeats with each call, and callers have to expect no camera.
OrrinEngine::Camera* UICamera::get_cachedCamera()
{
    if (!Exists(mCam))
        mCam = get_gameObject()->GetComponent<OrrinEngine::Camera>().Get();
    return mCam;
}

// The list is sorted with the highest depth in front, so the first camera that is alive, enabled
// and active wins. With depths 3 and 1 and the first one disabled, the camera of depth 1 takes
// over at the next call, since nothing is cached. Null means that no camera can read input.
UICamera* UICamera::get_eventHandler()
{
    EnsureStaticState();
    for (int32_t i = 0; i < list->size; ++i)
    {
        UICamera* cam = (*list)[i];
        if (!Exists(cam) || !cam->get_enabled() || !DORUTools::GetActive(cam->get_gameObject().Get()))
            continue;
        return cam;
    }
    return nullptr;
}

OrrinEngine::Camera* UICamera::get_mainCamera()
{
    UICamera* mouse = get_eventHandler();
    return mouse ? mouse->get_cachedCamera() : nullptr;
}

// Shoots from the current camera through the pointer's screen position. Without a live camera or a
// current pointer the result is a default ray, which callers must not take for a hit direction.
OrrinEngine::Ray UICamera::get_currentRay()
{
    if (Exists(currentCamera) && currentTouch)
        return currentCamera->ScreenPointToRay(Vector3(currentTouch->pos.x, currentTouch->pos.y, 0.0f));
    return OrrinEngine::Ray();
}

// While a pointer is being handled, its own record decides. Otherwise the object of the last hit
// test is judged by the same three conditions.
bool UICamera::get_isOverUI()
{
    if (currentTouch)
        return currentTouch->get_isOverUI();
    if (!Exists(hoveredObject) || SameObject(hoveredObject, fallThrough))
        return false;
    return UICameraHasRootAbove(hoveredObject);
}

// A selection destroyed in the meantime reads as null here, although the field itself keeps its
// old value.
GameObject* UICamera::get_selectedObject()
{
    return Exists(mCurrentSelection) ? mCurrentSelection : nullptr;
}

// Counts pointers holding an object down, over touches, mouse buttons and the controller. Two
// fingers on buttons plus a held mouse button give 3; a finger that pressed nothing has a null
// pressed and adds nothing.
int32_t UICamera::get_touchCount()
{
    EnsureStaticState();
    int32_t count = 0;
    for (const auto& [id, touch] : *mTouches)
        if (touch->pressed)
            ++count;
    for (MouseOrTouch* mouse : *mMouse)
        if (mouse->pressed)
            ++count;
    if (controller->pressed)
        ++count;
    return count;
}

// The same three sources as get_touchCount, counted by dragged, so a press that has not become a
// drag is left out.
int32_t UICamera::get_dragCount()
{
    EnsureStaticState();
    int32_t count = 0;
    for (const auto& [id, touch] : *mTouches)
        if (touch->dragged)
            ++count;
    for (MouseOrTouch* mouse : *mMouse)
        if (mouse->dragged)
            ++count;
    if (controller->dragged)
        ++count;
    return count;
}

bool UICamera::IsPressed(GameObject* go)
{
    // A record that presses nothing must not match a missing object.
    if (!go)
        return false;
    EnsureStaticState();
    for (MouseOrTouch* mouse : *mMouse)
        if (SameObject(mouse->pressed, go))
            return true;
    for (const auto& [id, touch] : *mTouches)
        if (SameObject(touch->pressed, go))
            return true;
    return SameObject(controller->pressed, go);
}

// Returns the highest-depth camera that draws the layer, because the list is in depth order.
// Disabled cameras are not skipped, unlike in get_eventHandler.
UICamera* UICamera::FindCameraForLayer(int32_t layer)
{
    EnsureStaticState();
    // Layer 5 gives 1 << 5 = 32. The & 31 keeps the shift within the 32 bits, so 37 selects the
    // same bit as 5, and the unsigned 1 lets layer 31 reach the top bit without a signed overflow.
    const int32_t layerMask = int32_t(1u << (layer & 31));
    for (int32_t i = 0; i < list->size; ++i)
    {
        UICamera* cam = (*list)[i];
        if (!Exists(cam))
            continue;
        OrrinEngine::Camera* uc = cam->get_cachedCamera();
        if (Exists(uc) && (uc->get_cullingMask() & layerMask) != 0)
            return cam;
    }
    return nullptr;
}

void UICamera::Notify(GameObject* go, const char* funcName, System::Object* obj)
{
    // The same test as in the other overload, made early so that a notification about to be
    // dropped allocates no string.
    if (mNotifying > kUICameraNotifyDepth || !DORUTools::GetActive(go))
        return;
    Notify(go, System::String::New(funcName), obj);
}

void UICamera::Notify(GameObject* go, System::String* funcName, System::Object* obj)
{
    // The counter is 0 outside any notification, so calls made at 0 to 10 go out and one made at
    // 11 is dropped. An inactive target is dropped as well, and then the generic handler gets no
    // copy either.
    if (mNotifying > kUICameraNotifyDepth || !DORUTools::GetActive(go))
        return;
    // The handles keep target, name and argument reachable while handlers run; name and argument
    // are held for that purpose alone.
    ScriptRuntime::Ref<GameObject> target(go);
    ScriptRuntime::Ref<System::String> name(funcName);
    ScriptRuntime::Ref<System::Object> argument(obj);
    // Raised across both sends, so a handler reached through the generic object counts as nested
    // too. Whatever is added between here and the decrement must not return early, or the count
    // stays too high and later notifications get lost.
    ++mNotifying;
    target->SendMessage(funcName, obj, OrrinEngine::SendMessageOptions::DontRequireReceiver);
    // Read again: a handler may have changed it.
    ScriptRuntime::Ref<GameObject> generic(mGenericHandler);
    // The generic handler is skipped when it is the target itself, which would otherwise receive
    // the message twice.
    if (Exists(generic.Get()) && !SameObject(generic.Get(), go))
        generic->SendMessage(funcName, obj, OrrinEngine::SendMessageOptions::DontRequireReceiver);
    --mNotifying;
}

// Sorts by descending depth: for a at 1 and b at 3 the result is 1, which places a behind b. Equal
// depths give 0, so their order is left to the sort. get_eventHandler and FindCameraForLayer
// depend on this direction.
int32_t UICamera::CompareFunc(UICamera* a, UICamera* b)
{
    const float da = a->get_cachedCamera()->get_depth();
    const float db = b->get_cachedCamera()->get_depth();
    if (da < db)
        return 1;
    if (da > db)
        return -1;
    return 0;
}

// The size stored here is the one LateUpdate compares with, so the first frame does not count as a
// resize.
void UICamera::Awake()
{
    mWidth = OrrinEngine::Screen::get_width();
    mHeight = OrrinEngine::Screen::get_height();
    switch (OrrinEngine::Application::get_platform())
    {
    case OrrinEngine::RuntimePlatform::Android:
    case OrrinEngine::RuntimePlatform::IPhonePlayer:
    case OrrinEngine::RuntimePlatform::WP8Player:
    case OrrinEngine::RuntimePlatform::BB10Player:
        // On phones, tablets and consoles the input settings stored with the camera are
        // overridden; on other platforms they stay as they were set.
        useMouse = false;
        useTouch = true;
        useKeyboard = false;
        useController = false;
        break;
    case OrrinEngine::RuntimePlatform::PS3:
    case OrrinEngine::RuntimePlatform::XBOX360:
        useMouse = false;
        useTouch = false;
        useKeyboard = false;
        useController = true;
        break;
    default:
        break;
    }
    // Pointer positions start where the mouse is, so code that reads them before the first input
    // sees a real screen position and not the origin.
    const Vector3 mouse = OrrinEngine::Input::get_mousePosition();
    const Vector2 at(mouse.x, mouse.y);
    (*mMouse)[0]->pos = at;
    for (int32_t i = 1; i < 3; ++i)
    {
        (*mMouse)[i]->pos = at;
        (*mMouse)[i]->lastPos = at;
    }
    lastTouchPosition = at;
}

void UICamera::OnEnable()
{
    list->Add(this);
    // Sorting happens when a camera is enabled. Changing the depth of an enabled camera does not
    // by itself move it in the list.
    list->SortBy([](UICamera* a, UICamera* b) { return CompareFunc(a, b); });
}

void UICamera::OnDisable()
{
    list->Remove(this);
}

void UICamera::Start()
{
    OrrinEngine::Camera* cam = get_cachedCamera();
    // Orthographic sorting orders transparent surfaces by distance along the view direction, which
    // suits flat layers; a World_3D camera keeps its own mode.
    if (eventType != EventType::World_3D && Exists(cam) &&
        cam->get_transparencySortMode() != OrrinEngine::TransparencySortMode::Orthographic)
        cam->set_transparencySortMode(OrrinEngine::TransparencySortMode::Orthographic);
    if (OrrinEngine::Application::get_isPlaying())
    {
        // fallThrough is shared, so the first camera to start decides and later ones find it set.
        // The choice goes from the UIRoot above, to the parent, to the camera's own object when it
        // has no parent.
        if (!Exists(fallThrough))
        {
            UIRoot* root = DORUTools::FindInParents<UIRoot>(get_gameObject().Get());
            if (Exists(root))
                fallThrough = root->get_gameObject().Get();
            else
            {
                OrrinEngine::Transform* t = get_transform()->get_parent();
                fallThrough = Exists(t) ? t->get_gameObject().Get() : get_gameObject().Get();
            }
        }
        // A mask of 0 leaves the engine no layer to send its own mouse events to through this
        // camera; the toolkit does the notifying.
        if (Exists(cam))
            cam->set_eventMask(0);
    }
    // The debug switch is global, so only the camera handling events may set it; otherwise the
    // last camera to start would decide.
    if (get_handlesEvents())
        DORUDebug::set_debugRaycast(debug);
}

void UICamera::Update()
{
    if (!get_handlesEvents())
        return;
    // Set for the length of this update, so that handlers can ask which camera is at work; it is
    // cleared again at the end.
    current = this;
    // Touch takes precedence: with both settings on, this step calls ProcessTouches alone, and
    // ProcessMouse is called from here when touch is off.
    if (useTouch)
        ProcessTouches();
    else if (useMouse)
        ProcessMouse();
    if (onCustomInput)
        onCustomInput->Invoke();
    if (useMouse && Exists(mCurrentSelection))
    {
        // A cancel key set to None is never asked for. Scheme and key are written before the
        // deselection, so code that reacts to it already sees the Controller scheme and the key
        // that caused it. The second key is tried when the first did not fire.
        if (cancelKey0 != KeyCode::None && GetKeyDown->Invoke(cancelKey0))
        {
            currentScheme = ControlScheme::Controller;
            currentKey = cancelKey0;
            set_selectedObject(nullptr);
        }
        else if (cancelKey1 != KeyCode::None && GetKeyDown->Invoke(cancelKey1))
        {
            currentScheme = ControlScheme::Controller;
            currentKey = cancelKey1;
            set_selectedObject(nullptr);
        }
    }
    // Tested afresh, because the steps above may have cleared or replaced the selection. Without a
    // live selection no input can have the focus.
    if (!Exists(mCurrentSelection))
        inputHasFocus = false;
    else if (!mCurrentSelection->get_activeInHierarchy())
    {
        // A deactivated selection is dropped by writing the field directly, not through
        // set_selectedObject. It has to happen before ProcessOthers, which would otherwise send
        // keys to an inactive object.
        inputHasFocus = false;
        mCurrentSelection = nullptr;
    }
    if ((useKeyboard || useController) && Exists(mCurrentSelection))
        ProcessOthers();
    if (useMouse && Exists(mHover))
    {
        // An empty axis name turns scrolling off without asking for an axis.
        const float scroll = IsEmpty(scrollAxisName) ? 0.0f : GetAxis->Invoke(scrollAxisName);
        if (scroll != 0.0f)
        {
            // The delegate runs before the message. The amount is boxed because a message carries
            // an object, so handlers of OnScroll receive a boxed float.
            if (onScroll)
                onScroll->Invoke(mHover, scroll);
            Notify(mHover, "OnScroll", ScriptRuntime::Box(scroll));
        }
        ProcessTooltipOnHover();
    }
    current = nullptr;
    currentTouchID = -100;
}

// Only the event handler gets past the first test, so several cameras still produce one
// announcement per change. Going from 1280x720 to 1280x800 differs in height, stores the new size
// and announces it; the next frame compares equal and returns.
void UICamera::LateUpdate()
{
    if (!get_handlesEvents())
        return;
    const int32_t w = OrrinEngine::Screen::get_width();
    const int32_t h = OrrinEngine::Screen::get_height();
    if (w == mWidth && h == mHeight)
        return;
    mWidth = w;
    mHeight = h;
    // Anchors are told to update before onScreenResize runs, so its listeners come after that
    // broadcast.
    UIRoot::Broadcast(System::String::New("UpdateAnchors"));
    if (onScreenResize)
        onScreenResize->Invoke();
}

}

// The tables expand the same entry lists as the enums in the header, so a value added there
// appears here too.
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, UICameraControlScheme, "", "UICamera/ControlScheme", UiToolkit::GetScriptImage,
                         GRUM_ENUM_UICameraControlScheme)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, UICameraClickNotification, "", "UICamera/ClickNotification", UiToolkit::GetScriptImage,
                         GRUM_ENUM_UICameraClickNotification)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, UICameraEventType, "", "UICamera/EventType", UiToolkit::GetScriptImage,
                         GRUM_ENUM_UICameraEventType)

#define GRUM_UICAMERA_DEFINE_DELEGATE(NAME, SIGNATURE) \
    SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UICamera::NAME, System::MulticastDelegate, "", "UICamera/" #NAME, \
                              UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed) \
    { \
        ScriptRuntime::DelegateOf<SIGNATURE>::DefineInvoke<UiToolkit::UICamera::NAME>(builder.GetClass()); \
    }
GRUM_UICAMERA_DEFINE_DELEGATE(GetKeyStateFunc, bool(OrrinEngine::KeyCode))
GRUM_UICAMERA_DEFINE_DELEGATE(GetAxisFunc, float(System::String*))
GRUM_UICAMERA_DEFINE_DELEGATE(OnScreenResize, void())
GRUM_UICAMERA_DEFINE_DELEGATE(OnCustomInput, void())
GRUM_UICAMERA_DEFINE_DELEGATE(MoveDelegate, void(OrrinEngine::Vector2))
GRUM_UICAMERA_DEFINE_DELEGATE(VoidDelegate, void(OrrinEngine::GameObject*))
GRUM_UICAMERA_DEFINE_DELEGATE(BoolDelegate, void(OrrinEngine::GameObject*, bool))
GRUM_UICAMERA_DEFINE_DELEGATE(FloatDelegate, void(OrrinEngine::GameObject*, float))
GRUM_UICAMERA_DEFINE_DELEGATE(VectorDelegate, void(OrrinEngine::GameObject*, OrrinEngine::Vector2))
GRUM_UICAMERA_DEFINE_DELEGATE(ObjectDelegate, void(OrrinEngine::GameObject*, OrrinEngine::GameObject*))
GRUM_UICAMERA_DEFINE_DELEGATE(KeyCodeDelegate, void(OrrinEngine::GameObject*, OrrinEngine::KeyCode))
GRUM_UICAMERA_DEFINE_DELEGATE(GetTouchCountCallback, int32_t())
GRUM_UICAMERA_DEFINE_DELEGATE(GetTouchCallback, UiToolkit::UICamera::Touch*(int32_t))
#undef GRUM_UICAMERA_DEFINE_DELEGATE

SCRIPT_DEFINE_CLASS(UiToolkit::UICamera::MouseOrTouch, System::Object, "", "UICamera/MouseOrTouch", UiToolkit::GetScriptImage)
{
    SCRIPT_FIELD(pos);
    SCRIPT_FIELD(lastPos);
    SCRIPT_FIELD(delta);
    SCRIPT_FIELD(totalDelta);
    SCRIPT_FIELD(pressedCam);
    SCRIPT_FIELD(last);
    SCRIPT_FIELD(current);
    SCRIPT_FIELD(pressed);
    SCRIPT_FIELD(dragged);
    SCRIPT_FIELD(pressTime);
    SCRIPT_FIELD(clickTime);
    SCRIPT_FIELD(clickNotification);
    SCRIPT_FIELD(touchBegan);
    SCRIPT_FIELD(pressStarted);
    SCRIPT_FIELD(dragStarted);
    SCRIPT_METHOD(get_deltaTime);
    SCRIPT_METHOD(get_isOverUI);
}

SCRIPT_DEFINE_CLASS(UiToolkit::UICamera::Touch, System::Object, "", "UICamera/Touch", UiToolkit::GetScriptImage)
{
    SCRIPT_FIELD(fingerId);
    SCRIPT_FIELD(phase);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(tapCount);
}

// Fields without flags are the camera's settings. The names given as strings are what scripts and
// stored data refer to, so renaming a member must not change them unnoticed.
SCRIPT_DEFINE_CLASS(UiToolkit::UICamera, OrrinEngine::ScriptBehaviour, "", "UICamera", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UICamera;
    SCRIPT_FIELD(eventType);
    SCRIPT_FIELD(eventsGoToColliders);
    SCRIPT_FIELD(eventReceiverMask);
    SCRIPT_FIELD(debug);
    SCRIPT_FIELD(useMouse);
    SCRIPT_FIELD(useTouch);
    SCRIPT_FIELD(allowMultiTouch);
    SCRIPT_FIELD(useKeyboard);
    SCRIPT_FIELD(useController);
    SCRIPT_FIELD(stickyTooltip);
    SCRIPT_FIELD(tooltipDelay);
    SCRIPT_FIELD(longPressTooltip);
    SCRIPT_FIELD(mouseDragThreshold);
    SCRIPT_FIELD(mouseClickThreshold);
    SCRIPT_FIELD(touchDragThreshold);
    SCRIPT_FIELD(touchClickThreshold);
    SCRIPT_FIELD(rangeDistance);
    SCRIPT_FIELD(scrollAxisName);
    SCRIPT_FIELD(verticalAxisName);
    SCRIPT_FIELD(horizontalAxisName);
    SCRIPT_FIELD(commandClick);
    SCRIPT_FIELD(submitKey0);
    SCRIPT_FIELD(submitKey1);
    SCRIPT_FIELD(cancelKey0);
    SCRIPT_FIELD(cancelKey1);
    // These four are working state and are not stored: a loaded camera starts with no tooltip
    // object, no cached camera and both times at 0.
    SCRIPT_FIELD(mTooltip, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mCam, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTooltipTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mNextRaycast, kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&Self::list>("list");
    builder.StaticField<&Self::GetKeyDown>("GetKeyDown");
    builder.StaticField<&Self::GetKeyUp>("GetKeyUp");
    builder.StaticField<&Self::GetKey>("GetKey");
    builder.StaticField<&Self::GetAxis>("GetAxis");
    builder.StaticField<&Self::onScreenResize>("onScreenResize");
    builder.StaticField<&Self::onCustomInput>("onCustomInput");
    builder.StaticField<&Self::showTooltips>("showTooltips");
    builder.StaticField<&Self::lastTouchPosition>("lastTouchPosition");
    builder.StaticField<&Self::lastWorldPosition>("lastWorldPosition");
    builder.StaticField<&Self::lastHit>("lastHit");
    builder.StaticField<&Self::current>("current");
    builder.StaticField<&Self::currentCamera>("currentCamera");
    builder.StaticField<&Self::currentScheme>("currentScheme");
    builder.StaticField<&Self::currentTouchID>("currentTouchID");
    builder.StaticField<&Self::currentKey>("currentKey");
    builder.StaticField<&Self::currentTouch>("currentTouch");
    builder.StaticField<&Self::inputHasFocus>("inputHasFocus");
    builder.StaticField<&Self::mGenericHandler>("mGenericHandler", kFieldPrivate);
    builder.StaticField<&Self::fallThrough>("fallThrough");
    builder.StaticField<&Self::onClick>("onClick");
    builder.StaticField<&Self::onDoubleClick>("onDoubleClick");
    builder.StaticField<&Self::onHover>("onHover");
    builder.StaticField<&Self::onPress>("onPress");
    builder.StaticField<&Self::onSelect>("onSelect");
    builder.StaticField<&Self::onScroll>("onScroll");
    builder.StaticField<&Self::onDrag>("onDrag");
    builder.StaticField<&Self::onDragStart>("onDragStart");
    builder.StaticField<&Self::onDragOver>("onDragOver");
    builder.StaticField<&Self::onDragOut>("onDragOut");
    builder.StaticField<&Self::onDragEnd>("onDragEnd");
    builder.StaticField<&Self::onDrop>("onDrop");
    builder.StaticField<&Self::onKey>("onKey");
    builder.StaticField<&Self::onTooltip>("onTooltip");
    builder.StaticField<&Self::onMouseMove>("onMouseMove");
    builder.StaticField<&Self::mCurrentSelection>("mCurrentSelection", kFieldPrivate);
    builder.StaticField<&Self::mMouse>("mMouse", kFieldPrivate);
    builder.StaticField<&Self::mHover>("mHover", kFieldPrivate);
    builder.StaticField<&Self::controller>("controller");
    builder.StaticField<&Self::mNextEvent>("mNextEvent", kFieldPrivate);
    // The map mTouches is not registered; this list stands in for it, so the touch records stay
    // reachable for the collector.
    builder.StaticField<&Self::mTouchRecords>("mTouchRecords", kFieldPrivate);
    builder.StaticField<&Self::isDragging>("isDragging");
    builder.StaticField<&Self::hoveredObject>("hoveredObject");
    builder.StaticField<&Self::GetInputTouchCount>("GetInputTouchCount");
    builder.StaticField<&Self::GetInputTouch>("GetInputTouch");
    SCRIPT_METHOD(get_cachedCamera);
    SCRIPT_METHOD(get_handlesEvents);
    SCRIPT_METHOD(Awake, kMethodPrivate);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(OnDisable, kMethodPrivate);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
    SCRIPT_METHOD(LateUpdate, kMethodPrivate);
    SCRIPT_METHOD(ProcessTouch);
    SCRIPT_METHOD(ShowTooltip);
    SCRIPT_METHOD(get_eventHandler);
    SCRIPT_METHOD(get_mainCamera);
    SCRIPT_METHOD(get_stickyPress);
    SCRIPT_METHOD(get_currentRay);
    SCRIPT_METHOD(get_genericEventHandler);
    SCRIPT_METHOD(set_genericEventHandler);
    SCRIPT_METHOD(get_isOverUI);
    SCRIPT_METHOD(get_selectedObject);
    SCRIPT_METHOD(set_selectedObject);
    SCRIPT_METHOD(get_touchCount);
    SCRIPT_METHOD(get_dragCount);
    SCRIPT_METHOD(IsPressed);
    SCRIPT_METHOD(FindCameraForLayer);
    // The cast picks the overload taking a runtime string; the one taking a C string is for native
    // callers and is not registered.
    builder.Method<static_cast<void (*)(OrrinEngine::GameObject*, System::String*, System::Object*)>(&Self::Notify)>(
        "Notify");
    SCRIPT_METHOD(IsHighlighted);
    SCRIPT_METHOD(CompareFunc, kMethodPrivate);
    SCRIPT_METHOD(Raycast);
    builder.Method<static_cast<bool (*)(OrrinEngine::Vector3, OrrinEngine::GameObject*)>(&Self::IsVisible)>(
        "IsVisible", kMethodPrivate);
    SCRIPT_METHOD(FindRootRigidbody, kMethodPrivate);
    SCRIPT_METHOD(FindRootRigidbody2D, kMethodPrivate);
    SCRIPT_METHOD(GetMouse);
    SCRIPT_METHOD(GetTouch);
    SCRIPT_METHOD(RemoveTouch);
    // Three overloads share one registered name and are told apart by their parameters, so each
    // needs its own cast.
    builder.Method<static_cast<int32_t (*)(OrrinEngine::KeyCode, OrrinEngine::KeyCode)>(&Self::GetDirection)>(
        "GetDirection", kMethodPrivate);
    builder.Method<static_cast<int32_t (*)(OrrinEngine::KeyCode, OrrinEngine::KeyCode, OrrinEngine::KeyCode,
                                           OrrinEngine::KeyCode)>(&Self::GetDirection)>("GetDirection",
                                                                                        kMethodPrivate);
    builder.Method<static_cast<int32_t (*)(System::String*)>(&Self::GetDirection)>("GetDirection", kMethodPrivate);
}
