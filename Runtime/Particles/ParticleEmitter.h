#pragma once

// The legacy per-emitter particles' frame pass. No component class of this engine is such an emitter, so
// there is never one to update; the pass keeps its place in the frame, after the audio update.
class ParticleEmitter
{
public:
    static void UpdateAllEmitters();
};
