#pragma once

#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

namespace System
{
class String;
}

// A diagnostic behaviour of developer data: when the run names a backend, it fetches the bundle `bundleName` from
// the first backend host through the bundle cache, logs its main asset and its text `textName`, then adds the
// bundle's level `levelName` to the scene and after that loads it alone, staying itself to report each. A headless
// run so shows a bundle downloaded into the cache, read from it on the next start, and both kinds of level load.

namespace Game
{

class BundleLoadLogger : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(BundleLoadLogger)
public:
    void Start();
    ScriptRuntime::Enumerator Fetch(System::String* url);

    // Serialized.
    System::String* bundleName = nullptr;
    System::String* textName = nullptr;
    System::String* levelName = nullptr;
    System::String* markerName = nullptr;
};

}
