/*
 * Takes a behaviour through Awake, OnEnable, Start, the per-frame calls, OnDisable and OnDestroy,
 * and delivers engine messages to its script. Joining the managers links it into the lists its
 * methods call for, and leaving unlinks it before OnDisable runs. Start is held back until a
 * delayed call, a per-frame call or a render call first needs it. Flags for Awake, Start and
 * destruction are set before the script code they guard, so re-entry cannot repeat it. Once Start
 * has run, per-frame calls can use a typed entry stored in the method or its list node.
 */
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PhysicsInterface.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptBehaviourCalls.h"
#include "Runtime/Scripting/ScriptBehaviourHostLists.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

// When the engine calls a behaviour's script: lifecycle, per-frame entries and engine messages. A script call
// may destroy or disable its own behaviour, so after each one the instance (kept in a local: the behaviour may
// be gone) is tested for still being attached before `this` is touched again.

namespace
{
constexpr float kDueAtOnce = -10.0f;
// Includes the start-up frame, which the mode for script-requested delayed calls leaves out.
constexpr int kDelayedStartMode = kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame;
constexpr int kAnimationAwakeBit = 16;

bool IsScriptableObjectType(int type)
{
    return type == kScriptTypeScriptableObject || type == kScriptTypeEditorScriptableObject;
}

// Start may already have run from an update or render call by the time this comes due;
// CallStartIfNeeded then does nothing.
void DelayedStartCall(Object* object, void*)
{
    auto* behaviour = static_cast<ScriptBehaviour*>(object);
    if (behaviour->GetInstance() != nullptr)
        behaviour->CallStartIfNeeded();
}

bool IsGameObjectActive(const ScriptBehaviour& behaviour)
{
    Orrin::GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

const EngineMessage* FindMessage(const char* name)
{
    for (EngineMessage* message : GetEngineMessageList())
        if (std::string_view(message->name) == name)
            return message;
    return nullptr;
}

// A negative index is rejected because it would address a slot below the message slots.
bool HasMessageMethod(const ScriptBehaviour& behaviour, const EngineMessage* message)
{
    return message != nullptr && message->index >= 0 &&
           behaviour.GetMethod(kScriptMessageSlotBase + message->index);
}
} // namespace

// An Awake that fails disables the behaviour, provided the script call has not detached the
// instance. The flag is set even when the script has no Awake, because OnDisable and OnDestroy
// depend on it.
void ScriptBehaviour::CallAwake()
{
    m_AwakeCalled = true;
    if (ScriptingMethodPtr awake = GetMethod(kSlotAwake))
    {
        ScriptingObjectPtr instance = GetInstance();
        if (!CallMethod(awake) && IsInstanceAttached(instance))
            SetEnabled(false);
    }
}

// Runs the script's Main and then its Start, at most once while the flag stays set. Either may be
// a coroutine. If Main destroys the behaviour, Start is skipped.
void ScriptBehaviour::CallStartIfNeeded()
{
    if (m_StartCalled)
        return;
    m_StartCalled = true;
    // Must follow the flag: RefreshDirectCalls clears the direct calls for as long as Start has
    // not been called.
    RefreshDirectCalls();
    ScriptingObjectPtr instance = GetInstance();
    if (ScriptingMethodPtr main = GetMethod(kSlotCoroutineMain))
    {
        InvokeMethodOrCoroutine(main, nullptr);
        if (!IsInstanceAttached(instance))
            return;
    }
    if (ScriptingMethodPtr start = GetMethod(kSlotCoroutineStart))
        InvokeMethodOrCoroutine(start, nullptr);
}

void ScriptBehaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr)
        gameObject->RecomputeMessageMask();
    ScriptingObjectPtr instance = GetInstance();
    if (instance != nullptr)
    {
        const bool active = gameObject != nullptr && gameObject->IsActiveInHierarchy();
        // The animation notice goes only to a behaviour on an active game object, and it comes
        // before any Awake made below.
        if ((mode & kAnimationAwakeBit) != 0 && active)
            if (ScriptingMethodPtr applied = GetMethod(kSlotDidApplyAnimationProperties))
            {
                CallMethod(applied);
                if (!IsInstanceAttached(instance))
                    return;
            }
        // Wakes only what AddToManager will not. A disabled behaviour on an active game object
        // gets Awake here, while an enabled one is left for AddToManager. On an inactive game
        // object a normal behaviour gets neither yet. Scriptable object types are woken even
        // without an active game object.
        if (!(GetEnabled() && active) && !m_AwakeCalled && (active || IsScriptableObjectType(GetScriptType())))
        {
            CallAwake();
            if (!IsInstanceAttached(instance))
                return;
            // Scriptable object types get OnEnable straight after Awake; WillDestroyComponent
            // makes the matching OnDisable call.
            if (IsScriptableObjectType(GetScriptType()))
                if (ScriptingMethodPtr enable = GetMethod(kSlotOnEnable))
                {
                    CallMethod(enable);
                    if (!IsInstanceAttached(instance))
                        return;
                }
        }
    }
    Super::AwakeFromLoad(mode);
}

