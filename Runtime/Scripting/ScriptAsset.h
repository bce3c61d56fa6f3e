#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Scripting/TextAsset.h"

class ScriptAssetCache;

// The engine object that names one script class (class name, namespace, assembly). Through it behaviours find
// their script class, the shared method cache of that class and their execution order. The script manager keeps
// the instance IDs of all script assets (the script registry below).
class ScriptAsset : public TextAsset
{
    DECLARE_OBJECT_CLASS(ScriptAsset, TextAsset, 115)

    ScriptAsset(MemLabelId label, ObjectCreationMode mode);
    ~ScriptAsset() override;

    // Builds the cache unless the loading thread did it already (the threaded-load mode).
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // After being read (possibly on the loading thread): finds the class and builds the cache.
    void ThreadAwake() override;
    bool IsSharedAssetData() const override { return true; }
    const char* GetScriptClassName() const override { return m_ClassName.c_str(); }

    DECLARE_TRANSFER_FUNCTIONS()

    // Finds the class by its three names (the assembly does not narrow the search) and rebuilds from it.
    void RebuildFromNames();
    // Drops the current cache reference, then builds or shares the cache of the class (null: a missing class).
    void Rebuild(ScriptingClassPtr klass);
    // Sets the text, names and flag, clears the properties hash and enters the asset into the script registry.
    void Init(const std::string& scriptText, const std::string& className, const std::string& nameSpace,
              const std::string& assemblyName, bool isEditorScript);
    // Init from a class: its name, namespace and "<image name>.dll".
    void InitFromClass(ScriptingClassPtr klass);

    // The cache's class; null without a cache.
    ScriptingClassPtr GetScriptClass() const;
    // The cache's script type (0 behaviour, 1 scriptable object, negative errors); -1 without a cache.
    int GetScriptType() const;
    ScriptAssetCache* GetScriptCache() const { return m_ScriptCache; }
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }
    void SetPropertiesHash(uint32_t hash) { m_PropertiesHash = hash; }
    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int32_t order) { m_ExecutionOrder = order; }
    // "Namespace.ClassName", or the bare class name in the global namespace.
    std::string GetScriptFullClassName() const;
    const std::string& GetScriptNamespace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    bool IsEditorScript() const { return m_IsEditorScript; }

private:
    void ReleaseCache();

    int32_t m_ExecutionOrder;
    uint32_t m_PropertiesHash;
    ScriptAssetCache* m_ScriptCache;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript;
};

// A new run-time script asset for a class (used when scripts add a component of an unregistered class); it is
// registered and its cache built.
ScriptAsset* CreateScriptAssetForClass(ScriptingClassPtr klass);
// The object when it is a script asset, else null.
ScriptAsset* AsScriptAsset(Object* object);

// The script registry: instance IDs in ascending order. Walks resolve each ID (loading it when needed) and drop
// IDs that no longer resolve.
void RegisterScriptAsset(ScriptAsset* script);
ScriptAsset* FindScriptAssetByClassName(const char* className);
ScriptAsset* FindScriptAsset(const char* className, const char* nameSpace, const char* assemblyName);
ScriptAsset* FindScriptAssetForClass(ScriptingClassPtr klass);
