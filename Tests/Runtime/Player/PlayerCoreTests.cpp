#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Player/ShellEntry.h"
#include "Runtime/Core/DependencyList.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/StaticModuleTable.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/GarbageCollectorMarking.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Player/PlayerUtilities.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"

using Orrin::GameObject;

namespace
{
using PlayerCoreTest = SceneTest;

// Marking follows game objects to their components, transforms to their game objects, children and parent,
// keeps what it reaches once, keeps leaf classes without searching them, and ignores unknown IDs.
TEST_F(PlayerCoreTest, MarkingReachesTheHierarchyOnly)
{
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    GameObject* stray = Make("Stray");
    TagManager* tags = CreateObjectFromCode<TagManager>();

    GarbageCollectorContext context;
    for (Object* object : std::initializer_list<Object*>{root, &T(root), child, &T(child), stray, &T(stray), tags})
        context.AddObject(*object, 1000);
    MarkObject(child, context);
    MarkObject(child, context);
    EXPECT_EQ(context.pending.size(), 1u);
    MarkInstanceID(tags->GetInstanceID(), context);
    EXPECT_EQ(context.pending.size(), 1u) << "a leaf class is never searched";
    MarkInstanceID(123456, context);
    MarkInstanceID(0, context);
    MarkToCompletion(context);

    auto marked = [&](Object* object) { return context.objects[size_t(context.FindIndex(object->GetInstanceID()))].IsMarked(); };
    EXPECT_TRUE(marked(root));
    EXPECT_TRUE(marked(&T(root)));
    EXPECT_TRUE(marked(child));
    EXPECT_TRUE(marked(&T(child)));
    EXPECT_TRUE(marked(tags));
    EXPECT_FALSE(marked(stray));
    EXPECT_FALSE(marked(&T(stray)));
    EXPECT_EQ(context.FindIndex(123456), -1);
    DestroyObjectNow(tags);
}

// The walkers of the commonest components mark what they name: a renderer's materials, a filter's and a mesh
// collider's mesh, a collider's physic material; an asset nothing names stays unmarked.
TEST_F(PlayerCoreTest, MarkingFollowsTheComponentsOwnReferences)
{
    LogCapture quiet; // an empty mesh makes no collision shape
    GameObject* go = Make("Walked");
    auto* renderer = Add<MeshRenderer>(go);
    auto* filter = Add<MeshFilter>(go);
    auto* box = Add<BoxCollider>(go);
    auto* meshCollider = Add<MeshCollider>(go);
    auto* material = CreateObjectFromCode<Orrin::Material>();
    auto* stray = CreateObjectFromCode<Orrin::Material>();
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    Mesh* colliderMesh = CreateObjectFromCode<Mesh>();
    auto* physicMaterial = CreateObjectFromCode<PhysicMaterial>();
    renderer->SetMaterialCount(1);
    renderer->SetMaterialAtIndex(0, material->GetInstanceID());
    filter->SetSharedMesh(mesh->GetInstanceID());
    box->SetMaterial(physicMaterial->GetInstanceID());
    meshCollider->SetSharedMesh(colliderMesh->GetInstanceID());

    GarbageCollectorContext context;
    const std::vector<Object*> objects = {go, &T(go), renderer, filter, box, meshCollider, material, stray,
                                          mesh, colliderMesh, physicMaterial};
    for (Object* object : objects)
        context.AddObject(*object, 0);
    MarkObject(go, context);
    MarkToCompletion(context);
    auto marked = [&](Object* object) { return context.objects[size_t(context.FindIndex(object->GetInstanceID()))].IsMarked(); };
    for (Object* object : {static_cast<Object*>(renderer), static_cast<Object*>(filter), static_cast<Object*>(box),
                           static_cast<Object*>(meshCollider), static_cast<Object*>(material), static_cast<Object*>(mesh),
                           static_cast<Object*>(colliderMesh), static_cast<Object*>(physicMaterial)})
        EXPECT_TRUE(marked(object)) << object->GetClassName();
    EXPECT_FALSE(marked(stray));
    for (Object* asset : {static_cast<Object*>(material), static_cast<Object*>(stray), static_cast<Object*>(mesh),
                          static_cast<Object*>(colliderMesh), static_cast<Object*>(physicMaterial)})
        DestroyObjectNow(asset);
}

// A receiver that detaches itself during the broadcast is still reached once, and so is everyone else;
// removing entries keeps the partners' back indices right.
TEST_F(PlayerCoreTest, DependencyLinksAndLists)
{
    GameObject* owner = Make("Owner");
    std::vector<MessageRecorder*> dependents;
    std::vector<std::unique_ptr<DependencyLink>> links;
    DependencyList list(owner);
    for (const char* name : {"d0", "d1", "d2", "d3"})
    {
        dependents.push_back(AddRecorder(Make(name)));
        links.push_back(std::make_unique<DependencyLink>(dependents.back()));
        DependencyLink::Attach(list, *links.back());
    }
    // d2 leaves when it hears the message.
    static DependencyLink* s_Leaving;
    s_Leaving = links[2].get();
    MessageRecorder* recorder = dependents[2];
    recorder->onLayersChanged = [](MessageRecorder&) { DependencyLink::Clear(*s_Leaving); };
    DependencyList::SendMessageToAll(list, kOnLayersChanged);
    EXPECT_EQ(SceneEventsHolding("LayersChanged"),
              std::vector<std::string>({"d3:LayersChanged", "d2:LayersChanged", "d1:LayersChanged",
                                        "d0:LayersChanged"}));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(links[2]->GetList(), nullptr);
    EXPECT_EQ(links[3]->GetIndex(), 2) << "the last entry moved into the hole";
    recorder->onLayersChanged = nullptr;

    // Paired lists know each other's positions through removals.
    DependencyList a(owner);
    DependencyList b(dependents[0]);
    DependencyList c(dependents[1]);
    DependencyList::LinkPair(a, b);
    DependencyList::LinkPair(a, c);
    DependencyList::LinkPair(b, c);
    // Clearing b takes its pairs out of a and c; the entries that moved keep pointing at each other.
    DependencyList::Clear(b);
    ASSERT_EQ(a.GetCount(), 1);
    ASSERT_EQ(c.GetCount(), 1);
    EXPECT_EQ(a.GetEntry(0).target, &c);
    EXPECT_EQ(c.GetEntry(a.GetEntry(0).backIndex).target, &a);
    EXPECT_EQ(a.GetEntry(c.GetEntry(0).backIndex).target, &c);
    DependencyList::Clear(c);
    EXPECT_EQ(a.GetCount(), 0);
    DependencyLink::Clear(*links[0]);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(links[3]->GetIndex(), 0);
}

// Welding merges exact duplicates only (positions one bit apart stay apart) and rewrites the indices; without
// duplicates nothing changes.
TEST_F(PlayerCoreTest, WeldVertices)
{
    float nextUp = 1.0f;
    uint32_t bits;
    std::memcpy(&bits, &nextUp, 4);
    ++bits;
    std::memcpy(&nextUp, &bits, 4);
    std::vector<Vector3f> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {nextUp, 0, 0}, {1, 0, 0}};
    std::vector<uint16_t> remap;
    std::vector<uint16_t> indices = {0, 1, 2, 3, 4, 2};
    EXPECT_TRUE(WeldVertices(vertices, remap, indices));
    EXPECT_EQ(vertices.size(), 3u);
    EXPECT_EQ(remap, std::vector<uint16_t>({0, 1, 0, 2, 1}));
    EXPECT_EQ(indices, std::vector<uint16_t>({0, 1, 0, 2, 1, 0}));
    EXPECT_EQ(vertices[2].x, nextUp);

