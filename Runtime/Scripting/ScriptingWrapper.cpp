/*
 * Binds engine objects to the script objects that stand for them and converts in both directions.
 * A request takes the object's cached script object, or makes one for its class ID, which
 * AttachScriptingWrapper binds under the registry lock by writing the engine object's address and
 * instance ID into it. The way back reads those two fields: the address when set, else the ID,
 * resolved. Script-side destruction and the type search build on these conversions. The hooks go
 * in before a binding, because the object model handles wrappers through them.
 */
#include "Runtime/Scripting/ScriptingWrapper.h"

#include <algorithm>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/ObjectCloning.h"
#include "Runtime/Core/RemapTables.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingThreadAttach.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int kDontSaveHideFlag = 4;
// A script behaviour whose script type equals this value passes the active test whatever its game
// object is.
constexpr int kWrapperScriptableObjectType = 1;

ReferenceData* ReferenceDataOfWrapper(ScriptingObject* wrapper)
{
    // The reference data is the first instance field, so it starts right behind the object header
    // and needs no field lookup.
    return reinterpret_cast<ReferenceData*>(reinterpret_cast<char*>(wrapper) + ScriptRuntime::kObjectHeaderSize);
}

uintptr_t WrapperHandleNew(ScriptingObject* wrapper)
{
    return ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(wrapper));
}

void WrapperHandleFree(uintptr_t handle)
{
    // The value was widened from a 32-bit ScriptingGCHandle in WrapperHandleNew, so narrowing it
    // again loses nothing.
    ScriptingGCHandleFree(ScriptingGCHandle(handle));
}

const ScriptingWrapperHooks kWrapperHooks = {&WrapperHandleNew, &WrapperHandleFree, &ReferenceDataOfWrapper};

ScriptingReferenceData* WrapperReferenceData(ScriptingObjectPtr wrapper)
{
    return reinterpret_cast<ScriptingReferenceData*>(reinterpret_cast<char*>(wrapper) + ScriptRuntime::kObjectHeaderSize);
}

void DisableBehavioursOf(Orrin::GameObject& gameObject)
{
    // Components that are not behaviours fail the cast and are left as they are.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Behaviour* behaviour = dynamic_pptr_cast<Behaviour>(gameObject.GetComponentAtIndex(i)))
            behaviour->SetEnabled(false);
}

// The scene filter of mode 1 in FindAllObjectsOfType. The script type is tested before the owner,
// because a behaviour of that type with no game object would otherwise be answered false.
bool IsActiveSceneObject(Object& object)
{
    if (Orrin::GameObject* gameObject = dynamic_pptr_cast<Orrin::GameObject>(&object))
        return gameObject->IsActiveInHierarchy();
    Orrin::Component* component = dynamic_pptr_cast<Orrin::Component>(&object);
    if (component == nullptr)
        return true; // run-time assets (materials, meshes) are taken
    if (object.IsDerivedFrom(kScriptBehaviourClassID) &&
        static_cast<ScriptBehaviour&>(object).GetScriptType() == kWrapperScriptableObjectType)
        return true;
    Orrin::GameObject* owner = component->GetGameObjectPtr();
    // A component without a game object counts as inactive and is left out of the search.
    return owner != nullptr && owner->IsActiveInHierarchy();
}

// Every clone's script instance must exist before any clone's fields are read, or a reference from one cloned
// behaviour to another read earlier would find no instance and come out null.
void GiveCloneItsScript(Object& source, Object& clone)
{
    static_cast<ScriptBehaviour&>(clone).CopyScriptFrom(static_cast<ScriptBehaviour&>(source));
}
} // namespace

void InstallScriptingWrapperHooks()
{
    SetScriptingWrapperHooks(&kWrapperHooks);
    SetCloneScriptHook(&GiveCloneItsScript);
}

