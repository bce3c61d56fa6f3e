#pragma once

#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

// A diagnostic behaviour: at Start it loads the data's sample resources by path and logs what came back, then
// unloads unused assets from a coroutine and logs when the operation resumed it, so a headless run shows the
// resource path table at work.

namespace OrrinEngine
{

class ResourceLoadLogger : public ScriptBehaviour
{
    SCRIPT_CLASS(ResourceLoadLogger)
public:
    ResourceLoadLogger() {}

    void Start();
    ScriptRuntime::Enumerator UnloadUnused();
};

}
