#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"

namespace
{
// The bar's vertices skinned by hand: the right columns turned about the origin, the middle one halfway
// between its turned and unturned place.
std::vector<Vector3f> ExpectedBar(float degrees)
{
    const float a = degrees * 3.14159265f / 180.0f;
    std::vector<Vector3f> out;
    for (int column = 0; column < 5; ++column)
        for (float y : {-0.15f, 0.15f})
        {
            const Vector3f p(-0.8f + 0.4f * float(column), y, 0);
            const Vector3f turned(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), 0);
            out.push_back(column < 2 ? p : column == 2 ? (p + turned) * 0.5f : turned);
        }
    return out;
}

void ExpectNear(const std::vector<Vector3f>& actual, const std::vector<Vector3f>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(actual[i][k], expected[i][k], 1e-5f) << "vertex " << i << " axis " << k;
}

// Baking writes the bones' pose into another mesh, in the renderer's frame, whatever the root bone, with the
// source's colours as they are stored; the mesh's own vertices stay as they were.
TEST_F(RendererTest, BakedBarFollowsItsBones)
{
    SkinnedMeshRenderer* renderer = MakeBentBar(40.0f);
    renderer->SetRootBone(renderer->GetGameObject().GetTransformComponent()->GetChild(1)->GetInstanceID());
    renderer->GetCachedMesh()->SetColorsInDeviceLayout(true);
    Mesh* baked = MakeQuadMesh();
    renderer->BakeMesh(*baked);
    EXPECT_TRUE(baked->GetColorsInDeviceLayout());
    std::vector<Vector3f> vertices(baked->GetVertexCount());
    baked->GetVertices(vertices.data());
    ExpectNear(vertices, ExpectedBar(40.0f));
    EXPECT_TRUE(baked->GetSkin().empty());
    EXPECT_EQ(baked->GetTotalIndexCount(), 24u);

    std::vector<Vector3f> source(renderer->GetCachedMesh()->GetVertexCount());
    renderer->GetCachedMesh()->GetVertices(source.data());
    ExpectNear(source, ExpectedBar(0.0f));
}

// Drawing skins into the renderer's own buffer first when the frame's pass did not; one draw follows.
TEST_F(RendererTest, SkinnedRendererSkinsBeforeItsFirstDraw)
{
    SkinnedMeshRenderer* renderer = MakeBentBar(30.0f);
    VertexChannelMap channels;
    channels.Bind(0, kShaderInputVertex);
    const size_t before = device.GetCalls().size();
    renderer->Render(7, channels);
    ASSERT_NE(renderer->GetVertexBuffer(), nullptr);
    int draws = 0;
    for (size_t i = before; i < device.GetCalls().size(); ++i)
        draws += device.GetCalls()[i].call == NullGfxCall::Draw;
    EXPECT_EQ(draws, 1);
}

// A null device that skins "on the GPU": its info keeps what the renderer set up and counts the uploads.
class RecordedSkinningInfo : public GPUSkinningInfo
{
public:
    void UpdateSourceData(const void* vertices, const void* influences, bool) override
    {
        sourceUploads += vertices != nullptr && influences != nullptr;
    }
    void UpdateSourceBones(int count, const Matrix4x4f*) override { boneCount = count; }
    int SkinMesh(bool) override
    {
        ++skins;
        return 0;
    }
    int sourceUploads = 0, boneCount = 0, skins = 0;
};

class GpuSkinningNullDevice : public NullGfxDevice
{
public:
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return last = new RecordedSkinningInfo; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override { delete info; }
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override { info->SkinMesh(lastThisFrame); }
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* influences, bool dirty) override
    {
        info->UpdateSourceData(vertices, influences, dirty);
    }
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int count, const Matrix4x4f* poses) override
    {
        info->UpdateSourceBones(count, poses);
    }
    RecordedSkinningInfo* last = nullptr;
};

// The player settings let the renderers skin on the GPU.
class GpuSkinnedRendererTest : public testing::Test, public RendererWorld
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&device);
        settings = CreateObjectFromCode<PlayerSettings>();
        settings->gpuSkinning = true;
        SetManagerInSlot(kPlayerSettingsSlot, settings);
    }
    void TearDown() override
    {
        Clear();
        SetManagerInSlot(kPlayerSettingsSlot, nullptr);
        DestroyObjectImmediately(settings);
        SetGfxDevice(nullptr);
    }

    GpuSkinningNullDevice device;
    PlayerSettings* settings = nullptr;
};

