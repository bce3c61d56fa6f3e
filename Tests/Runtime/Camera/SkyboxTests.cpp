#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/ShaderTestSupport.h"

using Orrin::GameObject;

namespace
{
// The null device, keeping the world and projection matrices of each pass set up and the stencil reference of
// each one (pass i of the test shaders has reference i).
class PassRecordingDevice : public NullGfxDevice
{
public:
    void SetShaders(GpuProgram* const programs[kShaderTypeCount],
                    const GpuProgramParameters* const params[kShaderTypeCount],
                    const uint8_t* const paramsBuffer[kShaderTypeCount]) override
    {
        worlds.push_back(GetWorldMatrix());
        projections.push_back(GetProjectionMatrix());
        NullGfxDevice::SetShaders(programs, params, paramsBuffer);
    }
    std::vector<int> Passes() const
    {
        std::vector<int> passes;
        for (const NullGfxCallRecord& r : GetCalls())
            if (r.call == NullGfxCall::SetStencilState)
                passes.push_back(r.a);
        return passes;
    }
    std::vector<Matrix4x4f> worlds, projections;
};

// A shader of the given number of passes, pass i with stencil reference i (and a read mask of its own, by pass
// count and pass, so each pass has a stencil state of its own).
std::string SkyboxShader(int count)
{
    std::string source = "Shader \"Test/Passes" + std::to_string(count) + "\" { SubShader { ";
    for (int i = 0; i < count; ++i)
        source += ProgramPass("Stencil { Ref " + std::to_string(i) + " ReadMask " + std::to_string(count * 16 + i + 1) +
                              " }");
    return source + " } }";
}

// A perspective camera at (1, 2, 3) with near 0.3 and far 1000 on the null device; materials are real ones of
// shaders with a given pass count.
class SkyboxTest : public testing::Test, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<GameObject, Orrin::Component, Transform, Behaviour, Camera, Skybox>();
        GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        Camera::InitializeClass();
        ResolveClassMessageHandlers();
        SetCameraWindowRect(Rectf(0, 0, 64, 64));
        SetGfxDevice(&device);
        Start();
        m_Object = CreateGameObjectWithTransform("camera");
        m_Object->GetTransformComponent()->SetPosition(Vector3f(1, 2, 3));
        camera = static_cast<Camera*>(AddComponentToGameObject(m_Object, Camera::kClassID));
        camera->SetNearClipPlane(0.3f);
        camera->SetFarClipPlane(1000.0f);
    }
    void TearDown() override
    {
        LogCapture quiet;
        DestroyObjectImmediately(m_Object);
        Stop();
        SetGfxDevice(nullptr);
        ResetGraphicsCaps();
        ClearCameraWindowRect();
        DestroyBehaviourManagers();
        GameObject::CleanupClass();
    }

    Orrin::Material* MaterialWithPasses(int count) { return MakeMaterial(MakeShader(SkyboxShader(count))); }

    std::vector<NullGfxCallRecord> Draws() const
    {
        std::vector<NullGfxCallRecord> draws;
        for (const NullGfxCallRecord& r : device.GetCalls())
            if (r.call == NullGfxCall::Draw)
                draws.push_back(r);
        return draws;
    }

    PassRecordingDevice device;
    Camera* camera = nullptr;

private:
    GameObject* m_Object = nullptr;
};

