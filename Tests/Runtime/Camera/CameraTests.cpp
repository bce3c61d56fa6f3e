#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

using Orrin::GameObject;

namespace
{
// A scene with the camera's transform-changed handler in the message table and an 800 x 600 window.
class CameraTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<GameObject, Orrin::Component, Transform, Behaviour, Camera>();
        GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        Camera::InitializeClass();
        ResolveClassMessageHandlers();
        SetCameraWindowRect(Rectf(10, 20, 800, 600));
    }
    void TearDown() override
    {
        LogCapture quiet;
        for (GameObject* g : m_Made)
            DestroyObjectImmediately(g);
        ClearCameraWindowRect();
        DestroyBehaviourManagers();
        GameObject::CleanupClass();
    }

    Camera* MakeCamera(bool active = true)
    {
        GameObject* g = CreateGameObjectWithTransform("camera", active);
        m_Made.push_back(g);
        return static_cast<Camera*>(AddComponentToGameObject(g, Camera::kClassID));
    }
    static Transform& TransformOf(Camera* camera) { return *camera->GetGameObject().GetTransformComponent(); }

    std::vector<GameObject*> m_Made;
};

void ExpectMatrixNear(const Matrix4x4f& actual, const Matrix4x4f& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i % 4 << "," << i / 4;
}

Matrix4x4f Perspective(float fov, float aspect, float n, float f)
{
    const float c = 1.0f / std::tan(fov * 3.14159265f / 360.0f);
    Matrix4x4f m;
    m.SetZero();
    m.Get(0, 0) = c / aspect;
    m.Get(1, 1) = c;
    m.Get(2, 2) = (n + f) / (n - f);
    m.Get(2, 3) = 2 * n * f / (n - f);
    m.Get(3, 2) = -1;
    return m;
}

Matrix4x4f Orthographic(float size, float aspect, float n, float f)
{
    Matrix4x4f m;
    m.SetZero();
    m.Get(0, 0) = 1 / (size * aspect);
    m.Get(1, 1) = 1 / size;
    m.Get(2, 2) = -2 / (f - n);
    m.Get(2, 3) = -(f + n) / (f - n);
    m.Get(3, 3) = 1;
    return m;
}
} // namespace

// The implicit projection follows the parameters: perspective from field of view and aspect, orthographic as a
// symmetric box of the size.
TEST_F(CameraTest, ProjectionFromParameters)
{
    struct Case
    {
        bool orthographic;
        float fovOrSize, aspect, n, f;
    };
    const Case cases[] = {
        {false, 60, 1.5f, 0.3f, 1000}, {false, 90, 1, 1, 10}, {false, 10, 0.5f, 0.01f, 5},
        {true, 5, 1.5f, 0.3f, 1000},   {true, 2, 0.75f, -1, 1},
    };
    Camera* camera = MakeCamera();
    for (const Case& c : cases)
    {
        camera->SetOrthographic(c.orthographic);
        if (c.orthographic)
            camera->SetOrthographicSize(c.fovOrSize);
        else
            camera->SetFieldOfView(c.fovOrSize);
        camera->SetAspect(c.aspect);
        camera->SetNearClipPlane(c.n);
        camera->SetFarClipPlane(c.f);
        SCOPED_TRACE(std::to_string(c.fovOrSize));
        ExpectMatrixNear(camera->GetProjectionMatrix(), c.orthographic ? Orthographic(c.fovOrSize, c.aspect, c.n, c.f)
                                                                       : Perspective(c.fovOrSize, c.aspect, c.n, c.f));
    }
}

