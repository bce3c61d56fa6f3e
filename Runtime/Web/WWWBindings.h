#pragma once

// The internal calls of WWW, which the module's record registers.
void RegisterWWWBindings();
