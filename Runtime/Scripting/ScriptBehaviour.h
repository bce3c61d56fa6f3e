#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class ScriptAsset;
class ScriptAssetCache;
class TypeTree;
struct Coroutine;
struct MessagePayload;

// The intrusive list of a behaviour's running coroutines.
struct CoroutineListHead
{
    Coroutine* first = nullptr;
    Coroutine* last = nullptr;
    bool empty() const { return first == nullptr; }
};

// The component that attaches an instance of a script class to a game object (or, for scriptable objects,
// stands alone). Every script method it calls comes from the method cache of its class.
class ScriptBehaviour : public Behaviour
{
    DECLARE_OBJECT_CLASS(ScriptBehaviour, Behaviour, 114)

    ScriptBehaviour(MemLabelId label, ObjectCreationMode mode);
    ~ScriptBehaviour() override;

    // The class's start-up and shutdown hooks: the engine-message handler pair.
    static void InitializeClass();
    static void CleanupClass();

    DECLARE_TRANSFER_FUNCTIONS()

    // Object, Component and Behaviour operations.
    bool ReleaseMainThreadResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void PostReset() override { CallReset(); }
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool IsScriptBehaviour() const override { return true; }
    uint32_t ComputeMessageMask() override;
    void WillDestroyComponent() override;
    void Deactivate(DeactivateOperation operation) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Script and instance.
    void SetScript(const PPtr<ScriptAsset>& script, ScriptingObjectPtr instance = nullptr);
    void SetScriptFromClass(ScriptingClassPtr klass, ScriptingObjectPtr instance = nullptr);
    void CopyScriptFrom(ScriptBehaviour& source);
    void SetScriptClassAndInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance);
    void CreateScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance, ScriptAsset* script);
    ScriptingClassPtr CheckScriptClass();
    ScriptingClassPtr GetScriptClass() const;
    int GetScriptType() const;
    std::string GetScriptClassName() const;
    std::string GetScriptFullClassName() const;
    const PPtr<ScriptAsset>& GetScript() const { return m_Script; }
    // Stores the reference without resolving it or making an instance: for writers that do not load scripts
    // (the data builder). Reading the behaviour back goes through SetScript.
    void SetScriptReferenceForWriting(const PPtr<ScriptAsset>& script) { m_Script = script; }
    ScriptAssetCache* GetScriptCache() const { return m_ScriptCache; }
    ScriptingObjectPtr GetInstance() const { return reinterpret_cast<ScriptingObjectPtr>(GetCachedScriptingObject()); }
    // The instance still points back to this behaviour (destruction clears that).
    static bool IsInstanceAttached(ScriptingObjectPtr instance);
    bool IsAwakeCalled() const { return m_AwakeCalled; }
    bool IsStartCalled() const { return m_StartCalled; }
    bool IsDestroying() const { return m_Destroying; }
    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool value) { m_UseGUILayout = value; }

    // Calling script methods.
    bool CallMethod(ScriptingMethodPtr method);
    bool CallMethodByName(const char* name);
    ScriptingMethodPtr FindMethod(const char* name) const;
    ScriptingMethodPtr GetMethod(int slot) const;
    bool WillUnloadScriptableObject();
    void CallReset();

    // Lifecycle and dispatch.
    void CallAwake();
    void CallStartIfNeeded();
    void CallUpdateMethod(int slot);
    void RenderObject();
    // The GUI manager's call for one event; true when the event ended up used.
    bool CallOnGUI(int layoutMode, int skinMode);
    // The behaviour's own GUI state (its control identifiers), made by the GUI layer on first use and freed with
    // the behaviour; null without a GUI layer.
    void* GetObjectGUIState();
    // The image-effect callback: OnRenderImage with the script objects of the two render textures.
    void RenderImage(Object* source, Object* destination);
    static void ImageEffectCallback(Behaviour* behaviour, Object* source, Object* destination);
    // The audio filter: made on demand only for a script with OnAudioFilterRead on an active game object.
    void* GetOrCreateAudioFilterDSP();
    void* GetAudioFilterDSP();
    void SetAudioFilterBypass(bool bypass);
    // The custom filter the audio module made for the behaviour, or null.
    void* GetAudioFilter() const { return m_AudioFilter; }
    // The custom filter's call, on the audio thread: OnAudioFilterRead(samples, channels). False when there was
    // nothing to call or the method raised (the exception is logged).
    bool CallAudioFilterRead(ScriptingArrayPtr samples, int32_t channels);
    static void HandleEngineMessage(Object* receiver, int messageIndex, MessagePayload& payload);
    static bool CanHandleMessage(Object* receiver, int messageIndex, MessagePayload& payload);

    // Coroutines.
    Coroutine* StartCoroutine(ScriptingObjectPtr enumerator, ScriptingMethodPtr method);
    ScriptingObjectPtr StartCoroutineFromEnumeratorManaged(ScriptingObjectPtr enumerator);
    ScriptingObjectPtr StartCoroutineManaged(const char* name, ScriptingObjectPtr argument);
    Coroutine* StartCoroutineByName(const char* name, ScriptingObjectPtr argument);
    Coroutine* InvokeMethodOrCoroutine(ScriptingMethodPtr method, ScriptingObjectPtr argument);
    Coroutine* TryStartCoroutineFromResult(ScriptingMethodPtr method, ScriptingObjectPtr result);
    void StopCoroutineByName(const char* name);
    void StopCoroutineByEnumerator(ScriptingObjectPtr enumerator);
    void StopCoroutineByHandle(Coroutine* coroutine);
    void StopAllCoroutines();
    CoroutineListHead& GetCoroutines() { return m_Coroutines; }

    // Delayed calls by name.
    void InvokeDelayed(ScriptingStringPtr name, float time, float repeatRate);
    void CancelInvoke(ScriptingStringPtr name);
    void CancelInvokeAll();
    bool IsInvoking(const char* name) const;