// A projection set by hand stays through parameter changes until it is reset; an oblique one keeps the last
// plain projection as the source for other near planes.
TEST_F(CameraTest, CustomProjectionStaysUntilReset)
{
    Camera* camera = MakeCamera();
    camera->SetAspect(2);
    const Matrix4x4f plain = Perspective(40, 2, 0.5f, 100);
    camera->SetProjectionMatrix(plain);
    camera->SetFieldOfView(90);
    ExpectMatrixNear(camera->GetProjectionMatrix(), plain);
    EXPECT_FALSE(camera->IsProjectionImplicit());

    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(100);
    // From the plain source: the same frustum drawn with its near plane at 2.
    ExpectMatrixNear(camera->GetProjectionForNearPlane(2), Perspective(40, 2, 2, 100), 1e-4f);
    Matrix4x4f oblique = Perspective(70, 1, 0.5f, 100);
    oblique.Get(2, 0) = 0.25f;
    camera->SetProjectionMatrix(oblique);
    ExpectMatrixNear(camera->GetProjectionForNearPlane(2), Perspective(40, 2, 2, 100), 1e-4f);

    camera->ResetProjectionMatrix();
    ExpectMatrixNear(camera->GetProjectionMatrix(), Perspective(90, 2, 0.5f, 100));
    ExpectMatrixNear(camera->GetProjectionForNearPlane(2), Perspective(90, 2, 2, 100));
    // The near and far of a custom projection are read back from its planes.
    camera->SetProjectionMatrix(Perspective(50, 1, 3, 40));
    EXPECT_NEAR(camera->GetProjectionNear(), 3, 1e-3f);
    EXPECT_NEAR(camera->GetProjectionFar(), 40, 1e-2f);
}

// The view comes from the transform without its scale, looks down -z, and follows the transform when it moves.
TEST_F(CameraTest, WorldToCameraFollowsTheTransform)
{
    Camera* camera = MakeCamera();
    Transform& t = TransformOf(camera);
    t.SetPosition(Vector3f(1, 2, 3));
    t.SetLocalEulerAngles(Vector3f(0, 90, 0));
    t.SetLocalScale(Vector3f(4, 4, 4));
    const Matrix4x4f& view = camera->GetWorldToCameraMatrix();
    const Vector3f origin = view.MultiplyPoint3(Vector3f(1, 2, 3));
    EXPECT_NEAR(origin.x, 0, 1e-5f);
    EXPECT_NEAR(origin.y, 0, 1e-5f);
    EXPECT_NEAR(origin.z, 0, 1e-5f);
    // Turned 90 degrees about y the camera looks along +x; in front of it is camera-space -z.
    const Vector3f ahead = camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(6, 2, 3));
    EXPECT_NEAR(ahead.z, -5, 1e-5f);
    EXPECT_NEAR(ahead.x, 0, 1e-5f);

    t.SetPosition(Vector3f(0, 0, 0));
    EXPECT_TRUE(camera->IsWorldToCameraDirty());
    const Vector3f moved = camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(6, 2, 3));
    EXPECT_NEAR(moved.z, -6, 1e-5f);
    ExpectMatrixNear(camera->GetWorldToClipMatrix(), camera->GetProjectionMatrix() * camera->GetWorldToCameraMatrix());

    Matrix4x4f custom;
    custom.SetTranslate(Vector3f(0, 0, -7));
    camera->SetWorldToCameraMatrix(custom);
    t.SetPosition(Vector3f(9, 9, 9));
    ExpectMatrixNear(camera->GetWorldToCameraMatrix(), custom);
    camera->ResetWorldToCameraMatrix();
    EXPECT_NEAR(camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(9, 9, 9)).z, 0, 1e-5f);
}

