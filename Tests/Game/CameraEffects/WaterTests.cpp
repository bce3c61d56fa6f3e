/*
 * Drives the water components through their render and update callbacks and checks what they leave
 * behind: matrices, shader keywords, helper cameras, render textures and material values. The
 * fixture brings up a camera registry, a scene, render texture support and a shader environment,
 * and takes them down again around each test. A test builds a material whose shader carries a mode
 * tag, puts a water script on an object, makes a camera current and calls OnWillRenderObject
 * directly. Keywords and the flag for being inside a water render are global, so SetUp resets both
 * before a test reads them.
 */
#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/CameraEffects/PlanarReflection.h"
#include "Game/CameraEffects/Water.h"
#include "Game/CameraEffects/WaterBase.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/LayerMask.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/RenderTargetTestDevice.h"
#include "Tests/Support/RenderTextureCaps.h"
#include "Tests/Support/ShaderTestSupport.h"

#include <string>

namespace OE = OrrinEngine;
using System::String;

namespace
{
// Water components on objects of the frame-stepped scene, drawn by a null device; the water shader's tag is set
// per test.
class WaterTest : public GameSceneTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        // The registry is created here only when none exists yet, and the answer is remembered so
        // that TearDown destroys it only in that case. It has to exist before the scene is set up
        // and cameras are added.
        m_OwnsCameras = GetCameraRegistryPtr() == nullptr;
        if (m_OwnsCameras)
            CreateCameraRegistry();
        GameSceneTest::SetUp();
        // The capabilities are saved before the grant below changes them, because TearDown writes
        // this copy back. TiledWater also switches off a format in the same table.
        m_SavedCaps = GetScriptPlatformServices().graphics;
        GrantRenderTextureCaps(GetScriptPlatformServices().graphics);
        ShaderTestEnvironment::Start();
        // The limit leaves room for the largest targets asked for here, the 1023 by 767 camera
        // target and the 512 by 512 water texture.
        GetGraphicsCaps().maxRenderTextureSize = 2048;
        InitRenderBufferManager();
        SetGlobalShaderKeywords(0);
        // This static outlives a test, and DestroyedCamerasArePruned ends with it still true.
        // Without the reset, OnWillRenderObject in a later test would return without doing
        // anything.
        Game::Water::s_InsideWater = false;
    }
    void TearDown() override
    {
        {
            // The inner scope limits the log capture to this one call. No render texture stays
            // active while the scene that may own it is torn down.
            LogCapture quiet;
            ::RenderTexture::SetActive(nullptr);
        }
        // The scene goes first, while the buffer manager, the shader environment and the camera
        // registry still exist, because its objects hold render textures, materials and cameras.
        GameSceneTest::TearDown();
        CleanupRenderBufferManager();
        ShaderTestEnvironment::Stop();
        GetScriptPlatformServices().graphics = m_SavedCaps;
        SetGlobalShaderKeywords(0);
        if (m_OwnsCameras)
            DestroyCameraRegistry();
    }

    template <class T>
    static T* AddScript(Orrin::GameObject* gameObject)
    {
        // The component starts as a bare ScriptBehaviour and becomes a T once its class is set.
        // The result is the script instance, while the component itself belongs to the game object
        // and goes away with it.
        auto* behaviour =
            static_cast<ScriptBehaviour*>(AddComponentToGameObject(gameObject, ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<T>());
        return InstanceOf<T>(behaviour);
    }
    static bool KeywordOn(const char* name)
    {
        // Looks up the keyword's index, turns it into a bit mask and tests that against the global
        // set, so keywords enabled on a single material are not seen.
        return (GetGlobalShaderKeywords() & ShaderKeywordMask(GetShaderKeywordIndex(name))) != 0;
    }
    std::string Keywords() const
    {
        // Joins the mode keywords that are on with spaces, in the order of the list. Comparing the
        // result with one name therefore also proves the other two off: with two on it would read
        // "WATER_SIMPLE WATER_REFLECTIVE", and with none it is empty.
        std::string on;
        for (const char* name : {"WATER_SIMPLE", "WATER_REFLECTIVE", "WATER_REFRACTIVE"})
            if (KeywordOn(name))
                on += std::string(on.empty() ? "" : " ") + name;
        return on;
    }
    // A water shader with the given "WATERMODE" tag (none for an empty one) and its material.
    OE::Material* WaterMaterial(const std::string& mode)
    {
        // For "Refractive" this gives Tags { "WATERMODE"="Refractive" }, and for an empty mode no
        // Tags block at all. The counter in the shader name keeps names apart when a test asks for
        // the same mode twice, as in WaterRefractive1 and WaterRefractive3.
        const std::string tags = mode.empty() ? "" : "Tags { \"WATERMODE\"=\"" + mode + "\" } ";
        Shader* shader = MakeShader("Shader \"Test/Water" + mode + std::to_string(++m_Shaders) +
                                    "\" { Properties { _ReflectionTex (\"R\", 2D) = \"white\" {} _RefractionTex "
                                    "(\"T\", 2D) = \"white\" {} } SubShader { " +
                                    tags + ProgramPass() + " } }");
        return Wrapper<OE::Material>(MakeMaterial(shader));
    }
    // A flat renderer at the origin with the material, and a camera five units above it looking down the plane.
    Orrin::GameObject* Surface(const char* name, OE::Material* material)
    {
        Orrin::GameObject* go = NewObject(name);
        auto* renderer = Wrapper<OE::MeshRenderer>(AddComponentToGameObject(go, MeshRenderer::kClassID));
        // The material is set as the shared one, so the values and textures the water writes can
        // be read back through the same pointer the test passed in.
        renderer->set_sharedMaterial(material);
        return go;
    }
    OE::Camera* Eye(const char* name, OE::Vector3 position)
    {
        // Only the position is set and the rotation keeps its default. The object's name matters
        // in TiledWater, where it becomes part of the helper camera's name.
        Orrin::GameObject* go = NewObject(name);
        auto* camera = Wrapper<OE::Camera>(AddComponentToGameObject(go, ::Camera::kClassID));
        camera->get_transform()->set_position(position);
        return camera;
    }
    // The engine drawing the water's renderer with this camera.
    static void DrawnBy(Game::Water* water, OE::Camera* camera)
    {
        // The water takes its viewer from the registry's current camera, so that must be set
        // before the callback. It is cleared afterwards so that no later call picks up this camera
        // by accident.
        GetCameraRegistry().SetCurrentCamera(
            ScriptingObjectToNative<::Camera>(reinterpret_cast<ScriptingObjectPtr>(camera)));
        water->OnWillRenderObject();
        GetCameraRegistry().SetCurrentCamera(nullptr);
    }

    // Being a member, the device is constructed before SetUp runs and destroyed after TearDown, so
    // it is there for all graphics work in between.
    RenderTargetTestDevice device;
    ScriptGraphicsCaps m_SavedCaps;
    // Raised before use, so the first shader of a test gets number 1. Each test has its own
    // fixture object and starts again from 0.
    int m_Shaders = 0;
    bool m_OwnsCameras = false;
};

