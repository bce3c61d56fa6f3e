#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/CameraEffects/BentWorld_CameraHelpers.h"
#include "Game/CameraEffects/BentWorld_GlobalController.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Attribute.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <string>

namespace OE = OrrinEngine;

namespace
{
// The bent-world controller and its two helpers on the frame-stepped scene, with the shader system's globals.
class BentWorldTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_OwnsShaderSystem = Tintora::GetGlobalProperties() == nullptr;
        Tintora::InitializeShaderSystem();
        SetGlobalShaderKeywords(0);
        Game::BentWorld_GlobalController::get = nullptr;
    }
    void TearDown() override
    {
        Game::BentWorld_GlobalController::get = nullptr;
        GameSceneTest::TearDown();
        SetGlobalShaderKeywords(0);
        if (m_OwnsShaderSystem)
            Tintora::CleanupShaderSystem();
    }

    static float Global(const char* name)
    {
        return Tintora::GetGlobalProperties()->GetFloat(OE::Shader::PropertyToID(System::String::New(name)));
    }
    static Vector4f GlobalVector(const char* name)
    {
        return Tintora::GetGlobalProperties()->GetVector(OE::Shader::PropertyToID(System::String::New(name)));
    }
    static void SetGlobal(const char* name, float value)
    {
        OE::Shader::SetGlobalFloat(System::String::New(name), value);
    }
    static bool KeywordOn(const char* name)
    {
        return (GetGlobalShaderKeywords() & ShaderKeywordMask(GetShaderKeywordIndex(name))) != 0;
    }
    static std::string Bends()
    {
        std::string out;
        for (const char* name : {"_BW_X_Bend_Size_GLOBAL", "_BW_Y_Bend_Size_GLOBAL", "_BW_Z_Bend_Size_GLOBAL",
                                 "_BW_Z_Bend_Bias_GLOBAL", "_BW_Camera_Bend_Offset_GLOBAL"})
            out += std::to_string(int(Global(name))) + " ";
        return out;
    }

    // The camera tagged "MainCamera" at the origin, looking along +z.
    OE::Camera* AddMainCamera()
    {
        Orrin::GameObject* eye = NewObject("Main Camera");
        eye->SetTag(5);
        return Wrapper<OE::Camera>(AddComponentToGameObject(eye, ::Camera::kClassID));
    }
    template <class T>
    T* AddScriptOn(Orrin::GameObject* owner)
    {
        auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(owner, ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<T>());
        return InstanceOf<T>(behaviour);
    }
    // An inactive object with a mesh filter holding a mesh of the bounds, and a bounds corrector.
    Game::BentWorld_MeshBoundsCorrector* AddCorrector(const char* name, OE::Mesh* mesh)
    {
        ScriptBehaviour* native = AddInactive(name, ScriptRuntime::ClassOf<Game::BentWorld_MeshBoundsCorrector>());
        Orrin::GameObject* owner = native->GetGameObjectPtr();
        Wrapper<OE::MeshFilter>(AddComponentToGameObject(owner, MeshFilter::kClassID))->set_sharedMesh(mesh);
        owner->Activate();
        return InstanceOf<Game::BentWorld_MeshBoundsCorrector>(native);
    }
    static OE::Mesh* MeshOfSize(OE::Vector3 center, OE::Vector3 size)
    {
        auto* mesh = ScriptRuntime::New<OE::Mesh>();
        mesh->set_bounds(OE::Bounds(center, size));
        return mesh;
    }

    bool m_OwnsShaderSystem = false;
};

