// The first level as the data builder bakes it, culled with its occlusion data: its static street end loaded
// from the built data by the engine's reader, awake as a level load leaves it, culled by a camera of the level's
// kind and drawn on the OpenGL ES 3 device.

#include <GLES3/gl3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Renderer/RenderersModule.h"
#include "Runtime/Shaders/Material.h"
#include "Tests/Runtime/Renderer/MeshRendererScenes.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"

namespace
{
// The device test's target with a depth buffer beside its colour, so that what stands behind is drawn behind.
class OcclusionPictureDevice : public GLES2DeviceTest
{
protected:
    int TargetWidth() const override { return 96; }
    int TargetHeight() const override { return 72; }
    void SetUp() override
    {
        GLES2DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        glGenRenderbuffers(1, &m_Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, TargetWidth(), TargetHeight());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }
    void TearDown() override
    {
        if (m_Depth != 0)
            glDeleteRenderbuffers(1, &m_Depth);
        GLES2DeviceTest::TearDown();
    }

private:
    GLuint m_Depth = 0;
};

// Where the first level's static street ends: eye height on the road just past the start sign, looking back
// down the street at the terrace across it.
const Vector3f kLookingBackPastTheStartSign(0, 3, -42);

class FirstLevelOcclusionTest : public MeshRendererScenes<OcclusionPictureDevice>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
        MeshRendererScenes::SetUp();
        if (HasFatalFailure())
            return;
        const RunResult built = RunCommand(kDataBuilderCommand + " --out '" + folder / "Data" + "'");
        ASSERT_EQ(built.status, 0) << built.output;
        for (const char* file :
             {"mainData", "sharedassets0.assets", kFirstLevelFile, kFirstLevelAssets, "orrin default resources"})
            ASSERT_TRUE(store.AddFile(file, ReadBytes(folder / (std::string("Data/") + file)))) << file;
        SetCameraWindowRect(Rectf(0, 0, float(TargetWidth()), float(TargetHeight())));
    }
    void TearDown() override
    {
        if (m_Camera != nullptr)
            DestroyObjectImmediately(&m_Camera->GetGameObject());
        // Static nodes keep their slots while the scene has occlusion data.
        SetManagerInSlot(kSceneSettingsSlot, nullptr);
        RendererScene& scene = GetRendererScene();
        scene.OcclusionDataChanged();
        scene.BeginCameraRender();
        for (MeshRenderer* renderer : m_Street)
            renderer->RemoveFromScene();
        // The store outlives the device: the meshes give their buffers back while it is there to take them.
        for (Mesh* mesh : m_Uploaded)
            mesh->ReleaseMainThreadResources();
        ClearCameraWindowRect();
        MeshRendererScenes::TearDown();
    }

    // The level's scene settings and the static renderers they list, each object made the scene's and woken as a
    // level load does, the hierarchy down from its root.
    std::vector<MeshRenderer*> LoadStaticStreet()
    {
        SceneSettings* settings = nullptr;
        for (const SerializedObjectEntry& entry : store.GetFile(kFirstLevelFile)->GetObjectTable())
            if (entry.classID == SceneSettings::kClassID)
                settings = dynamic_pptr_cast<SceneSettings>(store.Load(kFirstLevelFile, entry.localID));
        EXPECT_NE(settings, nullptr);
        if (settings == nullptr)
            return {};
        SetManagerInSlot(kSceneSettingsSlot, settings);
        settings->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_NE(settings->GetOcclusionData(), nullptr);
        std::vector<MeshRenderer*> renderers;
        for (int id : settings->GetStaticRendererIDs())
            if (auto* renderer = dynamic_pptr_cast<MeshRenderer>(store.LoadObjectByInstanceID(id)))
                renderers.push_back(renderer);
        std::vector<Orrin::GameObject*> gameObjects;
        for (MeshRenderer* renderer : renderers)
            for (Transform* at = renderer->GetGameObject().GetTransformComponent(); at != nullptr; at = at->GetParent())
                if (std::find(gameObjects.begin(), gameObjects.end(), &at->GetGameObject()) == gameObjects.end())
                    gameObjects.insert(gameObjects.begin(), &at->GetGameObject());
        // A level load detaches its objects from the file: they become the scene's.
        for (Orrin::GameObject* gameObject : gameObjects)
        {
            gameObject->SetIsPersistent(false);
            for (int i = 0; i < gameObject->GetComponentCount(); ++i)
                gameObject->GetComponentAtIndex(i)->SetIsPersistent(false);
        }
        for (Orrin::GameObject* gameObject : gameObjects)
        {
            gameObject->AwakeFromLoad(kDidLoadFromDisk);
            for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            {
                Orrin::Component* component = gameObject->GetComponentAtIndex(i);
                if (auto* filter = dynamic_pptr_cast<MeshFilter>(component))
                    if (Mesh* mesh = filter->GetSharedMesh())
                    {
                        mesh->AwakeFromLoad(kDidLoadFromDisk);
                        m_Uploaded.push_back(mesh);
                    }
                component->AwakeFromLoad(kDidLoadFromDisk);
            }
        }
        FlushRendererUpdates();
        m_Street = renderers;
        return renderers;
    }

    Camera& CameraAt(const Vector3f& position)
    {
        Orrin::GameObject* g = CreateGameObjectWithTransform("Occlusion View", true);
        g->GetTransformComponent()->SetPosition(position);
        g->GetTransformComponent()->SetRotation(Quaternionf(0, 1, 0, 0));
        m_Camera = static_cast<Camera*>(AddComponentToGameObject(g, Camera::kClassID));
        m_Camera->SetFarClipPlane(120.0f);
        m_Camera->SetAspect(float(TargetWidth()) / float(TargetHeight()));
        return *m_Camera;
    }

    // The cull's visible renderers drawn in a colour each, depth tested, over the road's grey.
    ImageRGBA8 Draw(const CullResults& results, const std::vector<MeshRenderer*>& street)
    {
        device->SetProjectionMatrix(m_Camera->GetProjectionMatrix());
        device->SetViewMatrix(m_Camera->GetWorldToCameraMatrix());
        this->Clear(0.45f, 0.45f, 0.45f);
        for (const VisibleNode& node : results.visibleNodes)
            for (size_t i = 0; i < street.size(); ++i)
                if (node.renderer == street[i])
                    MeshRendererScenes::Draw(*street[i]);
        return this->ReadBack();
    }
    // The visible renderers queued as the render loop queues them, one pass of one material: the frame's figures.
    GfxDeviceStats::Counters DrawBatched(const CullResults& results, Orrin::Material& material)
    {
        // The renderers' batch routines, which the renderers module installs in the player.
        GetRenderersModule().initialize();
        device->SetProjectionMatrix(m_Camera->GetProjectionMatrix());
        device->SetViewMatrix(m_Camera->GetWorldToCameraMatrix());
        this->Clear(0.45f, 0.45f, 0.45f);
        device->GetFrameStats().ResetFrameCounters();
        const VertexChannelMap* channels = material.SetPass(0);
        EXPECT_NE(channels, nullptr);
        DrawBatcher batcher;
        for (const VisibleNode& node : results.visibleNodes)
        {
            node.renderer->GetWorldAABB();
            const TransformInfo& info = node.renderer->GetTransformInfo();
            batcher.Add(node.renderer, node.renderer->GetSubsetIndex(0), channels, info.worldMatrix,
                        info.transformType);
        }
        batcher.Flush();
        SetDrawBatcherRenderers(nullptr);
        SetMeshSubsetDrawer(nullptr);
        return device->GetFrameStats().GetCounters();
    }
    Mesh* BuiltMesh(const std::string& name)
    {
        for (const char* file : {kFirstLevelFile, kFirstLevelAssets, "sharedassets0.assets", "orrin default resources"})
            for (const SerializedObjectEntry& entry : store.GetFile(file)->GetObjectTable())
                if (entry.classID == Mesh::kClassID)
                    if (auto* mesh = dynamic_pptr_cast<Mesh>(store.Load(file, entry.localID)))
                        if (name == mesh->GetName())
                        {
                            mesh->AwakeFromLoad(kDidLoadFromDisk);
                            m_Uploaded.push_back(mesh);
                            return mesh;
                        }
        return nullptr;
    }
    Orrin::Material* DepthTestedMaterial(const ColorRGBAf& color)
    {
        if (m_Shader == nullptr)
        {
            std::string text = WithMeshProgram(kMeshLitShader, kMeshLitProgram);
            text.replace(text.find("ZTest Always"), 12, "ZTest LEqual");
            m_Shader = MakeShader(text);
        }
        Orrin::Material* material = Orrin::Material::CreateMaterial(*m_Shader, 0);
        material->SetColor(FastPropertyName("_Color"), color);
        return material;
    }

    TempFolder folder;
    TestPersistentStore store;
    Camera* m_Camera = nullptr;
    Shader* m_Shader = nullptr;
    std::vector<MeshRenderer*> m_Street;
    std::vector<Mesh*> m_Uploaded;
};