// Links the behaviour into its lists before Awake and OnEnable run, so script code that disables
// or destroys it finds the nodes already in place. The image filter and the audio filter come last
// and are reached only if the behaviour is still attached and enabled.
void ScriptBehaviour::AddToManager()
{
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr)
        return;
    // Ensures Start runs even for a script with no per-frame method. If an update comes first it
    // runs Start itself, and this call then finds the flag set.
    if (GetMethod(kSlotCoroutineStart) || GetMethod(kSlotCoroutineMain))
        if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
            manager->ScheduleCall(&DelayedStartCall, this, kDueAtOnce, nullptr, 0.0f, nullptr, kDelayedStartMode);
    const int order = GetExecutionOrder();
    if (GetMethod(kSlotUpdate))
        GetBehaviourManager().InsertIntoOrderList(order, m_UpdateNode);
    if (GetMethod(kSlotFixedUpdate))
        GetFixedBehaviourManager().InsertIntoOrderList(order, m_FixedUpdateNode);
    if (GetMethod(kSlotLateUpdate))
        GetLateBehaviourManager().InsertIntoOrderList(order, m_LateUpdateNode);
    // Has to come after the insertions, because a node outside a list is ignored when direct calls
    // are set. For a behaviour enabled again after Start this restores its direct calls; before
    // Start it clears them.
    RefreshDirectCalls();
    if (GetMethod(kSlotRenderObject))
        GetRenderObjectList().push_back(m_RenderObjectNode);
    if (GetMethod(kSlotGUI))
        GetGUIBehaviourList().push_back(m_GUINode);

    // Awake happens only on the first enabling; later ones go straight to OnEnable.
    if (!m_AwakeCalled)
    {
        CallAwake();
        if (!IsInstanceAttached(instance) || !GetEnabled())
            return;
    }
    if (ScriptingMethodPtr enable = GetMethod(kSlotOnEnable))
        if (IsGameObjectActive(*this))
        {
            CallMethod(enable);
            if (!IsInstanceAttached(instance) || !GetEnabled())
                return;
        }
    AddImageFilterToCamera();
    SetAudioFilterBypass(false);
}

void ScriptBehaviour::RemoveFromManager()
{
    // Comes before the instance test so that a behaviour without a script instance also leaves the
    // lists.
    UnlinkFromAllLists();
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr)
        return;
    RemoveImageFilterFromCamera();
    // A behaviour that never had Awake gets no OnDisable.
    if (m_AwakeCalled)
    {
        if (ScriptingMethodPtr disable = GetMethod(kSlotOnDisable))
            CallMethod(disable);
        if (IsInstanceAttached(instance))
            if (ScriptingMethodPtr disable = GetMethod(kSlotOnDisableInternal))
                CallMethod(disable);
    }
    // Drops a Start still waiting to run; AddToManager schedules a new one when the behaviour is
    // enabled again. The attachment test stands first because GetMethod and the rest of the line
    // use the behaviour, which OnDisable may have destroyed.
    if (IsInstanceAttached(instance) && (GetMethod(kSlotCoroutineStart) || GetMethod(kSlotCoroutineMain)))
        if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
            manager->CancelCalls(this, &DelayedStartCall);
    if (IsInstanceAttached(instance))
        SetAudioFilterBypass(true);
}

