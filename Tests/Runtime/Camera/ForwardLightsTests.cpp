#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

using Orrin::GameObject;

namespace
{
// Lights on game objects, their active-light records as culling would write them, and a one-unit object at the
// origin on the null device.
class ForwardLightsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<GameObject, Orrin::Component, Transform, Behaviour, Light>();
        GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        Light::InitializeClass();
        ResolveClassMessageHandlers();
        SetGfxDevice(&device);
        InitializeForwardLights();
        object.Initialize(Matrix4x4f::identity, nullptr, AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)), 0, 0,
                          true, true, 0);
    }
    void TearDown() override
    {
        LogCapture quiet;
        for (GameObject* g : m_Made)
            DestroyObjectImmediately(g);
        SetGfxDevice(nullptr);
        DestroyBehaviourManagers();
        GameObject::CleanupClass();
    }

    // A light at the position; its record joins the active lights.
    Light* AddLight(int type, const Vector3f& position, int renderMode = kLightRenderModeAuto, float intensity = 1.0f)
    {
        GameObject* g = CreateGameObjectWithTransform("light");
        m_Made.push_back(g);
        g->GetTransformComponent()->SetPosition(position);
        auto* light = static_cast<Light*>(AddComponentToGameObject(g, Light::kClassID));
        light->SetType(type);
        light->SetRange(10.0f);
        light->SetIntensity(intensity);
        light->SetRenderMode(renderMode);
        light->AwakeFromLoad(kDefaultAwakeFromLoad);
        ActiveLight record;
        record.light = light;
        record.cullingMask = 0xFFFFFFFFu;
        record.lightType = type;
        record.renderMode = renderMode;
        record.lightmappingMode = kLightmappingAuto;
        active.lights.push_back(record);
        indices.push_back(int32_t(active.lights.size() - 1));
        return light;
    }

    const ForwardLightsBlock& Build(int pixelLightLimit, bool lightmapped = false, bool vertexLitPass = false)
    {
        buffer.clear();
        const size_t at = BuildForwardLightsBlock(buffer, indices.data(), int(indices.size()), active, object,
                                                  lightmapped, false, vertexLitPass, pixelLightLimit, false,
                                                  ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
        return GetForwardLightsBlock(buffer, at);
    }

    static bool ShHasLight(const ForwardLightsBlock& block)
    {
        for (int i = 3; i < 27; ++i)
            if (block.sh[i] != 0.0f)
                return true;
        return block.sh[0] != 0.2f * 3.5449078f;
    }

    NullGfxDevice device;
    MeshIntermediateRenderer object;
    ActiveLights active;
    std::vector<int32_t> indices;
    LightBlockBuffer buffer;

private:
    std::vector<GameObject*> m_Made;
};

// The class of each light by render mode and the pixel light limit: additive, vertex (at most four) or folded
// into the SH term.
TEST_F(ForwardLightsTest, LightsSplitIntoAdditiveVertexAndSH)
{
    struct Case
    {
        const char* name;
        int pointLights;
        int forcedPixel;
        int limit;
        int add;
        int vertex;
        bool sh;
    };
    const Case cases[] = {
        {"limit 0", 3, 0, 0, 0, 3, false},
        {"limit 0, a forced pixel light", 2, 1, 0, 1, 2, false},
        {"five equal, limit 1", 5, 0, 1, 1, 4, false},
        {"six equal, limit 1", 6, 0, 1, 1, 4, true},
    };
    for (const Case& c : cases)
    {
        active = ActiveLights();
        indices.clear();
        for (int i = 0; i < c.forcedPixel; ++i)
            AddLight(kLightPoint, Vector3f(0, 2, 0), kLightRenderModeForcePixel);
        for (int i = 0; i < c.pointLights; ++i)
            AddLight(kLightPoint, Vector3f(0, 2, 0));
        const ForwardLightsBlock& block = Build(c.limit);
        EXPECT_EQ(block.addLightCount, c.add) << c.name;
        EXPECT_EQ(block.vertexLightCount, c.vertex) << c.name;
        EXPECT_EQ(ShHasLight(block), c.sh) << c.name;
        EXPECT_EQ(block.mainLight, nullptr) << c.name;
        EXPECT_EQ(buffer.size(), block.GetSize()) << c.name;
    }
}

