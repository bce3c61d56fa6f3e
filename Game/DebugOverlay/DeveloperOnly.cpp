/*
 * Defines a marker attribute for script classes and the test for it.
 */
#include "Game/DebugOverlay/DeveloperOnly.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Metadata.h"

namespace Game
{

bool DeveloperOnly::IsDeveloperClass(ScriptRuntime::Class* klass)
{
    ScriptRuntime::Class* attribute = ScriptRuntime::ClassOf<DeveloperOnly>();
    // Climbs the parents, so a class derived from a marked one counts too; null gives false.
    for (ScriptRuntime::Class* c = klass; c != nullptr; c = c->parent)
        if (ScriptRuntime::HasAttribute(c->attributes, attribute))
            return true;
    return false;
}

}

SCRIPT_DEFINE_CLASS(Game::DeveloperOnly, System::Attribute, "", "DeveloperOnly", Game::GetScriptImage)
{
    builder.Constructor<>();
}
