/*
 * Ties a serialized script asset to the scripting class it names. The class, namespace and
 * assembly names are the stored identity; waking the asset looks the class up from them and builds
 * a reference-counted cache, which the class and type queries read. Assets made from code are
 * filled by Init, which also enters them in a registry of instance IDs. The find functions search
 * that registry and prune entries that no longer resolve.
 */
#include "Runtime/Scripting/ScriptAsset.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(ScriptAsset)

namespace
{
constexpr uint32_t kNamesMetaFlags = 16;
constexpr uint32_t kEditorScriptMetaFlags = 1;
// The load mode bit that says the loading thread completed the object.
constexpr int kCompletedOnLoadingThreadBit = 2;

// The registry when there is no script manager yet (tools and tests that make assets before it).
ScriptingManager::ScriptSet& FallbackScriptSet()
{
    // Allocated once and never deleted, so it stays usable during static destruction.
    static ScriptingManager::ScriptSet* s_Set = new ScriptingManager::ScriptSet;
    return *s_Set;
}

ScriptingManager::ScriptSet& ScriptSet()
{
    // Chosen on each call, so registration moves to the manager's set as soon as a manager exists.
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->GetScriptSet() : FallbackScriptSet();
}

// Walks the registry in instance-ID order, dropping IDs that no longer resolve; the first match wins. Entries
// stay instance IDs (resolving them in place would keep pointers to assets that may be unloaded later).
template <class Predicate>
ScriptAsset* FindInRegistry(Predicate matches)
{
    ScriptingManager::ScriptSet& scripts = ScriptSet();
    for (auto it = scripts.begin(); it != scripts.end();)
    {
        ScriptAsset* script = AsScriptAsset(ResolveObjectPPtr(it->GetInstanceID()));
        if (script == nullptr)
        {
            // erase returns the following entry, so the iterator is advanced only for entries that
            // are kept. An ID that now resolves to some other type is dropped too.
            it = scripts.erase(it);
            continue;
        }
        if (matches(*script))
            return script;
        ++it;
    }
    return nullptr;
}
} // namespace

ScriptAsset::ScriptAsset(MemLabelId label, ObjectCreationMode mode)
    : TextAsset(label, mode), m_ExecutionOrder(0), m_PropertiesHash(0), m_ScriptCache(nullptr), m_IsEditorScript(false)
{
}

ScriptAsset::~ScriptAsset()
{
    ReleaseCache();
}

void ScriptAsset::ReleaseCache()
{
    if (m_ScriptCache != nullptr)
    {
        ScriptAssetCache::Release(m_ScriptCache);
        // Cleared so that a rebuild followed by the destructor does not release the same cache
        // twice.
        m_ScriptCache = nullptr;
    }
}

void ScriptAsset::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // With the bit set, as in mode 2 or 3, ThreadAwake is the one to build the cache and a second
    // build here would be wasted.
    if ((int(mode) & kCompletedOnLoadingThreadBit) == 0)
        RebuildFromNames();
}

void ScriptAsset::ThreadAwake()
{
    RebuildFromNames();
}

template <class TransferFunction>
void ScriptAsset::Transfer(TransferFunction& transfer)
{
    // The text fields of the base are not part of the script asset's form: only the name is.
    NamedObject::Transfer(transfer);
    // The cache is not transferred. It is derived from these names once they have been read.
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kNamesMetaFlags);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kNamesMetaFlags);
    transfer.Transfer(m_ClassName, "m_ClassName", kNamesMetaFlags);
    transfer.Transfer(m_Namespace, "m_Namespace", kNamesMetaFlags);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", kNamesMetaFlags);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kEditorScriptMetaFlags);
}

IMPLEMENT_TRANSFER_FUNCTIONS(ScriptAsset)

void ScriptAsset::RebuildFromNames()
{
    Rebuild(FindScriptingClass(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str()));
}

