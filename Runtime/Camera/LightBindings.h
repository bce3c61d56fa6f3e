#pragma once

// The internal calls of Light, which the module's record registers.
void RegisterLightBindings();
