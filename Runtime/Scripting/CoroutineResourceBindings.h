#pragma once

// The internal calls of AsyncOperation, which the module's record registers.
void RegisterCoroutineResourceBindings();
