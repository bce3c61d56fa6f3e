#pragma once

// The internal calls of OrrinEngine.ParticleSystem, registered when the script runtime starts.
void RegisterParticleSystemInternalCalls();
