/*
 * Answers one message for a script component whose class is a developer class, and an empty list
 * for any other object.
 */
#include "Tools/DataBuilder/Content/DeveloperChecks.h"

#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Scripting/ScriptBehaviour.h"

std::vector<std::string> CheckReleaseComponent(Object& object)
{
    auto* behaviour = dynamic_cast<ScriptBehaviour*>(&object);
    auto* instance = behaviour ? reinterpret_cast<System::Object*>(behaviour->GetInstance()) : nullptr;
    // A behaviour without a script instance passes, since there is no class to ask about.
    if (!instance || !OrrinEngine::DeveloperOnly::IsDeveloperClass(instance->GetClass()))
        return {};
    return {std::string("'") + instance->GetClass()->name +
            "' is a developer component: release data cannot hold it (it belongs in the manifest's developer "
            "section, built with --developer)"};
}
