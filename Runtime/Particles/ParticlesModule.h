#pragma once

struct EngineModule;

// Particle systems and their renderer: the per-frame update of the playing systems on the job scheduler, the
// legacy emitters' pass, and the script calls of OrrinEngine.ParticleSystem.
const EngineModule& GetParticlesModule();

// Steps the new level's playing systems and legacy emitters once, so their particles are there when its first
// frame is drawn.
void UpdateParticlesAfterLevelLoad();
