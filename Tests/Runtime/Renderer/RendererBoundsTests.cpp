/*
 * Builds four game objects that differ in what can supply their bounds, then asks for the local
 * and world box of each. A table holds the expected results, and one loop checks the direct
 * calculations, the query for lower modules and the filter's mesh ID against it. The fixture adds
 * sprite support to the shared renderer world and owns the sprite, its object and the default
 * material, since the world's Clear knows nothing of them.
 */
#include "Runtime/Renderer/RendererBounds.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"

namespace
{
class RendererBoundsTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        SpriteRenderer::InitializeClass();
        m_Default = CreateObjectFromCode<Orrin::Material>();
        SpriteRenderer::SetDefaultMaterialForTests(m_Default);
    }
    void TearDown() override
    {
        // Must come before the base TearDown, which destroys the behaviour managers and removes
        // the device. The pointers stay null in a test that made no sprite.
        if (m_Sprite != nullptr)
            DestroyObjectImmediately(m_Sprite);
        if (m_SpriteObject != nullptr)
            DestroyObjectImmediately(m_SpriteObject);
        RendererTest::TearDown();
        SpriteRenderer::CleanupClass();
        // Goes last, once the sprite object is gone and the sprite class has been cleaned up.
        DestroyObjectImmediately(m_Default);
    }
    // A sprite of one unit quad from the origin, its renderer on an inactive object so that it is not shown.
    Orrin::GameObject* MakeHiddenSpriteObject()
    {
        m_Sprite = CreateObjectFromCode<Sprite>();
        m_Sprite->m_Rect = Rectf(0, 0, 100, 100);
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
            m_Sprite->GetRenderData().vertices.push_back(
                SpriteVertex{Vector3f(float(x), float(y), 0), Vector2f(float(x), float(y))});
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        for (uint16_t k : {0, 1, 2, 0, 2, 3})
            m_Sprite->GetRenderData().indices.push_back(k);
        m_Sprite->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_SpriteObject = CreateGameObjectWithTransform("Sprite");
        auto* renderer =
            static_cast<SpriteRenderer*>(AddComponentToGameObject(m_SpriteObject, SpriteRenderer::kClassID));
        renderer->SetSprite(m_Sprite->GetInstanceID());
        // Deactivated only after the sprite is assigned. With no shown renderer and no mesh
        // filter, the sprite is the one source left.
        m_SpriteObject->SetActive(false);
        return m_SpriteObject;
    }

    Orrin::Material* m_Default = nullptr;
    // Room for a single sprite and object: a second MakeHiddenSpriteObject call in one test would
    // overwrite the pointers, and TearDown would miss the first pair.
    Sprite* m_Sprite = nullptr;
    Orrin::GameObject* m_SpriteObject = nullptr;
};

// An expected answer: the return value, and the box the output must hold, which is compared even
// when found is false.
struct Bounds
{
    bool found;
    AABB box;
};

// The source of an object's bounds: a shown renderer even when disabled, else the mesh filter's mesh (also of
// an inactive object), else, for the world box alone, the sprite; without any, an empty box and false. The
// modules below the renderers get the same local box, and the filter's mesh, through the queries the module
// installs at its registration.
TEST_F(RendererBoundsTest, BoundsFromRendererMeshOrSprite)
{
    Mesh* quad = MakeQuadMesh(2.0f);
    MeshRenderer* disabled = MakeMeshObject(quad, "Disabled");
    disabled->SetEnabled(false);
    Transform& t = *disabled->GetGameObject().GetTransformComponent();
    t.SetPosition(Vector3f(10, 0, 0));
    t.SetLocalScale(Vector3f(2, 2, 2));
    MeshRenderer* inactive = MakeMeshObject(quad, "Inactive");
    inactive->GetGameObject().GetTransformComponent()->SetPosition(Vector3f(0, 5, 0));
    inactive->GetGameObject().SetActive(false);
    Orrin::GameObject* empty = CreateGameObjectWithTransform("Empty");
    AddComponentToGameObject(empty, MeshFilter::kClassID);
    Orrin::GameObject* sprite = MakeHiddenSpriteObject();

    struct Case
    {
        const char* name;
        Orrin::GameObject* go;
        Bounds local, world;
        int filterMesh;
    };
    const AABB none(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    // AABB takes centre and half-size, so a quad from 0 to 2 has centre 1 and extent 1 in x and y.
    const AABB quadBox(Vector3f(1, 1, 0), Vector3f(1, 1, 0));
    // World boxes follow from the transforms. The disabled object is scaled by 2 and moved by 10,
    // so its centre is (1 * 2 + 10, 1 * 2, 0) = (12, 2, 0) and its extent (2, 2, 0); the inactive
    // one only moves up by 5, to (1, 6, 0).
    const Case cases[] = {
        {"disabled renderer", &disabled->GetGameObject(), {true, quadBox}, {true, AABB(Vector3f(12, 2, 0), Vector3f(2, 2, 0))},
         quad->GetInstanceID()},
        {"inactive object's mesh", &inactive->GetGameObject(), {true, quadBox}, {true, AABB(Vector3f(1, 6, 0), Vector3f(1, 1, 0))},
         quad->GetInstanceID()},
        {"filter without a mesh", empty, {false, none}, {false, none}, 0},
        {"sprite", sprite, {false, none}, {true, m_Sprite->GetBounds()}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts from a box that no case expects, so a function that returns false without
        // resetting its output fails the comparison.
        AABB local(Vector3f(9, 9, 9), Vector3f(9, 9, 9)), world = local, asked = local;
        EXPECT_EQ(CalculateLocalAABBFromRendererOrMesh(*c.go, local), c.local.found);
        EXPECT_EQ(CalculateWorldAABBFromRendererOrMesh(*c.go, world), c.world.found);
        EXPECT_EQ(GetLocalBoundsFromRendererOrMesh(*c.go, asked), c.local.found);
        EXPECT_EQ(GetMeshFilterMeshID(*c.go), c.filterMesh);
        for (auto [got, want] :
             {std::pair{local, c.local.box}, std::pair{world, c.world.box}, std::pair{asked, c.local.box}})
        {
            EXPECT_NEAR(Magnitude(got.GetCenter() - want.GetCenter()), 0.0f, 1e-4f);
            EXPECT_NEAR(Magnitude(got.GetExtent() - want.GetExtent()), 0.0f, 1e-4f);
        }
    }
    // Made directly rather than through the world, so Clear would not destroy it.
    DestroyObjectImmediately(empty);
}
} // namespace
