#pragma once

// Called on the loading thread as it begins to wait for the main thread to integrate what it read, so that a
// main thread sleeping between loading steps starts integrating at once. One hook at a time; null clears it.
using IntegrationWakeHook = void (*)(void* userData);
void SetIntegrationWakeHook(IntegrationWakeHook hook, void* userData);