ScriptingObjectPtr GetOrCreateScriptingWrapper(Object* object)
{
    if (object == nullptr)
        return nullptr;
    // This look takes no lock, so two threads can both find nothing and each make a script object.
    // AttachScriptingWrapper looks again under the lock; the later thread then gets the first
    // one's wrapper and its own stays unbound.
    if (ScriptingObject* existing = object->GetCachedScriptingObject())
        return reinterpret_cast<ScriptingObjectPtr>(existing);
    // Behaviours get their script instance from their script, never a bare wrapper.
    if (object->GetClassID() == kScriptBehaviourClassID)
        return nullptr;
    ScriptingObjectPtr wrapper = ScriptingObjectNewForClassID(object->GetClassID());
    if (wrapper == nullptr)
        return nullptr;
    return AttachScriptingWrapper(wrapper, object);
}

ScriptingObjectPtr AttachScriptingWrapper(ScriptingObjectPtr wrapper, Object* object)
{
    if (wrapper == nullptr || object == nullptr)
        return nullptr;
    InstallScriptingWrapperHooks();
    // Two threads asking for the same object's wrapper must bind only one.
    LockObjectRegistry();
    ScriptingObject* bound = object->GetCachedScriptingObject();
    if (bound == nullptr)
    {
        ScriptingReferenceData* data = WrapperReferenceData(wrapper);
        // Both fields are filled before the wrapper enters the object's cache, since later
        // requests hand it out from there without looking at its contents.
        data->cachedPtr = object;
        data->instanceID = object->GetInstanceID();
        bound = reinterpret_cast<ScriptingObject*>(wrapper);
        object->SetCachedScriptingObject(bound);
    }
    UnlockObjectRegistry();
    // This can be another script object than the one passed in, so callers must go on with the
    // returned one.
    return reinterpret_cast<ScriptingObjectPtr>(bound);
}

ScriptingObjectPtr WrapperForInstanceID(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    // An ID that resolves to no object gives null here too, through the null test of
    // GetOrCreateScriptingWrapper.
    return GetOrCreateScriptingWrapper(ResolveObjectPPtr(instanceID));
}

// The record must start with 0 or a handle made here: any other first word would be used as a
// handle.
ScriptingObjectPtr GetOrCreateCachedScriptStruct(void* record, ScriptingClassPtr klass)
{
    if (record == nullptr || klass == nullptr)
        return nullptr;
    ScriptingGCHandle& handle = *static_cast<ScriptingGCHandle*>(record);
    if (handle != 0)
    {
        if (ScriptingObjectPtr target = GCHandleGetTarget(handle))
            return target;
        // The handle no longer leads to an object, so it is released and zeroed; if making the new
        // object then fails, the record holds 0 and the next call starts afresh.
        ScriptingGCHandleFree(handle);
        handle = 0;
    }
    ScriptingObjectPtr object = ScriptingObjectNew(klass);
    if (object == nullptr)
        return nullptr;
    ScriptingFieldPtr field = ScriptingClassGetFieldByName(klass, "m_Ptr");
    // Offsets count from the start of the object, header included, so a class without m_Ptr gets
    // the address in the first word behind its header.
    const int32_t offset = field ? ScriptingFieldGetOffset(field) : ScriptRuntime::kObjectHeaderSize;
    *reinterpret_cast<void**>(reinterpret_cast<char*>(object) + offset) = record;
    handle = ScriptingGCHandleNew(object);
    return object;
}

Object* ScriptingObjectToNative(ScriptingObjectPtr wrapper, int32_t classID)
{
    if (wrapper == nullptr)
        return nullptr;
    const ScriptingReferenceData* data = WrapperReferenceData(wrapper);
    // An ID of 0 means the wrapper was never bound to an engine object, and this is decided before
    // the cached pointer is looked at.
    if (data->instanceID == 0)
        return nullptr;
    if (data->cachedPtr != nullptr)
        return static_cast<Object*>(data->cachedPtr);
    // Reached with an ID but no pointer. The ID may resolve to an object of some other class, and
    // the template forms cast the result without a test, so the class is checked here.
    Object* object = ResolveObjectPPtr(data->instanceID);
    if (object == nullptr || !object->IsDerivedFrom(classID))
        return nullptr;
    return object;
}