// The mirror about the water at height 0 lifted by 0.07, and the oblique projection whose near plane is the clip
// plane: a point on the plane lands on the near side of the depth range.
TEST_F(WaterTest, ReflectionAndObliqueMatrices)
{
    // Starting from a zero matrix shows that the function writes the ones on the diagonal itself.
    // For the plane y = 0.07 the y row is 1 - 2 = -1 with offset 2 * 0.07 = 0.14, so height 5 goes
    // to -5 + 0.14 = -4.86.
    OE::Matrix4x4 r = OE::Matrix4x4::get_zero();
    Game::Water::CalculateReflectionMatrix(r, OE::Vector4(0, 1, 0, -0.07f));
    EXPECT_FLOAT_EQ(r.m11, -1.0f);
    EXPECT_FLOAT_EQ(r.m13, 0.14f);
    EXPECT_FLOAT_EQ(r.m00, 1.0f);
    EXPECT_FLOAT_EQ(r.m33, 1.0f);
    const OE::Vector3 mirrored = r.MultiplyPoint(OE::Vector3(0, 5, 0));
    EXPECT_FLOAT_EQ(mirrored.x, 0.0f);
    EXPECT_FLOAT_EQ(mirrored.y, -4.86f);
    EXPECT_FLOAT_EQ(mirrored.z, 0.0f);

    OE::Matrix4x4 p = OE::Matrix4x4::Perspective(60, 4.0f / 3.0f, 0.3f, 100);
    // A plane in camera space (looking down -z) through (0, -1, -5), tilted.
    const OE::Vector3 n = OE::Vector3(0, 1, 0.3f).get_normalized();
    const OE::Vector3 on(0, -1, -5);
    // The last component is minus the dot product of the normal and a point on the plane, so
    // points on the plane give zero. Before normalizing, the dot product is -1 - 1.5 = -2.5;
    // divided by the length 1.044 it is about -2.39, which makes w about 2.39.
    const OE::Vector4 clip(n.x, n.y, n.z, -OE::Vector3::Dot(n, on));
    // The projection is changed in place. Its near plane becomes the clip plane, so depth after
    // the divide by w must be -1 anywhere on that plane, whatever the distance from the camera.
    Game::Water::CalculateObliqueMatrix(p, clip);
    for (const OE::Vector3 point : {on, on + OE::Vector3(2, 0, 0), on + OE::Vector3(0, 0.3f, -1).get_normalized()})
    {
        // The guard passes over points off the plane, for which the depth check would not hold.
        // All three listed points lie on it: an x offset has no part along the normal, and (0, 1,
        // 0.3) with (0, 0.3, -1) gives 0.3 - 0.3 = 0.
        if (std::abs(OE::Vector3::Dot(n, point - on)) > 1e-4f)
            continue;
        const OE::Vector4 c = p * OE::Vector4(point.x, point.y, point.z, 1);
        EXPECT_NEAR(c.z / c.w, -1.0f, 1e-3f);
    }
    EXPECT_EQ(Game::Water::sgn(-2), -1.0f);
    EXPECT_EQ(Game::Water::sgn(0), 0.0f);
    EXPECT_EQ(Game::Water::sgn(3), 1.0f);
}

