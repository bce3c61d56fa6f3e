/*
 * Connects native class IDs with script classes and holds the script images and common classes the
 * engine uses. AwakeFromLoad builds everything in order from the serialized assembly names, then
 * installs the class ID bindings and the log hook that rely on it. Later lookups reach the manager
 * through its slot and read the finished tables. A shared generation number tells the per-thread
 * lookup cache when those tables have changed. The destructor takes back what AwakeFromLoad
 * installed.
 */
#include "Runtime/Scripting/ScriptingManager.h"

#include <algorithm>
#include <atomic>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(ScriptingManager)

namespace
{
constexpr const char* kEngineAssembly = "OrrinEngine.dll";
constexpr const char* kCorlibAssembly = "corlib.dll";

// Moves on whenever any manager's class table changes or a manager goes, so a remembered lookup never outlives
// the table it came from.
std::atomic<uint64_t> s_ClassTableGeneration{1};

// A plain function that finds the manager through its slot on each call, so the binding holds no
// pointer to a particular manager. Without a manager, or for a negative ID, the answer is null.
ScriptingClassPtr ClassForClassIDBinding(int32_t classID)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr || classID < 0)
        return nullptr;
    return manager->GetScriptingClassForClassID(classID);
}

int32_t SuperClassIDBinding(int32_t classID)
{
    return ClassRegistry::GetSuperClassID(classID);
}

ScriptingClassPtr EngineObjectClass()
{
    return FindScriptingClass(kEngineAssembly, "OrrinEngine", "Object");
}

bool IsEngineObjectClass(ScriptingClassPtr klass, ScriptingClassPtr engineObject)
{
    // If the engine's Object class was not found, no class passes, and the class ID tables then
    // map nothing.
    return klass != nullptr && engineObject != nullptr && ScriptingIsSubclassOf(klass, engineObject);
}

// With report off, a missing entry stays null without a message (see SetReportsMissingCommonClasses).
ScriptingClassPtr CommonClass(const char* assembly, const char* nameSpace, const char* name, bool report)
{
    return report ? LookupCommonClass(assembly, nameSpace, name) : FindScriptingClass(assembly, nameSpace, name);
}

// Expands the shared list of common classes once, with one macro for each sort of entry, and each
// entry fills a field of the table. An optional entry is looked up without a message, and with
// report off all of them are.
void CacheCommonClasses(CommonScriptingClasses& table, bool report)
{
#define ENGINE_SLOT(field, name, optional) \
    table.field = CommonClass(kEngineAssembly, "OrrinEngine", name, report && !(optional));
#define CORLIB_SLOT(field, nameSpace, name) table.field = CommonClass(kCorlibAssembly, nameSpace, name, report);
// The flag passed here means "stay quiet", the reverse of the report flag above: a required entry
// with report off gives false || true, so no message.
#define NAMED_SLOT(field, name, optional) table.field = GetScriptingClassByName(name, (optional) || !report);
// The start of the namespace picks the assembly: "System.Collections" is searched in corlib.dll,
// "OrrinEngine" in OrrinEngine.dll.
#define METHOD_SLOT(field, nameSpace, className, methodName, optional)                                \
    table.field = LookupCommonMethod(std::string(nameSpace).rfind("System", 0) == 0 ? kCorlibAssembly \
                                                                                     : kEngineAssembly, \
                                     nameSpace, className, methodName, (optional) || !report);
// Reads a field filled by another entry, so floatSingle has to come earlier in the list or the
// array class stays null.
#define ARRAY_SLOT(field) table.field = table.floatSingle ? ScriptingArrayClassGet(table.floatSingle, 1) : nullptr;
#define GAMECENTER_SLOT(field, name) \
    table.field = CommonClass(kEngineAssembly, "OrrinEngine.SocialPlatforms.GameCenter", name, report);
    ORRIN_COMMON_SCRIPTING_CLASSES(ENGINE_SLOT, CORLIB_SLOT, NAMED_SLOT, METHOD_SLOT, ARRAY_SLOT, GAMECENTER_SLOT)
#undef ENGINE_SLOT
#undef CORLIB_SLOT
#undef NAMED_SLOT
#undef METHOD_SLOT
#undef ARRAY_SLOT
#undef GAMECENTER_SLOT
}