std::vector<std::string> NamesOf(const CullResults& results)
{
    std::vector<std::string> names;
    for (const VisibleNode& node : results.visibleNodes)
        if (auto* renderer = dynamic_cast<const MeshRenderer*>(node.renderer))
            names.push_back(renderer->GetGameObject().GetName());
    return names;
}

// Looking back past the start sign, the terrace across the street hides the two towers behind it, so the baked data
// draws two renderers where the frustum alone draws four; the spire over the terrace stays. The picture is the
// same with and without the occlusion data, each renderer drawn in a colour of its own.
TEST_F(FirstLevelOcclusionTest, TheTerraceHidesTheTowersBehindIt)
{
    const std::vector<MeshRenderer*> street = LoadStaticStreet();
    ASSERT_EQ(street.size(), 4u);
    const ColorRGBAf colours[] = {{0.8f, 0.3f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.2f, 0.3f, 0.9f, 1},
                                  {0.9f, 0.9f, 0.2f, 1}};
    for (size_t i = 0; i < street.size(); ++i)
        street[i]->SetMaterialAtIndex(0, DepthTestedMaterial(colours[i])->GetInstanceID());
    Camera& camera = CameraAt(kLookingBackPastTheStartSign);
    ASSERT_TRUE(camera.GetOcclusionCulling());

    GetRendererScene().BeginCameraRender();
    CullResults occluded;
    camera.Cull(occluded);
    EXPECT_TRUE(occluded.sceneCull.useOcclusionCulling);
    EXPECT_EQ(NamesOf(occluded), (std::vector<std::string>{"Terrace", "Spire"}));
    const ImageRGBA8 withOcclusion = Draw(occluded, street);

    camera.SetOcclusionCulling(false);
    CullResults frustum;
    camera.Cull(frustum);
    EXPECT_EQ(NamesOf(frustum), (std::vector<std::string>{"Terrace", "Tower Left", "Tower Right", "Spire"}));
    const ImageRGBA8 frustumOnly = Draw(frustum, street);

    const ImageComparison same = CompareImages(withOcclusion, frustumOnly, 0);
    EXPECT_EQ(same.differingPixels, 0) << same.message;
    // The terrace and the spire are both in the picture.
    int terrace = 0, spire = 0;
    for (size_t i = 0; i + 3 < withOcclusion.pixels.size(); i += 4)
    {
        terrace += withOcclusion.pixels[i] > 2 * withOcclusion.pixels[i + 2];
        spire += withOcclusion.pixels[i] > 100 && withOcclusion.pixels[i + 2] < 60 && withOcclusion.pixels[i + 1] > 100;
    }
    EXPECT_GT(terrace, 200);
    EXPECT_GT(spire, 10);
}

