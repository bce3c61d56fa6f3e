/*
 * Connects a script behaviour to the GUI, camera and audio layers, which call in through
 * CallOnGUI, RenderImage and CallAudioFilterRead. The GUI and image entries run a pending Start
 * first and go on only if the instance survived it. The layers are reached through hook tables and
 * a host object that may be absent, so each use is guarded. The GUI state and the audio filter are
 * made on first demand, held in m_GUIState and m_AudioFilter, and given back by
 * ReleaseHostResources, which also drops the camera registrations.
 */
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptBehaviourCalls.h"
#include "Runtime/Scripting/ScriptBehaviourHostLists.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// The entries that the renderer, the immediate-mode GUI and the audio module call, and the behaviour's part
// in their lists. As elsewhere, `this` is not touched after a script call until the instance is known to be
// still attached.

namespace
{
bool IsActive(const ScriptBehaviour& behaviour)
{
    Orrin::GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

bool EventUsed(const ScriptGUIHooks* hooks)
{
    return hooks != nullptr && hooks->currentEventType != nullptr && hooks->currentEventType() == kGUIEventUsed;
}

// The values become the method's integer arguments in the order listed. A method the script side
// lacks is skipped.
void InvokeGUIUtility(ScriptingMethodPtr method, std::initializer_list<int32_t> values, int32_t instanceID)
{
    if (!method)
        return;
    ScriptingInvocation invocation(method);
    for (int32_t value : values)
        invocation.arguments.AddInt(value);
    invocation.objectInstanceID = instanceID;
    invocation.Invoke();
}
} // namespace

bool ScriptBehaviour::CallOnGUI(int layoutMode, int skinMode)
{
    ScriptingObjectPtr instance = GetInstance();
    ScriptingMethodPtr guiMethod = GetMethod(kSlotGUI);
    if (instance == nullptr || !guiMethod)
        return false;
    // Start is script code and may destroy the behaviour, hence the attachment check before any
    // member is used again.
    CallStartIfNeeded();
    if (!IsInstanceAttached(instance))
        return false;

    // Clip and object state are opened before the script's GUI pass and closed after it in reverse
    // order: endGUI, endObjectState, endClip.
    const ScriptGUIHooks* hooks = GetScriptGUIHooks();
    if (hooks != nullptr && hooks->beginClip != nullptr)
        hooks->beginClip();
    if (hooks != nullptr && hooks->setObjectState != nullptr)
        hooks->setObjectState(GetObjectGUIState());

    // Copied while the behaviour is known to exist. OnGUI may destroy it, so everything after that
    // call works from locals alone.
    const int32_t instanceID = GetInstanceID();
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    // The script side takes the skin mode first and the layout mode last, unlike this function:
    // CallOnGUI(1, 2) on instance 40 passes 2, 40, 1.
    InvokeGUIUtility(common.beginGUI, {skinMode, instanceID, layoutMode}, instanceID);
    ScriptingExceptionPtr exception = nullptr;
    // The exception is captured rather than logged, because the script side must first say whether
    // it is one that ends the pass quietly.
    InvokeScriptMethodCapture(guiMethod, instance, &exception);

    if (exception == nullptr)
    {
        InvokeGUIUtility(common.endGUI, {layoutMode}, instanceID);
        if (hooks != nullptr && hooks->endObjectState != nullptr)
            hooks->endObjectState();
        if (hooks != nullptr && hooks->endClip != nullptr)
            hooks->endClip();
        return EventUsed(hooks);
    }

    // The script side closes its GUI pass; an exception it knows (a layout change mid-event) ends it quietly.
    bool handled = false;
    ScriptingInvocation fromException("OrrinEngine.dll", "OrrinEngine", "GUIUtility", "EndGUIFromException");
    if (fromException.method)
    {
        fromException.arguments.AddObject(reinterpret_cast<ScriptingObjectPtr>(exception));
        fromException.objectInstanceID = instanceID;
        handled = fromException.InvokeBool();
    }
    // This path calls endThroughException, ahead of endObjectState, where the normal path calls
    // endClip last.
    if (hooks != nullptr && hooks->endThroughException != nullptr)
        hooks->endThroughException();
    if (hooks != nullptr && hooks->endObjectState != nullptr)
        hooks->endObjectState();
    // A handled exception is not logged, and the event's state is reported as after a normal pass.
    // An unhandled one gives false even if the event was used.
    if (handled)
        return EventUsed(hooks);
    LogScriptException(exception, instanceID, "");
    return false;
}

void* ScriptBehaviour::GetObjectGUIState()
{
    const ScriptGUIHooks* hooks = GetScriptGUIHooks();
    // If no state can be made yet, the field stays null and the next call tries again.
    if (m_GUIState == nullptr && hooks != nullptr && hooks->createObjectState != nullptr)
        m_GUIState = hooks->createObjectState();
    return m_GUIState;
}

void ScriptBehaviour::RenderImage(Object* source, Object* destination)
{
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr)
        return;
    CallStartIfNeeded();
    if (!IsInstanceAttached(instance))
        return;
    ScriptingMethodPtr method = GetMethod(kSlotRenderImage);
    if (!method)
        return;
    // Script objects are passed as the pointers themselves; the final 2 in the invoke is the
    // length of this array.
    void* arguments[2] = {GetOrCreateScriptingWrapper(source), GetOrCreateScriptingWrapper(destination)};
    ScriptingExceptionPtr exception = nullptr;
    const int32_t instanceID = GetInstanceID();
    ScriptingInvokeMethod(method, instance, arguments, &exception, 2);
    if (exception != nullptr)
        LogScriptException(exception, instanceID, "");
}