// The waves at 10 and 30 seconds, and the wave matrices from the renderer's bounds.
TEST_F(WaterTest, WaveOffsets)
{
    const OE::Vector4 speed(2, 1, -3, -1);
    const OE::Vector4 scale4(0.5f, 0.5f, 0.2f, 0.225f);
    const OE::Vector4 at10 = Game::Water::WaveOffset(speed, scale4, 10);
    const OE::Vector4 at30 = Game::Water::WaveOffset(speed, scale4, 30);
    // The values follow speed * scale * time / 20, less the nearest whole number. At 10 seconds x
    // is 2 * 0.5 * 0.5 = 0.5. At 30 seconds x is 1.5, where the tie goes to the even 2 and leaves
    // -0.5, y is 0.75 - 1 = -0.25, and z is -0.9 + 1 = 0.1.
    const float expected[2][4] = {{0.5f, 0.25f, -0.3f, -0.1125f}, {-0.5f, -0.25f, 0.1f, -0.3375f}};
    const OE::Vector4 got[2] = {at10, at30};
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(got[i].x, expected[i][0], 1e-6f) << i;
        EXPECT_NEAR(got[i].y, expected[i][1], 1e-6f) << i;
        EXPECT_NEAR(got[i].z, expected[i][2], 1e-6f) << i;
        EXPECT_NEAR(got[i].w, expected[i][3], 1e-6f) << i;
    }

    OE::Material* material = WaterMaterial("Refractive");
    material->SetVector(String::New("WaveSpeed"), speed);
    material->SetFloat(String::New("_WaveScale"), 0.5f);
    Orrin::GameObject* go = Surface("Pond", material);
    Game::Water* water = AddScript<Game::Water>(go);
    water->Update();
    // Update derives the last two scales from _WaveScale: 0.5 * 0.4 = 0.2 and 0.5 * 0.45 = 0.225,
    // the same figures used in scale4 above.
    const OE::Vector4 s4 = material->GetVector(String::New("_WaveScale4"));
    EXPECT_FLOAT_EQ(s4.z, 0.2f);
    EXPECT_FLOAT_EQ(s4.w, 0.225f);
}

