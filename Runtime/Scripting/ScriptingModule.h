#pragma once

struct EngineModule;

// The script bridge: script and text assets, the scripting manager, script behaviours and coroutines.
const EngineModule& GetScriptingModule();