// A lightmapped object keeps only the main light and additive lights; a directional light that is not the main
// light goes to the SH term, never to a vertex light.
TEST_F(ForwardLightsTest, LightmappedObjectsAndSecondDirectionalLights)
{
    AddLight(kLightDirectional, Vector3f(0, 0, 0));
    AddLight(kLightDirectional, Vector3f(0, 0, 0), kLightRenderModeAuto, 0.5f);
    AddLight(kLightPoint, Vector3f(0, 2, 0));
    AddLight(kLightPoint, Vector3f(0, 3, 0));
    const ForwardLightsBlock& lit = Build(0);
    EXPECT_EQ(lit.mainLight, &active.lights[0]);
    EXPECT_EQ(lit.addLightCount, 0);
    EXPECT_EQ(lit.vertexLightCount, 2);
    EXPECT_TRUE(ShHasLight(lit));

    const ForwardLightsBlock& lightmapped = Build(1, true);
    EXPECT_EQ(lightmapped.mainLight, &active.lights[0]);
    EXPECT_EQ(lightmapped.addLightCount, 1);
    EXPECT_EQ(lightmapped.vertexLightCount, 0);
    EXPECT_FALSE(ShHasLight(lightmapped));
}

// A light outside the view reaches the object only through vertex lighting: the forward block has the ambient
// term alone, the vertex-lit list has the light.
TEST_F(ForwardLightsTest, OffscreenLightsOnlyInVertexLitLists)
{
    AddLight(kLightPoint, Vector3f(0, 2, 0));
    active.lights[0].isOffscreen = true;
    const ForwardLightsBlock& block = Build(4);
    EXPECT_EQ(block.addLightCount + block.vertexLightCount, 0);
    EXPECT_FALSE(ShHasLight(block));
    EXPECT_FLOAT_EQ(block.sh[0], 0.2f * 3.5449078f);

    buffer.clear();
    const size_t at = BuildVertexLitLightList(buffer, indices.data(), 1, active, object);
    const VertexLitLightList& list = GetVertexLitLightList(buffer, at);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.GetLights()[0], &active.lights[0]);
}

// The last additive light fades into the first vertex slot; with four vertex lights already, the fourth drops
// out and the block's recorded size still matches what it occupies, so the next block starts where it ends.
TEST_F(ForwardLightsTest, CrossFadedLightTakesTheFirstVertexSlotAndTheBlockStaysInItsStorage)
{
    for (float y : {1.0f, 1.5f, 3.0f, 3.5f, 4.0f, 4.5f})
        AddLight(kLightPoint, Vector3f(0, y, 0));
    const ForwardLightsBlock& first = Build(2);
    ASSERT_EQ(first.addLightCount, 2);
    ASSERT_EQ(first.vertexLightCount, 4);
    EXPECT_GT(first.lastAddLightBlend, 0.0f);
    EXPECT_LT(first.lastAddLightBlend, 1.0f);
    const ActiveLight* const* lights = first.GetLights();
    EXPECT_EQ(lights[1], &active.lights[1]);
    EXPECT_EQ(lights[2], &active.lights[1]);
    EXPECT_EQ(lights[5], &active.lights[4]);
    EXPECT_EQ(buffer.size(), first.GetSize());

    const size_t second = BuildForwardLightsBlock(buffer, indices.data(), 1, active, object, false, false, false, 0,
                                                  false, ColorRGBAf(0, 0, 0, 0));
    EXPECT_EQ(second, GetForwardLightsBlock(buffer, 0).GetSize());
    const ForwardLightsBlock& next = GetForwardLightsBlock(buffer, second);
    EXPECT_EQ(next.vertexLightCount, 1);
    EXPECT_EQ(next.GetLights()[0], &active.lights[0]);
    EXPECT_EQ(buffer.size(), second + next.GetSize());
}

