#include <gtest/gtest.h>

#include "Runtime/Core/Transform.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Misc/WindZone.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Terrain/Tree.h"
#include "Tests/Runtime/Terrain/TreeTestSupport.h"

namespace
{
// Tree prefabs with wind zones: what the tree gives its mesh renderer before it is drawn.
class TreeComponentTest : public TreeTest
{
protected:
    void AddMessageHandlers() override
    {
        TreeTest::AddMessageHandlers();
        ::Tree::InitializeClass();
    }
    void TearDown() override
    {
        GetWindZoneList().Clear();
        TreeTest::TearDown();
    }
    // The renderer's "_Wind", or null without one.
    static const float* WindOf(Renderer& renderer)
    {
        static const FastPropertyName wind("_Wind");
        PropertyValueList* properties = renderer.GetCustomProperties();
        return properties != nullptr ? properties->FindVector(wind.index) : nullptr;
    }
};

// No wind zone gives no wind; a directional zone's push reaches the tree turned into the tree's own space, its
// turbulence unchanged; another property set on the renderer does not survive; a renderer the tree does not
// draw with (none, or not a plain mesh renderer) gets nothing.
TEST_F(TreeComponentTest, WindInTheTreesOwnSpace)
{
    Orrin::GameObject* prefab = MakePrefab("Fir", AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)), treeShader);
    ::Tree* tree = Add<::Tree>(prefab);
    auto* renderer = static_cast<MeshRenderer*>(prefab->FindComponentDerivedFrom(MeshRenderer::kClassID));
    ASSERT_TRUE(prefab->WillHandleMessage(kOnWillRenderObject));
    tree->UpdateWind();
    const float* none = WindOf(*renderer);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(Vector4f(none[0], none[1], none[2], none[3]), Vector4f(0, 0, 0, 0));

    // The zone pushes along world +x; the tree is turned 90 degrees about y, so +x is its local +z.
    Orrin::GameObject* windObject = MakeAt("Wind", Vector3f(0, 0, 0));
    windObject->GetTransformComponent()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707964f));
    WindZone* zone = Add<WindZone>(windObject);
    zone->SetWindMain(2.0f);
    zone->SetWindTurbulence(0.5f);
    zone->SetWindPulseMagnitude(0.0f);
    prefab->GetTransformComponent()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707964f));
    static const FastPropertyName other("_Other");
    const float value[4] = {1, 2, 3, 4};
    renderer->GetOrCreateCustomProperties().SetVector(other.index, value);
    const Vector4f world = SumWindForces(GetWindZoneList(), renderer->GetWorldAABB());
    ASSERT_NEAR(world.x, 2.0f, 1e-4f);
    tree->UpdateWind();
    const float* wind = WindOf(*renderer);
    ASSERT_NE(wind, nullptr);
    EXPECT_NEAR(wind[0], 0.0f, 1e-4f);
    EXPECT_NEAR(wind[2], 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(wind[3], world.w);
    EXPECT_EQ(renderer->GetCustomProperties()->FindVector(other.index), nullptr);
    EXPECT_EQ(renderer->GetCustomProperties()->GetEntryCount(), 1);

    Orrin::GameObject* bare = Make("Bare");
    Add<::Tree>(bare)->UpdateWind();
    EXPECT_EQ(bare->FindComponentDerivedFrom(Renderer::kClassID), nullptr);
}
} // namespace
