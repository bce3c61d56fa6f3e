/*
 * Checks cameras, frustum planes, quality settings and render settings as scripts see them, mostly
 * by setting a value on one side and reading it on the other. Cameras are built as engine
 * components and handed to the tests as script wrappers, while the fixture keeps the native
 * pointer of the latest one. Quality and render settings live in manager slots, so their tests
 * first call the API with no manager, then install one, and empty the slot again before destroying
 * it. A fixed 640 by 480 window underlies the aspect and pixel figures.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Platform/Host/PreferencesStore.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderingBindings.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Maths/GeometryUtility.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Rendering/Texture.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/SceneTestSupport.h"

using OrrinEngine::Matrix4x4;
using OrrinEngine::Plane;
using OrrinEngine::Vector3;

namespace
{
class RenderingApiTest : public CoreApiTest
{
protected:
    void SetUp() override
    {
        CoreApiTest::SetUp();
        RegisterTestClasses<Camera, RenderSettings, QualitySettings>();
        RegisterRenderingBindings();
        // Cameras without a target texture or an aspect of their own derive their aspect from this
        // rectangle, 640 / 480. TearDown clears it so that it doesn't carry over into other tests.
        SetCameraWindowRect(Rectf(0, 0, 640, 480));
    }
    void TearDown() override
    {
        ClearCameraWindowRect();
        CoreApiTest::TearDown();
    }

    // An engine camera on its own game object, reached through its script wrapper.
    OrrinEngine::Camera* MakeCamera(const Vector3f& position, const Vector3f& eulerDegrees)
    {
        Orrin::GameObject* g = CreateGameObjectWithTransform("Eye", true);
        Transform* t = g->GetTransformComponent();
        t->SetPosition(position);
        t->SetLocalEulerAngles(eulerDegrees);
        // Each call overwrites this pointer, so a test with several cameras must save the native
        // pointer it needs before it makes the next one.
        m_Native = static_cast<::Camera*>(AddComponentToGameObject(g, ::Camera::kClassID));
        return reinterpret_cast<OrrinEngine::Camera*>(GetOrCreateScriptingWrapper(m_Native));
    }

    static void ExpectPlanesNear(ScriptRuntime::ArrayOf<Plane>* actual, ScriptRuntime::ArrayOf<Plane>* expected)
    {
        // A wrong length leaves the helper here, before the loop indexes six planes.
        ASSERT_EQ(actual->get_Length(), 6);
        for (int i = 0; i < 6; ++i)
        {
            const Plane& a = (*actual)[i];
            const Plane& e = (*expected)[i];
            EXPECT_NEAR(a.m_Normal.x, e.m_Normal.x, 1e-5f) << "plane " << i;
            EXPECT_NEAR(a.m_Normal.y, e.m_Normal.y, 1e-5f) << "plane " << i;
            EXPECT_NEAR(a.m_Normal.z, e.m_Normal.z, 1e-5f) << "plane " << i;
            // Distances get a wider tolerance than normals because they can be large: with a far
            // plane at 1000, float rounding alone can exceed the 1e-5 used for unit vectors.
            EXPECT_NEAR(a.m_Distance, e.m_Distance, 1e-3f) << "plane " << i;
        }
    }

    ::Camera* m_Native = nullptr;
};

// The planes face inward, so a point is inside the frustum when it lies on the positive side of
// all six; one failed side is enough to reject it. The array must hold at least six planes.
bool InsideAll(ScriptRuntime::ArrayOf<Plane>* planes, Vector3 point)
{
    for (int i = 0; i < 6; ++i)
        if (!(*planes)[i].GetSide(point))
            return false;
    return true;
}
} // namespace

// The engine camera's wrapper is the script camera, and its properties reach the native state.
TEST_F(RenderingApiTest, CameraPropertiesReachTheEngineCamera)
{
    OrrinEngine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(camera->GetType()->get_FullName()), "OrrinEngine.Camera");
    // No aspect has been set yet, so this one comes from the window.
    EXPECT_FLOAT_EQ(camera->get_aspect(), 640.0f / 480.0f);

    camera->set_fieldOfView(45);
    camera->set_nearClipPlane(0.5f);
    camera->set_farClipPlane(200);
    camera->set_aspect(2);
    camera->set_depth(-1);
    camera->set_cullingMask(0x0F);
    camera->set_clearFlags(OrrinEngine::CameraClearFlags::SolidColor);
    camera->set_backgroundColor(OrrinEngine::Color(1, 0.5f, 0.25f, 1));
    camera->set_depthTextureMode(OrrinEngine::DepthTextureMode::Depth);
    EXPECT_EQ(m_Native->GetFieldOfView(), 45.0f);
    EXPECT_EQ(camera->get_nearClipPlane(), 0.5f);
    EXPECT_EQ(camera->get_farClipPlane(), 200.0f);
    // Setting an aspect makes it explicit, and from then on the camera no longer derives it from
    // its viewport.
    EXPECT_FALSE(m_Native->IsAspectImplicit());
    EXPECT_EQ(camera->get_depth(), -1.0f);
    EXPECT_EQ(camera->get_cullingMask(), 0x0F);
    // Set as SolidColor and compared with Color: the two names must stand for the same value.
    EXPECT_EQ(camera->get_clearFlags(), OrrinEngine::CameraClearFlags::Color);
    EXPECT_EQ(camera->get_backgroundColor().g, 0.5f);
    EXPECT_EQ(camera->get_depthTextureMode(), OrrinEngine::DepthTextureMode::Depth);
    // Built from the values set above: field of view 45, aspect 2, near 0.5 and far 200. The
    // comparison goes through the matrix equality operator, so both sides must use the same
    // formula.
    EXPECT_TRUE(camera->get_projectionMatrix() == (Matrix4x4::Perspective(45, 2, 0.5f, 200)));

    camera->set_rect(OrrinEngine::Rect(0, 0, 0.5f, 0.5f));
    // Half of the 640 by 480 window is 320 by 240. Its own ratio would be 4:3, yet the aspect
    // below stays at the explicit 2.
    EXPECT_EQ(camera->get_pixelWidth(), 320.0f);
    EXPECT_EQ(camera->get_pixelRect().m_Height, 240.0f);
    EXPECT_EQ(camera->get_aspect(), 2.0f);

    camera->set_orthographic(true);
    camera->set_orthographicSize(3);
    EXPECT_TRUE(camera->get_isOrthoGraphic());
    // The orthographic size is half the height, so the vertical range is -3 to 3; times the aspect
    // of 2 the horizontal range is -6 to 6. The near and far planes carry over from the
    // perspective setup.
    EXPECT_TRUE(camera->get_projectionMatrix() == (Matrix4x4::Ortho(-6, 6, -3, 3, 0.5f, 200)));
    EXPECT_FALSE(camera->get_hdr());
}

// A projection set from script stays through field-of-view changes until it is reset.
TEST_F(RenderingApiTest, SetProjectionStaysUntilReset)
{
    OrrinEngine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera->set_aspect(1);
    const Matrix4x4 custom = Matrix4x4::Perspective(20, 1, 1, 10);
    camera->set_projectionMatrix(custom);
    // The new angle is stored although the custom matrix hides it for now; the reset below brings
    // it into effect.
    camera->set_fieldOfView(100);
    EXPECT_TRUE(camera->get_projectionMatrix() == (custom));
    camera->ResetProjectionMatrix();
    // The rebuilt matrix uses the 100 degrees set in the meantime, with 0.3 and 1000 as the near
    // and far distances of a camera on which neither was set.
    EXPECT_TRUE(camera->get_projectionMatrix() == (Matrix4x4::Perspective(100, 1, 0.3f, 1000)));

    const Matrix4x4 view = Matrix4x4::TRS({0, 0, -3}, OrrinEngine::Quaternion::get_identity(), {1, 1, 1});
    camera->set_worldToCameraMatrix(view);
    EXPECT_TRUE(camera->get_worldToCameraMatrix() == (view));
    camera->ResetWorldToCameraMatrix();
    // A camera at the origin without rotation has no offset or turn to undo, so its view matrix is
    // just the flip of z: the camera looks along +z in the world and along -z in view space.
    EXPECT_TRUE(camera->get_worldToCameraMatrix() == (Matrix4x4::Scale({1, 1, -1})));
}

// The frustum planes of a camera are those of its projection times its view, for placed, turned, orthographic
// and hand-set cameras; a point ahead is inside, one behind is not.
TEST_F(RenderingApiTest, FrustumPlanesOfACameraMatchItsMatrices)
{
    struct Case
    {
        Vector3f position, euler;
        bool orthographic;
        bool customProjection;
        Vector3 ahead, behind;
    };
    // Each pair of points lies on opposite sides of the camera. In the second case a yaw of 90
    // degrees turns forward from +z to +x, so ten units ahead of (5, 1, -2) is (15, 1, -2) and ten
    // behind is (-5, 1, -2). In the third a pitch of 30 degrees looks downward, so the point ahead
    // drops from height 3 to -2 while z grows to 8.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, false, false, {0, 0, 10}, {0, 0, -10}},
        {{5, 1, -2}, {0, 90, 0}, false, false, {15, 1, -2}, {-5, 1, -2}},
        {{0, 3, 0}, {30, 0, 0}, true, false, {0, -2, 8}, {0, 5, -8}},
        {{0, 0, 0}, {0, 180, 0}, false, true, {0, 0, -5}, {0, 0, 5}},
    };
    for (const Case& c : cases)
    {
        OrrinEngine::Camera* camera = MakeCamera(c.position, c.euler);
        camera->set_orthographic(c.orthographic);
        if (c.customProjection)
            camera->set_projectionMatrix(Matrix4x4::Perspective(30, 1, 1, 50));
        // One overload takes the camera and the other a finished matrix. The product must be
        // projection times view, since the view is applied to a world point first; swapped, the
        // planes wouldn't be in world space.
        auto* planes = OrrinEngine::GeometryUtility::CalculateFrustumPlanes(camera);
        auto* fromMatrices = OrrinEngine::GeometryUtility::CalculateFrustumPlanes(camera->get_projectionMatrix() *
                                                                                 camera->get_worldToCameraMatrix());
        SCOPED_TRACE(std::to_string(c.euler.y));
        ExpectPlanesNear(planes, fromMatrices);
        EXPECT_TRUE(InsideAll(planes, c.ahead));
        EXPECT_FALSE(InsideAll(planes, c.behind));
        // The near plane's distance: the camera stands that far behind it along its forward axis.
        const Plane& nearPlane = (*planes)[4];
        const Vector3 origin(c.position.x, c.position.y, c.position.z);
        // With a hand-set projection the matrix decides, not the camera's near setting: the custom
        // one was built with near 1, while the other cameras keep 0.3.
        const float nearDistance = c.customProjection ? 1.0f : 0.3f;
        // The sum is the signed distance of the camera from the near plane, negative because the
        // camera is outside. For the second case the normal is (1, 0, 0) and the plane lies at x =
        // 5.3, so its distance is -5.3 and the sum 5 - 5.3 = -0.3.
        EXPECT_NEAR(OrrinEngine::Vector3::Dot(nearPlane.m_Normal, origin) + nearPlane.m_Distance, -nearDistance,
                    1e-3f);
    }
}

// A destroyed camera raises as any member of it would; a null one raises before any matrix is read.
TEST_F(RenderingApiTest, DestroyedOrMissingCameraRaises)
{
    OrrinEngine::Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    {
        LogCapture quiet;
        // Only the engine object goes; the script wrapper is still a non-null pointer, which is
        // what the next two checks pass in. The capture around it keeps messages from the
        // destruction out of the test's output.
        DestroyObjectImmediately(m_Native);
    }
    EXPECT_EQ(RaisedClass([&] { camera->get_fieldOfView(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] { OrrinEngine::GeometryUtility::CalculateFrustumPlanes(camera); }),
              "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] {
                  // The cast gives the null its type, so that the overload taking a camera is the
                  // one called.
                  OrrinEngine::GeometryUtility::CalculateFrustumPlanes(static_cast<OrrinEngine::Camera*>(nullptr));
              }),
              "System.NullReferenceException");
}

// The quality level from script: clamped to the levels, stored under the preference, the names in order.
TEST_F(RenderingApiTest, QualitySettingsFromScript)
{
    using OrrinEngine::QualitySettings;
    // With no manager in the slot the name list is empty rather than null, and setting a level
    // simply has to return.
    EXPECT_EQ(QualitySettings::get_names()->get_Length(), 0);
    QualitySettings::SetQualityLevel(4);

    ::QualitySettings* native = CreateObjectFromCode<::QualitySettings>();
    native->Reset();
    SetManagerInSlot(kQualitySettingsSlot, native);
    auto* names = QualitySettings::get_names();
    ASSERT_EQ(names->get_Length(), 6);
    EXPECT_EQ(ScriptRuntime::ToUtf8((*names)[5]), "Fantastic");

    struct Case
    {
        int index, expected;
    };
    // Six levels make 5 the highest index, so 99 becomes 5, -3 becomes 0, and 2 stays.
    for (const Case c : {Case{99, 5}, Case{-3, 0}, Case{2, 2}})
    {
        QualitySettings::SetQualityLevel(c.index, false);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected);
        // The stored value is the clamped one, not the request. The default of -1 tells a missing
        // key apart from a stored level 0.
        EXPECT_EQ(GetPreferencesStore().GetInt(kGraphicsQualityPreferenceKey, -1), c.expected);
    }
    QualitySettings::set_pixelLightCount(7);
    EXPECT_EQ(QualitySettings::get_pixelLightCount(), 7);
    QualitySettings::set_lodBias(-2);
    // A negative bias is raised to zero, read here from the current level of the native settings.
    EXPECT_EQ(native->GetCurrent().lodBias, 0.0f);

    EXPECT_EQ(QualitySettings::get_activeColorSpace(), OrrinEngine::ColorSpace::Gamma);
    // The slot is emptied first so that it never points at a destroyed manager. The preference is
    // deleted because the store outlives this test's objects and would keep the last level.
    SetManagerInSlot(kQualitySettingsSlot, nullptr);
    DestroyObjectNow(native);
    GetPreferencesStore().DeleteKey(kGraphicsQualityPreferenceKey);
}

// Fog and ambient from script go through the scene's render settings, which re-publish the fog at once; with
// no scene settings yet the calls change nothing.
TEST_F(RenderingApiTest, RenderSettingsFromScript)
{
    using OrrinEngine::RenderSettings;
    RenderSettings::set_fogDensity(0.5f);
    // Without settings in the slot the setter above has nowhere to write, and the getter answers
    // zero.
    EXPECT_EQ(RenderSettings::get_fogEndDistance(), 0.0f);

    ::RenderSettings* native = CreateObjectFromCode<::RenderSettings>();
    native->Reset();
    native->SetUseFog(true);
    SetManagerInSlot(kRenderSettingsSlot, native);
    RenderSettings::set_fogMode(OrrinEngine::FogMode::Linear);
    RenderSettings::set_fogStartDistance(2);
    RenderSettings::set_fogEndDistance(40);
    RenderSettings::set_fogDensity(2);
    RenderSettings::set_fogColor(OrrinEngine::Color(0.1f, 0.2f, 0.3f, 1));
    RenderSettings::set_ambientLight(OrrinEngine::Color(0.4f, 0.4f, 0.4f, 1));
    // The script's Linear mode arrives in the native field as 1, the same number that is published
    // below.
    EXPECT_EQ(native->m_FogMode, 1);
    EXPECT_EQ(native->m_FogDensity, 2.0f);
    EXPECT_EQ(RenderSettings::get_fogEndDistance(), 40.0f);
    EXPECT_EQ(RenderSettings::get_ambientLight().r, 0.4f);
    const PublishedFogAndAmbient& published = GetPublishedFogAndAmbient();
    EXPECT_EQ(published.globalFogMode, 1);
    // Start and end are published as arrays. The checks read the first element of one and the
    // fourth of the other, and both hold the plain script value.
    EXPECT_EQ(published.fogStart[0], 2.0f);
    EXPECT_EQ(published.fogEnd[3], 40.0f);
    EXPECT_EQ(published.fogColor.b, 0.3f);
    // Empties the slot before the object goes, so that later calls find no settings instead of a
    // dead pointer.
    SetManagerInSlot(kRenderSettingsSlot, nullptr);
    DestroyObjectNow(native);
}

// The point conversions reach the engine camera under their binding names and agree with it.
TEST_F(RenderingApiTest, PointConversionsFromScript)
{
    OrrinEngine::Camera* camera = MakeCamera({1, 2, 3}, {10, 20, 0});
    const Vector3 world(2, 2, 12);
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Vector3f native = m_Native->WorldToScreenPoint(Vector3f(2, 2, 12));
    EXPECT_EQ(screen.x, native.x);
    EXPECT_EQ(screen.z, native.z);
    // The screen point's z carries the depth, and without it the way back couldn't recover the
    // world z of 12. The tolerance allows for rounding through the matrix and its inverse.
    const Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, 2, 1e-2f);
    EXPECT_NEAR(back.z, 12, 1e-2f);
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    // Viewport coordinates are screen coordinates divided by the window size, here the width of
    // 640.
    EXPECT_NEAR(viewport.x, screen.x / 640.0f, 1e-5f);
    EXPECT_NEAR(camera->ViewportToWorldPoint(viewport).y, 2, 1e-2f);
    // 240 is half of the window height of 480, hence 0.5.
    EXPECT_EQ(camera->ScreenToViewportPoint(Vector3(320, 240, 4)).y, 0.5f);
    const OrrinEngine::Ray ray = camera->ScreenPointToRay(screen);
    // The world point projects to this screen point, so it must lie on the ray. The unit vector
    // from the ray's origin to it then equals the direction, and their dot product is 1.
    const Vector3 toPoint = (world - ray.m_Origin).get_normalized();
    EXPECT_NEAR(OrrinEngine::Vector3::Dot(toPoint, ray.m_Direction), 1.0f, 1e-4f);
}

// The main camera is the first enabled camera on an active game object tagged "MainCamera"; a disabled one is
// skipped even when other enabled cameras exist.
TEST_F(RenderingApiTest, MainCamera)
{
    EXPECT_EQ(OrrinEngine::Camera::get_main(), nullptr);
    // This camera stays enabled and untagged throughout, so every null below also shows that it
    // isn't used as a substitute.
    MakeCamera({0, 0, 0}, {0, 0, 0});
    OrrinEngine::Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
    ::Camera* taggedNative = m_Native;
    taggedNative->GetGameObject().SetTag(5);
    taggedNative->SetEnabled(false);
    EXPECT_EQ(OrrinEngine::Camera::get_main(), nullptr);
    taggedNative->SetEnabled(true);
    EXPECT_EQ(OrrinEngine::Camera::get_main(), tagged);
    // The camera itself was enabled just above, so it is the inactive game object alone that hides
    // it.
    taggedNative->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_EQ(OrrinEngine::Camera::get_main(), nullptr);
}

// The camera list as scripts read it: the screen cameras in render order, then the cameras with a target texture
// (a camera given one moves there); the rest of the array is nulled, a short array raises the size message and a
// null one raises before anything is written.
TEST_F(RenderingApiTest, AllCamerasListsScreenCamerasThenTargetCameras)
{
    using ScriptRuntime::ArrayOf;
    using OrrinEngine::Camera;
    // The fixture registers no render texture class, and this test creates one directly. The
    // camera registry is likewise set up here, before the first camera is made.
    RegisterTestClasses<::RenderTexture>();
    CreateCameraRegistry();
    EXPECT_EQ(Camera::get_allCamerasCount(), 0);
    Camera* front = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Creation order differs from depth order on purpose: front is made first but has depth 1,
    // while back is made last with depth -1, so the expected list can't come from creation order.
    front->set_depth(1);
    Camera* portrait = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* back = MakeCamera({0, 0, 0}, {0, 0, 0});
    back->set_depth(-1);

    ::RenderTexture* native = CreateObjectFromCode<::RenderTexture>();
    native->Reset();
    native->SetWidth(64);
    native->SetHeight(32);
    native->AwakeFromLoad(kDefaultAwakeFromLoad);
    auto* target = reinterpret_cast<OrrinEngine::RenderTexture*>(GetOrCreateScriptingWrapper(native));
    portrait->set_targetTexture(target);
    EXPECT_EQ(portrait->get_targetTexture(), target);
    // With a target the aspect follows the texture, 64 / 32 = 2, instead of the window.
    EXPECT_EQ(portrait->get_aspect(), 2.0f);
    ASSERT_EQ(Camera::get_allCamerasCount(), 3);

    auto* cameras = ArrayOf<Camera*>::New(5);
    // Every slot starts out non-null, so the two nulls expected at the end must have been written
    // by the call.
    for (int32_t i = 0; i < 5; ++i)
        (*cameras)[i] = front;
    EXPECT_EQ(Camera::GetAllCameras(cameras), 3);
    const std::vector<Camera*> expected = {back, front, portrait, nullptr, nullptr};
    EXPECT_EQ(std::vector<Camera*>(cameras->begin(), cameras->end()), expected);

    // Two slots can't hold three cameras, and the call raises instead of filling in part of the
    // list.
    EXPECT_EQ(RaisedMessage([&] { Camera::GetAllCameras(ArrayOf<Camera*>::New(2)); }),
              "Passed in array to fill with cameras is to small to hold the number of cameras. Use "
              "Camera.allCamerasCount to get the needed size.");
    EXPECT_EQ(RaisedClass([&] { Camera::GetAllCameras(nullptr); }), "System.NullReferenceException");
    // The exception for a null array carries no message, which the helper reports as "(null)".
    EXPECT_EQ(RaisedMessage([&] { Camera::GetAllCameras(nullptr); }), "(null)");

    portrait->set_targetTexture(nullptr);
    Camera::GetAllCameras(cameras);
    // Without its target the camera is a screen camera again. Its untouched depth sorts between -1
    // and 1, so it lands at index 1, between back and front.
    EXPECT_EQ((*cameras)[1], portrait);
    {
        LogCapture quiet;
        // The cameras go before the texture that one of them rendered to, and the registry that
        // lists them goes last.
        DestroyGameObjectHierarchies();
        DestroyObjectNow(native);
    }
    DestroyCameraRegistry();
}

// CopyFrom takes the other camera's settings, position, rotation and layer; a null or destroyed camera only logs
// the error, even when this camera is gone too, and changes nothing.
TEST_F(RenderingApiTest, CopyFromTakesTheOtherCameraOrLogsForNone)
{
    OrrinEngine::Camera* source = MakeCamera({1, 2, 3}, {0, 90, 0});
    ::Camera* sourceNative = m_Native;
    sourceNative->GetGameObject().SetLayer(4);
    source->set_fieldOfView(30);
    source->set_orthographic(true);
    // An explicit aspect, so that the copy must take over both the number and the fact that it was
    // set: the check below expects it to be no longer implicit.
    source->set_aspect(3);
    OrrinEngine::Camera* copy = MakeCamera({0, 0, 0}, {0, 0, 0});
    ::Camera* copyNative = m_Native;
    copy->CopyFrom(source);
    EXPECT_EQ(copy->get_fieldOfView(), 30.0f);
    EXPECT_TRUE(copy->get_orthographic());
    EXPECT_EQ(copy->get_aspect(), 3.0f);
    EXPECT_FALSE(copyNative->IsAspectImplicit());
    EXPECT_EQ(copyNative->GetGameObject().GetLayer(), 4);
    const Vector3f moved = copyNative->GetGameObject().GetTransformComponent()->GetPosition();
    EXPECT_EQ(moved.x, 1.0f);
    EXPECT_EQ(moved.z, 3.0f);

    // Differs from the source's 30, so a copy that went through by mistake would show.
    copy->set_fieldOfView(50);
    {
        LogCapture log;
        copy->CopyFrom(nullptr);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Camera to copy from must not be null"});
    }
    EXPECT_EQ(copy->get_fieldOfView(), 50.0f);
    {
        LogCapture quiet;
        // Both wrappers stay non-null while their engine objects are gone. CopyFrom must then
        // treat the source as missing and log, whereas reading a property of a destroyed camera
        // raises.
        DestroyObjectImmediately(sourceNative);
        DestroyObjectImmediately(copyNative);
    }
    LogCapture log;
    EXPECT_EQ(RaisedMessage([&] { copy->CopyFrom(source); }), "(nothing raised)");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Camera to copy from must not be null"});
}
