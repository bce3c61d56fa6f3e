#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class PPtrRemapTransfer;
class TextReadTransfer;
class TextWriteTransfer;
class TypeTreeBuilder;
struct ScriptingObject;

// What a factory and Object::CreateByClassID do with a new object's registration.
enum ObjectCreationMode
{
    // Enter the object into the loaded-object map under the registry mutex.
    kCreateObjectRegistered = 0,
    // Leave it unregistered; the loading thread registers it when it is integrated on the main thread.
    kCreateObjectUnregistered = 1,
};

// Awake modes passed to AwakeFromLoad. Callers also pass flag values beyond these (activation 8, an animated
// write 16): the fixed underlying type keeps every such value a valid one.
enum AwakeFromLoadMode : int
{
    kDefaultAwakeFromLoad = 0,
    kDidLoadFromDisk = 1,
    kDidLoadThreaded = 3,
    kInstantiateOrCreateFromCodeAwakeFromLoad = 4,
};

// Hide flags (flag bits 15-18).
enum HideFlags
{
    kHideInHierarchy = 1,
    kHideInInspector = 2,
    kDontSave = 4,
    kNotEditable = 8,
    kHideAndDontSave = 13,
};

// Event kinds sent to listeners; other kinds belong to the objects that send them.
constexpr int kObjectWillBeDestroyedEvent = 2;

// Script-side view of an engine object: the value of its `m_OrrinRuntimeReferenceData` field.
struct ReferenceData
{
    int32_t instanceID;
    void* cachedPtr;
};

// The script runtime's side of wrapper handling; installed by the script bridge. Without it wrappers hold no
// collector handle and their reference data is not touched.
struct ScriptingWrapperHooks
{
    uintptr_t (*gcHandleNew)(ScriptingObject* wrapper);
    void (*gcHandleFree)(uintptr_t handle);
    ReferenceData* (*getReferenceData)(ScriptingObject* wrapper);
};
void SetScriptingWrapperHooks(const ScriptingWrapperHooks* hooks);

class Object
{
public:
    using EventCallback = void (*)(void* userData, Object* sender, int eventKind);
    struct EventListenerNode;

    // Engine classes have fixed IDs below this.
    static constexpr int kClassID = 0;
    static const char* GetClassStringStatic() { return "Object"; }
    static int GetClassIDStatic() { return kClassID; }
    static void RegisterClass();

    explicit Object(MemLabelId label);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects live in labelled memory and are freed by the destruction path; these keep a stray
    // `delete` or `new` consistent with it.
    static void* operator new(size_t size);
    static void operator delete(void* p);

