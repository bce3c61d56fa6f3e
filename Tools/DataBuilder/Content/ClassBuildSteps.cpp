#include "Tools/DataBuilder/Content/ClassBuildSteps.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptingManager.h"

void CompleteBuiltObject(Object& object)
{
    if (auto* manager = dynamic_pptr_cast<ScriptingManager>(&object))
    {
        // The builder's assemblies lack common classes the content never uses; the player reports those, the
        // builder would fail on them.
        manager->SetReportsMissingCommonClasses(false);
        manager->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
    else if (auto* script = dynamic_pptr_cast<ScriptAsset>(&object))
    {
        RegisterScriptAsset(script);
        script->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
}

bool TakesManifestFields(int classID)
{
    return ClassRegistry::IsDerivedFrom(classID, BuildSettings::kClassID) ||
           ClassRegistry::IsDerivedFrom(classID, ResourceManager::kClassID);
}

bool ApplyManifestFields(Object& object, const ManifestFields& fields)
{
    if (auto* settings = dynamic_pptr_cast<BuildSettings>(&object))
    {
        settings->levels = fields.levelFiles;
        return true;
    }
    if (auto* manager = dynamic_pptr_cast<ResourceManager>(&object))
    {
        for (const auto& resource : fields.resources)
            manager->AddResource(resource.first, resource.second);
        for (const auto& dependency : fields.dependencies)
            manager->AddDependencies(dependency.first, dependency.second);
        return true;
    }
    return false;
}