const CommonScriptingClasses& EmptyCommonClasses()
{
    // Lives until the program ends, so references handed out while there is no manager stay valid.
    static const CommonScriptingClasses s_Empty;
    return s_Empty;
}
} // namespace

ScriptingManager::ScriptingManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Awakened(false), m_ReportsMissingCommonClasses(true)
{
    // The manager can be found from here on, before it is loaded; until AwakeFromLoad has run, its
    // class lookups answer null or -1.
    SetManagerInSlot(kScriptingManagerSlot, this);
}

ScriptingManager::~ScriptingManager()
{
    // A later manager may be created at this same address, and the cached manager pointer alone
    // could not tell the two apart.
    s_ClassTableGeneration.fetch_add(1, std::memory_order_relaxed);
    // Only what this manager installed is removed: one that was never awakened leaves the log and the
    // runtime's tables alone.
    if (m_Awakened)
        SetLogPreHook(nullptr);
    // If another manager has taken the slot, the bindings and images are left to it.
    if (m_Awakened && GetManagerFromSlot(kScriptingManagerSlot) == this)
    {
        ScriptingSetClassIDBindings(nullptr, nullptr);
        ScriptingSetAssemblyImages({});
    }
}

template <class TransferFunction>
void ScriptingManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Only the scripts and assembly names are serialized; the images and class tables are rebuilt
    // in AwakeFromLoad.
    transfer.Transfer(m_Scripts, "m_Scripts");
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

IMPLEMENT_TRANSFER_FUNCTIONS(ScriptingManager)

void ScriptingManager::OpenAssemblies()
{
    // Images keep the positions of their names. With the names "A.dll", "" and "B.dll" the second
    // image is null and B.dll stays at index 2.
    m_AssemblyImages.assign(m_AssemblyNames.size(), nullptr);
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
        if (!m_AssemblyNames[i].empty())
            m_AssemblyImages[i] = ScriptingOpenAssembly(m_AssemblyNames[i].c_str());
    std::vector<ScriptingImagePtr> opened;
    for (ScriptingImagePtr image : m_AssemblyImages)
        opened.push_back(image);
    ScriptingSetAssemblyImages(opened);
    // The behaviours' class table was looked up in the previous images.
    ResetBehaviourScriptClasses();
}