void ScriptAsset::Rebuild(ScriptingClassPtr klass)
{
    // The old cache goes before the new one is built. Retain then takes this asset's reference,
    // the one ReleaseCache gives back.
    ReleaseCache();
    ScriptAssetCache* cache = ScriptAssetCache::Build(klass, m_IsEditorScript, this);
    m_ScriptCache = ScriptAssetCache::Retain(cache);
}

void ScriptAsset::Init(const std::string& scriptText, const std::string& className, const std::string& nameSpace,
                       const std::string& assemblyName, bool isEditorScript)
{
    // Only the stored fields change here. GetScriptClass keeps answering from the previous cache,
    // or null, until the asset is rebuilt.
    SetScriptText(scriptText);
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_IsEditorScript = isEditorScript;
    m_PropertiesHash = 0;
    RegisterScriptAsset(this);
}

void ScriptAsset::InitFromClass(ScriptingClassPtr klass)
{
    // Image names here already carry their ".dll" ending; only a bare name gets it added.
    const char* image = ScriptingClassGetAssemblyName(klass);
    std::string assembly = image ? image : "";
    constexpr const char kEnding[] = ".dll";
    // The length test comes first because size() - 4 would wrap around for a shorter name. "Game"
    // becomes "Game.dll", "Game.dll" is left alone, and a missing image name ends up as ".dll".
    if (assembly.size() < sizeof(kEnding) - 1 || assembly.compare(assembly.size() - 4, 4, kEnding) != 0)
        assembly += kEnding;
    Init(std::string(), ScriptingClassGetName(klass), ScriptingClassGetNamespace(klass), assembly, false);
}

ScriptingClassPtr ScriptAsset::GetScriptClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetClass() : nullptr;
}

int ScriptAsset::GetScriptType() const
{
    // -1 means that no cache has been built.
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptType() : -1;
}

std::string ScriptAsset::GetScriptFullClassName() const
{
    // Namespace "Game" and class "Player" give "Game.Player"; without a namespace the result is
    // just "Player", with no leading dot.
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

ScriptAsset* CreateScriptAssetForClass(ScriptingClassPtr klass)
{
    ScriptAsset* script = CreateObjectFromCode<ScriptAsset>(kMemBaseObject);
    if (script == nullptr)
        return nullptr;
    script->Reset();
    // The names must be set before AwakeFromLoad, which looks the class up by them. The klass
    // pointer itself is not kept, so the cached class is whatever that lookup finds.
    script->InitFromClass(klass);
    script->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return script;
}

ScriptAsset* AsScriptAsset(Object* object)
{
    return dynamic_pptr_cast<ScriptAsset>(object);
}

void RegisterScriptAsset(ScriptAsset* script)
{
    PPtr<ScriptAsset> reference;
    // A null script is entered as ID 0, which a later search drops when it does not resolve.
    reference.SetInstanceID(script != nullptr ? script->GetInstanceID() : 0);
    ScriptSet().insert(reference);
}

ScriptAsset* FindScriptAssetByClassName(const char* className)
{
    const std::string name = className ? className : "";
    // Namespace and assembly are ignored, so of two classes with the same name the asset with the
    // lower instance ID is returned.
    return FindInRegistry([&](const ScriptAsset& script) { return name == script.GetScriptClassName(); });
}

ScriptAsset* FindScriptAsset(const char* className, const char* nameSpace, const char* assemblyName)
{
    const std::string name = className ? className : "";
    const std::string space = nameSpace ? nameSpace : "";
    // Compared with the stored name exactly, so for assets made by InitFromClass it has to include
    // the ".dll" ending. Null arguments match empty names.
    const std::string assembly = assemblyName ? assemblyName : "";
    return FindInRegistry([&](const ScriptAsset& script) {
        return name == script.GetScriptClassName() && space == script.GetScriptNamespace() &&
               assembly == script.GetAssemblyName();
    });
}

ScriptAsset* FindScriptAssetForClass(ScriptingClassPtr klass)
{
    // Without this test a null class would match the first asset that has no cache, since its
    // GetScriptClass is null too.
    if (klass == nullptr)
        return nullptr;
    return FindInRegistry([&](const ScriptAsset& script) { return script.GetScriptClass() == klass; });
}