    std::vector<Vector3f> distinct = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<uint16_t> untouched = {2, 1, 0};
    EXPECT_FALSE(WeldVertices(distinct, remap, untouched));
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(untouched, std::vector<uint16_t>({2, 1, 0}));
    EXPECT_EQ(remap, std::vector<uint16_t>({0, 1, 2}));
}

// Unknown kinds make nothing; known kinds report the missing built-in resource while the mesh classes or the
// built-in meshes are not part of the engine, and make nothing either.
TEST_F(PlayerCoreTest, CreatePrimitiveWithoutMeshes)
{
    LogCapture log;
    const int before = Object::GetLoadedObjectCount();
    EXPECT_EQ(CreatePrimitive(6), nullptr);
    EXPECT_EQ(CreatePrimitive(-1), nullptr);
    EXPECT_TRUE(log.All().empty());
    EXPECT_EQ(CreatePrimitive(kPrimitiveCube), nullptr);
    EXPECT_EQ(log.Count("Cube.fbx"), 1);
    EXPECT_EQ(Object::GetLoadedObjectCount(), before);
}
// With the built data's built-in resources a primitive is whole: the mesh of its kind in the filter, a box fitted
// to it, a capsule two units high, and one material.
TEST_F(PlayerCoreTest, CreatePrimitiveFromTheBuiltInMeshes)
{
    std::vector<int> before;
    Object::CollectObjectIDsOfClass(Object::kClassID, &before, false);
    InitPersistentManager();
    GetPersistentManager()->SetPathRemap(kBuiltinResourcePath, GRUM_BUILD_DIR "/Data/orrin default resources");
    GetBuiltinResourceManager().Clear();
    GetBuiltinResourceManager().InitializeResources();
    {
        LogCapture log;
        GameObject* cube = CreatePrimitive(kPrimitiveCube);
        ASSERT_NE(cube, nullptr) << ::testing::PrintToString(log.Messages());
        EXPECT_STREQ(cube->GetName(), "Cube");
        auto* filter = cube->QueryComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(filter->GetSharedMesh(), nullptr);
        EXPECT_EQ(filter->GetSharedMeshID(),
                  GetBuiltinResourceManager().GetResourceInstanceID(Mesh::kClassID, "Cube.fbx"));
        auto* box = cube->QueryComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetSize(), filter->GetSharedMesh()->GetBounds().GetExtent() * 2.0f);
        auto* renderer = cube->QueryComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetMaterialCount(), 1);

        GameObject* capsule = CreatePrimitive(kPrimitiveCapsule);
        ASSERT_NE(capsule, nullptr);
        ASSERT_NE(capsule->QueryComponent<CapsuleCollider>(), nullptr);
        EXPECT_EQ(capsule->QueryComponent<CapsuleCollider>()->GetHeight(), 2.0f);
        // This scene has no physics world, so the colliders say they have no actor; no resource is missing.
        EXPECT_EQ(log.Count("missing"), 0) << ::testing::PrintToString(log.Errors());
        DestroyGameObjectHierarchy(*cube);
        DestroyGameObjectHierarchy(*capsule);
    }
    // Everything the built-in resources brought in goes (meshes, shaders, the default material): a later test's
    // persistent manager hands out the same instance IDs and would find these objects under them. Managers stay in
    // their slots, as the other tests leave them.
    LogCapture quiet;
    std::vector<Object*> now;
    Object::CollectObjectsOfClass(Object::kClassID, &now, false);
    std::sort(before.begin(), before.end());
    for (Object* object : now)
        if (!std::binary_search(before.begin(), before.end(), object->GetInstanceID()) &&
            !object->IsDerivedFrom(GameManager::kClassID))
            DestroyObjectNow(object);
    // The error shader gave the shaders their default form; with it gone, that form goes too.
    SetErrorShaderForTests(nullptr);
    GetBuiltinResourceManager().Clear();
    DeletePersistentManager();
}