// Marked static in the level, the street end's four cubes of one material are drawn from one combined mesh under
// the street's own transform: looking back past the start sign, the render loop's batcher draws all four in one
// call where the cubes' own meshes take four, and the picture is the same.
TEST_F(FirstLevelOcclusionTest, TheStaticStreetDrawsAsOneBatchWithTheSamePicture)
{
    const std::vector<MeshRenderer*> street = LoadStaticStreet();
    ASSERT_EQ(street.size(), 4u);
    Transform* streetEnd = street[0]->GetGameObject().GetTransformComponent()->GetParent();
    ASSERT_NE(streetEnd, nullptr);
    Mesh* combined = street[0]->GetMeshForRendering();
    ASSERT_NE(combined, nullptr);
    EXPECT_STREQ(combined->GetName(), "Street End Static Batch");
    EXPECT_EQ(combined->GetSubMeshCount(), 4u);
    for (size_t i = 0; i < street.size(); ++i)
    {
        EXPECT_EQ(street[i]->GetSubsetIndices(), std::vector<uint32_t>{uint32_t(i)});
        EXPECT_EQ(street[i]->GetStaticBatchIndex(), combined->GetInstanceID());
        EXPECT_EQ(&street[i]->GetTransform(), streetEnd);
    }
    Orrin::Material* material = DepthTestedMaterial(ColorRGBAf(0.8f, 0.5f, 0.3f, 1));
    for (MeshRenderer* renderer : street)
        renderer->SetMaterialAtIndex(0, material->GetInstanceID());
    Camera& camera = CameraAt(kLookingBackPastTheStartSign);
    camera.SetOcclusionCulling(false);
    GetRendererScene().BeginCameraRender();
    CullResults batched;
    camera.Cull(batched);
    ASSERT_EQ(NamesOf(batched), (std::vector<std::string>{"Terrace", "Tower Left", "Tower Right", "Spire"}));
    // Without batching on the fly, which would merge the cubes' own small meshes too.
    SetDynamicBatchingEnabled(false);
    const GfxDeviceStats::Counters together = DrawBatched(batched, *material);
    const ImageRGBA8 batchedPicture = this->ReadBack();
    EXPECT_EQ(together.drawCalls, 1);
    EXPECT_EQ(together.batchedDrawCalls, 4);
    int drawn = 0;
    for (size_t i = 0; i + 3 < batchedPicture.pixels.size(); i += 4)
        drawn += batchedPicture.pixels[i] > batchedPicture.pixels[i + 2] + 40;
    EXPECT_GT(drawn, 500);

    // The cubes' own mesh again: a renderer given another mesh leaves its batch.
    Mesh* cube = BuiltMesh("Cube.fbx");
    ASSERT_NE(cube, nullptr);
    for (MeshRenderer* renderer : street)
    {
        renderer->GetGameObject().QueryComponent<MeshFilter>()->SetSharedMesh(cube->GetInstanceID());
        EXPECT_FALSE(renderer->IsStaticBatched());
    }
    FlushRendererUpdates();
    CullResults own;
    camera.Cull(own);
    ASSERT_EQ(own.visibleNodes.size(), 4u);
    EXPECT_EQ(DrawBatched(own, *material).drawCalls, 4);
    SetDynamicBatchingEnabled(true);
    const ImageComparison same = CompareImages(batchedPicture, this->ReadBack(), 0);
    EXPECT_EQ(same.differingPixels, 0) << same.message;
}

