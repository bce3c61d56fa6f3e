/*
 * Tracks engine objects from constructor to destructor: a live set records addresses, the ID map
 * finds registered objects, and a per-class index mirrors that map for ordered walks. Creation
 * runs the class's factory, sets ID and class bits, then enters the object in the map and index.
 * Look-ups by ID try the map first and then the installed persistent store. Destruction takes the
 * object out of the live set, tells its listeners, removes its entries, then runs the destructor
 * and frees the memory. One registry mutex guards the shared tables, though the main thread may
 * read the map without it.
 */
#include "Runtime/Core/BaseObject.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/LoadedObjectMap.h"
#include "Runtime/Core/ObjectRegistryPrivate.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Core/PersistentObjectStore.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// The counter is lowered by 2 before each use, so the first runtime ID is -12, then -14. Runtime
// IDs are thus negative and even, and stay clear of the -1 and -2 the hash maps reserve.
constexpr int kInitialInstanceIDCounter = -10;
constexpr int kPersistentRangeInstanceIDCounter = -10000;

int s_InstanceIDCounter = kInitialInstanceIDCounter;
LoadedObjectMap* s_LoadedObjects = nullptr;
// The loaded objects by class, kept beside the map: a walk in ID order of one class's objects (the state hash,
// FindObjectsOfType) visits only the classes derived from it instead of crossing every loaded object.
using ClassObjects = google::dense_hash_map<int, Object*, InstanceIDHash, std::equal_to<int>,
                                            LabeledHashAllocator<std::pair<const int, Object*>, kMemSTL>>;
using ObjectsByClass = std::unordered_map<int, ClassObjects>;
ObjectsByClass* s_ObjectsByClass = nullptr;
// Holds objects that have no ID yet as well as registered ones, so it can tell a dead pointer from
// an unregistered object.
LiveObjectSet* s_LiveObjects = nullptr;
const ScriptingWrapperHooks* s_ScriptingHooks = nullptr;
PersistentObjectStore* s_PersistentStore = nullptr;
uint8_t s_DisallowDestroyImmediate = 0;

// Created on first use and never destroyed, so objects may lock it from static initialisers and at exit.
Mutex& RegistryMutex()
{
    // DestroyObjectNow holds this mutex while TakeLiveObject, RemoveFromIDMap and the destructor
    // lock it again, so it must let its owning thread re-enter.
    static Mutex* mutex = new Mutex();
    return *mutex;
}

LoadedObjectMap& LoadedObjectsCreate()
{
    if (s_LoadedObjects == nullptr)
    {
        s_LoadedObjects = OrrinNew<LoadedObjectMap>(kMemBaseObject, kLoadedObjectMapInitialItems);
        // A dense hash map needs its empty key before the first insert and its deleted key before
        // the first erase. Neither value may ever be used as an instance ID.
        s_LoadedObjects->set_empty_key(-1);
        s_LoadedObjects->set_deleted_key(-2);
    }
    return *s_LoadedObjects;
}

LiveObjectSet& LiveObjects()
{
    if (s_LiveObjects == nullptr)
    {
        s_LiveObjects = OrrinNew<LiveObjectSet>(kMemBaseObject);
        s_LiveObjects->set_empty_key(nullptr);
        // Null and address 1 serve as markers in the table; neither can be the address of an
        // object.
        s_LiveObjects->set_deleted_key(reinterpret_cast<const Object*>(uintptr_t(1)));
    }
    return *s_LiveObjects;
}

ClassObjects& LoadedObjectsOfClass(int classID)
{
    if (s_ObjectsByClass == nullptr)
        s_ObjectsByClass = OrrinNew<ObjectsByClass>(kMemBaseObject);
    // The marker keys are set only when the class is new, because the inner map must be given them
    // before its first insert. References to entries stay valid when other classes are added
    // later.
    auto [entry, added] = s_ObjectsByClass->try_emplace(classID);
    if (added)
    {
        entry->second.set_empty_key(-1);
        entry->second.set_deleted_key(-2);
    }
    return entry->second;
}

// The index entry goes under the class ID stored in the flags, so WriteClassIDBits must have run
// before this. The caller holds the registry lock. A null object may occupy an ID in the map but
// is kept out of the index.
void InsertIntoMap(int instanceID, Object* object)
{
    // An ID already present keeps its first object.
    if (LoadedObjectsCreate().insert(std::make_pair(instanceID, object)).second && object != nullptr)
        LoadedObjectsOfClass(object->GetClassID()).insert(std::make_pair(instanceID, object));
}

