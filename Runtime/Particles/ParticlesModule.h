#pragma once

struct EngineModule;

// Particle systems and their renderer: the per-frame update of the playing systems on the job scheduler, the
// legacy emitters' pass, and the script calls of OrrinEngine.ParticleSystem.
const EngineModule& GetParticlesModule();
