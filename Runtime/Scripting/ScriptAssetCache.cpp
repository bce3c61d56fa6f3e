/*
 * Works out what kind of script a class is and which of its methods the engine may call, and
 * shares that result under a text key. Acquire looks the key up in one global table. On a miss,
 * Populate classifies the class, sorts its instance methods by name and fills the slots with those
 * whose signatures pass the checks here. Table and counts change under one recursive mutex,
 * because the functions call each other while holding it. A cache starts with the count that
 * becomes the table's own, so a cache in use has at least two, and releasing the last user's also
 * removes the entry.
 */
#include "Runtime/Scripting/ScriptAssetCache.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptRoleMethods.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace
{
// Last value, inclusive, that CheckMessageMethod reads as an engine class ID when it looks at a
// message's parameterType.
constexpr int32_t kClassIDRangeEnd = 235;

// Pairs a slot of the method cache with the script method name that fills it.
struct RoleName
{
    int32_t slot;
    const char* name;
};
// The name is stringized from the list entry itself, so the slot and the searched method name both
// come from ORRIN_SCRIPT_ROLE_METHODS and cannot drift apart in this table.
#define ORRIN_ROLE_NAME(Slot, Name) {Slot, #Name},
const RoleName kRoles[] = {ORRIN_SCRIPT_ROLE_METHODS(ORRIN_ROLE_NAME)};
#undef ORRIN_ROLE_NAME

using RegistryLock = std::lock_guard<std::recursive_mutex>;

// A function-local static, so it exists from the first use, even one during static initialization.
// It must stay recursive: Acquire takes it, then Build, and then FindScriptCache takes it again on
// the same thread.
std::recursive_mutex& RegistryMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// Callers must hold RegistryMutex for as long as they use the table or an iterator into it.
std::unordered_map<std::string, ScriptAssetCache*>& Registry()
{
    static std::unordered_map<std::string, ScriptAssetCache*> table;
    return table;
}

// An ID of 0 stands for no object, so problems can be logged without an owner.
int OwnerID(Object* owner)
{
    return owner != nullptr ? owner->GetInstanceID() : 0;
}

// The script manager's instance ID is the identifier, so the refusals are known as its messages.
void LogCacheError(const std::string& message, Object* owner)
{
    // The manager may not exist yet; the message is then logged with identifier 0.
    ScriptingManager* manager = GetScriptingManagerPtr();
    LogMessage(message, 0, __FILE__, __LINE__, kLogError, OwnerID(owner),
               manager != nullptr ? manager->GetInstanceID() : 0);
}

ScriptingClassPtr ParameterClass(ScriptingMethodPtr method, int index)
{
    ScriptingTypePtr type = ScriptingMethodGetParameterType(method, index);
    return type ? type->klass : nullptr;
}

// The method may declare a base class of what the engine passes, since the argument still fits,
// but not a class derived from it. If the backend did not find the expected class (null), only a
// parameter of type classes.systemObject passes.
bool Accepts(ScriptingClassPtr parameter, ScriptingClassPtr expected, const BehaviourScriptClasses& classes)
{
    if (!parameter)
        return false;
    if (parameter == classes.systemObject)
        return true;
    return expected && ScriptingIsSubclassOf(expected, parameter);
}

// Decides whether a script method can receive an engine message. No parameters always passes, two
// or more never do, and a single one must fit the message's parameterType. The tests run from the
// named type through engine classes to plain values, and the first fit accepts. A refusal is
// logged and leaves the slot empty, so the message never reaches the script.
bool CheckMessageMethod(ScriptingMethodPtr method, const EngineMessage& message, Object* owner)
{
    const BehaviourScriptClasses& classes = GetBehaviourScriptClasses();
    const int count = ScriptingMethodGetParameterCount(method);
    const std::string head = std::string("Script error: ") + message.name + "\n";
    if (count >= 2)
    {
        LogCacheError(head + "The message must have 0 or 1 parameters.\nThe message will be ignored.", owner);
        return false;
    }
    if (count == 0)
        return true;
    const int kind = message.parameterType;
    if (kind == kMessageParameterNone)
    {
        LogCacheError(head + "The message may not have any parameters.\nThe message will be ignored.", owner);
        return false;
    }
    ScriptingClassPtr p = ParameterClass(method, 0);
    // Only used in the error text; the later branches replace it when they know a better name for
    // the expected type.
    std::string typeName = message.scriptParameterName ? message.scriptParameterName : "";
    if (message.scriptParameterName)
    {
        ScriptingClassPtr named = FindScriptingClass("OrrinEngine.dll", "OrrinEngine", message.scriptParameterName);
        if (named && p == named)
            return true;
    }
    // A parameter of this type takes whatever the message carries, so it passes for each kind that
    // has a parameter.
    if (p && p == classes.systemObject)
        return true;
    if (kind == kMessageParameterCollision2D)
    {
        if (p && p == classes.collision2D)
            return true;
        typeName = "Collision2D";
    }
    if (kind == kMessageParameterCollision)
    {
        if (p && p == classes.collision)
            return true;
        typeName = "Collision";
    }
    // The kind is itself a class ID here. The method may ask for that class or a base of it; a
    // negative ID means the parameter is not an engine class and is refused.
    if (kind >= 0 && kind <= kClassIDRangeEnd)
    {
        int parameterClassID = ScriptingManager::GetEngineClassIDForScriptingClass(p);
        if (parameterClassID >= 0 && ClassRegistry::IsDerivedFrom(kind, parameterClassID))
            return true;
        typeName = ClassRegistry::GetClassName(kind);
    }
    // The parameter's class is not checked for this kind.
    if (kind == kMessageParameterScriptObject)
        return true;
    // Plain values need the exact type: an int32 parameter does not pass for a float message.
    if ((p && p == classes.boolean && kind == kMessageParameterBool) ||
        (p && p == classes.int32 && kind == kMessageParameterInt) ||
        (p && p == classes.single && kind == kMessageParameterFloat))
        return true;
    LogCacheError(head + "This message parameter has to be of type: " + typeName + "\nThe message will be ignored.",
                  owner);
    return false;
}
} // namespace

