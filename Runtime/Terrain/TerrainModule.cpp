#include "Runtime/Terrain/TerrainModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Physics/PhysicsEngineModule.h"
#include "Runtime/Terrain/TerrainBindings.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tree.h"

namespace
{
void RegisterTerrainCollider()
{
    ClassRegistry::AddClassRegistration(TerrainCollider::kClassID, &TerrainCollider::RegisterClass,
                                        &TerrainCollider::InitializeClass, nullptr, nullptr);
}

// The collider joins the physics classes, at the end of their order.
void HandPhysicsTheCollider()
{
    SetTerrainColliderRegistration(&RegisterTerrainCollider);
}

void RegisterTerrainClasses()
{
    TerrainData::AddClassRegistration();
    ClassRegistry::AddClassRegistration(Tree::kClassID, &Tree::RegisterClass, &Tree::InitializeClass, nullptr,
                                        nullptr);
}
} // namespace

// Its script classes (ScriptApi/Terrain) join the engine's assembly from their own files.
const EngineModule& GetTerrainModule()
{
    static const EngineModule module = {"Terrain", &RegisterTerrainClasses, &RegisterTerrainInternalCalls, nullptr,
                                        nullptr, nullptr, {}, &HandPhysicsTheCollider};
    return module;
}
