#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Tests/Runtime/Camera/FakeCameraOps.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/SampleObject.h"

using Orrin::GameObject;

namespace
{
// A perspective camera at (1, 2, 3) with near 0.3 and far 1000 on the null device; materials are sample objects
// whose pass counts the fake operations give.
class SkyboxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<GameObject, Orrin::Component, Transform, Behaviour, Camera, Skybox, SampleObject>();
        GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        Camera::InitializeClass();
        ResolveClassMessageHandlers();
        SetCameraWindowRect(Rectf(0, 0, 64, 64));
        SetGfxDevice(&device);
        ops.Install();
        m_Object = CreateGameObjectWithTransform("camera");
        m_Object->GetTransformComponent()->SetPosition(Vector3f(1, 2, 3));
        camera = static_cast<Camera*>(AddComponentToGameObject(m_Object, Camera::kClassID));
        camera->SetNearClipPlane(0.3f);
        camera->SetFarClipPlane(1000.0f);
        material = CreateObjectFromCode<SampleObject>();
    }
    void TearDown() override
    {
        LogCapture quiet;
        DestroyObjectImmediately(m_Object);
        DestroyObjectNow(material);
        ops.Uninstall();
        SetGfxDevice(nullptr);
        ClearCameraWindowRect();
        DestroyBehaviourManagers();
        GameObject::CleanupClass();
    }

    std::vector<NullGfxCallRecord> Draws() const
    {
        std::vector<NullGfxCallRecord> draws;
        for (const NullGfxCallRecord& r : device.GetCalls())
            if (r.call == NullGfxCall::Draw)
                draws.push_back(r);
        return draws;
    }

    NullGfxDevice device;
    FakeCameraOps ops;
    Camera* camera = nullptr;
    SampleObject* material = nullptr;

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
    for (const Case& c : {Case{6, 6, 4}, Case{1, 1, 24}, Case{2, 2, 24}, Case{0, 0, 0}})
    {
        ops.passCounts[material->GetInstanceID()] = c.passCount;
        ops.passes.clear();
        device.ClearCalls();
        Skybox::DrawSkybox(material, *camera);
        const std::vector<NullGfxCallRecord> draws = Draws();
        ASSERT_EQ(int(draws.size()), c.draws) << c.passCount;
        ASSERT_EQ(int(ops.passes.size()), c.draws) << c.passCount;
        for (int i = 0; i < c.draws; ++i)
        {
            EXPECT_EQ(ops.passes[i].second, i);
            EXPECT_EQ(draws[i].a, int(kPrimitiveQuads));
            EXPECT_EQ(draws[i].c, c.verticesPerDraw);
        }
    }
    // The cube form sends the face table's positions as cube-map directions.
    ops.passCounts[material->GetInstanceID()] = 1;
    Skybox::DrawSkybox(material, *camera);
    const std::vector<float>& vertices = device.GetImmediateVertices();
    ASSERT_EQ(vertices.size(), 72u);
    EXPECT_EQ(vertices[0], kSkyboxFaceVertices[0][0][0]);
    EXPECT_EQ(vertices[71], kSkyboxFaceVertices[5][3][2]);
}

// The cube is ten times the far distance around the camera and the projection's far plane is at infinity; the
// device's matrices are the same afterwards.
TEST_F(SkyboxTest, CubeAroundTheCameraWithAnUnclippedProjectionAndMatricesRestored)
{
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0.5f, 0, 0));
    Matrix4x4f projection;
    projection.SetOrtho(0, 1, 0, 1, -1, 1);
    device.SetViewMatrix(view);
    device.SetProjectionMatrix(projection);
    device.SetWorldMatrix(Matrix4x4f::identity);

    Matrix4x4f drawnWorld, drawnProjection;
    ops.channels = VertexChannelMap();
    ops.passCounts[material->GetInstanceID()] = 1;
    struct Capture
    {
        static Matrix4x4f& World() { static Matrix4x4f m; return m; }
        static Matrix4x4f& Projection() { static Matrix4x4f m; return m; }
    };
    static const CameraMaterialOps* real = GetCameraMaterialOps();
    static CameraMaterialOps capturing = *real;
    capturing.setPass = [](Object& m, int pass) {
        Capture::World() = GetGfxDevice().GetWorldMatrix();
        Capture::Projection() = GetGfxDevice().GetProjectionMatrix();
        return real->setPass(m, pass);
    };
    SetCameraMaterialOps(&capturing);
    Skybox::DrawSkybox(material, *camera);
    SetCameraMaterialOps(real);
    drawnWorld = Capture::World();
    drawnProjection = Capture::Projection();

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
    ops.passCounts[material->GetInstanceID()] = 0;
    static Matrix4x4f seen;
    static CameraMaterialOps capturing = *GetCameraMaterialOps();
    capturing.getPassCount = [](Object&) {
        seen = GetGfxDevice().GetProjectionMatrix();
        return 0;
    };
    const CameraMaterialOps* real = GetCameraMaterialOps();
    SetCameraMaterialOps(&capturing);
    Skybox::DrawSkybox(material, *camera);
    SetCameraMaterialOps(real);
    EXPECT_EQ(seen.Get(0, 0), 1.0f);
    EXPECT_EQ(seen.Get(1, 1), 1.0f);
    EXPECT_EQ(seen.Get(3, 3), 1.0f);
    EXPECT_FLOAT_EQ(seen.Get(2, 3), -1.999999f * 0.003f);
    EXPECT_TRUE(Draws().empty());
}

// Without a material nothing reaches the device, not even the matrices.
TEST_F(SkyboxTest, NoMaterialDrawsNothing)
{
    Skybox::DrawSkybox(nullptr, *camera);
    EXPECT_TRUE(device.GetCalls().empty());
}
} // namespace