// Importances 1000 apart (a forced light next to Auto ones) never cross-fade.
TEST_F(ForwardLightsTest, ForcedNeighboursDoNotCrossFade)
{
    AddLight(kLightPoint, Vector3f(0, 1, 0), kLightRenderModeForcePixel);
    AddLight(kLightPoint, Vector3f(0, 1.5f, 0));
    AddLight(kLightPoint, Vector3f(0, 3, 0), kLightRenderModeForceVertex);
    const ForwardLightsBlock& block = Build(2);
    EXPECT_EQ(block.addLightCount, 2);
    EXPECT_EQ(block.lastAddLightBlend, 1.0f);
    EXPECT_EQ(block.vertexLightCount, 1);
}

// Importance: intensity by luminance, attenuated by distance for local lights; forced render modes dominate.
TEST_F(ForwardLightsTest, ImportanceOrder)
{
    AddLight(kLightPoint, Vector3f(0, 5, 0));
    AddLight(kLightPoint, Vector3f(0, 1, 0));
    AddLight(kLightPoint, Vector3f(0, 9, 0), kLightRenderModeForcePixel);
    AddLight(kLightPoint, Vector3f(0, 0.5f, 0), kLightRenderModeForceVertex);
    std::vector<LightImportance> sorted;
    SortLightsByImportance(sorted, indices.data(), int(indices.size()), active, Vector3f(0, 0, 0));
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0].index, 2);
    EXPECT_EQ(sorted[1].index, 1);
    EXPECT_EQ(sorted[2].index, 0);
    EXPECT_EQ(sorted[3].index, 3);
    EXPECT_FLOAT_EQ(sorted[1].importance, 1.0f / (1.0f + 25.0f / 100.0f));
}

// The base pass's constants: the first vertex light carries the remainder of the faded additive light, unused
// slots are dark, and the keyword follows the vertex light count.
TEST_F(ForwardLightsTest, BasePassConstants)
{
    Light* light = AddLight(kLightPoint, Vector3f(1, 2, 3));
    light->SetColor(ColorRGBAf(1, 0.5f, 0, 1));
    buffer.resize(sizeof(ForwardLightsBlock) + sizeof(void*));
    auto* block = reinterpret_cast<ForwardLightsBlock*>(buffer.data());
    *block = ForwardLightsBlock{};
    block->sh[0] = 1.0f;
    block->vertexLightCount = 1;
    block->lastAddLightBlend = 0.25f;
    block->lastVertexLightBlend = 1.0f;
    const ActiveLight* pointer = &active.lights[0];
    std::memcpy(buffer.data() + sizeof(ForwardLightsBlock), &pointer, sizeof(pointer));
    SetupForwardBaseLights(*block);

    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const Vector4f& color0 = values.GetVectorParam(kShaderVecOrrinLightColor0);
    EXPECT_FLOAT_EQ(color0.x, 2.0f * 0.75f);
    EXPECT_FLOAT_EQ(color0.y, 0.5f * 2.0f * 0.75f);
    EXPECT_EQ(values.GetVectorParam(kShaderVecOrrinLightColor1).x, 0.0f);
    EXPECT_FLOAT_EQ(values.GetVectorParam(kShaderVecOrrin4LightPosY0).x, 2.0f);
    EXPECT_FLOAT_EQ(values.GetVectorParam(kShaderVecOrrin4LightAtten0).x, 0.25f);
    EXPECT_EQ(values.GetVectorParam(kShaderVecOrrin4LightAtten0).y, 1.0f);
    EXPECT_FLOAT_EQ(values.GetVectorParam(kShaderVecOrrinSHAr).w, 0.2820948f);
    const int keyword = GetShaderKeywordIndex("VERTEXLIGHT_ON");
    EXPECT_NE(GetGlobalShaderKeywords() & ShaderKeywordMask(keyword), 0u);
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightColor0).x, 0.0f);

    block->vertexLightCount = 0;
    SetupForwardBaseLights(*block);
    EXPECT_EQ(GetGlobalShaderKeywords() & ShaderKeywordMask(keyword), 0u);
}
} // namespace