// The three modes and their keywords; the shader's tag caps the mode; the textures are shared, the auxiliary
// cameras are made per rendering camera; a texture size change remakes the texture only; disabling destroys all.
TEST_F(WaterTest, ModesCamerasAndTextures)
{
    struct Case
    {
        Game::WaterMode wanted;
        const char* tag;
        const char* keyword;
        int reflections, refractions;
    };
    using M = Game::WaterMode;
    // The mode in effect is the lower of the wanted one and the one the tag allows, and a missing
    // or unknown tag allows only the simple mode. Reflective needs one reflection camera,
    // refractive needs a refraction camera as well, and simple needs neither.
    const Case cases[] = {
        {M::Refractive, "Refractive", "WATER_REFRACTIVE", 1, 1},
        {M::Refractive, "Reflective", "WATER_REFLECTIVE", 1, 0},
        {M::Reflective, "Refractive", "WATER_REFLECTIVE", 1, 0},
        {M::Refractive, "", "WATER_SIMPLE", 0, 0},
        {M::Refractive, "Opaque", "WATER_SIMPLE", 0, 0},
        {M::Simple, "Refractive", "WATER_SIMPLE", 0, 0},
    };
    OE::Camera* eye = Eye("Eye", OE::Vector3(0, 5, -10));
    int index = 0;
    for (const Case& c : cases)
    {
        Orrin::GameObject* go = Surface(("Pond" + std::to_string(index++)).c_str(), WaterMaterial(c.tag));
        Game::Water* water = AddScript<Game::Water>(go);
        water->m_WaterMode = c.wanted;
        DrawnBy(water, eye);
        EXPECT_EQ(Keywords(), c.keyword) << c.tag;
        EXPECT_EQ(water->m_ReflectionCameras->get_Count(), c.reflections) << c.tag;
        EXPECT_EQ(water->m_RefractionCameras->get_Count(), c.refractions) << c.tag;
        EXPECT_EQ(water->m_ReflectionTexture != nullptr, c.reflections > 0);
        EXPECT_EQ(water->m_RefractionTexture != nullptr, c.refractions > 0);
        EXPECT_FALSE(Game::Water::s_InsideWater);
        // Disabling releases this pond's textures and helper cameras before the next case draws
        // with the same eye.
        water->set_enabled(false);
    }

    OE::Material* material = WaterMaterial("Refractive");
    Orrin::GameObject* go = Surface("Lake", material);
    Game::Water* water = AddScript<Game::Water>(go);
    OE::Camera* other = Eye("Other", OE::Vector3(3, 2, -8));
    DrawnBy(water, eye);
    DrawnBy(water, other);
    // An assertion rather than an expectation, because the lookups below need an entry for both
    // cameras.
    ASSERT_EQ(water->m_ReflectionCameras->get_Count(), 2);
    const std::string id = std::to_string(water->GetInstanceID());
    for (OE::Camera* camera : {eye, other})
    {
        OE::Camera* helper = water->m_ReflectionCameras->get_Item(camera);
        EXPECT_EQ(std::string(helper->get_name()->ToUtf8()),
                  "Water Refl Camera id" + id + " for " + std::to_string(camera->GetInstanceID()));
        // The helper stays disabled so that the engine does not draw it as a camera of its own;
        // the water renders it when needed.
        EXPECT_FALSE(helper->get_enabled());
        // Both helpers point at the same texture. It belongs to the water and not to the viewing
        // camera, which is why the names of the textures carry one id and those of the cameras
        // two.
        EXPECT_EQ(helper->get_targetTexture(), water->m_ReflectionTexture);
        EXPECT_EQ(helper->get_cullingMask() & (1 << 4), 0);
        EXPECT_EQ(std::string(water->m_RefractionCameras->get_Item(camera)->get_name()->ToUtf8()),
                  "Water Refr Camera id" + id + " for " + std::to_string(camera->GetInstanceID()));
    }
    EXPECT_EQ(std::string(water->m_ReflectionTexture->get_name()->ToUtf8()), "__WaterReflection" + id);
    EXPECT_EQ(std::string(water->m_RefractionTexture->get_name()->ToUtf8()), "__WaterRefraction" + id);
    EXPECT_EQ(water->m_ReflectionTexture->get_width(), 256);
    EXPECT_EQ(material->GetTexture(String::New("_ReflectionTex")), water->m_ReflectionTexture);
    EXPECT_EQ(material->GetTexture(String::New("_RefractionTex")), water->m_RefractionTexture);

    // A new size remakes the textures under the same names; the cameras stay.
    OE::Camera* helper = water->m_ReflectionCameras->get_Item(eye);
    water->m_TextureSize = 512;
    DrawnBy(water, eye);
    EXPECT_EQ(water->m_ReflectionTexture->get_width(), 512);
    EXPECT_EQ(water->m_ReflectionTexture->get_height(), 512);
    EXPECT_EQ(std::string(water->m_ReflectionTexture->get_name()->ToUtf8()), "__WaterReflection" + id);
    EXPECT_EQ(water->m_ReflectionCameras->get_Item(eye), helper);

    // Disabling destroys the textures and every auxiliary camera; a render after enabling makes them anew.
    water->set_enabled(false);
    EXPECT_EQ(water->m_ReflectionTexture, nullptr);
    EXPECT_EQ(water->m_ReflectionCameras->get_Count(), 0);
    EXPECT_EQ(water->m_RefractionCameras->get_Count(), 0);
    EXPECT_FALSE(OE::Object::op_Implicit(helper));
    water->set_enabled(true);
    DrawnBy(water, eye);
    // The count is 1 and not 2, because only eye has drawn since the tables were emptied.
    EXPECT_EQ(water->m_ReflectionCameras->get_Count(), 1);
    EXPECT_NE(water->m_ReflectionTexture, nullptr);
}