// The pixel rect is the viewport scaled to the window and clipped to it; the automatic aspect follows it until
// an aspect is set.
TEST_F(CameraTest, PixelRectAndAspect)
{
    struct Case
    {
        Rectf viewport;
        Rectf pixels;
    };
    const Case cases[] = {
        {Rectf(0, 0, 1, 1), Rectf(0, 0, 800, 600)},
        {Rectf(0.5f, 0, 0.5f, 1), Rectf(400, 0, 400, 600)},
        {Rectf(-0.5f, 0.5f, 1, 1), Rectf(0, 300, 400, 300)},
        {Rectf(2, 0, 1, 1), Rectf(1600, 0, 0, 600)},
    };
    Camera* camera = MakeCamera();
    for (const Case& c : cases)
    {
        camera->SetNormalizedViewportRect(c.viewport);
        EXPECT_EQ(camera->GetPixelRect(true), c.pixels) << c.viewport.x << "," << c.viewport.y;
    }
    camera->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
    EXPECT_FLOAT_EQ(camera->GetAspect(), 400.0f / 600.0f);
    EXPECT_EQ(camera->GetPixelRect(false), Rectf(10, 20, 400, 600));
    camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 0));
    EXPECT_EQ(camera->GetAspect(), 1.0f);

    camera->SetAspect(3);
    camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    EXPECT_EQ(camera->GetAspect(), 3.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->GetAspect(), 800.0f / 600.0f);
}

// A camera renders only with a visible viewport and a usable projection; a perspective one needs a positive
// near plane, an orthographic one does not.
TEST_F(CameraTest, ValidityToRender)
{
    struct Case
    {
        bool orthographic;
        float n, f;
        Rectf viewport;
        bool valid;
    };
    const Case cases[] = {
        {false, 0.3f, 1000, Rectf(0, 0, 1, 1), true},   {false, 0, 1000, Rectf(0, 0, 1, 1), false},
        {true, 0, 1000, Rectf(0, 0, 1, 1), true},       {true, -5, 10, Rectf(0, 0, 1, 1), true},
        {false, 0.3f, 0.1f, Rectf(0, 0, 1, 1), false},  {false, 0.3f, 1000, Rectf(1, 0, 1, 1), false},
        {false, 0.3f, 1000, Rectf(-1, 0, 1, 1), false}, {false, 0.3f, 1000, Rectf(0.5f, 0.5f, 1, 1), true},
        {false, 0.3f, 1000, Rectf(0, 0, 0, 1), false},
    };
    Camera* camera = MakeCamera();
    for (const Case& c : cases)
    {
        camera->SetOrthographic(c.orthographic);
        camera->SetNearClipPlane(c.n);
        camera->SetFarClipPlane(c.f);
        camera->SetNormalizedViewportRect(c.viewport);
        EXPECT_EQ(camera->IsValidToRender(), c.valid) << c.orthographic << " " << c.n << " " << c.viewport.x;
    }
}

// Data values out of range are corrected by the check only: the path into -1..2, the planes apart.
TEST_F(CameraTest, ConsistencyCheck)
{
    Camera* camera = MakeCamera();
    camera->SetRenderingPath(7);
    camera->SetNearClipPlane(-1);
    camera->SetFarClipPlane(-2);
    EXPECT_EQ(camera->GetRenderingPathSetting(), 7);
    camera->CheckConsistency();
    EXPECT_EQ(camera->GetRenderingPathSetting(), 2);
    EXPECT_FLOAT_EQ(camera->GetNear(), 0.01f);
    EXPECT_FLOAT_EQ(camera->GetFar(), 0.02f);
    camera->SetOrthographic(true);
    camera->SetNearClipPlane(-1);
    camera->CheckConsistency();
    EXPECT_EQ(camera->GetNear(), -1.0f);
}

// A camera at -1 takes the player settings' handheld path; without settings it renders forward.
TEST_F(CameraTest, DefaultRenderingPathComesFromThePlayerSettings)
{
    Camera* camera = MakeCamera();
    camera->SetRenderingPath(-1);
    EXPECT_EQ(camera->GetRenderingPath(), GetGraphicsCaps().shaderLevel < 20 ? 0 : 1);
    RegisterTestClasses<PlayerSettings>();
    PlayerSettings* settings = CreateObjectFromCode<PlayerSettings>();
    SetManagerInSlot(kPlayerSettingsSlot, settings);
    settings->m_MobileRenderingPath = 0;
    EXPECT_EQ(camera->GetRenderingPath(), 0);
    settings->m_MobileRenderingPath = 7; // not clamped: unknown paths pass through
    EXPECT_EQ(camera->GetRenderingPath(), 7);
    camera->SetRenderingPath(0);
    EXPECT_EQ(camera->GetRenderingPath(), 0);
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    DestroyObjectImmediately(settings);
}

