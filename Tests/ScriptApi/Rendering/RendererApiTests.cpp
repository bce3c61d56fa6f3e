#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"
#include "Tests/Support/LogCapture.h"

namespace RendererApiTests
{
ScriptRuntime::Image* Image();

// On its first Update it takes its own copy of the filter's mesh, switches its renderer off, sorts it and
// drops its materials; it records what the script side saw.
class MeshSwapper : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(MeshSwapper)
public:
    bool sameCopy = false;
    bool sharedIsCopy = false;
    bool enabledAfter = true;
    int32_t sortingOrder = 0;
    int32_t materialCount = -1;
    int32_t updates = 0;
    void Update()
    {
        SCRIPT_FRAME();
        if (updates++ != 0)
            return;
        ScriptRuntime::Ref<OrrinEngine::MeshFilter> filter = GetComponent<OrrinEngine::MeshFilter>();
        ScriptRuntime::Ref<OrrinEngine::Renderer> renderer = GetComponent<OrrinEngine::Renderer>();
        OrrinEngine::Mesh* own = filter->get_mesh();
        sameCopy = filter->get_mesh() == own;
        sharedIsCopy = filter->get_sharedMesh() == own;
        renderer->set_enabled(false);
        enabledAfter = renderer->get_enabled();
        renderer->set_sortingOrder(70000);
        sortingOrder = renderer->get_sortingOrder();
        renderer->set_sharedMaterials(nullptr);
        materialCount = renderer->get_sharedMaterials()->get_Length();
    }
};

namespace
{
void Populate()
{
    ScriptRuntime::ClassOf<MeshSwapper>();
}
} // namespace
SCRIPT_DEFINE_IMAGE(Image, "RendererApiTests.dll", Populate)
} // namespace RendererApiTests

SCRIPT_DEFINE_CLASS(RendererApiTests::MeshSwapper, OrrinEngine::ScriptBehaviour, "RendererApiTests", "MeshSwapper",
                    RendererApiTests::Image)
{
    SCRIPT_FIELD(sameCopy);
    SCRIPT_FIELD(sharedIsCopy);
    SCRIPT_FIELD(enabledAfter);
    SCRIPT_FIELD(sortingOrder);
    SCRIPT_FIELD(materialCount);
    SCRIPT_FIELD(updates);
}

namespace
{
using RendererApiTests::MeshSwapper;

class RendererApiTest : public BehaviourFrameTest
{
protected:
    void SetUp() override { SetUpWithImages({RendererApiTests::Image()}); }
    void TearDown() override
    {
        for (Mesh* mesh : meshes)
            DestroyObjectImmediately(mesh);
        BehaviourFrameTest::TearDown();
    }

    Mesh* MakeMesh(const char* name)
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        mesh->SetName(name);
        const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 3);
        meshes.push_back(mesh);
        return mesh;
    }

    std::vector<Mesh*> meshes;
};

// A script behaviour reaches its game object's filter and renderer: the filter's mesh becomes a copy of its
// own (the same one on every read, and then its shared mesh), and the renderer's switch, sorting order (the
// low 16 bits, signed) and materials reach the engine components.
TEST_F(RendererApiTest, ScriptBehaviourDrivesItsFilterAndRenderer)
{
    ScriptBehaviour* behaviour = AddBehaviour("Swapper", ScriptRuntime::ClassOf<MeshSwapper>());
    Orrin::GameObject* go = behaviour->GetGameObjectPtr();
    auto* filter = static_cast<MeshFilter*>(AddComponentToGameObject(go, MeshFilter::kClassID));
    auto* renderer = static_cast<MeshRenderer*>(AddComponentToGameObject(go, MeshRenderer::kClassID));
    Mesh* board = MakeMesh("Board");
    filter->SetSharedMesh(board->GetInstanceID());
    renderer->SetMaterialCount(3);

    LogCapture log;
    Frame();
    MeshSwapper* swapper = InstanceOf<MeshSwapper>(behaviour);
    ASSERT_EQ(swapper->updates, 1);
    EXPECT_TRUE(swapper->sameCopy);
    EXPECT_TRUE(swapper->sharedIsCopy);
    Mesh* copy = filter->GetSharedMesh();
    ASSERT_NE(copy, board);
    meshes.push_back(copy);
    EXPECT_EQ(std::string(copy->GetName()), "Board Instance");
    EXPECT_EQ(renderer->GetSharedMeshID(), copy->GetInstanceID());

    EXPECT_FALSE(swapper->enabledAfter);
    EXPECT_FALSE(renderer->GetEnabled());
    EXPECT_EQ(swapper->sortingOrder, 4464);
    EXPECT_EQ(renderer->GetSortingOrder(), 4464);
    EXPECT_EQ(swapper->materialCount, 0);
    EXPECT_EQ(renderer->GetMaterialCount(), 0);
}

// One material on a renderer with none gives one slot; on one with three it replaces the first and keeps three
// (the reference as given: an object of another class then resolves to no material); an array keeps only
// materials; a null array raises with its message.
TEST_F(RendererApiTest, MaterialSettersKeepOrGrowTheSlots)
{
    ScriptBehaviour* behaviour = AddBehaviour("Holder", ScriptRuntime::ClassOf<MeshSwapper>());
    auto* native = static_cast<MeshRenderer*>(AddComponentToGameObject(behaviour->GetGameObjectPtr(), MeshRenderer::kClassID));
    auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(GetOrCreateScriptingWrapper(native));
    auto* mesh = reinterpret_cast<OrrinEngine::Object*>(GetOrCreateScriptingWrapper(MakeMesh("Not a material")));

    native->SetMaterialCount(0);
    EXPECT_EQ(renderer->get_sharedMaterial(), nullptr);
    renderer->set_material(nullptr);
    EXPECT_EQ(native->GetMaterialCount(), 1);
    native->SetMaterialCount(3);
    native->SetMaterialAtIndex(0, 1234);
    renderer->set_sharedMaterial(mesh);
    EXPECT_EQ(native->GetMaterialCount(), 3);
    EXPECT_EQ(native->GetMaterialID(0), ScriptingObjectToInstanceID(reinterpret_cast<ScriptingObjectPtr>(mesh)));
    EXPECT_EQ(native->GetMaterial(0), nullptr);
    auto* list = ScriptRuntime::ArrayOf<OrrinEngine::Object*>::New(2);
    (*list)[1] = mesh;
    renderer->set_sharedMaterials(list);
    EXPECT_EQ(native->GetMaterialCount(), 2);
    EXPECT_EQ(native->GetMaterialID(1), 0);
    EXPECT_EQ(renderer->get_sharedMaterials()->get_Length(), 2);

    EXPECT_EQ(RaisedMessage([&] { renderer->set_materials(nullptr); }), "material array is null");
    EXPECT_EQ(native->GetMaterialCount(), 2);
    renderer->set_sharedMaterials(nullptr);
    EXPECT_EQ(native->GetMaterialCount(), 0);
}
} // namespace
