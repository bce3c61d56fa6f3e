#pragma once

// The internal calls of Renderer and its kinds, which the module's record registers.
void RegisterRendererBindings();