// The order matters: the images must be open before classes are looked up in them, and the tables
// must be filled before the runtime can query them through the bindings. The log hook comes after
// both, as it calls script methods.
void ScriptingManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    InstallScriptingWrapperHooks();
    OpenAssemblies();
    m_CommonClasses = CommonScriptingClasses();
    CacheCommonClasses(m_CommonClasses, m_ReportsMissingCommonClasses);
    RebuildClassIDToScriptingClass();
    ScriptingSetClassIDBindings(&ClassForClassIDBinding, &SuperClassIDBinding);
    SetLogPreHook(&ExtractLogStackTrace);
    // Tells the destructor that there is a log hook, and perhaps bindings, to take back.
    m_Awakened = true;
}

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    std::vector<int> classIDs;
    ClassRegistry::ListDerivedClassIDs(0, classIDs, false);
    std::sort(classIDs.begin(), classIDs.end());
    // Indexed directly by class ID, so the highest ID sets the size: IDs 0, 4 and 114 give 115
    // entries, with null in the gaps.
    m_ClassIDToClass.assign(classIDs.empty() ? 1 : size_t(classIDs.back()) + 1, nullptr);
    m_ScriptingClassToClassID.clear();
    s_ClassTableGeneration.fetch_add(1, std::memory_order_relaxed);

    const ScriptingClassPtr engineObject = EngineObjectClass();
    // Finds the script class with the native class's name, trying the audio namespace second. The
    // result must derive from the engine's Object class, so an unrelated class of the same name is
    // not taken.
    auto ownClass = [engineObject](int classID) -> ScriptingClassPtr {
        const char* name = ClassRegistry::GetClassName(classID);
        if (name == nullptr || *name == 0)
            return nullptr;
        ScriptingClassPtr klass = FindScriptingClass(kEngineAssembly, "OrrinEngine", name);
        if (klass == nullptr)
            klass = FindScriptingClass(kEngineAssembly, "OrrinEngine.Audio", name);
        return IsEngineObjectClass(klass, engineObject) ? klass : nullptr;
    };

    for (int classID : classIDs)
    {
        ScriptingClassPtr own = ownClass(classID);
        // A native class without a script class of its own borrows that of its nearest base. If C
        // derives from B and only B has one, the entry for C is B's class.
        ScriptingClassPtr entry = own;
        // Up the registry to Object inclusive; the registry answers 0 for a class without a base.
        for (int base = classID; entry == nullptr && base != 0;)
        {
            base = ClassRegistry::GetSuperClassID(base);
            entry = ownClass(base);
        }
        m_ClassIDToClass[size_t(classID)] = entry;
        // Borrowed classes stay out of the reverse table; otherwise B's script class could lead
        // back to the ID of C.
        if (own != nullptr)
            m_ScriptingClassToClassID.emplace_back(own, classID);
    }
    // Sorted by class pointer for the binary search in ClassIDForScriptingClass. Pairs were added
    // by rising ID and the sort is stable, so the removal of duplicates keeps the lowest: for one
    // class under IDs 4 and 9, 4 remains.
    std::stable_sort(m_ScriptingClassToClassID.begin(), m_ScriptingClassToClassID.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_ScriptingClassToClassID.erase(
        std::unique(m_ScriptingClassToClassID.begin(), m_ScriptingClassToClassID.end(),
                    [](const auto& a, const auto& b) { return a.first == b.first; }),
        m_ScriptingClassToClassID.end());
}

ScriptingImagePtr ScriptingManager::GetAssemblyImage(int index) const
{
    return index >= 0 && index < int(m_AssemblyImages.size()) ? m_AssemblyImages[size_t(index)] : nullptr;
}

int ScriptingManager::AssemblyImageIndex(ScriptingImagePtr image) const
{
    auto found = std::find(m_AssemblyImages.begin(), m_AssemblyImages.end(), image);
    // The table can hold null images, so null is ruled out by itself instead of matching one of
    // them.
    return image == nullptr || found == m_AssemblyImages.end() ? -1 : int(found - m_AssemblyImages.begin());
}

ScriptingClassPtr ScriptingManager::GetScriptingClassForClassID(int classID) const
{
    // The cast turns a negative ID into a very large number, so one comparison covers both ends of
    // the range.
    return size_t(classID) < m_ClassIDToClass.size() ? m_ClassIDToClass[size_t(classID)] : nullptr;
}

int ScriptingManager::ClassIDForScriptingClass(ScriptingClassPtr klass) const
{
    // Component queries ask for the same class many times in a row (layout asks every element for its layout
    // interfaces), so the last answer is kept.
    struct LastLookup
    {
        uint64_t generation = 0;
        const ScriptingManager* manager = nullptr;
        ScriptingClassPtr klass = nullptr;
        int classID = -1;
    };
    // Each thread has its own copy, so no lock is needed for it. Its generation starts at 0 and
    // the shared counter at 1, so an unused copy does not match.
    thread_local LastLookup last;
    const uint64_t generation = s_ClassTableGeneration.load(std::memory_order_relaxed);
    // Generation, manager and class must all agree. An answer of -1 is remembered too, so repeated
    // queries for an unmapped class are as quick.
    if (last.generation == generation && last.manager == this && last.klass == klass)
        return last.classID;
    // The search stops at the first entry not below the class, which may belong to a different
    // class; hence the comparison that follows.
    auto found = std::lower_bound(m_ScriptingClassToClassID.begin(), m_ScriptingClassToClassID.end(), klass,
                                  [](const auto& entry, ScriptingClassPtr value) { return entry.first < value; });
    const int classID = found == m_ScriptingClassToClassID.end() || found->first != klass ? -1 : found->second;
    last = LastLookup{generation, this, klass, classID};
    return classID;
}

