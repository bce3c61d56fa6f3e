#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Attribute.h"

// Marks a component that only developer builds may hold: the overlay, the tools that register with it, the
// authoring helpers and the engine's test behaviours (the loggers). The data builder refuses them in release data.

namespace ScriptRuntime
{
class Class;
}

namespace OrrinEngine
{

class DeveloperOnly : public System::Attribute
{
    SCRIPT_CLASS(DeveloperOnly)
public:
    DeveloperOnly() = default;

    // The class or one of its bases carries the attribute.
    static bool IsDeveloperClass(ScriptRuntime::Class* klass);
};

}
