#pragma once

struct EngineModule;

// 3D physics: the physics manager and its fixed step, rigid bodies, colliders, joints, materials and constant
// forces, the cloth scenes and their frame pass, their internal calls, and the physics, raycast and cloth
// interfaces the rest of the engine reaches them through.
const EngineModule& GetPhysicsEngineModule();
// Adds the module's record to the static module table (its class registration, nothing to run at the script
// runtime's start); the new count of records.
int RegisterPhysicsModule();

// The terrain collider, last of the physics classes, reads the terrain's heightmap from a module above this one:
// the terrain module hands its registration here before the classes are registered. Null leaves it out.
void SetTerrainColliderRegistration(void (*registerTerrainCollider)());