// The serialized fields in their order, with the names older data used; reading marks the matrices dirty so
// the projection follows the read values.
TEST_F(CameraTest, SerializedForm)
{
    Camera* camera = MakeCamera();
    camera->SetFieldOfView(33);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(7);
    camera->SetCullingMask(0x55);
    camera->SetNormalizedViewportRect(Rectf(0.1f, 0.2f, 0.3f, 0.4f));
    const std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { camera->WriteBinary(t); });
    // Behaviour (8 + 4), flags, colour, rect, three floats, padded flag, size, depth, mask, path, target (8),
    // display, two padded flags, two floats.
    EXPECT_EQ(bytes.size(), size_t(12 + 4 + 16 + 16 + 12 + 4 + 4 + 4 + 4 + 4 + 8 + 4 + 4 + 8));

    Camera* copy = MakeCamera();
    // The copy keeps its own game object: the first word of the data is the owner's instance ID.
    std::vector<uint8_t> own = bytes;
    const int32_t owner = copy->GetGameObject().GetInstanceID();
    std::memcpy(own.data(), &owner, sizeof(owner));
    ReadBytes(own, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
    copy->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(copy->GetFieldOfView(), 33.0f);
    EXPECT_TRUE(copy->GetOrthographic());
    EXPECT_EQ(copy->GetOrthographicSize(), 7.0f);
    EXPECT_EQ(copy->GetCullingMask(), 0x55u);
    EXPECT_EQ(copy->GetNormalizedViewportRect(), Rectf(0.1f, 0.2f, 0.3f, 0.4f));
    ExpectMatrixNear(copy->GetProjectionMatrix(), Orthographic(7, copy->GetAspect(), 0.3f, 1000));

    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    camera->BuildTypeTree(builder);
    EXPECT_EQ(root.m_Version, 2);
    std::vector<std::string> fields;
    for (const TypeTree& child : root.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type);
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8", "m_ClearFlags:unsigned int",
                          "m_BackGroundColor:ColorRGBA", "m_NormalizedViewPortRect:Rectf", "near clip plane:float",
                          "far clip plane:float", "field of view:float", "orthographic:bool",
                          "orthographic size:float", "m_Depth:float", "m_CullingMask:BitField",
                          "m_RenderingPath:int", "m_TargetTexture:PPtr<RenderTexture>", "m_TargetDisplay:unsigned int",
                          "m_HDR:bool", "m_OcclusionCulling:bool", "m_StereoConvergence:float",
                          "m_StereoSeparation:float"}));
}

// A camera aimed at a display the device does not have switches itself off whenever it is enabled.
TEST_F(CameraTest, CameraOnAMissingDisplayDisablesItself)
{
    Camera* camera = MakeCamera();
    EXPECT_TRUE(camera->GetEnabled());
    std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { camera->WriteBinary(t); });
    // m_TargetDisplay sits after the target reference: 12 + 4 + 16 + 16 + 12 + 4 + 4 + 4 + 4 + 4 + 8 bytes in.
    bytes[88] = 1;
    bytes[8] = 0;
    camera->SetEnabled(false);
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { camera->ReadBinary(t); });
    EXPECT_EQ(camera->GetTargetDisplay(), 1u);
    camera->SetEnabled(true);
    EXPECT_FALSE(camera->GetEnabled());
    EXPECT_FALSE(camera->IsAddedToManager());
}

