#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Object;

// Role slots of the method cache; engine message m of the dispatch table sits at kScriptMessageSlotBase + m.
enum ScriptRoleSlot : int32_t
{
    kSlotUpdate = 0,
    kSlotLateUpdate = 1,
    kSlotFixedUpdate = 2,
    kSlotAwake = 3,
    kSlotStart = 4,
    kSlotMain = 5,
    kSlotRenderObject = 6,
    kSlotOnEnable = 7,
    kSlotOnDisable = 8,
    kSlotOnDisableInternal = 9,
    kSlotCoroutineStart = 10,
    kSlotCoroutineMain = 11,
    kSlotRenderImage = 12,
    kSlotDrawGizmos = 13,
    kSlotGUI = 14,
    kSlotValidate = 15,
    kSlotSerializeNetworkView = 16,
    kSlotNetworkInstantiate = 17,
    kSlotOnDestroy = 18,
    kSlotAudioFilterRead = 19,
    kSlotDidApplyAnimationProperties = 20,
    kScriptMessageSlotBase = 21,
};

enum ScriptType : int32_t
{
    kScriptTypeBehaviour = 0,
    kScriptTypeScriptableObject = 1,
    kScriptTypeEditorScriptableObject = 2,
    kScriptTypeNotInitialized = -1,
    kScriptTypeClassIsNotDerived = -2,
    kScriptTypeClassNotFound = -3,
    kScriptTypeClassIsAbstract = -4,
    kScriptTypeClassIsInterface = -5,
    kScriptTypeClassIsGeneric = -6,
    kScriptTypeScriptMissing = -7,
};

// What one script class offers the engine: its kind and the methods called in fixed roles or for engine
// messages, each checked once against the form the engine calls it in. Shared by every script asset and
// script behaviour of the class through a reference count; the registry holds one reference.
class ScriptAssetCache
{
public:
    using Methods = std::vector<ScriptingMethodPtr>;

    // The registered cache of the class, else a new unregistered one with count 1; follow with Retain.
    // The owner only names the object problems are logged against.
    static ScriptAssetCache* Build(ScriptingClassPtr klass, bool editorFlag, Object* owner);
    static ScriptAssetCache* Retain(ScriptAssetCache* cache);
    // Build and Retain under one hold of the registry lock, so no other thread drops the found cache between.
    static ScriptAssetCache* Acquire(ScriptingClassPtr klass, bool editorFlag, Object* owner);
    static void Release(ScriptAssetCache* cache);

    int GetRefCount() const { return m_RefCount.load(); }
    ScriptingClassPtr GetClass() const { return m_Class; }
    int GetScriptType() const { return m_ScriptType; }
    const Methods& GetMethods() const { return m_Methods; }
    ScriptingMethodPtr GetMethod(int slot) const
    {
        return size_t(slot) < m_Methods.size() ? m_Methods[slot] : kScriptingNoMethod;
    }
    // Null when the class has no instance method of that name.
    ScriptingMethodPtr FindMethodByName(const char* name) const;
    // The registry's key: "image:namespace:name", or "ClassNotFound".
    const std::string& GetKey() const { return m_Key; }
    uint32_t GetKeyHash() const { return m_KeyHash; }

private:
    ScriptAssetCache(ScriptingClassPtr klass, std::string key);
    ~ScriptAssetCache() = default;
    void Populate(Object* owner);

    std::atomic<int32_t> m_RefCount;
    ScriptingClassPtr m_Class;
    Methods m_Methods;
    // Sorted by name, the first declared of each name; the names are the runtime's own, which live as long as it.
    std::vector<std::pair<std::string_view, ScriptingMethodPtr>> m_MethodsByName;
    int32_t m_ScriptType;
    std::string m_Key;
    uint32_t m_KeyHash;
};

bool IsValidScriptType(int type);
std::string GetScriptTypeErrorMessage(int type, const char* className);
// Whether the method takes exactly `count` parameters each accepting its expected class; a refusal is logged.
bool CheckMethodParameters(ScriptingMethodPtr method, ScriptingClassPtr klass, const ScriptingClassPtr* expected,
                           int count, Object* owner);

// "image:namespace:name", or "ClassNotFound" for no class: the identity under which caches are shared.
std::string MakeScriptCacheKey(ScriptingClassPtr klass);
// 32-bit MurmurHash2 of the key (seed 0xD00DD00D); kept for diagnostics only, the registry is keyed by the text.
uint32_t HashScriptCacheKey(const std::string& key);

// The table of live caches, keyed by the full key text, so two classes whose keys share a 32-bit hash stay
// apart. Every call takes the table's lock (the loading thread builds and releases caches too); it is
// recursive, and held across Build and Retain by Acquire.
ScriptAssetCache* FindScriptCache(const std::string& key);
// Registers unless an entry for the key exists.
void RegisterScriptCache(ScriptAssetCache* cache);
// Drops the entry of the cache's key, and the table's reference, when that entry is its last holder.
void ReleaseScriptCache(ScriptAssetCache* cache);
int GetRegisteredScriptCacheCount();
