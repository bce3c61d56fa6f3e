#include "Runtime/Terrain/TerrainModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Terrain/TerrainBindings.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tree.h"

namespace
{
void RegisterTerrainClasses()
{
    TerrainData::AddClassRegistration();
    ClassRegistry::AddClassRegistration(TerrainCollider::kClassID, &TerrainCollider::RegisterClass,
                                        &TerrainCollider::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Tree::kClassID, &Tree::RegisterClass, &Tree::InitializeClass, nullptr,
                                        nullptr);
}
} // namespace

// Its script classes (ScriptApi/Terrain) join the engine's assembly from their own files.
const EngineModule& GetTerrainModule()
{
    static const EngineModule module = {"Terrain", &RegisterTerrainClasses, &RegisterTerrainInternalCalls, nullptr,
                                        nullptr, nullptr};
    return module;
}
