#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

using Orrin::GameObject;

namespace
{
// Cameras on game objects with the registry made as the graphics settings make it, and a render function that
// records which camera rendered (and can run a callback inside the render, as "OnPostRender" would).
class CameraRegistryTest : public testing::Test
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
        CreateCameraRegistry();
        SetCameraWindowRect(Rectf(0, 0, 800, 600));
        s_Test = this;
        SetCameraRenderFunctions(&kRecording);
    }
    void TearDown() override
    {
        LogCapture quiet;
        SetCameraRenderFunctions(nullptr);
        s_Test = nullptr;
        for (GameObject* g : m_Made)
            DestroyObjectImmediately(g);
        DestroyCameraRegistry();
        ClearCameraWindowRect();
        DestroyBehaviourManagers();
        GameObject::CleanupClass();
    }

    Camera* MakeCamera(const char* name, float depth, bool enabled = true)
    {
        GameObject* g = CreateGameObjectWithTransform(name, false);
        m_Made.push_back(g);
        auto* camera = static_cast<Camera*>(AddComponentToGameObject(g, Camera::kClassID));
        camera->SetDepth(depth);
        camera->SetEnabled(enabled);
        g->Activate();
        return camera;
    }
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (int id : GetCameraRegistry().GetOnScreenCameras())
            names.push_back(static_cast<Camera*>(Object::IDToPointer(id))->GetGameObject().GetName());
        return names;
    }

    static void RecordRender(Camera& camera, CullResults&, uint32_t)
    {
        s_Test->rendered.push_back(camera.GetGameObject().GetName());
        if (s_Test->duringRender)
            s_Test->duringRender(camera);
    }
    static void NoSetup(Camera&, uint32_t) {}
    static void NoOnDemand(Camera&, uint32_t, Shader*, const std::string&) {}
    static constexpr CameraRenderFunctions kRecording = {&RecordRender, &NoSetup, &NoOnDemand};
    static inline CameraRegistryTest* s_Test = nullptr;

    std::vector<GameObject*> m_Made;
    std::vector<std::string> rendered;
    std::function<void(Camera&)> duringRender;
};

using Names = std::vector<std::string>;

// Cameras render in ascending depth; equal depths in the order they were enabled; a depth change re-sorts.
TEST_F(CameraRegistryTest, RenderOrderFollowsDepthThenJoinOrder)
{
    Camera* a = MakeCamera("a", 1);
    MakeCamera("b", 0);
    MakeCamera("c", 1);
    MakeCamera("d", -1);
    EXPECT_EQ(Order(), (Names{"d", "b", "a", "c"}));
    a->SetDepth(5);
    EXPECT_EQ(Order(), (Names{"d", "b", "c", "a"}));
    a->SetEnabled(false);
    EXPECT_EQ(Order(), (Names{"d", "b", "c"}));
    EXPECT_EQ(GetCameraRegistry().GetCameraCount(), 3);
}

// A camera enabled or disabled while the cameras render joins or leaves only after the pass: the pass walks
// the list it started with, and the next pass sees the change.
TEST_F(CameraRegistryTest, ChangesDuringAPassWaitForItsEnd)
{
    Camera* first = MakeCamera("first", 0);
    Camera* late = MakeCamera("late", 1, false);
    duringRender = [&](Camera& camera) {
        if (&camera == first)
        {
            late->SetEnabled(true);
            EXPECT_EQ(Order(), (Names{"first"}));
        }
    };
    GetCameraRegistry().RenderCameras();
    EXPECT_EQ(rendered, (Names{"first"}));
    EXPECT_EQ(Order(), (Names{"first", "late"}));

    rendered.clear();
    duringRender = [&](Camera& camera) {
        if (&camera == first)
            first->SetEnabled(false);
    };
    GetCameraRegistry().RenderCameras();
    EXPECT_EQ(rendered, (Names{"first", "late"}));
    EXPECT_EQ(Order(), (Names{"late"}));
}

// The camera being rendered is the current one; when it leaves, the first on-screen camera takes its place.
TEST_F(CameraRegistryTest, CurrentCameraFollowsRenderingAndRemoval)
{
    Camera* a = MakeCamera("a", 0);
    Camera* b = MakeCamera("b", 1);
    GetCameraRegistry().RenderCameras();
    EXPECT_EQ(GetCameraRegistry().GetCurrentCamera(), b);
    b->SetEnabled(false);
    EXPECT_EQ(GetCameraRegistry().GetCurrentCamera(), a);
}

