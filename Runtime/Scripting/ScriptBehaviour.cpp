/*
 * Ties an engine object to an instance of a script class. Loading or setting a script leads
 * through SetScript or SetScriptFromClass to CreateScriptInstance, which takes a reference on the
 * class's shared cache, creates or adopts the instance and attaches it. Only then can the script's
 * fields be transferred, through hooks installed from outside. m_Methods points into the cache's
 * array and must be cleared whenever the instance or cache goes. Calls from the engine pick their
 * method by slot from that cache or look it up by name in the class.
 */
#include "Runtime/Scripting/ScriptBehaviour.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/HierarchyVersion.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptBehaviourCalls.h"
#include "Runtime/Scripting/ScriptBehaviourPropertyBinding.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/BinaryFieldBlock.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Hooks that move a script instance's fields. The table is not copied, so it must outlive its use
// here. With no table, or with a single hook left null, that transfer skips the script fields.
const ScriptBehaviourFieldTransfer* s_FieldTransfer = nullptr;

// One overload for each transfer type, so Transfer can make the same call for all of them. The
// binary ones must stand above ScriptFieldBlock, whose methods call them; the text ones need that
// class complete and stand below it.
void TransferScriptFields(ScriptBehaviour& b, BinaryWriteTransfer& t)
{
    if (s_FieldTransfer && s_FieldTransfer->write)
        s_FieldTransfer->write(b, t);
}
void TransferScriptFields(ScriptBehaviour& b, BinaryReadTransfer& t)
{
    if (s_FieldTransfer && s_FieldTransfer->read)
        s_FieldTransfer->read(b, t);
}
void TransferScriptFields(ScriptBehaviour& b, PPtrRemapTransfer& t)
{
    if (s_FieldTransfer && s_FieldTransfer->remap)
        s_FieldTransfer->remap(b, t);
}
void TransferScriptFields(ScriptBehaviour& b, TypeTreeBuilder& t)
{
    if (s_FieldTransfer && s_FieldTransfer->typeTree)
        s_FieldTransfer->typeTree(b, t);
}

// The text transfers reach the instance's fields through their binary form and type tree.
class ScriptFieldBlock : public BinaryFieldBlock
{
public:
    explicit ScriptFieldBlock(ScriptBehaviour& behaviour) : m_Behaviour(behaviour) {}
    void Write(BinaryWriteTransfer& transfer) const override { TransferScriptFields(m_Behaviour, transfer); }
    void Read(BinaryReadTransfer& transfer) const override { TransferScriptFields(m_Behaviour, transfer); }
    void BuildTypeTree(TypeTreeBuilder& transfer) const override { TransferScriptFields(m_Behaviour, transfer); }
    // Null when the behaviour has no cache or its class is missing.
    const char* GetTypeName() const override
    {
        const ScriptAssetCache* cache = m_Behaviour.GetScriptCache();
        return cache != nullptr && cache->GetClass() != nullptr ? ScriptingClassGetName(cache->GetClass()) : nullptr;
    }
    // False means that no default was written, because there is no hook or the hook declined.
    bool WriteDefaultElement(const TypeTree& element, BinaryWriteTransfer& transfer) const override
    {
        return s_FieldTransfer && s_FieldTransfer->defaultElement &&
               s_FieldTransfer->defaultElement(m_Behaviour, element, transfer);
    }

private:
    // Only a reference, so a block must not outlive the behaviour. The text overloads below make
    // one just for the length of a call.
    ScriptBehaviour& m_Behaviour;
};

void TransferScriptFields(ScriptBehaviour& b, TextReadTransfer& t)
{
    // Only the table is tested here; the single hooks are tested when the block calls back into
    // the binary overloads.
    if (s_FieldTransfer)
        t.TransferBinaryFieldBlock(ScriptFieldBlock(b));
}
void TransferScriptFields(ScriptBehaviour& b, TextWriteTransfer& t)
{
    if (s_FieldTransfer)
        t.TransferBinaryFieldBlock(ScriptFieldBlock(b));
}

