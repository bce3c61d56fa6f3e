/*
 * Builds and takes down the navigation scene that the component tests share, and steps it on a
 * clock that moves only when Frames advances it. SetUp puts layers, settings and time manager in
 * their slots; the helpers then add meshes, agents and obstacles. Meshes are kept in a list until
 * TearDown destroys them.
 */
#include "Tests/Runtime/Navigation/NavComponentTest.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"

namespace
{
// At file scope because the clock callback is a lambda without captures; SetUp resets it for each
// test.
double s_NavClock = 0;
} // namespace

dtGridSource NavOpenFloor(int width, int depth, int tileCells)
{
    dtGridSource source;
    source.width = width;
    source.depth = depth;
    source.tileCells = tileCells;
    source.cells.assign(size_t(width) * size_t(depth), 1);
    return source;
}

void NavComponentTest::SetUp()
{
    SceneTest::SetUp();
    RegisterTestClasses<TimeManager>();
    CreateNavMeshManager();
    NavMeshAgent::InitializeClass();
    NavMeshObstacle::InitializeClass();
    ResolveClassMessageHandlers();

    layers = CreateObjectFromCode<NavMeshLayers>(kMemManager);
    SetManagerInSlot(kNavMeshLayersSlot, layers);
    settings = CreateObjectFromCode<NavMeshSettings>(kMemManager);
    SetManagerInSlot(kNavMeshSettingsSlot, settings);

    s_NavClock = 0;
    TimeManager::SetRealtimeClock([](void*) { return s_NavClock; }, nullptr);
    time = CreateObjectFromCode<TimeManager>();
    SetManagerInSlot(kTimeManagerSlot, time);
    time->ResetTime();
}

// The base goes first, while the managers still exist. Each slot is emptied before its object is
// destroyed, and the settings go before the meshes they may refer to.
void NavComponentTest::TearDown()
{
    SceneTest::TearDown();
    SetManagerInSlot(kNavMeshSettingsSlot, nullptr);
    DestroyObjectImmediately(settings);
    for (Object* asset : assets)
        DestroyObjectImmediately(asset);
    SetManagerInSlot(kNavMeshLayersSlot, nullptr);
    DestroyObjectImmediately(layers);
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    DestroyObjectImmediately(time);
    TimeManager::SetRealtimeClock(nullptr, nullptr);
    DestroyNavMeshManager();
}

NavMesh* NavComponentTest::MakeMesh(const dtGridSource& source)
{
    NavMesh* asset = CreateObjectFromCode<NavMesh>();
    // Only the bytes are stored, so a test can still change fields before a load builds the
    // runtime mesh.
    asset->m_MeshData = dtWriteTileSet(source);
    assets.push_back(asset);
    return asset;
}

void NavComponentTest::LoadScene(NavMesh* asset)
{
    settings->m_NavMesh = asset;
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void NavComponentTest::Frames(int count, float dt)
{
    for (int i = 0; i < count; ++i)
    {
        // The clock moves first, so that the time manager's update sees the new time before the
        // navigation step runs.
        s_NavClock += double(dt);
        time->Update();
        Manager().Update();
    }
}

Orrin::GameObject* NavComponentTest::MakeAt(const char* name, const Vector3f& position)
{
    Orrin::GameObject* go = Make(name);
    T(go).SetPosition(position);
    return go;
}

NavMeshAgent* NavComponentTest::AddAgent(const Vector3f& position, const char* name)
{
    return Add<NavMeshAgent>(MakeAt(name, position));
}

NavMeshObstacle* NavComponentTest::AddObstacle(const Vector3f& position, bool carve, const char* name)
{
    Orrin::GameObject* go = MakeAt(name, position);
    // Inactive while the component is added, so that m_Carve is already set when the obstacle
    // becomes active.
    go->SetActive(false);
    NavMeshObstacle* obstacle = Add<NavMeshObstacle>(go);
    obstacle->m_Carve = carve;
    go->SetActive(true);
    return obstacle;
}