// A destroyed rendering camera leaves the tables at the next render, and its auxiliary cameras are destroyed with
// it; an auxiliary camera destroyed by other code is replaced; a nested call while rendering does nothing.
TEST_F(WaterTest, DestroyedCamerasArePruned)
{
    Orrin::GameObject* go = Surface("Pond", WaterMaterial("Refractive"));
    Game::Water* water = AddScript<Game::Water>(go);
    OE::Camera* eye = Eye("Eye", OE::Vector3(0, 5, -10));
    OE::Camera* gone = Eye("Gone", OE::Vector3(0, 3, -10));
    DrawnBy(water, eye);
    DrawnBy(water, gone);
    // The helpers are fetched while their key is still in the tables, since the next render
    // removes the entries. Afterwards the kept pointers show whether the engine objects were
    // destroyed too.
    OE::Camera* goneReflection = water->m_ReflectionCameras->get_Item(gone);
    OE::Camera* goneRefraction = water->m_RefractionCameras->get_Item(gone);
    OE::Object::DestroyImmediate(gone->get_gameObject());
    DrawnBy(water, eye);
    EXPECT_EQ(water->m_ReflectionCameras->get_Count(), 1);
    EXPECT_EQ(water->m_RefractionCameras->get_Count(), 1);
    EXPECT_FALSE(OE::Object::op_Implicit(goneReflection));
    EXPECT_FALSE(OE::Object::op_Implicit(goneRefraction));

    OE::Camera* helper = water->m_ReflectionCameras->get_Item(eye);
    // Here the viewing camera lives on and its helper is gone, so the table still has an entry for
    // eye but with a dead camera in it. The next render has to notice that and put a new one in
    // its place.
    OE::Object::DestroyImmediate(helper->get_gameObject());
    DrawnBy(water, eye);
    EXPECT_TRUE(OE::Object::op_Implicit(water->m_ReflectionCameras->get_Item(eye)));

    // Imitates a call made from inside another water's render. The keywords are cleared first so
    // that any work done would show, and the flag must still be true afterwards because it belongs
    // to the outer render.
    Game::Water::s_InsideWater = true;
    SetGlobalShaderKeywords(0);
    DrawnBy(water, eye);
    EXPECT_EQ(Keywords(), "");
    EXPECT_TRUE(Game::Water::s_InsideWater);
}