// Gives "Game.Door" for class Door in namespace Game, plain "Door" without a namespace, and an
// empty string for no class.
std::string ClassFullName(ScriptingClassPtr klass)
{
    if (!klass)
        return std::string();
    const char* nameSpace = ScriptingClassGetNamespace(klass);
    if (nameSpace == nullptr || nameSpace[0] == '\0')
        return ScriptingClassGetName(klass);
    return std::string(nameSpace) + "." + ScriptingClassGetName(klass);
}
} // namespace

void SetScriptBehaviourFieldTransfer(const ScriptBehaviourFieldTransfer* transfer)
{
    s_FieldTransfer = transfer;
}

IMPLEMENT_OBJECT_CLASS(ScriptBehaviour)

ScriptBehaviour::ScriptBehaviour(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_AwakeCalled(false), m_StartCalled(false), m_InstanceOfCacheClass(false),
      m_UseGUILayout(true), m_Destroying(false), m_Methods(nullptr), m_UpdateNode(this),
      m_FixedUpdateNode(this), m_LateUpdateNode(this), m_ScriptCache(nullptr), m_GUINode(this),
      m_RenderObjectNode(this), m_GUIState(nullptr), m_AudioFilter(nullptr)
{
}

ScriptBehaviour::~ScriptBehaviour()
{
    // The loading thread resolves objects and wrappers under this lock (recursive: the destruction path holds it).
    LockObjectRegistry();
    // The instance goes first, while the cache its methods came from is still held; the cache is
    // released last.
    ReleaseScriptInstance();
    StopAllCoroutines();
    UnlockObjectRegistry();
    UnlinkFromAllLists();
    ReleaseHostResources();
    // Already null, and so without effect, when ReleaseMainThreadResources ran before.
    ScriptAssetCache::Release(m_ScriptCache);
    m_ScriptCache = nullptr;
}

void ScriptBehaviour::InitializeClass()
{
    SetScriptMessageHandlers(kClassID, &ScriptBehaviour::HandleEngineMessage, &ScriptBehaviour::CanHandleMessage);
    // Skins and behaviours written before these fields were renamed still load.
    RegisterFieldNameConversion("GUISkin", "customStyles", "m_CustomStyles");
    RegisterFieldNameConversion("ScriptBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    RegisterScriptBehaviourPropertyBinding();
}

void ScriptBehaviour::CleanupClass()
{
    // Undoes the registration made in InitializeClass.
    ReleaseScriptBehaviourPropertyBinding();
}

template <class TransferFunction>
void ScriptBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Read into a copy because SetScript compares the new reference with m_Script. Read straight
    // into the member, the two would be equal and no instance would be created. When not reading,
    // a reference the transfer changed is only stored and the instance stays as it is.
    PPtr<ScriptAsset> script = m_Script;
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name");
    transfer.Align();
    // The instance must exist before its fields are read into it.
    if (transfer.IsReading())
        SetScript(script);
    else
        m_Script = script;
    // Without an instance, for example when the class is missing, the script's fields are left out
    // of the transfer.
    if (GetInstance() != nullptr)
        TransferScriptFields(*this, transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(ScriptBehaviour)

bool ScriptBehaviour::ReleaseMainThreadResources()
{
    UnlinkFromAllLists();
    ScriptAssetCache::Release(m_ScriptCache);
    m_ScriptCache = nullptr;
    // Points into the cache's array, which may have been deleted by the release above.
    m_Methods = nullptr;
    return true;
}

void ScriptBehaviour::UnlinkFromAllLists()
{
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();
}

// On a game object the object's name is used, and m_Name only serves behaviours without one.
// SetName follows the same split, so a name set on an attached behaviour renames its game object.
const char* ScriptBehaviour::GetName() const
{
    if (Orrin::GameObject* gameObject = GetGameObjectPtr())
        return gameObject->GetName();
    return m_Name.c_str();
}

void ScriptBehaviour::SetName(const char* name)
{
    if (Orrin::GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

// The native pointer inside the instance is cleared by ReleaseScriptInstance, so this also tells
// whether a script call just detached the instance.
bool ScriptBehaviour::IsInstanceAttached(ScriptingObjectPtr instance)
{
    return instance != nullptr && ScriptingObjectGetCachedPtr(instance) != nullptr;
}

// Null when no script is set, when the ID does not resolve, or when the object is not a script
// asset. It uses the lookup meant for any thread because behaviours are also read on the loading
// thread.
ScriptAsset* ScriptBehaviour::ResolveScript() const
{
    int id = m_Script.GetInstanceID();
    return id != 0 ? AsScriptAsset(FindObjectByIDFromAnyThread(id)) : nullptr;
}

// Setting the same script again keeps the present instance and ignores the one passed in; it only
// warns about a missing class. Otherwise the new script is resolved, and one that cannot be
// resolved continues with a null class.
void ScriptBehaviour::SetScript(const PPtr<ScriptAsset>& script, ScriptingObjectPtr instance)
{
    if (script == m_Script)
    {
        CheckScriptClass();
        return;
    }
    // Stored first, because ResolveScript here and again in SetScriptClassAndInstance reads the
    // member.
    m_Script = script;
    ScriptAsset* asset = ResolveScript();
    SetScriptClassAndInstance(asset ? asset->GetScriptClass() : nullptr, instance);
}

// Prefers the registered script asset of the class, so that m_Script refers to it. Without an
// asset, or after logging that the asset is unusable, it goes on with the class alone and leaves
// m_Script unchanged. A null class changes nothing.
void ScriptBehaviour::SetScriptFromClass(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    if (!klass)
    {
        CheckScriptClass();
        return;
    }
    if (ScriptAsset* asset = FindScriptAssetForClass(klass))
    {
        const std::string name = ClassFullName(klass);
        if (!IsValidScriptType(asset->GetScriptType()))
            ErrorString(FormatToString("Instance of %s couldn't be created. The the script class needs to derive "
                                       "from ScriptableObject.",
                                       name.c_str()));
        else if (asset->GetScriptClass())
        {
            SetScript(PPtr<ScriptAsset>(asset), instance);
            return;
        }
        else
            ErrorString(FormatToString("Instance of %s couldn't be created. All script needs to successfully "
                                       "compile first!",
                                       name.c_str()));
    }
    SetScriptClassAndInstance(klass, instance);
}

// Copies the reference when it resolves, and otherwise just the class, for a source created from a
// class that has no script asset.
void ScriptBehaviour::CopyScriptFrom(ScriptBehaviour& source)
{
    if (source.ResolveScript() != nullptr)
        SetScript(source.m_Script);
    else
        SetScriptFromClass(source.GetScriptClass());
}

void CopyScriptBehaviourScript(ScriptBehaviour& destination, ScriptBehaviour& source)
{
    destination.CopyScriptFrom(source);
}

// The behaviour leaves the manager while its old methods are still in place and returns once the
// new ones are set, so it is never listed while half changed. One that was not added before is not
// added now.
void ScriptBehaviour::SetScriptClassAndInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    const bool wasAdded = IsAddedToManager();
    if (wasAdded)
        RemoveFromManager();
    CreateScriptInstance(klass, instance, ResolveScript());
    // The behaviour now answers queries for its script's class.
    BumpHierarchyVersion();
    if (wasAdded)
        AddToManager();
}

void ScriptBehaviour::ReleaseScriptInstance()
{
    if (ScriptingObjectPtr instance = GetInstance())
    {
        // Cleared here as well as by the wrapper hooks, so the attached test never depends on them.
        ScriptingObjectSetCachedPtr(instance, nullptr);
        SetCachedScriptingObject(nullptr);
    }
    // Cleared before RefreshDirectCalls, so that call sees a behaviour with no methods. The cache
    // reference is kept here; callers that are done with it release it themselves.
    m_Methods = nullptr;
    m_InstanceOfCacheClass = false;
    RefreshDirectCalls();
}

// Replaces the instance and cache. After a refused script type the behaviour keeps its cache, so
// the type can still be queried, but has no instance and no methods.
void ScriptBehaviour::CreateScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance, ScriptAsset* script)
{
    ReleaseScriptInstance();
    ScriptAssetCache::Release(m_ScriptCache);
    m_ScriptCache = nullptr;

    // A script asset with a cache decides the class, and klass is then not used. Acquire never
    // returns null, so the cache can be used below without a test.
    if (script != nullptr && script->GetScriptCache() != nullptr)
        m_ScriptCache = ScriptAssetCache::Acquire(script->GetScriptClass(), script->IsEditorScript(), this);
    else
        m_ScriptCache = ScriptAssetCache::Acquire(klass, false, this);

    const int type = m_ScriptCache->GetScriptType();
    // The warning only appears in play mode; the return below applies in both modes.
    if (IsPlaying() && !IsValidScriptType(type))
    {
        std::string full = GetScriptFullClassName();
        WarningStringObject(GetScriptTypeErrorMessage(type, full.c_str()), GetInstanceID());
    }
    if (!IsValidScriptType(type))
        return;
    // Stays valid as long as this behaviour holds its reference, since the array is not changed
    // once the cache has been built.
    m_Methods = m_ScriptCache->GetMethods().data();

    if (instance != nullptr)
    {
        AttachScriptingWrapper(instance, this);
        // An instance handed in may be of another class than the cache's, so an exact comparison
        // decides the flag. Its constructor is not run here; only instances created below get that
        // call.
        m_InstanceOfCacheClass = ScriptingObjectGetClass(instance) == m_ScriptCache->GetClass();
        return;
    }
    ScriptingObjectPtr created = ScriptingObjectNew(m_ScriptCache->GetClass());
    if (created == nullptr)
    {
        if (IsPlaying())
            WarningStringObject(FormatToString("The script behaviour '%s' could not be instantiated!",
                                               GetScriptFullClassName().c_str()),
                                GetInstanceID());
        return;
    }
    // Attached before the constructor runs, so script code in the constructor already works on an
    // attached instance.
    AttachScriptingWrapper(created, this);
    m_InstanceOfCacheClass = true;
    // Before the fields are read into the instance, on the loading thread too.
    RunScriptConstructor(created, GetInstanceID());
}

// Only reports; it never builds or replaces anything.
ScriptingClassPtr ScriptBehaviour::CheckScriptClass()
{
    ScriptingClassPtr klass = GetScriptClass();
    if (!klass && IsPlaying())
        WarningStringObject("The referenced script on this Behaviour is missing!", GetInstanceID());
    return klass;
}

ScriptingClassPtr ScriptBehaviour::GetScriptClass() const
{
    return m_ScriptCache ? m_ScriptCache->GetClass() : nullptr;
}

// -1 means there is no cache at all, while a cache built for a missing class gives -7.
int ScriptBehaviour::GetScriptType() const
{
    return m_ScriptCache ? m_ScriptCache->GetScriptType() : kScriptTypeNotInitialized;
}

// The asset's stored name comes first, so a script whose class can't be found can still be named
// in messages. GetScriptFullClassName works the same way.
std::string ScriptBehaviour::GetScriptClassName() const
{
    if (ScriptAsset* asset = ResolveScript())
        return asset->GetScriptClassName();
    if (ScriptingClassPtr klass = GetScriptClass())
        return ScriptingClassGetName(klass);
    return std::string();
}

std::string ScriptBehaviour::GetScriptFullClassName() const
{
    if (ScriptAsset* asset = ResolveScript())
        return asset->GetScriptFullClassName();
    return ClassFullName(GetScriptClass());
}

// Without a resolvable script asset the order is 0.
int ScriptBehaviour::GetExecutionOrder() const
{
    ScriptAsset* asset = ResolveScript();
    return asset ? asset->GetExecutionOrder() : 0;
}

// After a refused script type the cache exists but m_Methods is null, so both are tested. The
// cache checks the slot's range.
ScriptingMethodPtr ScriptBehaviour::GetMethod(int slot) const
{
    if (m_Methods == nullptr || m_ScriptCache == nullptr)
        return kScriptingNoMethod;
    return m_ScriptCache->GetMethod(slot);
}

bool ScriptBehaviour::CallMethod(ScriptingMethodPtr method)
{
    return InvokeScriptMethodNoArgs(method, GetInstance(), GetInstanceID());
}

// The result tells whether a method was found, not whether the call succeeded. The search goes to
// the class rather than the cache, because the cache holds only instance methods and just the
// first overload of each name. A static method is invoked without an instance.
bool ScriptBehaviour::CallMethodByName(const char* name)
{
    ScriptingClassPtr klass = GetScriptClass();
    ScriptingMethodPtr method =
        klass ? ScriptingClassFindMethod(klass, name, -1, kScriptingMethodsWithoutParameters) : kScriptingNoMethod;
    if (!method)
        return false;
    if (ScriptingMethodIsInstance(method))
        CallMethod(method);
    else
        InvokeScriptMethodNoArgs(method, nullptr, GetInstanceID());
    return true;
}

// Finds nothing without an instance, even when the class is known.
ScriptingMethodPtr ScriptBehaviour::FindMethod(const char* name) const
{
    if (GetInstance() == nullptr)
        return kScriptingNoMethod;
    return ScriptingClassFindMethod(GetScriptClass(), name, -1, kScriptingInstanceMethodsOnly);
}

// Runs the disable methods before a scriptable object is unloaded. It returns true when there is
// nothing to run or the instance is still attached afterwards, and false when the script's own
// code detached it.
bool ScriptBehaviour::WillUnloadScriptableObject()
{
    ScriptingObjectPtr instance = GetInstance();
    const int type = GetScriptType();
    if (ResolveScript() == nullptr || instance == nullptr || (type != 1 && type != 2))
        return true;
    if (ScriptingMethodPtr m = GetMethod(kSlotOnDisable))
        CallMethod(m);
    // Script code in the call before may have detached the instance, so the second method only
    // runs if it is still attached. The test uses the instance fetched before that call.
    if (IsInstanceAttached(instance))
        if (ScriptingMethodPtr m = GetMethod(kSlotOnDisableInternal))
            CallMethod(m);
    return IsInstanceAttached(instance);
}

// Runs only outside play mode; a class without a Reset method is left alone.
void ScriptBehaviour::CallReset()
{
    if (GetInstance() != nullptr && !IsPlaying())
        CallMethodByName("Reset");
}

// The object gets its default values before it is awakened, so AwakeFromLoad sees a fully reset
// object.
void ResetAndAwakeFromCreation(Object* object)
{
    object->Reset();
    object->PostReset();
    object->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// Null when the class or the script-side helper method is missing. The invocation's result is
// taken as an array without a check, so the helper must return one.
ScriptingArrayPtr GetRequiredComponentsForClass(ScriptingClassPtr klass)
{
    ScriptingMethodPtr method = GetBehaviourScriptClasses().getRequiredComponents;
    if (!method || !klass)
        return nullptr;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddObject(ScriptingClassGetSystemType(klass));
    return reinterpret_cast<ScriptingArrayPtr>(invocation.Invoke());
}

// Null for a null object or one of another class. The engine's class IDs decide, which makes the
// static cast valid.
ScriptBehaviour* CastToScriptBehaviour(Object* object)
{
    return object != nullptr && object->IsDerivedFrom(ScriptBehaviour::kClassID) ? static_cast<ScriptBehaviour*>(object)
                                                                                 : nullptr;
}

// For any other class ID the game object searches by engine class. For script behaviours the
// script must name a class, and the first component in index order whose instance is of that class
// or derived from it is returned. Components without an instance are passed over.
Orrin::Component* GetComponentOrScriptOfType(Orrin::GameObject& gameObject, int classID, ScriptAsset* script)
{
    if (classID != ScriptBehaviour::kClassID)
        return gameObject.FindComponentDerivedFrom(classID);
    ScriptingClassPtr klass = script != nullptr ? script->GetScriptClass() : nullptr;
    if (!klass)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        ScriptBehaviour* behaviour = CastToScriptBehaviour(gameObject.GetComponentAtIndex(i));
        ScriptingObjectPtr instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
        if (instance && ScriptingIsSubclassOf(ScriptingObjectGetClass(instance), klass))
            return behaviour;
    }
    return nullptr;
}

// A behaviour with script Game.Door on an object named Gate gives "Gate (Game.Door)"; other
// objects show their engine class with the "OrrinEngine." prefix. The class ID must match exactly
// for the script name to be used.
std::string ObjectToString(Object* object)
{
    if (object == nullptr)
        return "null";
    const std::string type = object->GetClassID() == ScriptBehaviour::kClassID
                                 ? static_cast<ScriptBehaviour*>(object)->GetScriptFullClassName()
                                 : std::string("OrrinEngine.") + object->GetClassName();
    return FormatToString("%s (%s)", object->GetName(), type.c_str());
}