void ScriptBehaviour::ImageEffectCallback(Behaviour* behaviour, Object* source, Object* destination)
{
    // The cast holds because AddImageFilterToCamera registers this callback together with a
    // ScriptBehaviour.
    static_cast<ScriptBehaviour*>(behaviour)->RenderImage(source, destination);
}

Behaviour* ScriptBehaviour::FindCamera() const
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Behaviour*>(gameObject->FindComponentOfExactClass(kCameraClassID))
                                 : nullptr;
}

void ScriptBehaviour::AddImageFilterToCamera()
{
    ScriptingMethodPtr method = GetMethod(kSlotRenderImage);
    if (!method)
        return;
    Behaviour* camera = FindCamera();
    if (camera == nullptr)
        return;
    const BehaviourScriptClasses& classes = GetBehaviourScriptClasses();
    ImageFilter filter{this, &ImageEffectCallback, false, false};
    // The flags come from attributes on the script's OnRenderImage method. If the attribute class
    // is not available, the flag stays false.
    filter.transformsToLDR = classes.imageEffectTransformsToLDR &&
                             ScriptingMethodHasAttribute(method, classes.imageEffectTransformsToLDR);
    filter.opaque = classes.imageEffectOpaque && ScriptingMethodHasAttribute(method, classes.imageEffectOpaque);
    AddCameraImageFilter(camera->GetInstanceID(), filter);
}

void ScriptBehaviour::RemoveImageFilterFromCamera()
{
    if (!GetMethod(kSlotRenderImage))
        return;
    // The behaviour and callback pair identifies the entry, so these must be the same two values
    // that were registered.
    if (Behaviour* camera = FindCamera())
        RemoveCameraImageFilter(camera->GetInstanceID(), this, &ImageEffectCallback);
}

void* ScriptBehaviour::GetOrCreateAudioFilterDSP()
{
    ScriptAudioFilterHost* host = GetScriptAudioFilterHost();
    if (host == nullptr)
        return nullptr;
    if (m_AudioFilter == nullptr)
    {
        // These conditions guard creation only. Once a filter exists it is used even while the
        // game object is inactive.
        if (!GetMethod(kSlotAudioFilterRead) || !IsActive(*this))
            return nullptr;
        m_AudioFilter = host->CreateCustomFilter(*this);
        if (m_AudioFilter == nullptr)
            return nullptr;
    }
    return host->GetOrCreateDSP(m_AudioFilter);
}

void* ScriptBehaviour::GetAudioFilterDSP()
{
    ScriptAudioFilterHost* host = GetScriptAudioFilterHost();
    return host != nullptr && m_AudioFilter != nullptr ? host->GetDSP(m_AudioFilter) : nullptr;
}

// Goes through the creating getter, so setting the bypass, even to false, can bring the filter
// into being. GetAudioFilterDSP above never creates one.
void ScriptBehaviour::SetAudioFilterBypass(bool bypass)
{
    ScriptAudioFilterHost* host = GetScriptAudioFilterHost();
    if (host == nullptr)
        return;
    if (void* dsp = GetOrCreateAudioFilterDSP())
        host->SetBypass(dsp, bypass);
}

bool ScriptBehaviour::CallAudioFilterRead(ScriptingArrayPtr samples, int32_t channels)
{
    ScriptingObjectPtr instance = GetInstance();
    ScriptingMethodPtr method = GetMethod(kSlotAudioFilterRead);
    if (instance == nullptr || !method)
        return false;
    // The array is a script object and is passed as its pointer, while the channel count is a
    // plain integer and is passed by address. Start is not run from here, unlike in the GUI and
    // image entries.
    void* arguments[2] = {samples, &channels};
    ScriptingExceptionPtr exception = nullptr;
    const int32_t instanceID = GetInstanceID();
    ScriptingInvokeMethod(method, instance, arguments, &exception, 2);
    if (exception == nullptr)
        return true;
    LogScriptException(exception, instanceID, "");
    return false;
}

void ScriptBehaviour::ReleaseHostResources()
{
    // Removes by behaviour, not by camera, so it needs neither a camera on the game object nor the
    // method lookup of RemoveImageFilterFromCamera.
    RemoveImageFiltersOf(this);
    const ScriptGUIHooks* hooks = GetScriptGUIHooks();
    if (m_GUIState != nullptr && hooks != nullptr && hooks->destroyObjectState != nullptr)
        hooks->destroyObjectState(m_GUIState);
    // Both fields are cleared after their release, so a second call has nothing to free twice.
    m_GUIState = nullptr;
    if (m_AudioFilter != nullptr)
        if (ScriptAudioFilterHost* host = GetScriptAudioFilterHost())
            host->DestroyFilter(m_AudioFilter);
    m_AudioFilter = nullptr;
}
