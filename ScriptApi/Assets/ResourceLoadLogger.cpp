/*
 * Loads four fixed paths in turn, the first two through typed loads and the last two as plain
 * objects, and writes a line for each whether or not it was found. Start then hands over to a
 * coroutine, which requests the unloading of unused assets and logs once it is resumed.
 */
#include "ScriptApi/Assets/ResourceLoadLogger.h"

#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"

namespace SR = ScriptRuntime;

namespace OrrinEngine
{

namespace
{
void Log(const std::string& text)
{
    LogString("ResourceLoadLogger: " + text);
}
}

void ResourceLoadLogger::Start()
{
    TextAsset* greeting = Resources::Load<TextAsset>(SR::Str("Config/Greeting"));
    // The text ends at the first zero byte but the length counts them all, so the bytes 'H', 'i',
    // 0, '!' log as "Hi" with 4 bytes.
    if (greeting == nullptr)
        Log("Config/Greeting: not found");
    else
        Log("Config/Greeting: \"" + SR::ToUtf8(greeting->get_text()) + "\", " +
            std::to_string(greeting->get_bytes()->get_Length()) + " bytes");
    Transform* pickup = Resources::Load<Transform>(SR::Str("Prefabs/Pickup"));
    Log(std::string("Prefabs/Pickup as Transform: ") + (pickup != nullptr ? SR::ToUtf8(pickup->get_name()) : "not found"));
    // The hero's animator assets, which no script class describes yet: loaded as plain objects.
    for (const char* path : {"Animation/GrumAvatar", "Animation/GrumController"})
    {
        Object* asset = Resources::Load(SR::Str(path));
        Log(std::string(path) + ": " + (asset != nullptr ? SR::ToUtf8(asset->get_name()) : "not found"));
    }
    // The coroutine is started by name, so this string has to match the one the method is
    // registered under below.
    StartCoroutine(SR::Str("UnloadUnused"));
}

SR::Enumerator ResourceLoadLogger::UnloadUnused()
{
    // Yielding the operation suspends the coroutine; without it the next line would be logged
    // before the unloading had finished.
    co_yield Resources::UnloadUnusedAssets();
    Log("unused assets unloaded");
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::ResourceLoadLogger, OrrinEngine::ScriptBehaviour, "OrrinEngine", "ResourceLoadLogger",
                    OrrinEngine::GetScriptImage)
{
    // A test behaviour: its lines are no player's, so only developer data holds it.
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using OrrinEngine::ResourceLoadLogger;
    builder.Constructor<>();
    builder.Method<&ResourceLoadLogger::Start>("Start", ScriptRuntime::kMethodPrivate);
    builder.Method<&ResourceLoadLogger::UnloadUnused>("UnloadUnused", ScriptRuntime::kMethodPrivate);
}
