/*
 * Ties the mesh code into the engine's module system: the start step registers the Mesh class and
 * installs the CPU skinning routine as the skin job function, and the cleanup step clears that
 * function again.
 */
#include "Runtime/Filters/Mesh/FiltersModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshBindings.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"

namespace
{
void RegisterFilters()
{
    ClassRegistry::AddClassRegistration(Mesh::kClassID, &Mesh::RegisterClass, nullptr, nullptr, nullptr);
    SetSkinMeshJobFunction(&DeformSkinnedMesh);
}

void CleanupFilters()
{
    SetSkinMeshJobFunction(nullptr);
}
} // namespace

const EngineModule& GetFiltersModule()
{
    static const EngineModule module = {"Filters", &RegisterFilters, &RegisterMeshBindings,
                                        nullptr,   nullptr,          &CleanupFilters};
    return module;
}