ScriptingManager* GetScriptingManagerPtr()
{
    return static_cast<ScriptingManager*>(GetManagerFromSlot(kScriptingManagerSlot));
}

ScriptingManager& GetScriptingManager()
{
    // For callers that know a manager exists; others should test GetScriptingManagerPtr for null.
    return *GetScriptingManagerPtr();
}

const CommonScriptingClasses& GetCommonScriptingClasses()
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->GetCommonClasses() : EmptyCommonClasses();
}

// Climbs from the class towards the engine's Object until a class name matches a native class that
// agrees on being a script type. Gives -1 when the parents run out or the class is no engine
// object.
int ScriptingManager::GetEngineClassIDForScriptingClass(ScriptingClassPtr klass)
{
    const ScriptingClassPtr engineObject = EngineObjectClass();
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    // The cached classes are null until a manager has been loaded, so the class is then looked up
    // by name.
    ScriptingClassPtr behaviourClass =
        common.scriptBehaviour ? common.scriptBehaviour : FindScriptingClass(kEngineAssembly, "OrrinEngine", "ScriptBehaviour");
    ScriptingClassPtr scriptableClass = common.scriptableObject
                                            ? common.scriptableObject
                                            : FindScriptingClass(kEngineAssembly, "OrrinEngine", "ScriptableObject");
    for (; IsEngineObjectClass(klass, engineObject); klass = ScriptingClassGetParent(klass))
    {
        std::string name = ScriptingClassGetName(klass);
        const std::string nameSpace = ScriptingClassGetNamespace(klass);
        // ScriptableObject is looked up under the native name ScriptBehaviour, so classes derived
        // from it end at that ID.
        if (name == "ScriptableObject" && nameSpace == "OrrinEngine")
            name = "ScriptBehaviour";
        const int classID = ClassRegistry::ClassIDForName(name);
        if (classID < 0)
            continue;
        const bool scriptDerived = (behaviourClass && ScriptingIsSubclassOf(klass, behaviourClass)) ||
                                   (scriptableClass && ScriptingIsSubclassOf(klass, scriptableClass));
        const bool engineDerived = ClassRegistry::IsDerivedFrom(classID, kScriptBehaviourClassID);
        // A matching name is not enough. If a script class named "Light" derives from
        // ScriptBehaviour while the native Light does not, the two disagree, and the search moves
        // on to the parent.
        if (scriptDerived != engineDerived)
            continue;
        return classID;
    }
    return -1;
}

ScriptingClassPtr LookupCommonClass(const char* assembly, const char* nameSpace, const char* name)
{
    ScriptingClassPtr klass = FindScriptingClass(assembly, nameSpace, name);
    if (klass == nullptr)
        ErrorString(FormatToString("Unable to find type [%s]%s.%s", assembly, nameSpace, name));
    return klass;
}

ScriptingMethodPtr LookupCommonMethod(const char* assembly, const char* nameSpace, const char* className,
                                      const char* methodName, bool optional)
{
    ScriptingClassPtr klass = FindScriptingClass(assembly, nameSpace, className);
    // A missing class ends in the same way as a missing method, so one message covers both. The -1
    // accepts any parameter count.
    ScriptingMethodPtr method = klass ? ScriptingClassFindMethod(klass, methodName, -1, 0) : kScriptingNoMethod;
    if (method.IsNull() && !optional)
        ErrorString(FormatToString("Unable to find method %s in [%s]%s.%s", methodName, assembly, nameSpace, className));
    return method;
}