// Only the map's own entry for the object is erased: another object registered under the same ID keeps its entry.
void EraseFromMap(const Object* object, int instanceID)
{
    if (instanceID == 0 || s_LoadedObjects == nullptr)
        return;
    LoadedObjectMap::iterator it = s_LoadedObjects->find(instanceID);
    if (it == s_LoadedObjects->end() || it->second != object)
        return;
    s_LoadedObjects->erase(it);
    if (s_ObjectsByClass != nullptr)
    {
        // GetClassID reads the flag bits and is not virtual, so this still finds the right class
        // when called from ~Object, where a virtual call would answer for Object itself. The bits
        // must not change while the object is registered.
        auto found = s_ObjectsByClass->find(object->GetClassID());
        if (found != s_ObjectsByClass->end())
            found->second.erase(instanceID);
    }
}

// Takes the object out of the live set; false when it was not live (already destroyed or never an object).
bool TakeLiveObject(Object* object)
{
    Mutex::AutoLock lock(RegistryMutex());
    return LiveObjects().erase(object) != 0;
}
} // namespace

LoadedObjectMap* GetLoadedObjectMap()
{
    return s_LoadedObjects;
}

bool IsLiveObject(const Object* object)
{
    // Only the address is compared, so the pointer may be dangling. A new object placed at the
    // same address also answers true; IsObjectAliveAt tells the two apart by ID.
    Mutex::AutoLock lock(RegistryMutex());
    return s_LiveObjects != nullptr && s_LiveObjects->find(object) != s_LiveObjects->end();
}

bool IsObjectAliveAt(const Object* object, int instanceID)
{
    // The main thread reads the map without the lock, as its other look-ups do; this runs after every deletion.
    if (instanceID != 0 && IsMainThreadForObjects() && FindLoadedObject(instanceID) == object)
        return true;
    Mutex::AutoLock lock(RegistryMutex());
    if (instanceID != 0 && s_LoadedObjects != nullptr)
    {
        LoadedObjectMap::const_iterator it = s_LoadedObjects->find(instanceID);
        if (it != s_LoadedObjects->end() && it->second == object)
            return true;
    }
    // Objects outside the map: not registered yet, or under an ID another object holds there.
    if (s_LiveObjects == nullptr || s_LiveObjects->find(object) == s_LiveObjects->end())
        return false;
    // The object is read only here, after the live set has proved that it exists. ID 0 means the
    // caller knows no ID, and then being live is enough.
    return instanceID == 0 || object->GetInstanceID() == instanceID;
}

void SetScriptingWrapperHooks(const ScriptingWrapperHooks* hooks)
{
    s_ScriptingHooks = hooks;
}

void SetPersistentObjectStore(PersistentObjectStore* store)
{
    s_PersistentStore = store;
}

PersistentObjectStore* GetPersistentObjectStore()
{
    return s_PersistentStore;
}

// The label goes into the low 13 flag bits, where the destruction path later reads which label to
// free with. The class bits stay zero until WriteClassIDBits runs, because the final class cannot
// be asked virtually from a base constructor.
Object::Object(MemLabelId label)
    : m_InstanceID(0),
      m_Flags(uint32_t(label) & kLabelMask),
      m_EventListeners(nullptr),
      m_ScriptingGCHandle(0),
      m_CachedScriptingObject(nullptr)
{
    Mutex::AutoLock lock(RegistryMutex());
    LiveObjects().insert(this);
}

// After DestroyObjectUnlocked the ID is already 0, the listeners are gone and the live entry is
// taken, so those steps find nothing to do. They matter for an object deleted directly, whose
// listeners are freed without being notified.
Object::~Object()
{
    SetCachedScriptingObject(nullptr);
    Mutex::AutoLock lock(RegistryMutex());
    // An object deleted without the destruction path must not stay findable.
    EraseFromMap(this, m_InstanceID);
    FreeEventListenerNodes(m_EventListeners);
    m_EventListeners = nullptr;
    LiveObjects().erase(this);
    // References resolved to any object check theirs again before the next use.
    ObjectDeletionCount.fetch_add(1, std::memory_order_release);
}