// The full path for a per-frame call: it runs Start if that is still due, then checks again that
// the call should go ahead before invoking the method.
void ScriptBehaviour::CallUpdateMethod(int slot)
{
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr)
        return;
    if (!m_StartCalled)
    {
        CallStartIfNeeded();
        if (!IsInstanceAttached(instance))
            return;
    }
    ScriptingMethodPtr method = m_Methods[slot];
    // Start may have disabled the behaviour or deactivated its game object. The call is dropped
    // only when the behaviour is out of the managers and its game object is inactive as well.
    if (!method || (!IsAddedToManager() && !IsGameObjectActive(*this)))
        return;
    // The typed entry is used only for an instance of the cache's own class. Other instances go
    // through the general invoke, which logs an exception against this behaviour.
    if (m_InstanceOfCacheClass && method.spare != nullptr)
        InvokeTypedEntry(method, instance, *this);
    else
        InvokeScriptMethodNoArgs(method, instance, GetInstanceID());
}

// The short path shared by the three per-frame calls, with the slot fixed at compile time. If any
// test fails, or the method has no typed entry in spare, CallUpdateMethod takes over and repeats
// the checks in full, so nothing may be changed here before falling through.
template <int Slot>
inline void ScriptBehaviour::DispatchUpdate()
{
    // The steady state, tested on the object's first cache line: started, an instance of the cache's own
    // class, and in the managers, which means enabled on an active game object (deactivation takes it out
    // first), so the game object is not visited. Anything else takes the full path.
    ScriptingObjectPtr instance = GetInstance();
    if (instance != nullptr && m_StartCalled && m_InstanceOfCacheClass && IsAddedToManager()) [[likely]]
    {
        const ScriptingMethodPtr& method = m_Methods[Slot];
        if (method.spare != nullptr) [[likely]]
        {
            InvokeTypedEntry(method, instance, *this);
            return;
        }
    }
    CallUpdateMethod(Slot);
}

namespace
{
// Rebuilds a method handle from the raw pointers kept in the list node. The typed entry travels
// separately from the method and has to be put back into spare before the call.
void CallTypedEntryDirect(Behaviour& owner, void* instance, void* entry, const void* method)
{
    auto* runtimeMethod = static_cast<const ScriptRuntime::MethodInfo*>(method);
    ScriptingMethodPtr typed(const_cast<ScriptRuntime::MethodInfo*>(runtimeMethod));
    typed.spare = entry;
    InvokeTypedEntry(typed, static_cast<ScriptingObjectPtr>(instance), owner);
}

// Stores the instance, typed entry and method in the node, or clears them when there is no
// instance or no typed entry. The node keeps raw copies, so a change to any of the three needs
// another refresh.
void SetDirectCall(BehaviourListNode& node, ScriptingObjectPtr instance, const ScriptingMethodPtr* methods, int slot)
{
    if (!node.IsInList())
        return;
    if (instance != nullptr && methods[slot].spare != nullptr)
        node.SetDirectCall(&CallTypedEntryDirect, instance, methods[slot].spare, methods[slot].method);
    else
        node.ClearDirectCall();
}
} // namespace

void ScriptBehaviour::RefreshDirectCalls()
{
    // The same steady state as DispatchUpdate's; everything that ends it (disabling, deactivation,
    // destruction, a new script or instance) either leaves the lists or comes back here.
    ScriptingObjectPtr instance = GetInstance();
    // Until Start has run the nodes must stay without direct calls, because a direct call goes
    // straight to the method and would skip the Start check in CallUpdateMethod.
    if (instance == nullptr || !m_StartCalled || !m_InstanceOfCacheClass || m_Methods == nullptr)
    {
        m_UpdateNode.ClearDirectCall();
        m_FixedUpdateNode.ClearDirectCall();
        m_LateUpdateNode.ClearDirectCall();
        return;
    }
    SetDirectCall(m_UpdateNode, instance, m_Methods, kSlotUpdate);
    SetDirectCall(m_FixedUpdateNode, instance, m_Methods, kSlotFixedUpdate);
    SetDirectCall(m_LateUpdateNode, instance, m_Methods, kSlotLateUpdate);
}

void ScriptBehaviour::Update()
{
    DispatchUpdate<kSlotUpdate>();
}

