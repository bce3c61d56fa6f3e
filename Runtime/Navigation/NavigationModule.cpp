/*
 * Offers one list of navigation classes through two routes: a module descriptor that points at the
 * registering function, and a record added to the static module table that points at the same
 * function. Nothing is registered here until a holder of either one calls that function.
 */
#include "Runtime/Navigation/NavigationModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/StaticModuleTable.h"
#include "Runtime/Navigation/Components/NavMesh.h"
#include "Runtime/Navigation/Components/NavMeshAgent.h"
#include "Runtime/Navigation/Components/NavMeshLayers.h"
#include "Runtime/Navigation/Components/NavMeshObstacle.h"
#include "Runtime/Navigation/Components/NavMeshSettings.h"
#include "Runtime/Navigation/Components/OffMeshLink.h"

namespace
{
// The two optional hooks stay null for a class that needs no start-up or clean-up of its own.
template <class T>
void Add(void (*init)() = nullptr, void (*cleanup)() = nullptr)
{
    ClassRegistry::AddClassRegistration(T::kClassID, &T::RegisterClass, init, nullptr, cleanup);
}

void RegisterNavigationClasses()
{
    Add<NavMeshLayers>();
    Add<NavMesh>();
    Add<NavMeshAgent>(&NavMeshAgent::InitializeClass);
    // Its class start-up creates the navigation manager, which fills the frame's navigation hook.
    Add<NavMeshSettings>(&NavMeshSettings::InitializeClass, &NavMeshSettings::CleanupClass);
    Add<OffMeshLink>();
    Add<NavMeshObstacle>(&NavMeshObstacle::InitializeClass);
}
} // namespace

int RegisterNavigationModule()
{
    return RegisterStaticModule({&RegisterNavigationClasses, [] {}});
}

const EngineModule& GetNavigationModule()
{
    // Built on the first call and kept for the whole run, so callers may hold the reference.
    static const EngineModule module = {"Navigation", &RegisterNavigationClasses, nullptr, nullptr, nullptr, nullptr};
    return module;
}