// Render-queue callbacks stay ordered by queue, equal queues in the order added; removal drops every entry.
TEST_F(CameraRegistryTest, RenderQueueCallbacksOrderedByQueue)
{
    struct Named : RenderQueueCallback
    {
        explicit Named(const char* n) : name(n) {}
        void RenderAtQueue(CullResults&) override {}
        const char* name;
    } halo("halo"), projectorA("projector a"), projectorB("projector b");
    CameraRegistry& registry = GetCameraRegistry();
    registry.AddRenderQueueCallback(&halo, 3000);
    registry.AddRenderQueueCallback(&projectorA, 2000);
    registry.AddRenderQueueCallback(&projectorB, 2000);
    registry.AddRenderQueueCallback(&projectorA, 4000);
    Names order;
    for (const auto& [queue, callback] : registry.GetRenderQueueCallbacks())
        order.push_back(static_cast<Named*>(callback)->name);
    EXPECT_EQ(order, (Names{"projector a", "projector b", "halo", "projector a"}));
    registry.RemoveRenderQueueCallback(&projectorA);
    EXPECT_EQ(registry.GetRenderQueueCallbacks().size(), 2u);
}

// A new window size re-derives the aspect of cameras whose aspect is automatic, and only theirs.
TEST_F(CameraRegistryTest, WindowRectResetsImplicitAspects)
{
    Camera* automatic = MakeCamera("automatic", 0);
    Camera* fixed = MakeCamera("fixed", 1);
    fixed->SetAspect(2.0f);
    GetCameraRegistry().SetWindowRect(Rectf(0, 0, 300, 600));
    EXPECT_FLOAT_EQ(automatic->GetAspect(), 0.5f);
    EXPECT_FLOAT_EQ(fixed->GetAspect(), 2.0f);
}

// The render loop's temporary textures fill eight slots; a ninth is refused with an error instead of being
// written past the list, and the caller keeps it.
TEST_F(CameraRegistryTest, TemporaryTextureSlotsAreBounded)
{
    RenderLoop& loop = MakeCamera("camera", 0)->GetRenderLoop();
    RenderTexture* textures[kMaxTemporaryTextures + 1];
    for (int i = 0; i <= kMaxTemporaryTextures; ++i)
        textures[i] = reinterpret_cast<RenderTexture*>(uintptr_t(0x1000 + 16 * i));
    for (int i = 0; i < kMaxTemporaryTextures; ++i)
        EXPECT_TRUE(AddTemporaryTexture(loop, textures[i]));
    LogCapture log;
    EXPECT_FALSE(AddTemporaryTexture(loop, textures[kMaxTemporaryTextures]));
    EXPECT_TRUE(log.ContainsPart("Too many temporary render textures in one camera render"));
    EXPECT_EQ(loop.temporaryTextureCount, kMaxTemporaryTextures);
    EXPECT_EQ(loop.temporaryTextures[kMaxTemporaryTextures - 1], textures[kMaxTemporaryTextures - 1]);
    PrepareRenderLoop(loop, false, false);
    EXPECT_EQ(loop.temporaryTextureCount, 0);
}

// Transparent objects sort by view depth for orthographic sorting, by distance for perspective sorting, and
// by the camera's projection by default.
TEST_F(CameraRegistryTest, SortModeOfTheRenderLoop)
{
    Camera* camera = MakeCamera("camera", 0);
    struct Case
    {
        int mode;
        bool orthographic;
        bool byViewDepth;
    };
    const Case cases[] = {{0, false, false}, {0, true, true}, {1, true, false}, {2, false, true}};
    for (const Case& c : cases)
    {
        camera->SetTransparencySortMode(c.mode);
        camera->SetOrthographic(c.orthographic);
        PrepareRenderLoop(camera->GetRenderLoop(), false, false);
        EXPECT_EQ(camera->GetRenderLoop().sortByViewDepth, c.byViewDepth) << c.mode << " " << c.orthographic;
    }
}
} // namespace