// The accepted values are the three non-negative ones; each negative value is a reason for
// refusal. Populate itself sets only the first two of the three.
bool IsValidScriptType(int type)
{
    return type == kScriptTypeBehaviour || type == kScriptTypeScriptableObject ||
           type == kScriptTypeEditorScriptableObject;
}

// Gives an empty string for valid or unknown types, so callers should test the type first.
std::string GetScriptTypeErrorMessage(int type, const char* className)
{
    // A null or empty name still gives a readable sentence.
    const char* name = className != nullptr && className[0] != '\0' ? className : "Unknown";
    const char* format = nullptr;
    switch (type)
    {
    case kScriptTypeNotInitialized:
        format = "The class named '%s' is not yet initialized!";
        break;
    case kScriptTypeClassIsNotDerived:
        format = "The class named '%s' is not derived from ScriptBehaviour or ScriptableObject!";
        break;
    case kScriptTypeClassNotFound:
        format = "The class named '%s' does not exist!";
        break;
    case kScriptTypeClassIsAbstract:
        format = "The class named '%s' is abstract. The script class can't be abstract!";
        break;
    case kScriptTypeClassIsInterface:
        format = "The class named '%s' is an interface. The script can't be an interface!";
        break;
    case kScriptTypeClassIsGeneric:
        format = "The class named '%s' is generic. Generic ScriptBehaviours are not supported!";
        break;
    // This text has no place for a name, so it returns without going through the format call.
    case kScriptTypeScriptMissing:
        return "The referenced script on this Behaviour is missing!";
    default:
        return std::string();
    }
    return FormatToString(format, name);
}

// The array must hold at least `count` entries. The parameter count is compared first, so the loop
// never asks for a parameter the method does not have. The first parameter that does not fit ends
// the check, with one message listing all the expected types.
bool CheckMethodParameters(ScriptingMethodPtr method, ScriptingClassPtr klass, const ScriptingClassPtr* expected,
                           int count, Object* owner)
{
    const char* className = klass ? ScriptingClassGetName(klass) : "";
    const char* methodName = ScriptingMethodGetName(method);
    if (ScriptingMethodGetParameterCount(method) != count)
    {
        std::string head = FormatToString("Script error (%s): %s.\n", className, methodName);
        LogCacheError(FormatToString("%sThe function must have exactly %i parameters.\n%s", head.c_str(), count,
                                     "The function will be ignored."),
                      owner);
        return false;
    }
    const BehaviourScriptClasses& classes = GetBehaviourScriptClasses();
    for (int i = 0; i < count; ++i)
    {
        if (Accepts(ParameterClass(method, i), expected[i], classes))
            continue;
        std::string text = FormatToString("Script error(%s): %s.\n", className, methodName);
        text += "The function parameters have to be of type: ";
        for (int j = 0; j < count; ++j)
        {
            if (j > 0)
                text += " and ";
            // An expected class can be null when the backend did not find it.
            text += expected[j] ? ScriptingClassGetName(expected[j]) : "(missing)";
        }
        text += ".\nThe function will be ignored.";
        LogCacheError(text, owner);
        return false;
    }
    return true;
}

