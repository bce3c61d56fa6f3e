/*
 * Logs the first particle collision that names another object, then stays quiet. The m_Collided
 * flag holds that state, and GameObjectName supplies both names in the line.
 */
#include "ScriptApi/Behaviours/ParticleCollisionLogger.h"

#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

namespace
{
// A null object and a null name both give an empty string, so the log line can be built either
// way.
std::string GameObjectName(GameObject* gameObject)
{
    System::String* name = gameObject != nullptr ? gameObject->get_name() : nullptr;
    return name != nullptr ? ScriptRuntime::ToUtf8(name) : std::string();
}
}

void ParticleCollisionLogger::OnParticleCollision(GameObject* other)
{
    // A collision with a null object returns before the flag is set, so it does not use up the
    // single report.
    if (m_Collided || other == nullptr)
        return;
    // Set once and not cleared here, so later collisions cost only the test above.
    m_Collided = true;
    LogString("ParticleCollisionLogger: '" + GameObjectName(get_gameObject()) + "' hit '" + GameObjectName(other) + "'");
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::ParticleCollisionLogger, OrrinEngine::ScriptBehaviour, "OrrinEngine",
                    "ParticleCollisionLogger", OrrinEngine::GetScriptImage)
{
    // A test behaviour: its lines are no player's, so only developer data holds it.
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using OrrinEngine::ParticleCollisionLogger;
    SCRIPT_FIELD(m_Collided, ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&ParticleCollisionLogger::OnParticleCollision>("OnParticleCollision", ScriptRuntime::kMethodPrivate);
}