void ScriptBehaviour::FixedUpdate()
{
    DispatchUpdate<kSlotFixedUpdate>();
}

void ScriptBehaviour::LateUpdate()
{
    DispatchUpdate<kSlotLateUpdate>();
}

// Rendering can be the first thing to reach a behaviour, so Start is run here too if it is still
// due.
void ScriptBehaviour::RenderObject()
{
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr)
        return;
    CallStartIfNeeded();
    if (!IsInstanceAttached(instance))
        return;
    // The game object is tested after Start, which may have deactivated it.
    if (ScriptingMethodPtr render = GetMethod(kSlotRenderObject))
        if (IsGameObjectActive(*this))
            CallMethod(render);
}

// Delivers one engine message: finds the script method in the message's slot, turns the payload
// into at most one argument, invokes the method, and offers its result as a coroutine. Without an
// instance or a method it does nothing.
void ScriptBehaviour::HandleEngineMessage(Object* receiver, int messageIndex, MessagePayload& payload)
{
    auto* self = static_cast<ScriptBehaviour*>(receiver);
    ScriptingObjectPtr instance = self->GetInstance();
    if (instance == nullptr)
        return;
    ScriptingMethodPtr method = self->GetMethod(kScriptMessageSlotBase + messageIndex);
    if (!method)
        return;
    const EngineMessage message = GetMessageDispatchTable().GetEngineMessage(messageIndex);
    // A disabled behaviour still receives messages that lack this option.
    if (!self->GetEnabled() && message.HasOption(kEnabledScriptsOnly))
        return;

    // A method may leave out the message's parameter; it is then called with no arguments,
    // whatever the payload holds.
    const int parameters = ScriptingMethodGetParameterCount(method);
    void* arguments[1] = {nullptr};
    // Numbers and booleans are passed by address, so these locals are declared outside the switch
    // to stay alive until the invoke below.
    int32_t value = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    switch (payload.type)
    {
    case kMessageParameterNone:
        break;
    case kMessageParameterInt:
        value = payload.intValue;
        arguments[0] = &value;
        break;
    case kMessageParameterBool:
        // Either field can make the value true: an integer of 0 with the boolean set still passes
        // true.
        boolValue = payload.intValue != 0 || payload.boolValue;
        arguments[0] = &boolValue;
        break;
    case kMessageParameterFloat:
        floatValue = payload.floatValue;
        arguments[0] = &floatValue;
        break;
    case kMessageParameterScriptObject:
    {
        auto* object = static_cast<ScriptingObjectPtr>(payload.scriptObject);
        // Only a real object meant for a declared parameter is checked against its type. A
        // mismatch logs an error and drops the message; a null object is passed on as null.
        if (object != nullptr && parameters > 0)
        {
            ScriptingTypePtr type = ScriptingMethodGetParameterType(method, 0);
            if (type && !ScriptingIsSubclassOf(object->GetClass(), type->klass))
            {
                ErrorStringObject(FormatToString("%s couldn't be called because the expected parameter %s doesn't "
                                                 "match %s.",
                                                 ScriptingMethodGetName(method), ScriptingClassGetName(type->klass),
                                                 ScriptingClassGetName(object->GetClass())),
                                  self->GetInstanceID());
                return;
            }
        }
        arguments[0] = object;
        break;
    }
    case kMessageParameterCollision:
    {
        // The script collision is built only for a method that takes one.
        IPhysics* physics = GetPhysicsInterface();
        arguments[0] = physics != nullptr && parameters > 0 ? physics->ConvertCollision(payload.pointerValue) : nullptr;
        break;
    }
    case kMessageParameterCollision2D:
        // The 2D physics module makes its script collision objects; without it the message carries nothing.
        arguments[0] = payload.scriptObject;
        break;
    default:
        // Every other payload type is taken to carry a pointer to an engine object, which reaches
        // the script as its wrapper. A new payload type that carries something else needs its own
        // case above.
        arguments[0] = GetOrCreateScriptingWrapper(static_cast<Object*>(payload.pointerValue));
        break;
    }
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = ScriptingInvokeMethod(method, instance, parameters > 0 ? arguments : nullptr,
                                                      &exception, parameters > 0 ? 1 : 0);
    if (exception != nullptr)
    {
        LogScriptException(exception, self->GetInstanceID(), "");
        return;
    }
    // The method may have returned a coroutine to start. It needs a live behaviour to own it, so
    // the result is ignored if the call detached the instance.
    if (result != nullptr && IsInstanceAttached(instance))
        self->TryStartCoroutineFromResult(method, result);
}