// A class Door in namespace Game of image Main gives "Main:Game:Door". All missing classes share
// the one key "ClassNotFound", and so share one cache.
std::string MakeScriptCacheKey(ScriptingClassPtr klass)
{
    if (!klass)
        return "ClassNotFound";
    ScriptingImagePtr image = ScriptingClassGetImage(klass);
    return FormatToString("%s:%s:%s", image && image->name ? image->name : "", ScriptingClassGetNamespace(klass),
                          ScriptingClassGetName(klass));
}

// Adds no reference. The pointer is only sure to stay valid while the caller holds the registry
// lock or a reference of its own, which is why Build calls this with the lock held.
ScriptAssetCache* FindScriptCache(const std::string& key)
{
    RegistryLock lock(RegistryMutex());
    auto it = Registry().find(key);
    return it != Registry().end() ? it->second : nullptr;
}

// emplace leaves an existing entry alone, so Retain can call this each time. The count is not
// raised here: the table's reference is the 1 the cache was constructed with.
void RegisterScriptCache(ScriptAssetCache* cache)
{
    RegistryLock lock(RegistryMutex());
    Registry().emplace(cache->GetKey(), cache);
}

void ReleaseScriptCache(ScriptAssetCache* cache)
{
    RegistryLock lock(RegistryMutex());
    auto it = Registry().find(cache->GetKey());
    // More than one reference means someone besides the table still holds the cache, so the entry
    // stays.
    if (it == Registry().end() || it->second->GetRefCount() > 1)
        return;
    ScriptAssetCache* entry = it->second;
    // Erased before the final Release, so the table never points at a deleted cache. That Release
    // brings the count from 1 to 0 and deletes.
    Registry().erase(it);
    ScriptAssetCache::Release(entry);
}

int GetRegisteredScriptCacheCount()
{
    RegistryLock lock(RegistryMutex());
    return int(Registry().size());
}

