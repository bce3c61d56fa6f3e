/*
 * Reports the first collision and the first trigger contact of the object, one log line each. The
 * two handlers keep separate flags, so one kind of contact does not use up the report of the
 * other. Both build their names with ContactObjectName, which turns a missing component or name
 * into empty text, and write through LogContact2D.
 */
#include "ScriptApi/Behaviours/Contact2DLogger.h"

#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Physics/Physics2D.h"

namespace OrrinEngine
{

namespace
{
std::string ContactObjectName(Component* component)
{
    if (component == nullptr)
        return std::string();
    System::String* name = component->get_gameObject()->get_name();
    return name != nullptr ? ScriptRuntime::ToUtf8(name) : std::string();
}

void LogContact2D(const std::string& text)
{
    LogString("Contact2DLogger: " + text);
}
}

void Contact2DLogger::OnCollisionEnter2D(Collision2D* collision)
{
    // A null collision leaves m_Collided unset, so the next real one is still reported.
    if (m_Collided || collision == nullptr)
        return;
    m_Collided = true;
    // A null contact array counts as 0 points. Only 1 gets the singular, so the line ends in "0
    // points", "1 point" or "2 points".
    const int points = collision->get_contacts() != nullptr ? int(collision->get_contacts()->get_Length()) : 0;
    LogContact2D("'" + ContactObjectName(this) + "' hit '" + ContactObjectName(collision->get_collider()) + "' at " +
                 std::to_string(points) + (points == 1 ? " point" : " points"));
}

void Contact2DLogger::OnTriggerEnter2D(Collider2D* other)
{
    if (m_Triggered)
        return;
    // Set whatever other is: a null collider uses up the one report and is logged with an empty
    // name.
    m_Triggered = true;
    LogContact2D("'" + ContactObjectName(this) + "' trigger met '" + ContactObjectName(other) + "'");
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::Contact2DLogger, OrrinEngine::ScriptBehaviour, "OrrinEngine", "Contact2DLogger",
                    OrrinEngine::GetScriptImage)
{
    // A test behaviour: its lines are no player's, so only developer data holds it.
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using OrrinEngine::Contact2DLogger;
    SCRIPT_FIELD(m_Collided, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_Triggered, ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&Contact2DLogger::OnCollisionEnter2D>("OnCollisionEnter2D", ScriptRuntime::kMethodPrivate);
    builder.Method<&Contact2DLogger::OnTriggerEnter2D>("OnTriggerEnter2D", ScriptRuntime::kMethodPrivate);
}
