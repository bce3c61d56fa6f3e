#pragma once

// Queues the registration of the script bridge's engine classes: the text asset, the script asset and the
// script manager.
void RegisterScriptingBridgeClasses();