    virtual ~Object();
    virtual bool ReleaseMainThreadResources() { return false; }
    virtual void AwakeFromLoad(AwakeFromLoadMode mode) { (void)mode; }
    // Called on the loading thread right after the object was read there.
    virtual void ThreadAwake() {}
    // Repairs references after loading.
    virtual void CheckConsistency() {}
    virtual void Reset() {}
    virtual void PostReset() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char* name) { (void)name; }
    // Yes for the asset kinds that keep data other objects share (textures, meshes, script assets, bundles...).
    virtual bool IsSharedAssetData() const { return false; }
    virtual void SetHideFlags(int flags);
    virtual int GetOwnedMemorySize() const { return 0; }
    virtual int GetClassIDOfInstance() const { return kClassID; }
    virtual bool IsScriptBehaviour() const { return false; }
    virtual void WriteBinary(BinaryWriteTransfer& transfer) { (void)transfer; }
    virtual void ReadBinary(BinaryReadTransfer& transfer) { (void)transfer; }
    virtual void RemapReferences(PPtrRemapTransfer& transfer) { (void)transfer; }
    virtual void BuildTypeTree(TypeTreeBuilder& transfer) { (void)transfer; }
    // The object's fields from and to a text source (the data builder's content).
    virtual void ReadText(TextReadTransfer& transfer) { (void)transfer; }
    virtual void WriteText(TextWriteTransfer& transfer) { (void)transfer; }

    // Object itself transfers no fields; subclasses call this first from their own Transfer.
    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }
    // The type tree of a script-dependent layout differs per object.
    bool HasPerObjectTypeTree() const { return IsScriptBehaviour(); }

    int GetInstanceID() const { return m_InstanceID; }
    // The class ID stored when the object was registered (flag bits 20-31).
    int GetClassID() const { return int(m_Flags >> kClassIDShift); }
    bool IsDerivedFrom(int classID) const;
    template <class T>
    bool IsDerivedFrom() const
    {
        return IsDerivedFrom(T::kClassID);
    }
    MemLabelId GetMemoryLabel() const { return MemLabelId(m_Flags & kLabelMask); }
    int GetHideFlags() const { return int((m_Flags >> kHideFlagsShift) & 0xF); }
    bool IsPersistent() const { return (m_Flags & kPersistentBit) != 0; }
    void SetIsPersistent(bool persistent);
    // The registered name of the object's class.
    const char* GetClassName() const;

    // Instance IDs and registration.
    Object* AssignNewInstanceID();
    void AddToIDMap();
    void AddToIDMapLocked();
    void SetClassIDAndAddToIDMap();
    void RemoveFromIDMap();
    void SetInstanceIDUnregistered(int instanceID) { m_InstanceID = instanceID; }
    void WriteClassIDBits();

    static Object* CreateByClassID(int classID, int instanceID, MemLabelId label, ObjectCreationMode mode);
    static void StartPersistentInstanceIDRange();
    // Current value of the runtime instance-ID counter.
    static int GetInstanceIDCounter();
    // Every object in the map whose class derives from classID; null output only counts. Returns the count.
    static int CollectObjectIDsOfClass(int classID, std::vector<int>* out, bool sort);
    static int CollectObjectsOfClass(int classID, std::vector<Object*>* out, bool sort);
    static int GetLoadedObjectCount();
    static Object* IDToPointer(int instanceID);

    // Script wrapper.
    void SetCachedScriptingObject(ScriptingObject* wrapper);
    ScriptingObject* GetCachedScriptingObject() const { return m_CachedScriptingObject; }
    uintptr_t GetScriptingGCHandle() const { return m_ScriptingGCHandle; }

    // Event listeners, main thread only. AddEventListener answers false only when memory ran out.
    bool AddEventListener(EventCallback callback, void* userData);
    void RemoveEventListener(EventCallback callback, void* userData);
    bool HasEventListener(EventCallback callback, void* userData) const;
    void NotifyEventListeners(int eventKind);

    // Object module start-up and shutdown: the loaded-object map and the registry tables.
    static void StaticInitialize();
    static void StaticDestroy();

protected:
    static constexpr uint32_t kLabelMask = 0x1FFF;
    static constexpr int kHideFlagsShift = 15;
    static constexpr uint32_t kPersistentBit = 1u << 19;
    static constexpr int kClassIDShift = 20;

private:
    int32_t m_InstanceID;
    uint32_t m_Flags;
    EventListenerNode* m_EventListeners;
    uintptr_t m_ScriptingGCHandle;
    ScriptingObject* m_CachedScriptingObject;

    friend void DestroyObjectUnlocked(Object* object);
};

struct Object::EventListenerNode
{
    void* userData;
    EventListenerNode* next;
    EventCallback callback;
};

// Registry lock for callers that group several map operations.
void LockObjectRegistry();
void UnlockObjectRegistry();

// Lookups. The unlocked ones are for the main thread or holders of the registry lock.
Object* FindLoadedObject(int instanceID);
Object* FindLoadedObjectLocked(int instanceID);
// 0 gives null; a loaded object; else the persistent store's load (positive IDs only).
Object* ResolveObjectPPtr(int instanceID);
Object* ResolveTexturePPtr(int instanceID);
// The resolve step of component, transform and manager references: the same look-up, one entry per class.
Object* ResolveComponentPPtr(int instanceID);
Object* ResolveTransformPPtr(int instanceID);
Object* ResolveManagerPPtr(int instanceID);
Object* LoadPersistentObject(int instanceID);
Object* FindObjectByIDFromAnyThread(int instanceID);
// For a read of the loading path: a loaded object, else the store's pending read, which joins the load's own
// objects instead of being woken ahead of them.
Object* FindObjectForLoadingRead(int instanceID);
bool IsObjectAvailable(int instanceID);
// Zeroes every ID of the array that the map holds.
void ClearLoadedInstanceIDs(int* instanceIDs, int count);
bool GetPersistentIdentifierForInstanceID(int instanceID, int& fileID, int& localID);
int GetInstanceIDForPersistentIdentifier(int fileID, int localID);

