#pragma once

struct EngineModule;

// 3D physics: the physics manager and its fixed step, rigid bodies, colliders, materials and constant forces,
// their internal calls, and the physics and raycast interfaces the rest of the engine reaches them through.
const EngineModule& GetPhysicsEngineModule();
