#pragma once

// What the GLES layer caches of the current context for every GLES device: the program made current last. The
// device that owns the context registers its record; -1 means unknown.
struct GLESContextState
{
    int currentGLProgram = -1;
};

GLESContextState& GetCurrentGLESState();
void SetCurrentGLESState(GLESContextState* state);
// glUseProgram only when the program differs from the cached one.
void UseProgramCached(GLESContextState& state, unsigned program);