// Occlusion data that the kit does not accept is refused with its reason and the level culls by the frustum
// alone: the level's own tome with one byte changed.
TEST_F(FirstLevelOcclusionTest, DamagedDataIsRefusedWithItsReason)
{
    std::vector<uint8_t> bytes = ReadBytes(folder / (std::string("Data/") + kFirstLevelFile));
    const std::string mark = "OCTM";
    const auto at = std::search(bytes.begin(), bytes.end(), mark.begin(), mark.end());
    ASSERT_NE(at, bytes.end());
    at[40] ^= 0x10;
    TestPersistentStore damaged;
    ASSERT_TRUE(damaged.AddFile(kFirstLevelFile, bytes));
    ASSERT_TRUE(damaged.AddFile(kFirstLevelAssets, ReadBytes(folder / (std::string("Data/") + kFirstLevelAssets))));
    LogCapture log;
    for (const SerializedObjectEntry& entry : damaged.GetFile(kFirstLevelFile)->GetObjectTable())
        if (entry.classID == SceneSettings::kClassID)
        {
            auto* settings = dynamic_pptr_cast<SceneSettings>(damaged.Load(kFirstLevelFile, entry.localID));
            ASSERT_NE(settings, nullptr);
            EXPECT_EQ(settings->GetOcclusionData(), nullptr);
            EXPECT_EQ(settings->GetStoredStaticRendererIDs().size(), 4u);
        }
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{"Loading deprecated Occlusion Culling is not supported. Please rebake the "
                                        "occlusion culling data.",
                                        "The scene's occlusion data was refused: its checksum does not match its "
                                        "bytes."}));
}
} // namespace