// Destruction. Destroying null, or an object already destroyed (ID 0, not in the map), is refused quietly
// or with an error, never freed twice.
void DestroyObjectNow(Object* object);
void DestroySingleObject(Object* object);
void UnloadObjectByInstanceID(int instanceID);
void DestroyObjectUnlocked(Object* object);
// For objects that were never registered or were already removed: destructor and free only.
void DeleteObjectWithoutUnregistering(Object* object);

// Script reference equality.
bool IsScriptReferenceAlive(ScriptingObject* wrapper);
bool CompareBaseObjects(ScriptingObject* left, ScriptingObject* right);

// Set around physics and animation callbacks so scripts cannot destroy game objects immediately.
void SetDisallowDestroyImmediate(uint8_t value);
uint8_t GetDisallowDestroyImmediate();

// The names the loading code uses for the same steps: class ID bits plus map entry (caller holds the
// registry lock), the locked map entry, and zeroing the IDs that are already loaded.
inline void RegisterLoadedObject(Object* object)
{
    object->SetClassIDAndAddToIDMap();
}
inline void RegisterInIDMapLocked(Object* object)
{
    object->AddToIDMapLocked();
}
inline void ZeroLoadedInstanceIDs(int* instanceIDs, int count)
{
    ClearLoadedInstanceIDs(instanceIDs, count);
}

// Makes a registered object of class T through the registry; null for an abstract or unknown class.
template <class T>
T* CreateObjectFromCode(MemLabelId label = kMemBaseObject)
{
    return static_cast<T*>(Object::CreateByClassID(T::kClassID, 0, label, kCreateObjectRegistered));
}

// The class-declaration macro, placed at the top of a class body. It leaves the access public.
#define DECLARE_OBJECT_CLASS(ClassName, BaseName, ClassIDValue)                 \
public:                                                                        \
    using Super = BaseName;                                                    \
    static constexpr int kClassID = ClassIDValue;                              \
    static const char* GetClassStringStatic() { return #ClassName; }           \
    static int GetClassIDStatic() { return kClassID; }                         \
    int GetClassIDOfInstance() const override { return kClassID; }             \
    static void RegisterClass();                                               \
    static Object* Produce(MemLabelId label, ObjectCreationMode mode);

// Factory, registration and class record of a concrete class; its constructor takes (label, mode).
#define IMPLEMENT_OBJECT_CLASS(ClassName) \
    IMPLEMENT_OBJECT_CLASS_WITH_FACTORY(ClassName, false, ::ProduceObjectOfClass<ClassName>)
// An abstract class: its factory answers null.
#define IMPLEMENT_ABSTRACT_OBJECT_CLASS(ClassName) \
    IMPLEMENT_OBJECT_CLASS_WITH_FACTORY(ClassName, true, ::ProduceNoObject)

#define IMPLEMENT_OBJECT_CLASS_WITH_FACTORY(ClassName, IsAbstract, Factory)                               \
    Object* ClassName::Produce(MemLabelId label, ObjectCreationMode mode)                                \
    {                                                                                                    \
        return Factory(label, mode);                                                                     \
    }                                                                                                    \
    void ClassName::RegisterClass()                                                                      \
    {                                                                                                    \
        if (!::IsClassRegistered(Super::kClassID))                                                       \
            Super::RegisterClass();                                                                      \
        ::RegisterClassRecord(kClassID, Super::kClassID, #ClassName, sizeof(ClassName),                  \
                              &ClassName::Produce, IsAbstract);                                          \
    }

using ObjectFactoryFunction = Object* (*)(MemLabelId label, ObjectCreationMode mode);
// Thin forwards to the class registry, so the macros need only this header.
bool IsClassRegistered(int classID);
void RegisterClassRecord(int classID, int baseClassID, const char* name, uint32_t instanceSize,
                         ObjectFactoryFunction factory, bool isAbstract);
inline Object* ProduceNoObject(MemLabelId, ObjectCreationMode)
{
    return nullptr;
}
void* AllocateObjectMemory(size_t size, MemLabelId label);
template <class T>
Object* ProduceObjectOfClass(MemLabelId label, ObjectCreationMode mode)
{
    void* memory = AllocateObjectMemory(sizeof(T), label);
    if (memory == nullptr)
        return nullptr;
    return ::new (memory) T(label, mode);
}