private:
    void ReleaseScriptInstance();
    void UnlinkFromAllLists();
    template <int Slot>
    void DispatchUpdate();
    // Lets the managers call the typed entries straight from their lists while the steady state holds.
    void RefreshDirectCalls();
    // The camera of the game object (the exact class), or null.
    Behaviour* FindCamera() const;
    void AddImageFilterToCamera();
    void RemoveImageFilterFromCamera();
    void ReleaseHostResources();
    int GetExecutionOrder() const;
    ScriptAsset* ResolveScript() const;

    // The per-frame path's fields come first: the flags fill the tail of the base class, so with the object
    // header they make one 64-byte run and a call touches as few cache lines as it can.
    bool m_AwakeCalled;
    bool m_StartCalled;
    // The instance is of the cache's class itself, so its cached methods are the ones that run for it.
    bool m_InstanceOfCacheClass;
    bool m_UseGUILayout;
    bool m_Destroying;
    const ScriptingMethodPtr* m_Methods;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    ScriptAssetCache* m_ScriptCache;
    PPtr<ScriptAsset> m_Script;
    std::string m_Name;
    CoroutineListHead m_Coroutines;
    BehaviourListNode m_GUINode;
    BehaviourListNode m_RenderObjectNode;
    void* m_GUIState;
    void* m_AudioFilter;
};

// The cloning path's copy of a behaviour's script (a fresh instance; fields come with the serialized copy).
void CopyScriptBehaviourScript(ScriptBehaviour& destination, ScriptBehaviour& source);
// Reset, the operation that follows it, then AwakeFromLoad with the created-from-code mode.
void ResetAndAwakeFromCreation(Object* object);
// The object itself when its class derives from ScriptBehaviour, else null (null too for null).
ScriptBehaviour* CastToScriptBehaviour(Object* object);
// The first component of the game object derived from the class; for ScriptBehaviour, the first script component
// whose instance is of the script's class or derived from it (null without a script or its class). Nothing in the
// engine asks for it yet.
Orrin::Component* GetComponentOrScriptOfType(Orrin::GameObject& gameObject, int classID, ScriptAsset* script);
// "name (type)": the type is the script's full class name for a script component, else the engine's class name
// under the script namespace; "null" for null.
std::string ObjectToString(Object* object);
// AttributeHelperEngine.GetRequiredComponents for the class; null without the method or on an exception.
ScriptingArrayPtr GetRequiredComponentsForClass(ScriptingClassPtr klass);

// Where the script-field serializer writes, reads, remaps and describes a behaviour's instance fields.
// Installed by the field serializer; without it a behaviour transfers only its own fields.
struct ScriptBehaviourFieldTransfer
{
    void (*write)(ScriptBehaviour& behaviour, BinaryWriteTransfer& transfer);
    void (*read)(ScriptBehaviour& behaviour, BinaryReadTransfer& transfer);
    void (*remap)(ScriptBehaviour& behaviour, PPtrRemapTransfer& transfer);
    void (*typeTree)(ScriptBehaviour& behaviour, TypeTreeBuilder& transfer);
    // A new element of the class array whose element node is given, as its class constructs it; false when the
    // element is no class the instance's fields lead to.
    bool (*defaultElement)(ScriptBehaviour& behaviour, const TypeTree& element, BinaryWriteTransfer& transfer);
};
void SetScriptBehaviourFieldTransfer(const ScriptBehaviourFieldTransfer* transfer);
