#include "Runtime/Misc/BuiltinResourceManager.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Utilities/InitCallbacks.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
struct BuiltinEntry
{
    int localFileID;
    const char* name;
    const char* className;
};

// The resources the engine's resource file holds; names and classes are what other subsystems ask for.
constexpr BuiltinEntry kBuiltinResources[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10101, "Font.shader", "Shader"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {10103, "Arial.ttf", "Texture2D"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {11001, "GameSkin/box.png", "Texture2D"},
    {11002, "GameSkin/button active.png", "Texture2D"},
    {11003, "GameSkin/button hover.png", "Texture2D"},
    {11004, "GameSkin/button on hover.png", "Texture2D"},
    {11005, "GameSkin/button on.png", "Texture2D"},
    {11006, "GameSkin/button.png", "Texture2D"},
    {11007, "GameSkin/horizontal scrollbar thumb.png", "Texture2D"},
    {11008, "GameSkin/horizontal scrollbar.png", "Texture2D"},
    {11009, "GameSkin/horizontalslider.png", "Texture2D"},
    {11010, "GameSkin/slider thumb active.png", "Texture2D"},
    {11011, "GameSkin/slider thumb.png", "Texture2D"},
    {11012, "GameSkin/slidert humb hover.png", "Texture2D"},
    {11013, "GameSkin/toggle active.png", "Texture2D"},
    {11014, "GameSkin/toggle hover.png", "Texture2D"},
    {11015, "GameSkin/toggle on hover.png", "Texture2D"},
    {11016, "GameSkin/toggle on.png", "Texture2D"},
    {11017, "GameSkin/toggle on active.png", "Texture2D"},
    {11018, "GameSkin/toggle.png", "Texture2D"},
    {11019, "GameSkin/vertical scrollbar thumb.png", "Texture2D"},
    {11020, "GameSkin/vertical scrollbar.png", "Texture2D"},
    {11021, "GameSkin/verticalslider.png", "Texture2D"},
    {11022, "GameSkin/window on.png", "Texture2D"},
    {11023, "GameSkin/window.png", "Texture2D"},
    {11024, "GameSkin/textfield.png", "Texture2D"},
    {11025, "GameSkin/textfield on.png", "Texture2D"},
    {11026, "GameSkin/textfield hover.png", "Texture2D"},
    {10100, "Arial.ttf", "Material"},
    {10754, "Sprites-Default.mat", "Material"},
    {10102, "Arial.ttf", "Font"},
    {10200, "Sphere.fbx", "Mesh"},
    {10202, "Cube.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {11000, "GameSkin/GameSkin.guiskin", "ScriptBehaviour"},
    {11998, "DeveloperConsole", "ScriptAsset"},
    {11999, "UserAuthorizationDialog", "ScriptAsset"},
    {12000, "Terrain", "ScriptAsset"},
    {12001, "GUISkin", "ScriptAsset"},
};

// Looked up before the table is complete (the GUI and halo start before graphics); only two are in the table.
constexpr const char* kEarlyNames[] = {"Internal-Halo.shader", "Internal-GUITexture.shader", "UI/UI-Default.shader",
                                       "UI/UI-DefaultFont.shader", "Normal-Diffuse.shader"};

bool Less(const char* nameA, int classA, const char* nameB, int classB)
{
    const int order = std::strcmp(nameA, nameB);
    return order != 0 ? order < 0 : classA < classB;
}
} // namespace

void BuiltinResourceManager::InitializeResources()
{
    m_ResourcePath = kBuiltinResourcePath;
    m_Complete = true;
    for (const BuiltinEntry& entry : kBuiltinResources)
        RegisterResource(entry.localFileID, entry.name, entry.className);
    SortResources();
}

void BuiltinResourceManager::RegisterResource(int localFileID, const char* name, const char* className)
{
    const int classID = ClassRegistry::ClassIDForNameCStr(className);
    // Classes not built into this engine have no objects to find; their names stay unregistered.
    if (classID < 0)
        return;
    PersistentManager* manager = GetPersistentManager();
    const int instanceID = manager != nullptr ? manager->LookupInstanceID(m_ResourcePath, localFileID) : 0;
    m_Resources.push_back(Resource{name, classID, localFileID, instanceID});
}

void BuiltinResourceManager::SortResources()
{
    std::sort(m_Resources.begin(), m_Resources.end(), [](const Resource& a, const Resource& b) {
        return Less(a.name, a.classID, b.name, b.classID);
    });
}

const BuiltinResourceManager::Resource* BuiltinResourceManager::Find(int classID, const std::string& name) const
{
    if (!m_Complete && std::find(std::begin(kEarlyNames), std::end(kEarlyNames), name) == std::end(kEarlyNames))
        return nullptr;
    auto found = std::lower_bound(m_Resources.begin(), m_Resources.end(), name, [classID](const Resource& r, const std::string& n) {
        return Less(r.name, r.classID, n.c_str(), classID);
    });
    if (found == m_Resources.end() || name != found->name || found->classID != classID)
        return nullptr;
    return &*found;
}

Object* BuiltinResourceManager::GetResource(int classID, const std::string& name) const
{
    const Resource* found = Find(classID, name);
    if (found == nullptr)
        return nullptr;
    Object* object = found->instanceID != 0 ? ResolveObjectPPtr(found->instanceID) : nullptr;
    if (object != nullptr && object->IsDerivedFrom(classID))
        return object;
    ErrorString("The resource " + name + " could not be loaded from the resource file!");
    return nullptr;
}

int BuiltinResourceManager::GetResourceInstanceID(int classID, const std::string& name) const
{
    const Resource* found = Find(classID, name);
    return found != nullptr ? found->instanceID : 0;
}

void BuiltinResourceManager::Clear()
{
    m_Resources.clear();
    m_ResourcePath.clear();
    m_Complete = false;
}

namespace
{
BuiltinResourceManager* s_BuiltinResourceManager = nullptr;

void CreateBuiltinResourceManager()
{
    if (s_BuiltinResourceManager == nullptr)
        s_BuiltinResourceManager = OrrinNew<BuiltinResourceManager>(kMemResource);
}

void DeleteBuiltinResourceManager()
{
    OrrinDelete(s_BuiltinResourceManager, kMemResource);
    s_BuiltinResourceManager = nullptr;
}

// Made empty at start-up, freed at shutdown; a later start-up in the same process registers the table again.
[[maybe_unused]] const int s_BuiltinResourceCallbacks =
    RegisterInitAndCleanupCallbacks(0, &CreateBuiltinResourceManager, &DeleteBuiltinResourceManager, 0);
} // namespace

BuiltinResourceManager& GetBuiltinResourceManager()
{
    // Code run outside the engine's start-up (tools, unit tests) gets one on first use.
    CreateBuiltinResourceManager();
    return *s_BuiltinResourceManager;
}

void InitializeBuiltinResources()
{
    BuiltinResourceManager& manager = GetBuiltinResourceManager();
    if (!manager.IsComplete())
        manager.InitializeResources();
}

ScriptingObjectPtr GetBuiltinResourceForScript(ScriptingObjectPtr type, const std::string& path)
{
    if (path.empty())
        RaiseArgumentException("Invalid path");
    ScriptingClassPtr klass = ScriptingClassFromSystemType(type);
    const int classID = ScriptingManager::GetEngineClassIDForScriptingClass(klass);
    if (classID < 0)
        return nullptr;
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(GetBuiltinResourceManager().GetResource(classID, path));
    if (wrapper != nullptr && ScriptingIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
        return wrapper;
    return nullptr;
}
