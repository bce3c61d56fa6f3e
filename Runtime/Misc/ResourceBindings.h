#pragma once

// The internal calls of Resources, which the module's record registers.
void RegisterResourceBindings();