// The device's skinning is told the mesh (its vertices, stream, bones per vertex) and skins into the buffer the
// renderer draws, also after a first skin on the CPU before the first draw; the source goes up once.
TEST_F(GpuSkinnedRendererTest, DeviceSkinsIntoTheDrawnBufferAfterACPUSkin)
{
    SkinnedMeshRenderer* renderer = MakeBentBar(30.0f);
    ASSERT_NE(device.last, nullptr);
    VertexChannelMap channels;
    channels.Bind(0, kShaderInputVertex);
    renderer->Render(0, channels);
    EXPECT_EQ(device.last->skins, 0);
    renderer->BecameVisible();
    const int vertices = int(renderer->GetCachedMesh()->GetVertexCount());
    for (int frame = 0; frame < 2; ++frame)
    {
        device.ResetFrameStats();
        UpdateSkinnedMeshes();
        // Each skin counts as a draw of its vertices.
        const GfxDeviceStats::Counters& counters = device.GetFrameStats().GetCounters();
        EXPECT_EQ(counters.drawCalls, 1);
        EXPECT_EQ(counters.triangles, vertices);
        EXPECT_EQ(counters.trianglesSent, vertices);
        EXPECT_EQ(counters.vertices, vertices);
    }
    const RecordedSkinningInfo& info = *device.last;
    EXPECT_EQ(info.skins, 2);
    EXPECT_EQ(info.sourceUploads, 1);
    EXPECT_EQ(info.boneCount, 2);
    EXPECT_EQ(info.GetVertexCount(), int(renderer->GetCachedMesh()->GetVertexCount()));
    EXPECT_EQ(info.GetBonesPerVertex(), 2);
    EXPECT_EQ(info.GetChannelMask() & 1, 1);
    EXPECT_EQ(info.GetSourceStride(), int(renderer->GetCachedMesh()->GetVertexData().GetStream(0).stride));
    ASSERT_NE(renderer->GetVertexBuffer(), nullptr);
    EXPECT_EQ(info.GetDestinationVBO(), renderer->GetVertexBuffer());

    // Without the player setting the frame's skin is done on the CPU, into a buffer of its own: the device's
    // skinning lets go of the one it wrote.
    settings->gpuSkinning = false;
    UpdateSkinnedMeshes();
    EXPECT_EQ(info.skins, 2);
    EXPECT_EQ(info.GetDestinationVBO(), nullptr);
}

// Only visible, enabled renderers on active objects are in the frame's skinning list.
TEST_F(RendererTest, VisibleListFollowsVisibilityAndActivity)
{
    SkinnedMeshRenderer* renderer = MakeBentBar(10.0f);
    FlushRendererUpdates();
    EXPECT_FALSE(renderer->IsInVisibleList());
    renderer->BecameVisible();
    EXPECT_TRUE(renderer->IsInVisibleList());
    UpdateSkinnedMeshes();
    EXPECT_NE(renderer->GetVertexBuffer(), nullptr);
    renderer->GetGameObject().SetActive(false);
    EXPECT_FALSE(renderer->IsInVisibleList());
    EXPECT_TRUE(SkinnedMeshRenderer::GetVisibleList().empty());
}

// Weights: writing past a fresh array grows it to the channel count; past the channels is refused with the
// message; reading outside answers 0.
TEST_F(RendererTest, BlendShapeWeightsAndTheirRefusal)
{
    SkinnedMeshRenderer* renderer = MakeBentBar(0.0f);
    LogCapture log;
    renderer->SetBlendShapeWeight(0, 50.0f);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Array index (0) is out of bounds (size=0)"});
    EXPECT_EQ(renderer->GetBlendShapeWeight(3), 0.0f);
}

// Bounds: a root bone refreshes the renderer on every flush; bounds set by script stay until changed.
TEST_F(RendererTest, SkinnedBoundsAndRefresh)
{
    SkinnedMeshRenderer* renderer = MakeBentBar(90.0f);
    FlushRendererUpdates();
    EXPECT_FALSE(renderer->IsInUpdateList());
    const AABB computed = renderer->GetLocalAABB();
    EXPECT_FALSE(renderer->IsAABBDirty());
    // The turned half stands up: the box reaches x = -0.8 and y = 0.8.
    EXPECT_NEAR(computed.GetMin().x, -0.8f, 1e-4f);
    EXPECT_NEAR(computed.GetMax().y, 0.8f, 1e-4f);

    renderer->SetRootBone(renderer->GetGameObject().GetTransformComponent()->GetInstanceID());
    renderer->SetInUpdateList(true);
    FlushRendererUpdates();
    EXPECT_TRUE(renderer->IsInUpdateList());

    const AABB box(Vector3f(1, 2, 3), Vector3f(1, 1, 1));
    renderer->SetLocalAABB(box);
    renderer->TransformChanged();
    EXPECT_EQ(renderer->GetLocalAABB().GetCenter(), box.GetCenter());
}

// Bones per vertex other than 1 make the renderer's transform type carry the non-uniform bit.
TEST_F(RendererTest, SkinQualitySetsTheTransformType)
{
    SkinnedMeshRenderer* renderer = MakeBentBar(0.0f);
    for (int quality : {1, 2, 4})
    {
        renderer->SetQuality(quality);
        renderer->TransformChanged();
        renderer->GetWorldAABB();
        EXPECT_EQ((renderer->GetTransformInfo().transformType & kNonUniformScaleTransform) != 0, quality != 1)
            << quality;
    }
}

// A mesh with neither skin nor blend shapes is refused at draw time.
TEST_F(RendererTest, SkinnedRendererNeedsSkinOrBlendShapes)
{
    SkinnedMeshRenderer* renderer = MakeBentBar(0.0f);
    renderer->SetMesh(MakeQuadMesh()->GetInstanceID());
    VertexChannelMap channels;
    LogCapture log;
    renderer->Render(0, channels);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"SkinnedMeshRenderer requires a mesh with skinning or blendshape information."});
}
} // namespace