// The tiled water: quality levels, soft edges and the depth flag, tiles finding their root, one reflection per
// camera and frame into a half-size texture, the keyword switches, the light direction and the mesh copy.
TEST_F(WaterTest, TiledWater)
{
    OE::Material* material = WaterMaterial("Reflective");
    Orrin::GameObject* root = NewObject("Pond");
    Game::WaterBase* base = AddScript<Game::WaterBase>(root);
    base->sharedMaterial = material;
    Shader* native = ScriptingObjectToNative<Shader>(reinterpret_cast<ScriptingObjectPtr>(material->get_shader()));
    using Q = Game::WaterQuality;
    // The last two rows are values outside the enumeration: 5 is treated like High and -1 like
    // Low. The limit is read from the shader itself, not from the material.
    const std::pair<Q, int> levels[] = {{Q::High, 501}, {Q::Medium, 301}, {Q::Low, 201}, {Q(5), 501}, {Q(-1), 201}};
    for (const auto& [quality, lod] : levels)
    {
        base->waterQuality = quality;
        base->Update();
        EXPECT_EQ(native->GetMaximumLOD(), lod) << int(quality);
    }
    EXPECT_TRUE(KeywordOn("WATER_EDGEBLEND_ON"));
    EXPECT_FALSE(KeywordOn("WATER_EDGEBLEND_OFF"));

    OE::Camera* eye = Eye("Cam1", OE::Vector3(0, 5, -10));
    auto* reflection = AddScript<Game::PlanarReflection>(root);
    // All bits set means every layer, so the mask check further down sees just the bit that the
    // reflection takes out.
    reflection->reflectionMask = -1;
    EXPECT_TRUE(KeywordOn("WATER_REFLECTIVE"));
    EXPECT_FALSE(KeywordOn("WATER_SIMPLE"));
    reflection->Start();
    Orrin::GameObject* tileObject = Surface("Tile", material);
    // The parent is set before AcquireComponents runs, because the tile finds the reflection and
    // the water base on its parent. The object without a parent below ends up with null for both.
    Wrapper<OE::GameObject>(tileObject)->get_transform()->set_parent(Wrapper<OE::GameObject>(root)->get_transform());
    Game::WaterTile* tile = AddScript<Game::WaterTile>(tileObject);
    tile->AcquireComponents();
    EXPECT_EQ(tile->reflection, reflection);
    EXPECT_EQ(tile->waterBase, base);
    Orrin::GameObject* alone = NewObject("Alone");
    Game::WaterTile* lonely = AddScript<Game::WaterTile>(alone);
    lonely->AcquireComponents();
    EXPECT_EQ(lonely->reflection, nullptr);
    EXPECT_EQ(lonely->waterBase, nullptr);

    auto* camera = ScriptingObjectToNative<::Camera>(reinterpret_cast<ScriptingObjectPtr>(eye));
    camera->SetTargetTexture(nullptr);
    // Odd sizes show how halving rounds: 1023 / 2 and 767 / 2 drop the fraction and give 511 and
    // 383.
    auto* target = ScriptRuntime::New<OE::RenderTexture>(1023, 767, 24);
    eye->set_targetTexture(target);
    GetCameraRegistry().SetCurrentCamera(camera);
    // Three calls stand for several tiles drawn by one camera in the same frame. They leave a
    // single entry for eye in helperCameras, which marks that camera as served.
    for (int i = 0; i < 3; ++i)
        tile->OnWillRenderObject();
    GetCameraRegistry().SetCurrentCamera(nullptr);
    ASSERT_NE(reflection->reflectionCamera, nullptr);
    EXPECT_EQ(std::string(reflection->reflectionCamera->get_name()->ToUtf8()), "PondReflectionCam1");
    OE::RenderTexture* texture = reflection->reflectionCamera->get_targetTexture();
    EXPECT_EQ(texture->get_width(), 511);
    EXPECT_EQ(texture->get_height(), 383);
    EXPECT_EQ(material->GetTexture(String::New("_ReflectionTex")), texture);
    EXPECT_EQ(reflection->helperCameras->get_Count(), 1);
    EXPECT_TRUE(reflection->helperCameras->get_Item(eye));
    // All layers but the one named "Water" (bit 31 when no layer has that name).
    const int32_t water = OE::LayerMask::NameToLayer(String::New("Water")) & 31;
    // The mask starts as -1 and loses one bit. Without a layer of that name the lookup's -1
    // becomes 31 after the masking, and the expected value is 0x7FFFFFFF; the unsigned 1 keeps a
    // shift by 31 well defined.
    EXPECT_EQ(reflection->reflectionCamera->get_cullingMask(), int32_t(~(1u << water)));
    EXPECT_EQ(int32_t(eye->get_depthTextureMode()) & 1, 1);
    // LateUpdate empties the table, so each camera can be served again in the next frame.
    reflection->LateUpdate();
    EXPECT_EQ(reflection->helperCameras->get_Count(), 0);
    reflection->set_enabled(false);
    EXPECT_TRUE(KeywordOn("WATER_SIMPLE"));
    EXPECT_FALSE(KeywordOn("WATER_REFLECTIVE"));

    // Without depth render textures the soft edges go off for good.
    GetScriptPlatformServices().graphics.renderTextureFormats[int(OE::RenderTextureFormat::Depth)] = false;
    base->Update();
    EXPECT_FALSE(base->edgeBlend);
    EXPECT_TRUE(KeywordOn("WATER_EDGEBLEND_OFF"));
    EXPECT_FALSE(KeywordOn("WATER_EDGEBLEND_ON"));

    // The light pointing straight down.
    Orrin::GameObject* lightObject = NewObject("Light");
    OE::Transform* light = Wrapper<OE::GameObject>(lightObject)->get_transform();
    // A quarter turn about x swings the forward direction from +z to -y, which is the (0, -1, 0)
    // expected below. The w of 0 marks a direction, not a position.
    light->set_rotation(OE::Quaternion::Euler(90, 0, 0));
    auto* specular = AddScript<Game::SpecularLighting>(root);
    specular->Start();
    specular->specularLight = light;
    specular->Update();
    const OE::Vector4 dir = material->GetVector(String::New("_WorldLightDir"));
    EXPECT_NEAR(dir.x, 0, 1e-5f);
    EXPECT_NEAR(dir.y, -1, 1e-5f);
    EXPECT_NEAR(dir.z, 0, 1e-5f);
    EXPECT_EQ(dir.w, 0);

    // Both displacement components switch the same pair; the last switch wins.
    auto* displace = AddScript<Game::Displace>(root);
    auto* gerstner = AddScript<Game::GerstnerDisplace>(root);
    displace->set_enabled(false);
    EXPECT_TRUE(KeywordOn("WATER_VERTEX_DISPLACEMENT_OFF"));
    // Turned off first so that turning it on is a real change of state. The ON keyword then wins
    // although the other component is still disabled.
    gerstner->set_enabled(false);
    gerstner->set_enabled(true);
    EXPECT_TRUE(KeywordOn("WATER_VERTEX_DISPLACEMENT_ON"));
    EXPECT_FALSE(KeywordOn("WATER_VERTEX_DISPLACEMENT_OFF"));
}