// The registration list makes the native methods findable by their full script names.
TEST(InternalCallRegistrationTest, RegistersUnderFullNames)
{
    RegisterAllInternalCalls();
    using MemoryQuery = uint32_t (*)();
    auto allocated = reinterpret_cast<MemoryQuery>(
        const_cast<void*>(ResolveInternalCall("OrrinEngine.Profiler::GetTotalAllocatedMemory")));
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(allocated(), uint32_t(GetAllocationManager().GetTotalAllocatedMemory()));
    EXPECT_NE(ResolveInternalCall("OrrinEngine.Profiler::GetTotalReservedMemory()"), nullptr);
}

// Starts the script runtime twice as the shell does and ends the process: 0 when the static module table holds the
// seven optional modules in its order, each record with the very class registration the module list runs and a
// start-up function, and the audio module's interface is stored; else 1 with the faults on stderr.
[[noreturn]] void StartTheRuntimeAndCheckTheModuleTable()
{
    const char* argv[] = {"grum", "-batchmode"};
    ShellRuntimeInit(2, argv);
    StartScriptingRuntime();
    StartScriptingRuntime();
    const char* const order[] = {"Navigation", "Animation", "Physics", "Terrain", "Physics2D", "Audio", "UI"};
    std::string faults;
    if (GetStaticModuleCount() != 7)
        faults += "count " + std::to_string(GetStaticModuleCount()) + "\n";
    const auto modules = GetEngineModules();
    for (int i = 0; i < 7; ++i)
    {
        const StaticModuleRecord* record = GetStaticModule(i);
        auto module = std::find_if(modules.begin(), modules.end(),
                                   [&](const EngineModule* m) { return std::strcmp(m->name, order[i]) == 0; });
        const bool same =
            record != nullptr && module != modules.end() && record->registerClasses == (*module)->registerClasses;
        if (!same || record->afterRegistration == nullptr)
            faults += std::string("record ") + std::to_string(i) + " is not " + order[i] + "'s\n";
    }
    if (GetAudioModule() == nullptr)
        faults += "no IAudio\n";
    fputs(faults.c_str(), stderr);
    std::_Exit(faults.empty() ? 0 : 1);
}