uint32_t HashScriptCacheKey(const std::string& key)
{
    // 32-bit MurmurHash2 of the bytes, no terminator.
    const uint32_t m = 0x5bd1e995;
    const int r = 24;
    uint32_t length = uint32_t(key.size());
    // The length goes into the start value, so keys that differ only by trailing zero bytes start
    // from different states.
    uint32_t h = 0xD00DD00Du ^ length;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(key.data());
    while (length >= 4)
    {
        uint32_t k;
        // Copied rather than read through a cast pointer, since the key's bytes need not be
        // aligned for a 32-bit read. The word takes the machine's byte order, so the hash can
        // differ between platforms of different endianness.
        std::memcpy(&k, data, 4);
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        data += 4;
        length -= 4;
    }
    // The 0 to 3 bytes left over. A key of 7 bytes takes one round of the loop and then enters at
    // case 3, falling through so that all three bytes are mixed before the multiply.
    switch (length)
    {
    case 3:
        h ^= uint32_t(data[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= uint32_t(data[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= data[0];
        h *= m;
    }
    // Final mixing, so that the last bytes also affect the high and low bits of the result.
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

// The hash is taken from m_Key because the parameter has already been moved from. This relies on
// m_Key being declared before m_KeyHash, since members are initialized in declaration order.
ScriptAssetCache::ScriptAssetCache(ScriptingClassPtr klass, std::string key)
    : m_RefCount(1), m_Class(klass), m_ScriptType(kScriptTypeNotInitialized), m_Key(std::move(key)),
      m_KeyHash(HashScriptCacheKey(m_Key))
{
}

// The flag has no effect on the result. Populate runs only for a new cache, so problems in a class
// are logged once for as long as its cache lives, against the owner that caused the build; later
// owners get the finished cache silently.
ScriptAssetCache* ScriptAssetCache::Build(ScriptingClassPtr klass, bool editorFlag, Object* owner)
{
    (void)editorFlag;
    std::string key = MakeScriptCacheKey(klass);
    // A build on the loading thread waits for the main thread's and then finds its cache.
    RegistryLock lock(RegistryMutex());
    if (ScriptAssetCache* existing = FindScriptCache(key))
        return existing;
    ScriptAssetCache* cache = new ScriptAssetCache(klass, std::move(key));
    cache->Populate(owner);
    return cache;
}

// Must be given a non-null cache. For a new one the count goes from 1 to 2, the table's reference
// and the caller's; for a registered one it just goes up by one.
ScriptAssetCache* ScriptAssetCache::Retain(ScriptAssetCache* cache)
{
    RegistryLock lock(RegistryMutex());
    cache->m_RefCount.fetch_add(1);
    RegisterScriptCache(cache);
    return cache;
}

// Each call must be matched by one Release. The result is never null, even for a null class; check
// its script type before using its methods.
ScriptAssetCache* ScriptAssetCache::Acquire(ScriptingClassPtr klass, bool editorFlag, Object* owner)
{
    RegistryLock lock(RegistryMutex());
    return Retain(Build(klass, editorFlag, owner));
}

// With two users the count is 3. The first Release leaves 2 and the entry stays; the second leaves
// 1, so ReleaseScriptCache erases the entry and calls back here, which reaches 0 and deletes.
void ScriptAssetCache::Release(ScriptAssetCache* cache)
{
    if (cache == nullptr)
        return;
    RegistryLock lock(RegistryMutex());
    // fetch_sub returns the count from before, so one is taken off again to get the new value.
    if (cache->m_RefCount.fetch_sub(1) - 1 != 0)
    {
        ReleaseScriptCache(cache);
        return;
    }
    delete cache;
}

// A binary search that depends on the order Populate leaves behind. It finds nothing when Populate
// stopped early, because the list is then empty. The name must not be null.
ScriptingMethodPtr ScriptAssetCache::FindMethodByName(const char* name) const
{
    const std::string_view key(name);
    auto it = std::lower_bound(m_MethodsByName.begin(), m_MethodsByName.end(), key,
                               [](const auto& entry, std::string_view wanted) { return entry.first < wanted; });
    return it != m_MethodsByName.end() && it->first == key ? it->second : kScriptingNoMethod;
}

// Sets the script type first and returns early for a class that can't be used. Both method lists
// then stay empty, and GetMethod answers kScriptingNoMethod for each slot.
void ScriptAssetCache::Populate(Object* owner)
{
    ScriptingClassPtr klass = m_Class;
    if (!klass)
    {
        m_ScriptType = kScriptTypeScriptMissing;
        return;
    }
    // Abstract and generic are tested before the base class, so an abstract class reports that
    // reason whatever it derives from.
    if (ScriptingClassIsAbstract(klass))
    {
        m_ScriptType = kScriptTypeClassIsAbstract;
        return;
    }
    if (ScriptingClassIsGeneric(klass))
    {
        m_ScriptType = kScriptTypeClassIsGeneric;
        return;
    }
    const BehaviourScriptClasses& classes = GetBehaviourScriptClasses();
    if (classes.scriptBehaviour && ScriptingIsSubclassOf(klass, classes.scriptBehaviour))
        m_ScriptType = kScriptTypeBehaviour;
    else if (classes.scriptableObject && ScriptingIsSubclassOf(klass, classes.scriptableObject))
        m_ScriptType = kScriptTypeScriptableObject;
    else
    {
        m_ScriptType = kScriptTypeClassIsNotDerived;
        return;
    }

    std::vector<ScriptingMethodPtr> all;
    GetScriptingMethodsWithFlags(klass, kScriptingInstanceMethodsOnly, all);
    m_MethodsByName.reserve(all.size());
    for (ScriptingMethodPtr method : all)
        if (const char* name = ScriptingMethodGetName(method))
            m_MethodsByName.emplace_back(name, method);
    // Stable, so the first declared of a name stays first and the rest go.
    std::stable_sort(m_MethodsByName.begin(), m_MethodsByName.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // unique keeps the first of each run of equal names. With Hit(), Hit(int) and Awake() declared
    // in that order, the list ends as Awake(), Hit(); the checks below then see only that Hit().
    m_MethodsByName.erase(std::unique(m_MethodsByName.begin(), m_MethodsByName.end(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; }),
                          m_MethodsByName.end());
    m_MethodsByName.shrink_to_fit();

    MessageDispatchTable* table = GetMessageDispatchTablePtr();
    const int messageCount = table ? table->GetMessageCount() : 0;
    // Each slot starts empty, so whatever is skipped or refused below simply stays uncalled.
    // Without a dispatch table only the 21 role slots exist.
    m_Methods.assign(size_t(kScriptMessageSlotBase + messageCount), kScriptingNoMethod);

    const char* className = ScriptingClassGetName(klass);
    for (const RoleName& role : kRoles)
    {
        ScriptingMethodPtr method = FindMethodByName(role.name);
        if (!method)
            continue;
        bool accepted = false;
        switch (role.slot)
        {
        case kSlotRenderImage:
        {
            const ScriptingClassPtr expected[] = {classes.renderTexture, classes.renderTexture};
            accepted = CheckMethodParameters(method, klass, expected, 2, owner);
            break;
        }
        case kSlotSerializeNetworkView:
        {
            const ScriptingClassPtr expected[] = {classes.bitStream, classes.networkMessageInfo};
            // One or two parameters are allowed. With one, only the first expected class is
            // compared; any other count, such as 3, is held against 2 and refused.
            accepted = CheckMethodParameters(method, klass, expected,
                                             ScriptingMethodGetParameterCount(method) == 1 ? 1 : 2, owner);
            break;
        }
        case kSlotNetworkInstantiate:
        {
            const ScriptingClassPtr expected[] = {classes.networkMessageInfo};
            accepted = CheckMethodParameters(method, klass, expected, 1, owner);
            break;
        }
        case kSlotAudioFilterRead:
        {
            // The samples come as a one-dimensional array of classes.single; if that class is
            // missing, the expected entry is null.
            const ScriptingClassPtr expected[] = {classes.single ? ScriptingArrayClassGet(classes.single, 1) : nullptr,
                                                  classes.int32};
            accepted = CheckMethodParameters(method, klass, expected, 2, owner);
            break;
        }
        default:
            if (ScriptingMethodGetParameterCount(method) != 0)
            {
                LogCacheError(std::string("Script error (") + className + "): " + role.name +
                                  "() can not take parameters.",
                              owner);
                break;
            }
            // A method returning an enumerator is taken in the two coroutine slots. The plain
            // Start and Main slots pass it over without a message, and any other role logs an
            // error.
            if (ScriptingMethodReturnsEnumerator(method))
            {
                if (role.slot == kSlotCoroutineStart || role.slot == kSlotCoroutineMain)
                    accepted = true;
                else if (role.slot != kSlotStart && role.slot != kSlotMain)
                    LogCacheError(std::string("Script error (") + className + "): " + role.name +
                                      "() can not be a coroutine.",
                                  owner);
                break;
            }
            accepted = true;
            break;
        }
        if (!accepted)
            continue;
        // The spare word carries the typed entry of a parameterless void method, for the per-frame calls.
        ScriptRuntime::RuntimeType* result = method.method->GetReturnType();
        if (method.method->parameterCount == 0 && !method.method->IsStatic() && method.method->methodPointer &&
            result && result->kind == ScriptRuntime::TypeKind::Void)
            method.spare = method.method->methodPointer;
        // `method` is a local copy, so only the slot gets the spare word; the entry in
        // m_MethodsByName is unchanged.
        m_Methods[role.slot] = method;
    }

    // Message m lands in slot 21 + m, so message 3 is in slot 24. Messages without a name or not
    // meant for scripts keep an empty slot, which keeps the numbering in step with the dispatch
    // table.
    for (int m = 0; m < messageCount; ++m)
    {
        EngineMessage message = table->GetEngineMessage(m);
        if (!message.name || !message.HasOption(kSendToScripts))
            continue;
        ScriptingMethodPtr method = FindMethodByName(message.name);
        if (method && CheckMessageMethod(method, message, owner))
            m_Methods[kScriptMessageSlotBase + m] = method;
    }
}