// Screen points are pixels of the snapped rect with z the distance ahead; unprojecting and projecting again
// gives the point back, for perspective and orthographic cameras, moved and turned.
TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip)
{
    struct Case
    {
        bool orthographic;
        Vector3f position, euler;
    };
    const Case cameras[] = {
        {false, {0, 0, 0}, {0, 0, 0}},
        {false, {3, -2, 5}, {20, 45, 0}},
        {true, {0, 0, 0}, {0, 0, 0}},
        {true, {1, 1, 1}, {0, -90, 30}},
    };
    const Vector3f screenPoints[] = {{400, 300, 10}, {0, 0, 1}, {799, 599, 250}, {123, 456, 0.5f}};
    for (const Case& c : cameras)
    {
        Camera* camera = MakeCamera();
        camera->SetOrthographic(c.orthographic);
        TransformOf(camera).SetPosition(c.position);
        TransformOf(camera).SetLocalEulerAngles(c.euler);
        for (const Vector3f& s : screenPoints)
        {
            const Vector3f world = camera->ScreenToWorldPoint(s);
            const Vector3f back = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, s.x, 2e-2f) << c.orthographic << " " << c.euler.y;
            EXPECT_NEAR(back.y, s.y, 2e-2f) << c.orthographic << " " << c.euler.y;
            EXPECT_NEAR(back.z, s.z, 1e-3f * std::max(1.0f, s.z)) << c.orthographic << " " << c.euler.y;
            const Vector3f viewport = camera->WorldToViewportPoint(world);
            EXPECT_NEAR(viewport.x, s.x / 800.0f, 1e-4f);
            const Vector3f again = camera->ViewportToWorldPoint(viewport);
            EXPECT_NEAR(Distance(again, world), 0.0f, 1e-2f * std::max(1.0f, s.z));
        }
    }
}

// The light pre-pass's corner rays are exact camera-space points: a viewport corner at distance z lies on the
// frustum's edge at that depth (an inverse projection fed a linear depth halved the far corners' spread). The
// particles' far-plane width and the GUI elements' screen rect come from the same pixel rect.
TEST_F(CameraTest, ViewportPointsInCameraSpaceFarWidthAndElementRect)
{
    Camera* camera = MakeCamera();
    TransformOf(camera).SetPosition(Vector3f(3, -2, 5));
    TransformOf(camera).SetLocalEulerAngles(Vector3f(20, 45, 0));
    const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
    const float aspect = 800.0f / 600.0f;
    for (const float z : {0.3f, 10.0f, 1000.0f})
    {
        const Vector3f corner = camera->ViewportToCameraPoint(Vector3f(1, 1, z));
        EXPECT_NEAR(corner.z, z, 1e-3f * z);
        EXPECT_NEAR(corner.x / corner.z, tanHalf * aspect, 1e-3f) << z;
        EXPECT_NEAR(corner.y / corner.z, tanHalf, 1e-3f) << z;
        const Vector3f centre = camera->ViewportToCameraPoint(Vector3f(0.5f, 0.5f, z));
        EXPECT_NEAR(centre.x, 0.0f, 1e-3f * z);
        EXPECT_NEAR(centre.y, 0.0f, 1e-3f * z);
    }
    EXPECT_NEAR(camera->GetFarPlaneWorldWidth(), 2 * 1000 * tanHalf * aspect, 0.5f);
    const Rectf window = Camera::GetScreenRectForElement(nullptr);
    EXPECT_EQ(window, Rectf(0, 0, 800, 600));
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(Camera::GetScreenRectForElement(camera), Rectf(400, 0, 400, 600));
}