// Every start of the game fills the table through the shell's runtime start; a second start adds nothing. In a child
// process, so that the table and the runtime start from nothing.
TEST(StaticModuleStartDeathTest, TheRuntimesStartRecordsTheSevenModules)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartTheRuntimeAndCheckTheModuleTable(), testing::ExitedWithCode(0), "^$");
}
// A secondary display that disconnects takes its surfaces along: the cameras that drew into them draw into the
// device's back buffers again, the others keep their targets.
TEST_F(PlayerCoreTest, DisconnectedDisplaysCamerasTargetTheBackBuffer)
{
    NullGfxDevice device;
    SetGfxDevice(&device);
    int handles[4] = {};
    auto surface = [&](int i) { return reinterpret_cast<RenderSurfaceBase*>(&handles[i]); };
    device.SetBackBufferColorSurface(surface(0));
    device.SetBackBufferDepthSurface(surface(1));
    auto* onSecondDisplay = Add<Camera>(Make("Second display camera"));
    device.SetBackBufferColorSurface(surface(2));
    device.SetBackBufferDepthSurface(surface(3));
    auto* onMain = Add<Camera>(Make("Main camera"));
    ASSERT_EQ(onSecondDisplay->GetTargetColorSurface(0), surface(0));

    ShellScreenDidDisconnect(surface(0), surface(1));
    EXPECT_EQ(onSecondDisplay->GetTargetColorSurface(0), surface(2));
    EXPECT_EQ(onSecondDisplay->GetTargetDepthSurface(), surface(3));
    EXPECT_EQ(onMain->GetTargetColorSurface(0), surface(2));
    SetGfxDevice(nullptr);
}
} // namespace
