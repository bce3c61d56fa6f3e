#pragma once

struct EngineModule;

// Procedural materials and textures, their packages, and the queue with its evaluation worker.
const EngineModule& GetProceduralModule();
