#include "Runtime/Particles/ParticleEmitter.h"

void ParticleEmitter::UpdateAllEmitters()
{
    // The list of legacy emitters is always empty: nothing to step, whatever the frame's delta time.
}