Object* ScriptingObjectToNativeOrThrow(ScriptingObjectPtr wrapper, int32_t classID)
{
    Object* object = ScriptingObjectToNative(wrapper, classID);
    if (object == nullptr)
        RaiseNullReferenceExceptionEmpty();
    return object;
}

int32_t ScriptingObjectToInstanceID(ScriptingObjectPtr wrapper)
{
    return wrapper != nullptr ? WrapperReferenceData(wrapper)->instanceID : 0;
}

void RunScriptConstructor(ScriptingObjectPtr object, int32_t instanceID)
{
    // The scope lasts to the end of the function, so the thread is still attached while the
    // exception is logged.
    ScriptingThreadAttachScope attach;
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectRunConstructor(object, &exception);
    if (exception != nullptr)
        LogScriptException(exception, instanceID, "");
}

void DestroyObjectFromScript(int32_t instanceID, float delay)
{
    if (!IsPlaying())
    {
        ErrorString("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if "
                    "you really want to destroy something in edit mode. Since this will destroy objects permanently.");
        return;
    }
    Object* object = ResolveObjectPPtr(instanceID);
    // An ID that no longer resolves ends the call quietly, with no error logged.
    if (object == nullptr)
        return;
    // With a delay of 2 nothing is switched off here and the behaviours stay enabled for now; with
    // 0 or -1 they are disabled at once, ahead of the destruction itself.
    if (delay <= 0.0f)
    {
        if (Behaviour* behaviour = dynamic_pptr_cast<Behaviour>(object))
            behaviour->SetEnabled(false);
        else if (Orrin::GameObject* gameObject = dynamic_pptr_cast<Orrin::GameObject>(object))
        {
            DisableBehavioursOf(*gameObject);
            // One level only: the children's behaviours stop with their parent's destruction call.
            if (Transform* transform = gameObject->GetTransformComponent())
                for (int i = 0; i < transform->GetChildrenCount(); ++i)
                    if (Transform* child = transform->GetChild(i))
                        if (Orrin::GameObject* childObject = child->GetGameObjectPtr())
                            DisableBehavioursOf(*childObject);
        }
    }
    DestroyObjectDelayed(object, delay);
}

void DestroyObjectFromScriptImmediately(Object* object)
{
    if (object != nullptr)
        DestroyObjectImmediately(object, false);
}

ScriptingArrayPtr FindAllObjectsOfType(ScriptingObjectPtr systemType, int mode)
{
    ScriptingClassPtr klass = ScriptingClassFromSystemType(systemType);
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    // The engine class ID only narrows the search, as several script classes can share one engine
    // class; the subclass test on each wrapper decides.
    const int classID = ScriptingManager::GetEngineClassIDForScriptingClass(klass);
    if (classID < 0)
    {
        ErrorString(std::string("FindAllObjectsOfType: The type has to be derived from OrrinEngine.Object. Type is ") +
                    ScriptingClassGetName(klass) + ".");
        return nullptr;
    }
    // Loaded objects, in instance ID order; making wrappers destroys none, so the pointers hold through the loop.
    std::vector<Object*> objects;
    Object::CollectObjectsOfClass(classID, &objects, true);
    // The wrappers are bound to their engine objects, whose handles keep them alive while this list is built.
    std::vector<ScriptingObjectPtr> found;
    found.reserve(objects.size());
    for (Object* object : objects)
    {
        // Only mode 2 skips both filters; any other value is treated like mode 1.
        if (mode != 2)
        {
            if ((object->GetHideFlags() & kDontSaveHideFlag) != 0)
                continue;
            if (object->IsPersistent() || !IsActiveSceneObject(*object))
                continue;
        }
        // The wrapper is made before the class test because the test needs the script object's own
        // class. Objects that get no wrapper, such as behaviours without a script instance, drop
        // out.
        ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(object);
        if (wrapper != nullptr && ScriptingIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
            found.push_back(wrapper);
    }
    // The length is known only after filtering. When nothing matches, the result is an array of
    // length 0, while null is kept for a bad type.
    ScriptingArrayPtr array = ScriptingArrayNew(klass, int32_t(sizeof(void*)), int32_t(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        ScriptingArraySetReference(array, int32_t(i), found[i]);
    return array;
}
