#pragma once

// The internal calls of GL and the immediate-mode parts of Graphics, which the module's record registers.
void RegisterGLBindings();

// For native plug-ins that drew with the graphics API directly: the device forgets its cached state while the
// three GL matrices are kept.
void InvalidateGraphicsStateForPlugins();
// The depth of the GL matrix stacks (1 with nothing pushed).
int GetGLMatrixStackDepth();
