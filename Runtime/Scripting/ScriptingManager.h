#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class ScriptAsset;

// The global manager of the script world: the game's script assemblies, the registry of script assets, the
// script classes and methods engine code uses by name, and the mapping between engine class IDs and script
// classes. Loaded from "mainData"; lives in manager slot 5. The method caches' shared table is kept with the
// caches themselves (ScriptAssetCache.h), locked, since the loading thread uses it.
class ScriptingManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(ScriptingManager, GlobalGameManager, 116)

    using ScriptSet = std::set<PPtr<ScriptAsset>>;

    ScriptingManager(MemLabelId label, ObjectCreationMode mode);
    ~ScriptingManager() override;

    // Opens the assemblies, fills the common class table and the class-ID tables.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    DECLARE_TRANSFER_FUNCTIONS()

    // On by default: the player reports each common class or method its assemblies lack. A tool that awakes
    // the manager only to look up its own script classes turns it off first.
    void SetReportsMissingCommonClasses(bool reports) { m_ReportsMissingCommonClasses = reports; }

    virtual void RebuildClassIDToScriptingClass();

    ScriptingImagePtr GetAssemblyImage(int index) const;
    int AssemblyImageIndex(ScriptingImagePtr image) const;
    int GetAssemblyCount() const { return int(m_AssemblyImages.size()); }
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }
    void SetAssemblyNames(const std::vector<std::string>& names) { m_AssemblyNames = names; }

    // No bounds check beyond the table: class IDs are below its size.
    ScriptingClassPtr GetScriptingClassForClassID(int classID) const;
    // Only an engine class's own script class is found, not its script subclasses; -1 when absent.
    int ClassIDForScriptingClass(ScriptingClassPtr klass) const;

    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }

    // The engine class ID a script class (or its nearest engine ancestor) stands for; -1 when none. The name
    // "ScriptableObject" stands for the script behaviour class, and a class is refused when exactly one of
    // "derives from the script behaviour classes" and "its engine class derives from ScriptBehaviour" holds.
    static int GetEngineClassIDForScriptingClass(ScriptingClassPtr klass);

    // The script registry (instance IDs of the script assets).
    ScriptSet& GetScriptSet() { return m_Scripts; }

private:
    void OpenAssemblies();

    ScriptSet m_Scripts;
    CommonScriptingClasses m_CommonClasses;
    std::vector<ScriptingClassPtr> m_ClassIDToClass;
    std::vector<std::pair<ScriptingClassPtr, int>> m_ScriptingClassToClassID;
    std::vector<std::string> m_AssemblyNames;
    std::vector<ScriptingImagePtr> m_AssemblyImages;
    bool m_Awakened;
    bool m_ReportsMissingCommonClasses;
};

// The manager in slot 5; null before it is loaded.
ScriptingManager* GetScriptingManagerPtr();
ScriptingManager& GetScriptingManager();
// The common class table of the manager; an empty table while there is no manager.
const CommonScriptingClasses& GetCommonScriptingClasses();


// FindScriptingClass and the method lookup of the common class table; a missing entry is logged once here.
ScriptingClassPtr LookupCommonClass(const char* assembly, const char* nameSpace, const char* name);
ScriptingMethodPtr LookupCommonMethod(const char* assembly, const char* nameSpace, const char* className,
                                      const char* methodName, bool optional = false);