// Six-sided skyboxes put face i under pass i; any other pass count draws the whole cube once per pass, so a
// wrong branch shows as a wrong number of draws or passes.
TEST_F(SkyboxTest, SixPassShadersDrawOneFacePerPassOthersTheCubePerPass)
{
    struct Case
    {
        int passCount;
        int draws;
        int verticesPerDraw;
    };
    for (const Case& c : {Case{6, 6, 4}, Case{1, 1, 24}, Case{2, 2, 24}})
    {
        Orrin::Material* material = MaterialWithPasses(c.passCount);
        ASSERT_EQ(material->GetPassCount(), c.passCount);
        device.ClearCalls();
        Skybox::DrawSkybox(material, *camera);
        const std::vector<NullGfxCallRecord> draws = Draws();
        ASSERT_EQ(int(draws.size()), c.draws) << c.passCount;
        std::vector<int> expectedPasses;
        for (int i = 0; i < c.draws; ++i)
        {
            expectedPasses.push_back(i);
            EXPECT_EQ(draws[i].a, int(kPrimitiveQuads));
            EXPECT_EQ(draws[i].c, c.verticesPerDraw);
        }
        EXPECT_EQ(device.Passes(), expectedPasses) << c.passCount;
    }
    // The cube form sends the face table's positions as cube-map directions.
    Skybox::DrawSkybox(MaterialWithPasses(1), *camera);
    const std::vector<float>& vertices = device.GetImmediateVertices();
    ASSERT_EQ(vertices.size(), 72u);
    EXPECT_EQ(vertices[0], kSkyboxFaceVertices[0][0][0]);
    EXPECT_EQ(vertices[71], kSkyboxFaceVertices[5][3][2]);
}

// The cube is ten times the far distance around the camera and the projection's far plane is at infinity; the
// device's matrices are the same afterwards.
TEST_F(SkyboxTest, CubeAroundTheCameraWithAnUnclippedProjectionAndMatricesRestored)
{
    Orrin::Material* material = MaterialWithPasses(1);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0.5f, 0, 0));
    Matrix4x4f projection;
    projection.SetOrtho(0, 1, 0, 1, -1, 1);
    device.SetViewMatrix(view);
    device.SetProjectionMatrix(projection);
    device.SetWorldMatrix(Matrix4x4f::identity);
    device.worlds.clear();
    device.projections.clear();
    Skybox::DrawSkybox(material, *camera);
    ASSERT_EQ(device.worlds.size(), 1u);
    const Matrix4x4f drawnWorld = device.worlds[0];
    const Matrix4x4f drawnProjection = device.projections[0];

    EXPECT_FLOAT_EQ(drawnWorld.Get(0, 0), 10000.0f);
    EXPECT_FLOAT_EQ(drawnWorld.Get(2, 2), 10000.0f);
    EXPECT_FLOAT_EQ(drawnWorld.Get(0, 3), 1.0f);
    EXPECT_FLOAT_EQ(drawnWorld.Get(1, 3), 2.0f);
    EXPECT_FLOAT_EQ(drawnWorld.Get(2, 3), 3.0f);
    EXPECT_FLOAT_EQ(drawnProjection.Get(2, 2), -0.999999f);
    EXPECT_FLOAT_EQ(drawnProjection.Get(3, 2), -1.0f);
    EXPECT_FLOAT_EQ(drawnProjection.Get(2, 3), -1.999999f * 0.003f);
    EXPECT_FLOAT_EQ(drawnProjection.Get(0, 0), camera->GetProjectionForNearPlane(0.003f).Get(0, 0));

    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(device.GetViewMatrix()[i], view[i]);
        EXPECT_EQ(device.GetProjectionMatrix()[i], projection[i]);
        EXPECT_EQ(device.GetWorldMatrix()[i], Matrix4x4f::identity[i]);
    }
}

// An orthographic camera keeps the identity's scale terms under the infinite far plane.
TEST_F(SkyboxTest, OrthographicCameraProjectionStartsFromTheIdentity)
{
    camera->SetOrthographic(true);
    Orrin::Material* material = MaterialWithPasses(1);
    device.projections.clear();
    Skybox::DrawSkybox(material, *camera);
    ASSERT_EQ(device.projections.size(), 1u);
    const Matrix4x4f& seen = device.projections[0];
    EXPECT_EQ(seen.Get(0, 0), 1.0f);
    EXPECT_EQ(seen.Get(1, 1), 1.0f);
    EXPECT_EQ(seen.Get(3, 3), 1.0f);
    EXPECT_FLOAT_EQ(seen.Get(2, 3), -1.999999f * 0.003f);
}

// Without a material nothing reaches the device, not even the matrices.
TEST_F(SkyboxTest, NoMaterialDrawsNothing)
{
    device.ClearCalls();
    Skybox::DrawSkybox(nullptr, *camera);
    EXPECT_TRUE(device.GetCalls().empty());
}
} // namespace