// Looks only for an instance and a method. It does not test whether the behaviour is enabled, so
// it can answer true for a message that HandleEngineMessage then drops.
bool ScriptBehaviour::CanHandleMessage(Object* receiver, int messageIndex, MessagePayload&)
{
    auto* self = static_cast<ScriptBehaviour*>(receiver);
    return self->GetInstance() != nullptr && self->GetMethod(kScriptMessageSlotBase + messageIndex);
}

// Builds the bits for the messages this script has methods for. A script with OnCollisionEnter and
// OnWillRenderObject gives 2 | 16 = 18; one with none of the messages below gives 0.
uint32_t ScriptBehaviour::ComputeMessageMask()
{
    if (GetInstance() == nullptr)
        return 0;
    // Each lookup happens once, on the first call that finds an instance, and its result is kept.
    // A message absent from the list at that moment stays null, and its bit is never set
    // afterwards.
    static const EngineMessage* const kStay = FindMessage("OnCollisionStay");
    static const EngineMessage* const kEnter = FindMessage("OnCollisionEnter");
    static const EngineMessage* const kExit = FindMessage("OnCollisionExit");
    static const EngineMessage* const kWillRender = FindMessage("OnWillRenderObject");
    static const EngineMessage* const kAnimatorMove = FindMessage("OnAnimatorMove");
    static const EngineMessage* const kAnimatorIK = FindMessage("OnAnimatorIK");
    static const EngineMessage* const kEnter2D = FindMessage("OnCollisionEnter2D");
    static const EngineMessage* const kExit2D = FindMessage("OnCollisionExit2D");
    static const EngineMessage* const kStay2D = FindMessage("OnCollisionStay2D");
    uint32_t mask = 0;
    if (HasMessageMethod(*this, kStay))
        mask |= 1;
    // Enter and exit share one bit while stay has its own; the three 2D collision messages share a
    // single bit.
    if (HasMessageMethod(*this, kEnter) || HasMessageMethod(*this, kExit))
        mask |= 2;
    if (HasMessageMethod(*this, kWillRender))
        mask |= 16;
    if (HasMessageMethod(*this, kAnimatorMove))
        mask |= 64;
    if (HasMessageMethod(*this, kAnimatorIK))
        mask |= 128;
    if (HasMessageMethod(*this, kEnter2D) || HasMessageMethod(*this, kExit2D) || HasMessageMethod(*this, kStay2D))
        mask |= 256;
    return mask;
}

void ScriptBehaviour::WillDestroyComponent()
{
    // The object model ignores the hook's answer; OnDestroy runs (only after Awake) and that is all.
    if (m_Destroying)
    {
        ErrorStringObject("DestroyImmediate should not be called on the same game object when destroying a "
                          "ScriptBehaviour",
                          GetInstanceID());
        return;
    }
    // Set before any script code runs, so a script that destroys the behaviour again from
    // OnDisable or OnDestroy ends in the error above instead of a second round of calls.
    m_Destroying = true;
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr || !m_AwakeCalled)
        return;
    // Scriptable object types get their OnDisable here, just before OnDestroy, as the counterpart
    // of the OnEnable made in AwakeFromLoad.
    if (IsScriptableObjectType(GetScriptType()))
    {
        if (ScriptingMethodPtr disable = GetMethod(kSlotOnDisable))
            CallMethod(disable);
        if (IsInstanceAttached(instance))
            if (ScriptingMethodPtr disable = GetMethod(kSlotOnDisableInternal))
                CallMethod(disable);
    }
    if (IsInstanceAttached(instance))
        if (ScriptingMethodPtr destroy = GetMethod(kSlotOnDestroy))
            CallMethod(destroy);
}

void ScriptBehaviour::Deactivate(DeactivateOperation operation)
{
    // Coroutines are stopped before the base class carries out the deactivation.
    StopAllCoroutines();
    Super::Deactivate(operation);
}
