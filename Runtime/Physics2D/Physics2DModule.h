#pragma once

struct EngineModule;

// 2D physics: one Box2D world for the run, stepped in the fixed-step loop, with rigid bodies, colliders, joints,
// contact messages and the 2D queries, and their internal calls.
const EngineModule& GetPhysics2DModule();
// Adds the module's static module record (its class registration, nothing to run at the script runtime's start).
int RegisterPhysics2DModule();
