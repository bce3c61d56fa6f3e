#pragma once

#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

class Object;

// The engine's own assets (internal shaders, default meshes and font, GUI skin textures, a few scripts) in
// "Library/orrin default resources", found by (name, class). The table is registered at graphics start-up;
// the objects are read from the file on first request. Main thread.
class BuiltinResourceManager
{
public:
    struct Resource
    {
        const char* name;
        int classID;
        int localFileID;
        int instanceID;
    };

    // Sets the path, registers every engine resource and sorts the table; afterwards every name is looked up.
    void InitializeResources();
    // Appends (name, class) with the instance ID the persistent manager gives that object of the file; the
    // object is not read. A class name the registry does not know is refused.
    void RegisterResource(int localFileID, const char* name, const char* className);
    void SortResources();
    // The object of that exact class and name, or null; a registered entry that does not load as that class
    // logs an error. Until the table is complete only five early shader names are looked up.
    Object* GetResource(int classID, const std::string& name) const;
    // The instance ID of the entry of that exact class and name without reading its object, or 0 when there is no
    // such entry; the same early-name rule applies.
    int GetResourceInstanceID(int classID, const std::string& name) const;

    const std::vector<Resource>& GetResources() const { return m_Resources; }
    const std::string& GetResourcePath() const { return m_ResourcePath; }
    bool IsComplete() const { return m_Complete; }
    // Back to empty (tests).
    void Clear();

private:
    const Resource* Find(int classID, const std::string& name) const;

    std::vector<Resource> m_Resources;
    std::string m_ResourcePath;
    bool m_Complete = false;
};

BuiltinResourceManager& GetBuiltinResourceManager();
// Once, from the engine's graphics initialisation.
void InitializeBuiltinResources();

constexpr const char kBuiltinResourcePath[] = "Library/orrin default resources";

// The body of "OrrinEngine.Resources::GetBuiltinResource" after its null-type check: an empty path raises
// "Invalid path"; the result's wrapper when its class derives from the type's, else null.
ScriptingObjectPtr GetBuiltinResourceForScript(ScriptingObjectPtr type, const std::string& path);