// The mesh copy gives back the vertices and normals the mesh had when it was made.
TEST_F(WaterTest, MeshContainerRestoresTheMesh)
{
    auto* mesh = ScriptRuntime::New<OE::Mesh>();
    auto* vertices = ScriptRuntime::ArrayOf<OE::Vector3>::New(3);
    (*vertices)[0] = OE::Vector3(0, 0, 0);
    (*vertices)[1] = OE::Vector3(1, 0, 0);
    (*vertices)[2] = OE::Vector3(0, 0, 1);
    auto* normals = ScriptRuntime::ArrayOf<OE::Vector3>::New(3);
    for (int i = 0; i < 3; ++i)
        (*normals)[i] = OE::Vector3(0, 1, 0);
    mesh->set_vertices(vertices);
    mesh->set_normals(normals);
    // The container must be made before the mesh is overwritten, because it keeps the data the
    // mesh has at this moment. Update writes that back, so the checks find 1 where the moved
    // arrays held 5.
    auto* container = ScriptRuntime::New<Game::MeshContainer>(mesh);
    auto* moved = ScriptRuntime::ArrayOf<OE::Vector3>::New(3);
    for (int i = 0; i < 3; ++i)
        (*moved)[i] = OE::Vector3(5, 5, 5);
    mesh->set_vertices(moved);
    mesh->set_normals(moved);
    container->Update();
    EXPECT_EQ((*mesh->get_vertices())[1].x, 1.0f);
    EXPECT_EQ((*mesh->get_normals())[2].y, 1.0f);
}
} // namespace