// The projection's degenerate points: on the camera plane the point cannot be projected; behind the camera
// z is negative; a perspective unprojection at depth 0 is the camera position.
TEST_F(CameraTest, PointsOnAndBehindTheCamera)
{
    Camera* camera = MakeCamera();
    TransformOf(camera).SetPosition(Vector3f(0, 0, 0));
    EXPECT_EQ(camera->WorldToScreenPoint(Vector3f(1, 0, 0)), Vector3f(0, 0, 0));
    const Vector3f ahead = camera->WorldToScreenPoint(Vector3f(0, 0, 5));
    EXPECT_NEAR(ahead.x, 400, 1e-3f);
    EXPECT_NEAR(ahead.y, 300, 1e-3f);
    EXPECT_NEAR(ahead.z, 5, 1e-5f);
    EXPECT_LT(camera->WorldToScreenPoint(Vector3f(0, 1, -5)).z, 0.0f);
    TransformOf(camera).SetPosition(Vector3f(2, 3, 4));
    const Vector3f eye = camera->ScreenToWorldPoint(Vector3f(100, 100, 0));
    EXPECT_NEAR(Distance(eye, Vector3f(2, 3, 4)), 0.0f, 1e-4f);
    EXPECT_EQ(camera->ScreenToViewportPoint(Vector3f(200, 150, 7)), Vector3f(0.25f, 0.25f, 7));
}

// Orthographic rays are parallel along the forward axis with different origins; perspective rays start on the
// near plane and point away from the camera.
TEST_F(CameraTest, ScreenPointRays)
{
    Camera* camera = MakeCamera();
    TransformOf(camera).SetLocalEulerAngles(Vector3f(0, 90, 0));
    camera->SetOrthographic(true);
    const Ray a = camera->ScreenPointToRay(Vector3f(100, 100, 55));
    const Ray b = camera->ScreenPointToRay(Vector3f(700, 500, 0));
    EXPECT_NEAR(Distance(a.direction, Vector3f(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(Distance(b.direction, Vector3f(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_GT(Distance(a.origin, b.origin), 1.0f);
    EXPECT_NEAR(a.origin.x, 0.3f, 1e-4f);

    camera->SetOrthographic(false);
    for (const Vector3f& s : {Vector3f(400, 300, 0), Vector3f(10, 590, 0), Vector3f(790, 5, 0)})
    {
        const Ray ray = camera->ScreenPointToRay(s);
        EXPECT_NEAR(ray.origin.x, 0.3f, 1e-4f);
        EXPECT_NEAR(Magnitude(ray.direction), 1.0f, 1e-5f);
        EXPECT_GT(Dot(ray.direction, ray.origin), 0.0f);
    }
    // A camera whose view cannot be inverted gives the fallback ray from its position.
    Matrix4x4f zero;
    zero.SetZero();
    camera->SetProjectionMatrix(zero);
    const Ray fallback = camera->ScreenPointToRay(Vector3f(1, 1, 0));
    EXPECT_EQ(fallback.direction, Vector3f(0, 0, 1));
}

namespace
{
// CopyFrom takes the other camera's settings, matrices, transform and layer.
TEST_F(CameraTest, CopyFromTakesSettingsTransformAndLayer)
{
    Camera* source = MakeCamera();
    Camera* copy = MakeCamera();
    source->SetFieldOfView(35);
    source->SetOrthographic(true);
    source->SetOrthographicSize(3);
    source->SetCullingMask(0x5);
    source->SetBackgroundColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 1));
    source->SetAspect(2.0f);
    source->GetGameObject().SetLayer(7);
    TransformOf(source).SetPosition(Vector3f(1, 2, 3));
    copy->CopyFrom(*source);
    EXPECT_FLOAT_EQ(copy->GetFieldOfView(), 35);
    EXPECT_TRUE(copy->GetOrthographic());
    EXPECT_FLOAT_EQ(copy->GetOrthographicSize(), 3);
    EXPECT_EQ(copy->GetCullingMask(), 0x5u);
    EXPECT_FLOAT_EQ(copy->GetBackgroundColor().b, 0.3f);
    EXPECT_FLOAT_EQ(copy->GetAspect(), 2.0f);
    EXPECT_FALSE(copy->IsAspectImplicit());
    EXPECT_EQ(copy->GetGameObject().GetLayer(), 7u);
    EXPECT_FLOAT_EQ(TransformOf(copy).GetPosition().z, 3);
    ExpectMatrixNear(copy->GetWorldToClipMatrix(), source->GetWorldToClipMatrix());
}
} // namespace