void* Object::operator new(size_t size)
{
    // Memory from plain new belongs to kMemBaseObject whatever label the constructor receives. The
    // destruction path frees with the label in the flags, so the two must agree.
    void* memory = LabeledMalloc(size, 16, kMemBaseObject, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void Object::operator delete(void* p)
{
    LabeledFree(p, kMemBaseObject);
}

void Object::RegisterClass()
{
    ClassRegistry::RegisterClass(kClassID, -1, "Object", sizeof(Object), nullptr, true);
}

void Object::SetHideFlags(int flags)
{
    // Replaces bits 15-18 and leaves the label, persistent bit and class ID alone. Flags of 13
    // become 0x68000; bits above the low four of the argument are dropped.
    m_Flags = (m_Flags & ~(0xFu << kHideFlagsShift)) | (uint32_t(flags & 0xF) << kHideFlagsShift);
}

void Object::SetIsPersistent(bool persistent)
{
    if (persistent)
        m_Flags |= kPersistentBit;
    else
        m_Flags &= ~kPersistentBit;
}

const char* Object::GetClassName() const
{
    return ClassRegistry::GetClassName(GetClassIDOfInstance());
}

void Object::WriteClassIDBits()
{
    // The field is 12 bits wide, so class IDs must stay below 4096. Class 114 is 0x72 and is
    // stored as 0x07200000.
    const uint32_t classID = uint32_t(GetClassIDOfInstance()) & 0xFFFu;
    m_Flags = (m_Flags & ~(0xFFFu << kClassIDShift)) | (classID << kClassIDShift);
}

Object* Object::AssignNewInstanceID()
{
    Mutex::AutoLock lock(RegistryMutex());
    // Counting down and registering happen under one lock, so two threads cannot draw the same ID.
    // The object must not be registered yet, since an entry under an older ID would not be removed
    // here.
    s_InstanceIDCounter -= 2;
    m_InstanceID = s_InstanceIDCounter;
    WriteClassIDBits();
    InsertIntoMap(m_InstanceID, this);
    return this;
}

// Takes no lock and does not write the class bits: the caller must hold the registry lock and have
// set both the ID and the class bits.
void Object::AddToIDMap()
{
    InsertIntoMap(m_InstanceID, this);
}

void Object::AddToIDMapLocked()
{
    Mutex::AutoLock lock(RegistryMutex());
    InsertIntoMap(m_InstanceID, this);
}

void Object::SetClassIDAndAddToIDMap()
{
    WriteClassIDBits();
    InsertIntoMap(m_InstanceID, this);
}

void Object::RemoveFromIDMap()
{
    if (m_EventListeners != nullptr)
    {
        // Listeners run while the ID and map entry are still in place, so they can still look the
        // object up. The nodes are freed afterwards, so each listener hears of the destruction
        // once.
        NotifyEventListeners(kObjectWillBeDestroyedEvent);
        FreeEventListenerNodes(m_EventListeners);
        m_EventListeners = nullptr;
    }
    Mutex::AutoLock lock(RegistryMutex());
    EraseFromMap(this, m_InstanceID);
    // With the ID at 0, a second call and the destructor both skip the map.
    m_InstanceID = 0;
}

Object* Object::CreateByClassID(int classID, int instanceID, MemLabelId label, ObjectCreationMode mode)
{
    const ClassRecord* record = ClassRegistry::FindClass(classID);
    if (record == nullptr)
    {
        ErrorString(FormatToString("Could not create an object of class ID %d: the class is not registered",
                                   classID));
        return nullptr;
    }
    if (record->factory == nullptr)
        return nullptr;
    Object* object = record->factory(label, mode);
    if (object == nullptr)
        return nullptr;
    // The mode matters only for a given ID: with ID 0 the object gets a new runtime ID and is
    // registered in either mode. If the given ID is already taken, the new object is still
    // returned but the map keeps the first one.
    if (instanceID != 0)
    {
        object->m_InstanceID = instanceID;
        object->WriteClassIDBits();
        if (mode == kCreateObjectRegistered)
        {
            Mutex::AutoLock lock(RegistryMutex());
            InsertIntoMap(instanceID, object);
        }
    }
    else
        object->AssignNewInstanceID();
    return object;
}

void Object::StartPersistentInstanceIDRange()
{
    Mutex::AutoLock lock(RegistryMutex());
    // The counter only ever moves down, so IDs already handed out are not repeated. From -5000 it
    // jumps to -10000 and the next ID is -10002; from -12000 it stays.
    if (s_InstanceIDCounter > kPersistentRangeInstanceIDCounter)
        s_InstanceIDCounter = kPersistentRangeInstanceIDCounter;
}

int Object::GetInstanceIDCounter()
{
    Mutex::AutoLock lock(RegistryMutex());
    return s_InstanceIDCounter;
}

namespace
{
// Calls visit(instance ID, object) for every loaded object of the class or of one derived from it; the count.
template <class Visit>
int VisitLoadedObjectsOfClass(int classID, Visit visit)
{
    if (s_LoadedObjects == nullptr)
        return 0;
    int count = 0;
    // This walks the live hash map, so visit must not add or remove objects. The order is that of
    // the hash table.
    for (const auto& entry : *s_LoadedObjects)
    {
        if (entry.second == nullptr || !ClassRegistry::IsDerivedFrom(entry.second->GetClassID(), classID))
            continue;
        ++count;
        visit(entry.first, entry.second);
    }
    return count;
}

// The same objects in instance ID order, found through the class index, which holds what the map holds.
template <class Visit>
int VisitLoadedObjectsOfClassInIDOrder(int classID, Visit visit)
{
    if (s_LoadedObjects == nullptr || s_ObjectsByClass == nullptr)
        return 0;
    std::vector<std::pair<int, Object*>> found;
    for (const auto& [indexedClassID, objects] : *s_ObjectsByClass)
        if (ClassRegistry::IsDerivedFrom(indexedClassID, classID))
            found.insert(found.end(), objects.begin(), objects.end());
    // Sorting makes the result independent of hash order. Runtime IDs are negative, so newer
    // runtime objects come first and persistent ones last: -12, -14 and 5 are visited as -14, -12,
    // 5.
    std::sort(found.begin(), found.end(),
              [](const std::pair<int, Object*>& a, const std::pair<int, Object*>& b) { return a.first < b.first; });
    for (const auto& [id, object] : found)
        visit(id, object);
    return int(found.size());
}
}

int Object::CollectObjectIDsOfClass(int classID, std::vector<int>* out, bool sort)
{
    // Results are appended to what the vector already holds; it is not cleared.
    auto add = [out](int id, Object*) {
        if (out)
            out->push_back(id);
    };
    return sort ? VisitLoadedObjectsOfClassInIDOrder(classID, add) : VisitLoadedObjectsOfClass(classID, add);
}

int Object::CollectObjectsOfClass(int classID, std::vector<Object*>* out, bool sort)
{
    auto add = [out](int, Object* object) {
        if (out)
            out->push_back(object);
    };
    return sort ? VisitLoadedObjectsOfClassInIDOrder(classID, add) : VisitLoadedObjectsOfClass(classID, add);
}

int Object::GetLoadedObjectCount()
{
    return s_LoadedObjects ? int(s_LoadedObjects->size()) : 0;
}

Object* Object::IDToPointer(int instanceID)
{
    return FindLoadedObject(instanceID);
}

void Object::SetCachedScriptingObject(ScriptingObject* wrapper)
{
    if (m_CachedScriptingObject != nullptr)
    {
        // Dropping a wrapper tells the script side that its engine object is gone.
        if (s_ScriptingHooks != nullptr)
        {
            // The reference data is reached through the wrapper, so it is cleared while the
            // collector handle is still held. Passing the current wrapper again goes through this
            // too: its cached pointer becomes null and it gets a new handle.
            if (ReferenceData* data = s_ScriptingHooks->getReferenceData(m_CachedScriptingObject))
                data->cachedPtr = nullptr;
            if (m_ScriptingGCHandle != 0)
                s_ScriptingHooks->gcHandleFree(m_ScriptingGCHandle);
        }
        m_ScriptingGCHandle = 0;
        m_CachedScriptingObject = nullptr;
    }
    if (wrapper != nullptr)
    {
        m_CachedScriptingObject = wrapper;
        m_ScriptingGCHandle = s_ScriptingHooks != nullptr ? s_ScriptingHooks->gcHandleNew(wrapper) : 0;
    }
}

void Object::StaticInitialize()
{
    Mutex::AutoLock lock(RegistryMutex());
    LoadedObjectsCreate();
    ClassRegistry::InitializeTables();
    GetEventManager();
}

void Object::StaticDestroy()
{
    Mutex::AutoLock lock(RegistryMutex());
    ClassRegistry::DestroyTables();
    OrrinDelete(s_LoadedObjects, kMemBaseObject);
    // Look-ups and erasures test this pointer, so an object destroyed after shutdown skips the map
    // instead of touching freed memory.
    s_LoadedObjects = nullptr;
    DestroyEventListenerPoolIfUnused();
}

void LockObjectRegistry()
{
    RegistryMutex().Lock();
}

void UnlockObjectRegistry()
{
    RegistryMutex().Unlock();
}

Object* FindLoadedObject(int instanceID)
{
    if (s_LoadedObjects == nullptr)
        return nullptr;
    LoadedObjectMap::const_iterator it = s_LoadedObjects->find(instanceID);
    return it == s_LoadedObjects->end() ? nullptr : it->second;
}

Object* FindLoadedObjectLocked(int instanceID)
{
    Mutex::AutoLock lock(RegistryMutex());
    return FindLoadedObject(instanceID);
}

Object* LoadPersistentObject(int instanceID)
{
    // Runtime objects have negative IDs and exist only in memory, so the store is asked for
    // positive ones alone.
    if (instanceID <= 0 || s_PersistentStore == nullptr)
        return nullptr;
    return s_PersistentStore->LoadObjectByInstanceID(instanceID);
}

Object* ResolveObjectPPtr(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* object = FindLoadedObject(instanceID))
        return object;
    return LoadPersistentObject(instanceID);
}

Object* ResolveTexturePPtr(int instanceID)
{
    return ResolveObjectPPtr(instanceID);
}

Object* ResolveComponentPPtr(int instanceID)
{
    return ResolveObjectPPtr(instanceID);
}

Object* ResolveTransformPPtr(int instanceID)
{
    return ResolveObjectPPtr(instanceID);
}

Object* ResolveManagerPPtr(int instanceID)
{
    return ResolveObjectPPtr(instanceID);
}

Object* FindObjectByIDFromAnyThread(int instanceID)
{
    // The main thread may read the map unlocked and load the object at once. Other threads look it
    // up under the lock and ask the store for a threaded read instead.
    if (IsMainThreadForObjects())
        return ResolveObjectPPtr(instanceID);
    return FindObjectForLoadingRead(instanceID);
}

Object* FindObjectForLoadingRead(int instanceID)
{
    // The registry lock is released again before the store is called, which keeps to the order in
    // which the store's lock comes first.
    if (Object* object = FindLoadedObjectLocked(instanceID))
        return object;
    if (instanceID <= 0 || s_PersistentStore == nullptr)
        return nullptr;
    return s_PersistentStore->ReadObjectThreaded(instanceID);
}

bool IsObjectAvailable(int instanceID)
{
    if (FindLoadedObjectLocked(instanceID) != nullptr)
        return true;
    return s_PersistentStore != nullptr && s_PersistentStore->IsInstanceIDLoadable(instanceID);
}

void ClearLoadedInstanceIDs(int* instanceIDs, int count)
{
    if (s_LoadedObjects == nullptr)
        return;
    // The IDs left non-zero are the ones still to be loaded: with only 7 in the map, 5, 7, 9
    // becomes 5, 0, 9. No lock is taken here, so the caller must be allowed to read the map.
    for (int i = 0; i < count; ++i)
        if (s_LoadedObjects->find(instanceIDs[i]) != s_LoadedObjects->end())
            instanceIDs[i] = 0;
}

bool GetPersistentIdentifierForInstanceID(int instanceID, int& fileID, int& localID)
{
    fileID = 0;
    localID = 0;
    if (instanceID == 0 || s_PersistentStore == nullptr)
        return false;
    if (!s_PersistentStore->InstanceIDToFileReference(instanceID, fileID, localID))
    {
        // Cleared a second time because the store may have written to them before it failed;
        // callers can count on zeros whenever the answer is false.
        fileID = 0;
        localID = 0;
        return false;
    }
    return true;
}

int GetInstanceIDForPersistentIdentifier(int fileID, int localID)
{
    if (localID == 0 || s_PersistentStore == nullptr)
        return 0;
    return s_PersistentStore->FileReferenceToInstanceID(fileID, localID);
}

void* AllocateObjectMemory(size_t size, MemLabelId label)
{
    // The object built in this block must be constructed with the same label, because it is later
    // freed with the label kept in its flags.
    return LabeledMalloc(size, 16, label, 0, __FILE__, __LINE__);
}

bool IsClassRegistered(int classID)
{
    return ClassRegistry::IsRegistered(classID);
}

void RegisterClassRecord(int classID, int baseClassID, const char* name, uint32_t instanceSize,
                         ObjectFactoryFunction factory, bool isAbstract)
{
    ClassRegistry::RegisterClass(classID, baseClassID, name, instanceSize, factory, isAbstract);
}

void SetDisallowDestroyImmediate(uint8_t value)
{
    s_DisallowDestroyImmediate = value;
}

uint8_t GetDisallowDestroyImmediate()
{
    return s_DisallowDestroyImmediate;
}

// Destruction.

namespace
{
void ReportDeadObjectDestruction()
{
    ErrorString("Destroying an object that was already destroyed: the request is ignored");
}
} // namespace

void DestroyObjectUnlocked(Object* object)
{
    if (object == nullptr)
        return;
    // Taking it out of the live set first also refuses a listener that destroys it again.
    if (!TakeLiveObject(object))
    {
        ReportDeadObjectDestruction();
        return;
    }
    object->RemoveFromIDMap();
    // Read before the destructor runs, since the flags end with the object. Notifying the
    // listeners comes earlier still, while the object is whole.
    const MemLabelId label = object->GetMemoryLabel();
    object->~Object();
    LabeledFree(object, label);
}

void DestroyObjectNow(Object* object)
{
    if (object == nullptr)
        return;
    // The persistent bit below may be read only from an existing object, so the live set is asked
    // first. DestroyObjectUnlocked checks again, because the lock is not held while the file is
    // detached.
    if (!IsLiveObject(object))
    {
        ReportDeadObjectDestruction();
        return;
    }
    // The file is detached before the registry lock is taken: the persistent manager locks first.
    if (object->IsPersistent() && s_PersistentStore != nullptr)
        s_PersistentStore->DetachObjectFromFile(object->GetInstanceID(), true);
    // Held through the whole destruction, so a locked look-up on another thread cannot return an
    // object that is half destroyed.
    Mutex::AutoLock lock(RegistryMutex());
    DestroyObjectUnlocked(object);
}

// Does not detach the object from its file; for a persistent object the caller does that first, as
// UnloadObjectByInstanceID does.
void DestroySingleObject(Object* object)
{
    if (object == nullptr)
        return;
    Mutex::AutoLock lock(RegistryMutex());
    DestroyObjectUnlocked(object);
}

void UnloadObjectByInstanceID(int instanceID)
{
    // The store is told even when the object is not in memory; the look-up below then gives null
    // and nothing is destroyed.
    if (s_PersistentStore != nullptr && instanceID != 0)
        s_PersistentStore->DetachObjectFromFile(instanceID, false);
    DestroySingleObject(FindLoadedObjectLocked(instanceID));
}

void DeleteObjectWithoutUnregistering(Object* object)
{
    if (object == nullptr)
        return;
    // Listeners are not notified on this path. The destructor would still erase a map entry if the
    // object had kept its ID.
    if (!TakeLiveObject(object))
    {
        ReportDeadObjectDestruction();
        return;
    }
    const MemLabelId label = object->GetMemoryLabel();
    object->~Object();
    LabeledFree(object, label);
}

// Script reference equality.

bool IsScriptReferenceAlive(ScriptingObject* wrapper)
{
    if (wrapper == nullptr || s_ScriptingHooks == nullptr)
        return false;
    ReferenceData* data = s_ScriptingHooks->getReferenceData(wrapper);
    if (data == nullptr)
        return false;
    if (data->cachedPtr != nullptr)
        return true;
    // A null cached pointer does not prove the object is gone, so the ID decides. This can load
    // the object from the store, so a mere comparison in a script may trigger a load.
    Object* object = ResolveObjectPPtr(data->instanceID);
    if (object == nullptr)
        return false;
    // A script behaviour without its cached pointer lost its script instance.
    return object->GetClassID() != 114;
}

bool CompareBaseObjects(ScriptingObject* left, ScriptingObject* right)
{
    const bool leftAlive = IsScriptReferenceAlive(left);
    const bool rightAlive = IsScriptReferenceAlive(right);
    // Two dead references are equal, so a destroyed object compares equal to null, while a dead
    // one never equals a living one.
    if (!leftAlive || !rightAlive)
        return leftAlive == rightAlive;
    // Both sides are alive here, which implies installed hooks and non-null reference data, so
    // neither is tested again. Two different wrappers of one object are equal through their shared
    // ID.
    return s_ScriptingHooks->getReferenceData(left)->instanceID ==
           s_ScriptingHooks->getReferenceData(right)->instanceID;
}
