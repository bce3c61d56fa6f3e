/*
 * Declares the camera behaviour that serves as the toolkit's input hub, with the pointer records,
 * hit entries and delegate types it works on. Settings belong to each camera, while pointers,
 * selection, hover and listeners are static and shared by all of them. A pointer's record carries
 * its state from press to release, and during handling currentTouch names the record in question,
 * so queries without arguments answer for it. Static members are null until EnsureStaticState has
 * run, which constructing a camera brings about.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Input.h"
#include "Platform/ScriptRuntime/CollectorAllocator.h"
#include "UiToolkit/BetterList.h"

#include <map>
#include <vector>

namespace OrrinEngine
{
class Camera;
class GameObject;
class Rigidbody2D;
class Transform;
}

// Turns touches, the mouse, keys and controller axes into the toolkit's notifications ("OnPress", "OnClick",
// ...) sent by name to the object under the pointer or to the selection. Every UI camera hit-tests; only the
// event handler, the enabled one of highest camera depth, reads input. All cameras share one static state.

namespace UiToolkit
{

// Each entry list is expanded twice, here into the enum and in the .cpp file into its runtime
// table. The values are written out so that reordering entries does not change them.
#define GRUM_ENUM_UICameraControlScheme(ENTRY) \
    ENTRY(Mouse, 0) \
    ENTRY(Touch, 1) \
    ENTRY(Controller, 2)
enum class UICameraControlScheme : int32_t
{
    GRUM_ENUM_UICameraControlScheme(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(UICameraControlScheme);

#define GRUM_ENUM_UICameraClickNotification(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Always, 1) \
    ENTRY(BasedOnDelta, 2)
enum class UICameraClickNotification : int32_t
{
    GRUM_ENUM_UICameraClickNotification(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(UICameraClickNotification);

// Start reads this type: a World_3D camera keeps its transparency sorting, the other three are
// switched to orthographic. A new camera is UI_3D.
#define GRUM_ENUM_UICameraEventType(ENTRY) \
    ENTRY(World_3D, 0) \
    ENTRY(UI_3D, 1) \
    ENTRY(World_2D, 2) \
    ENTRY(UI_2D, 3)
enum class UICameraEventType : int32_t
{
    GRUM_ENUM_UICameraEventType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(UICameraEventType);

class UICamera : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UICamera)
public:
    using ControlScheme = UICameraControlScheme;
    using ClickNotification = UICameraClickNotification;
    using EventType = UICameraEventType;
    using KeyCode = OrrinEngine::KeyCode;
    using GameObject = OrrinEngine::GameObject;

    // One pointer: a mouse button, a touch, or the controller.
    class MouseOrTouch : public System::Object
    {
        SCRIPT_CLASS(MouseOrTouch)
    public:
        MouseOrTouch() {}
        float get_deltaTime();
        bool get_isOverUI();

        OrrinEngine::Vector2 pos;
        OrrinEngine::Vector2 lastPos;
        OrrinEngine::Vector2 delta;
        OrrinEngine::Vector2 totalDelta;
        OrrinEngine::Camera* pressedCam = nullptr;
        GameObject* last = nullptr;
        // The object get_isOverUI judges; null when there is nothing under the pointer.
        GameObject* current = nullptr;
        // Non-null marks the pointer as holding something: get_touchCount counts it and IsPressed
        // compares against it. dragged plays the same part for get_dragCount.
        GameObject* pressed = nullptr;
        GameObject* dragged = nullptr;
        // Must be taken from the unscaled clock, because get_deltaTime subtracts it from that
        // clock.
        float pressTime = 0.0f;
        float clickTime = 0.0f;
        ClickNotification clickNotification = ClickNotification::Always;
        bool touchBegan = true;
        bool pressStarted = false;
        bool dragStarted = false;
    };

    // A touch as a host without the engine's touches hands it over.
    class Touch : public System::Object
    {
        SCRIPT_CLASS(Touch)
    public:
        Touch() {}
        int32_t fingerId = 0;
        OrrinEngine::TouchPhase phase = OrrinEngine::TouchPhase::Began;
        OrrinEngine::Vector2 position;
        int32_t tapCount = 0;
    };

    // A hit candidate, copied by value.
    struct DepthEntry
    {
        int32_t depth = 0;
        OrrinEngine::RaycastHit hit;
        OrrinEngine::Vector3 point;
        GameObject* go = nullptr;
    };

// Gives each callback a class of its own, even where signatures agree, since the runtime registers
// delegates by class. A line added here needs its counterpart with the same name and signature in
// the .cpp file.
#define GRUM_UICAMERA_DELEGATE(NAME, SIGNATURE) \
    class NAME : public ScriptRuntime::DelegateOf<SIGNATURE> \
    { \
        SCRIPT_CLASS(NAME) \
    };
    GRUM_UICAMERA_DELEGATE(GetKeyStateFunc, bool(KeyCode))
    GRUM_UICAMERA_DELEGATE(GetAxisFunc, float(System::String*))
    GRUM_UICAMERA_DELEGATE(OnScreenResize, void())
    GRUM_UICAMERA_DELEGATE(OnCustomInput, void())
    GRUM_UICAMERA_DELEGATE(MoveDelegate, void(OrrinEngine::Vector2))
    GRUM_UICAMERA_DELEGATE(VoidDelegate, void(GameObject*))
    GRUM_UICAMERA_DELEGATE(BoolDelegate, void(GameObject*, bool))
    GRUM_UICAMERA_DELEGATE(FloatDelegate, void(GameObject*, float))
    GRUM_UICAMERA_DELEGATE(VectorDelegate, void(GameObject*, OrrinEngine::Vector2))
    GRUM_UICAMERA_DELEGATE(ObjectDelegate, void(GameObject*, GameObject*))
    GRUM_UICAMERA_DELEGATE(KeyCodeDelegate, void(GameObject*, KeyCode))
    GRUM_UICAMERA_DELEGATE(GetTouchCountCallback, int32_t())
    GRUM_UICAMERA_DELEGATE(GetTouchCallback, Touch*(int32_t))
#undef GRUM_UICAMERA_DELEGATE

    UICamera();

    OrrinEngine::Camera* get_cachedCamera();
    // Searches the camera list at each call, so the answer follows enabling, disabling and
    // activation at once. At most one camera gets true, and none does when no camera is usable.
    bool get_handlesEvents() { return get_eventHandler() == this; }

    void Awake();
    void OnEnable();
    void OnDisable();
    void Start();
    void Update();
    void LateUpdate();

    // Press, drag and release of `currentTouch`, which the caller has set and filled.
    void ProcessTouch(bool pressed, bool released);
    void ShowTooltip(bool val);

    static UICamera* get_eventHandler();
    static OrrinEngine::Camera* get_mainCamera();
    // A fixed answer with no setting behind it.
    static bool get_stickyPress() { return true; }
    static OrrinEngine::Ray get_currentRay();
    static GameObject* get_genericEventHandler() { return mGenericHandler; }
    // Null ends the copies. Notify reads the handler after the target's own handlers have run, so
    // a change made by one of them applies to the message under way.
    static void set_genericEventHandler(GameObject* value) { mGenericHandler = value; }
    static bool get_isOverUI();
    static GameObject* get_selectedObject();
    static void set_selectedObject(GameObject* value);
    static int32_t get_touchCount();
    static int32_t get_dragCount();
    static bool IsPressed(GameObject* go);
    static UICamera* FindCameraForLayer(int32_t layer);
    // Sends the message by name without requiring a receiver, and a copy to the generic handler.
    static void Notify(GameObject* go, System::String* funcName, System::Object* obj);
    static void Notify(GameObject* go, const char* funcName, System::Object* obj);
    // In the Mouse scheme the hovered object, in the Controller scheme the selection, never under touch.
    static bool IsHighlighted(GameObject* go);
    static int32_t CompareFunc(UICamera* a, UICamera* b);

    // Hit test of a screen position through every UI camera; true with `hoveredObject` set.
    static bool Raycast(OrrinEngine::Vector3 inPos);
    static bool IsVisible(OrrinEngine::Vector3 worldPoint, GameObject* go);
    // Unpacks a hit candidate for the overload above, so both give the same verdict.
    static bool IsVisible(DepthEntry& de) { return IsVisible(de.point, de.go); }
    static OrrinEngine::Rigidbody* FindRootRigidbody(OrrinEngine::Transform* trans);
    static OrrinEngine::Rigidbody2D* FindRootRigidbody2D(OrrinEngine::Transform* trans);

    static MouseOrTouch* GetMouse(int32_t button);
    static MouseOrTouch* GetTouch(int32_t id);
    static void RemoveTouch(int32_t id);

    static int32_t GetDirection(KeyCode up, KeyCode down);
    static int32_t GetDirection(KeyCode up0, KeyCode up1, KeyCode down0, KeyCode down1);
    static int32_t GetDirection(System::String* axis);

    EventType eventType = EventType::UI_3D;
    bool eventsGoToColliders = false;
    // -1 has all 32 bits set, so as a layer mask it includes every layer until someone narrows it.
    int32_t eventReceiverMask = -1;
    bool debug = false;
    // Awake overrides the mouse, touch, keyboard and controller switches on phone and console
    // platforms, whatever was stored.
    bool useMouse = true;
    bool useTouch = true;
    bool allowMultiTouch = true;
    bool useKeyboard = true;
    bool useController = true;
    bool stickyTooltip = true;
    float tooltipDelay = 1.0f;
    bool longPressTooltip = false;
    float mouseDragThreshold = 4.0f;
    float mouseClickThreshold = 10.0f;
    float touchDragThreshold = 40.0f;
    float touchClickThreshold = 40.0f;
    float rangeDistance = -1.0f;
    // Null only until the constructor body fills in the default names. Clearing scrollAxisName
    // later turns scrolling off.
    System::String* scrollAxisName = nullptr;
    System::String* verticalAxisName = nullptr;
    System::String* horizontalAxisName = nullptr;
    bool commandClick = true;
    KeyCode submitKey0 = KeyCode::Return;
    KeyCode submitKey1 = KeyCode::JoystickButton0;
    // Setting a cancel key to None disables it. Update looks at the cancel keys while useMouse is
    // on and something is selected.
    KeyCode cancelKey0 = KeyCode::Escape;
    KeyCode cancelKey1 = KeyCode::JoystickButton1;
    GameObject* mTooltip = nullptr;
    // Filled by get_cachedCamera; read it through that method, since the field is null before the
    // first call.
    OrrinEngine::Camera* mCam = nullptr;
    float mTooltipTime = 0.0f;
    float mNextRaycast = 0.0f;

    // Highest depth first, an order that OnEnable restores after adding a camera. Null also means
    // that the static state has not been built, so it must not be cleared on its own.
    static inline BetterList<UICamera*>* list = nullptr;
    static inline GetKeyStateFunc* GetKeyDown = nullptr;
    static inline GetKeyStateFunc* GetKeyUp = nullptr;
    static inline GetKeyStateFunc* GetKey = nullptr;
    static inline GetAxisFunc* GetAxis = nullptr;
    // Invoked by the event-handling camera once the new size is stored and the anchors have been
    // told to update.
    static inline OnScreenResize* onScreenResize = nullptr;
    static inline OnCustomInput* onCustomInput = nullptr;
    static inline bool showTooltips = true;
    static inline OrrinEngine::Vector2 lastTouchPosition;
    static inline OrrinEngine::Vector3 lastWorldPosition;
    static inline OrrinEngine::RaycastHit lastHit;
    // Set while a camera's Update runs and null again afterwards, so it is of use inside handlers
    // and not between frames.
    static inline UICamera* current = nullptr;
    static inline OrrinEngine::Camera* currentCamera = nullptr;
    static inline ControlScheme currentScheme = ControlScheme::Controller;
    // Back to -100 at the end of each handled update, the same value a reset gives it.
    static inline int32_t currentTouchID = -100;
    static inline KeyCode currentKey = KeyCode::None;
    // While this is set, get_currentRay and get_isOverUI speak for this pointer; when it is null
    // they fall back to a default ray and to hoveredObject.
    static inline MouseOrTouch* currentTouch = nullptr;
    // Update clears it once the selection is gone or inactive, so it cannot outlive the object
    // that had the focus.
    static inline bool inputHasFocus = false;
    static inline GameObject* mGenericHandler = nullptr;
    // Chosen by the first camera to start while playing. A pointer over this object does not count
    // as being over the UI.
    static inline GameObject* fallThrough = nullptr;
    // A null delegate has no listeners, so test it before Invoke, as Update does with onScroll.
    static inline VoidDelegate* onClick = nullptr;
    static inline VoidDelegate* onDoubleClick = nullptr;
    static inline BoolDelegate* onHover = nullptr;
    static inline BoolDelegate* onPress = nullptr;
    static inline BoolDelegate* onSelect = nullptr;
    static inline FloatDelegate* onScroll = nullptr;
    static inline VectorDelegate* onDrag = nullptr;
    static inline VoidDelegate* onDragStart = nullptr;
    static inline ObjectDelegate* onDragOver = nullptr;
    static inline ObjectDelegate* onDragOut = nullptr;
    static inline VoidDelegate* onDragEnd = nullptr;
    static inline ObjectDelegate* onDrop = nullptr;
    static inline KeyCodeDelegate* onKey = nullptr;
    static inline BoolDelegate* onTooltip = nullptr;
    static inline MoveDelegate* onMouseMove = nullptr;
    // May still point at a destroyed object; get_selectedObject turns that case into null.
    static inline GameObject* mCurrentSelection = nullptr;
    static inline ScriptRuntime::ArrayOf<MouseOrTouch*>* mMouse = nullptr;
    static inline GameObject* mHover = nullptr;
    static inline MouseOrTouch* controller = nullptr;
    static inline float mNextEvent = 0.0f;
    // Touch records by ID; the collection-aware copy in mTouchRecords keeps them alive.
    static inline std::map<int32_t, MouseOrTouch*>* mTouches = nullptr;
    // Has to hold the same records as mTouches: a record kept in the map alone could be collected
    // while the map still points at it.
    static inline System::Collections::Generic::List<MouseOrTouch*>* mTouchRecords = nullptr;
    // The last screen size seen, shared so that a change is noticed once and not once per camera.
    static inline int32_t mWidth = 0;
    static inline int32_t mHeight = 0;
    static inline bool isDragging = false;
    static inline GameObject* hoveredObject = nullptr;
    // Notifications now in progress, nested ones included; 0 when none is running.
    static inline int32_t mNotifying = 0;
    static inline bool mUsingTouchEvents = true;
    static inline GetTouchCountCallback* GetInputTouchCount = nullptr;
    static inline GetTouchCallback* GetInputTouch = nullptr;

    // Puts the static state back as it is before first use; the shell's start and the tests call it.
    static void ResetStaticState();

private:
    void ProcessTouches();
    void ProcessMouse();
    void ProcessFakeTouches();
    void ProcessPress(bool pressed, float click, float drag);
    void ProcessRelease(bool isMouse, float drag);
    void ProcessOthers();
    void ProcessTooltipOnHover();
    // Cheap to repeat, as it returns at once when the state exists. A static method that reads the
    // camera list or the pointer records calls it first, since no camera may have been constructed
    // yet.
    static void EnsureStaticState();
    static bool AcceptCandidate(GameObject* go, OrrinEngine::Vector3 point);
    static bool RaycastCamera(UICamera* cam, OrrinEngine::Vector3 inPos);
    static bool PickAmongCandidates(bool fromPhysics);
    static void HitTestPointer(OrrinEngine::Vector2 pos);
    // Working record and list of the hit test, reused so that a hit test allocates nothing once they have grown;
    // 2D hit tests meet the world plane z = 0.
    static DepthEntry mHit;
    static ScriptRuntime::ScannedVector<DepthEntry> mHits;
    static const OrrinEngine::Plane m2DPlane;
};

}
