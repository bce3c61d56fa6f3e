#pragma once

// The internal calls of Mesh, which the module's record registers.
void RegisterMeshBindings();