// Enabled with the defaults, the controller pushes everything once and sets the OFF keyword of each pair; a
// steady scene pushes nothing more, and a changed value is pushed in the next update.
TEST_F(BentWorldTest, EnablingPushesEverythingAndUpdatesPushOnlyChanges)
{
    EnableGlobalShaderKeyword("BW_GLOBAL_FOG_ON");
    EnableGlobalShaderKeyword("BW_GLOBAL_IBL_ON");
    SetGlobal("_BW_Fog_End_GLOBAL", 7);
    SetGlobal("_BW_X_Bend_Size_GLOBAL", 9);
    Game::BentWorld_GlobalController* world = Add<Game::BentWorld_GlobalController>("World");
    EXPECT_EQ(Game::BentWorld_GlobalController::get, world);
    EXPECT_EQ(Bends(), "0 0 0 0 0 ");
    EXPECT_EQ(Global("_BW_IBL_Intensity_GLOBAL"), 1);
    EXPECT_EQ(Global("_BW_IBL_Contrast_GLOBAL"), 1);
    EXPECT_EQ(GlobalVector("_BW_Fog_Color_GLOBAL"), Vector4f(1, 1, 1, 1));
    EXPECT_EQ(Global("_BW_Fog_Density_GLOBAL"), 1);
    EXPECT_EQ(Global("_BW_Fog_Start_GLOBAL"), 0);
    EXPECT_EQ(Global("_BW_Fog_End_GLOBAL"), 100);
    EXPECT_FALSE(KeywordOn("BW_GLOBAL_FOG_ON"));
    EXPECT_TRUE(KeywordOn("BW_GLOBAL_FOG_OFF"));
    EXPECT_FALSE(KeywordOn("BW_GLOBAL_IBL_ON"));
    EXPECT_TRUE(KeywordOn("BW_GLOBAL_IBL_OFF"));

    // The bend mirrors start at -1, so the first update pushes the five values again; after it nothing moves.
    Step();
    SetGlobal("_BW_X_Bend_Size_GLOBAL", 9);
    SetGlobal("_BW_Fog_End_GLOBAL", 7);
    Step();
    EXPECT_EQ(Global("_BW_X_Bend_Size_GLOBAL"), 9);
    EXPECT_EQ(Global("_BW_Fog_End_GLOBAL"), 7);
    world->_BW_X_Bend_Size_GLOBAL = 3;
    Step();
    EXPECT_EQ(Global("_BW_X_Bend_Size_GLOBAL"), 3);

    // Fog off: values set meanwhile wait for the switch back on; a density outside 0..1 goes clamped.
    world->_BW_Fog_Color_GLOBAL = OE::Color(0.25f, 0.5f, 0.75f, 1);
    Step();
    EXPECT_EQ(GlobalVector("_BW_Fog_Color_GLOBAL"), Vector4f(1, 1, 1, 1));
    world->enableFog = true;
    world->_BW_Fog_Density_GLOBAL = 3;
    Step();
    EXPECT_EQ(GlobalVector("_BW_Fog_Color_GLOBAL"), Vector4f(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(Global("_BW_Fog_Density_GLOBAL"), 1);
    EXPECT_TRUE(KeywordOn("BW_GLOBAL_FOG_ON"));
    EXPECT_FALSE(KeywordOn("BW_GLOBAL_FOG_OFF"));

    auto* keywords = world->GetGlobalKeyWords();
    ASSERT_EQ(keywords->get_Length(), 2);
    EXPECT_EQ((*keywords)[0]->ToUtf8(), "BW_GLOBAL_FOG_ON");
    EXPECT_EQ((*keywords)[1]->ToUtf8(), "BW_GLOBAL_IBL_OFF");

    // A second controller says so and takes over.
    LogCapture log;
    Game::BentWorld_GlobalController* second = Add<Game::BentWorld_GlobalController>("Second");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Scene contains moe then one - BentWorld Global Controller"});
    EXPECT_EQ(Game::BentWorld_GlobalController::get, second);

    // Reset restores the defaults and pushes them.
    world->Reset();
    EXPECT_EQ(Global("_BW_Fog_Density_GLOBAL"), 1);
    EXPECT_EQ(Global("_BW_Fog_End_GLOBAL"), 100);
    EXPECT_FALSE(world->enableFog);
    EXPECT_TRUE(KeywordOn("BW_GLOBAL_FOG_OFF"));
}

// Disabling the bend zeroes its globals in the next update and holds back writes; enabling pushes them, and
// the CPU bend matches the shaders': 0.8 up for a point 30 ahead with offset 10 and X bend 2.
TEST_F(BentWorldTest, DisabledBendAndTheCpuBend)
{
    OE::Camera* camera = AddMainCamera();
    ASSERT_NE(camera, nullptr);
    Game::BentWorld_GlobalController* world = Add<Game::BentWorld_GlobalController>("World");
    world->_BW_X_Bend_Size_GLOBAL = 2;
    world->_BW_Camera_Bend_Offset_GLOBAL = 10;
    Step();
    EXPECT_EQ(Global("_BW_X_Bend_Size_GLOBAL"), 2);

    const OE::Vector3 ahead(0, 0, 30);
    const OE::Vector3 bent = world->GetBendPoint(ahead);
    EXPECT_NEAR(bent.x, 0, 1e-4f);
    EXPECT_NEAR(bent.y, 0.8f, 1e-4f);
    EXPECT_NEAR(bent.z, 30, 1e-4f);
    // Inside both flat zones nothing moves.
    const OE::Vector3 near = world->GetBendPoint(OE::Vector3(0.5f, 1, 8));
    EXPECT_NEAR(near.y, 1, 1e-4f);
    // Sideways: the Z bend past the bias, the Y bend along x.
    world->_BW_Z_Bend_Size_GLOBAL = 4;
    world->_BW_Z_Bend_Bias_GLOBAL = 2;
    world->_BW_Y_Bend_Size_GLOBAL = -1;
    const OE::Vector3 side = world->GetBendPoint(OE::Vector3(12, 0, 20));
    EXPECT_NEAR(side.x, 12 - 0.1f, 1e-4f);
    EXPECT_NEAR(side.y, 0.2f + 0.4f, 1e-4f);

    world->bIsDisabled = true;
    Step();
    EXPECT_EQ(Bends(), "0 0 0 0 0 ");
    world->_BW_X_Bend_Size_GLOBAL = 5;
    Step();
    EXPECT_EQ(Global("_BW_X_Bend_Size_GLOBAL"), 0);
    EXPECT_EQ(world->GetBendPoint(ahead).y, 0);
    world->bIsDisabled = false;
    Step();
    EXPECT_EQ(Bends(), "5 -1 4 2 10 ");
}

// A solid-colour camera follows the fog colour while fog is on and keeps the last one when it goes off; a sky-box
// camera keeps its own.
TEST_F(BentWorldTest, CameraUpdaterFollowsTheFogColour)
{
    Game::BentWorld_GlobalController* world = Add<Game::BentWorld_GlobalController>("World");
    world->enableFog = true;
    world->_BW_Fog_Color_GLOBAL = OE::Color(0.2f, 0.4f, 0.6f, 1);
    Orrin::GameObject* solid = NewObject("Solid");
    auto* solidCamera = Wrapper<OE::Camera>(AddComponentToGameObject(solid, ::Camera::kClassID));
    solidCamera->set_clearFlags(OE::CameraClearFlags::SolidColor);
    Orrin::GameObject* sky = NewObject("Sky");
    auto* skyCamera = Wrapper<OE::Camera>(AddComponentToGameObject(sky, ::Camera::kClassID));
    skyCamera->set_clearFlags(OE::CameraClearFlags::Skybox);
    const OE::Color skyBackground = skyCamera->get_backgroundColor();
    AddScriptOn<Game::BentWorld_CameraUpdater>(solid);
    AddScriptOn<Game::BentWorld_CameraUpdater>(sky);
    Step();
    EXPECT_EQ(Vector4f(solidCamera->get_backgroundColor().r, solidCamera->get_backgroundColor().g,
                       solidCamera->get_backgroundColor().b, 1),
              Vector4f(0.2f, 0.4f, 0.6f, 1));
    EXPECT_FALSE(skyCamera->get_backgroundColor() != skyBackground);
    world->enableFog = false;
    world->_BW_Fog_Color_GLOBAL = OE::Color(1, 0, 0, 1);
    Step();
    EXPECT_EQ(solidCamera->get_backgroundColor().r, 0.2f);
}

// The enlarged bounds are a cube at least one unit across, as long as the mesh's longest side, times the scale,
// about the unchanged centre; a second corrector on a shared mesh uses the first one's unenlarged bounds, a
// negative scale collapses them, and disabling gives the mesh its own bounds back.
TEST_F(BentWorldTest, BoundsCorrectorGrowsCubesAboutTheCentre)
{
    struct Case
    {
        OE::Vector3 size;
        float scale;
        float side;
    };
    for (const Case& c : {Case{{0.2f, 0.5f, 0.3f}, 1, 1}, Case{{4, 2, 10}, 1, 10}, Case{{4, 2, 10}, 2, 20}})
    {
        OE::Mesh* mesh = MeshOfSize(OE::Vector3(1, 2, 3), c.size);
        Game::BentWorld_MeshBoundsCorrector* corrector = AddCorrector("Bent", mesh);
        corrector->meshBoundsScale = c.scale;
        Step();
        EXPECT_EQ(mesh->get_bounds().get_size(), OE::Vector3(c.side, c.side, c.side)) << c.side;
        EXPECT_EQ(mesh->get_bounds().get_center(), OE::Vector3(1, 2, 3));
    }

    OE::Mesh* shared = MeshOfSize(OE::Vector3(0, 0, 0), OE::Vector3(4, 2, 10));
    Game::BentWorld_MeshBoundsCorrector* first = AddCorrector("First", shared);
    Step();
    Game::BentWorld_MeshBoundsCorrector* second = AddCorrector("Second", shared);
    second->meshBoundsScale = 3;
    Step();
    EXPECT_EQ(shared->get_bounds().get_size(), OE::Vector3(30, 30, 30));
    first->meshBoundsScale = -3;
    Step();
    EXPECT_EQ(first->meshBoundsScale, 0);
    EXPECT_EQ(shared->get_bounds().get_size(), OE::Vector3(0, 0, 0));
    second->set_enabled(false);
    EXPECT_EQ(shared->get_bounds().get_size(), OE::Vector3(4, 2, 10));

    LogCapture log;
    ScriptBehaviour* bare = AddInactive("Bare", ScriptRuntime::ClassOf<Game::BentWorld_MeshBoundsCorrector>());
    bare->GetGameObjectPtr()->Activate();
    Step();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Bent World: Bare has no mesh."});
    EXPECT_FALSE(bare->GetEnabled());
}
}

// The three bent-world components run in edit mode and name their entry in the component menu.
TEST_F(BentWorldTest, ComponentsCarryTheirEditorAttributes)
{
    namespace SR = ScriptRuntime;
    for (SR::Class* klass : {SR::ClassOf<Game::BentWorld_GlobalController>(), SR::ClassOf<Game::BentWorld_CameraUpdater>(),
                             SR::ClassOf<Game::BentWorld_MeshBoundsCorrector>()})
    {
        SCOPED_TRACE(klass->name);
        klass->EnsureReady();
        EXPECT_EQ(SR::CreateAttributes(klass->attributes, SR::ClassOf<OE::ExecuteInEditMode>())->get_Length(), 1);
        SR::ArrayOf<System::Object*>* menus = SR::CreateAttributes(klass->attributes, SR::ClassOf<OE::AddComponentMenu>());
        ASSERT_EQ(menus->get_Length(), 1);
        auto* menu = static_cast<OE::AddComponentMenu*>((*menus)[0]);
        EXPECT_EQ(SR::ToUtf8(menu->m_AddComponentMenu).rfind("Bent World/", 0), 0u);
        EXPECT_EQ(menu->m_Ordering, 0);
    }
}
