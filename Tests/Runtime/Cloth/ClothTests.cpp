#include "Tests/Support/PhysicsSceneTest.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/Physics/PhysicsCloth.h"
#include "Runtime/Cloth/ClothRenderer.h"
#include "Runtime/Cloth/InteractiveCloth.h"
#include "Runtime/Cloth/SkinnedCloth.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A vertex buffer that keeps what is written into it.
class KeptVBO : public VBO
{
public:
    void UpdateVertexData(const VertexBufferData& data) override
    {
        stride = data.streams[0].stride;
        count = data.vertexCount;
        mask = data.streams[0].channelMask;
        bytes.assign(size_t(stride) * count, 0);
    }
    void UpdateIndexData(const uint16_t*, int indexCount) override { indices = indexCount; }
    void DrawVBO(const VertexChannelMap&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override
    {
        ++draws;
    }
    void DrawCustomIndexed(const VertexChannelMap&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                           uint32_t) override
    {
    }
    bool MapVertexStream(VertexStreamData& out, unsigned) override
    {
        out.buffer = bytes.data();
        out.stride = stride;
        out.vertexCount = count;
        out.channelMask = mask;
        return true;
    }
    void UnmapVertexStream(unsigned) override {}
    int GetRuntimeMemorySize() const override { return int(bytes.size()); }

    std::vector<uint8_t> bytes;
    uint32_t stride = 0, count = 0, mask = 0;
    int indices = 0, draws = 0;
};

class KeptVBODevice : public NullGfxDevice
{
public:
    VBO* CreateVBO() override
    {
        last = new KeptVBO;
        RegisterVBO(*this, *last);
        return last;
    }
    KeptVBO* last = nullptr;
};

class ClothTest : public PhysicsSceneTest
{
protected:
    void SetUp() override
    {
        PhysicsSceneTest::SetUp();
        RegisterTestClasses<Orrin::InteractiveCloth, ClothRenderer, Orrin::SkinnedCloth, SkinnedMeshRenderer>();
        // Once per process, as the class initialisation runs it: the cloths' random generator starts again.
        static const bool started = (Orrin::Cloth::InitializeClass(), true);
        (void)started;
    }

    // n x n vertices over a square of the size in the XZ plane, centred at the origin, with texture coordinates.
    Mesh* MakeGrid(int n, float size)
    {
        std::vector<Vector3f> vertices;
        std::vector<float> uvs;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
            {
                vertices.push_back(Vector3f(size * (float(x) / (n - 1) - 0.5f), 0, size * (float(z) / (n - 1) - 0.5f)));
                uvs.push_back(float(x) / (n - 1));
                uvs.push_back(float(z) / (n - 1));
            }
        std::vector<int32_t> indices;
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x)
            {
                const int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        Mesh* mesh = MakeMesh(vertices, indices);
        mesh->SetUv(0, uvs.data(), uint32_t(vertices.size()));
        const std::vector<Vector3f> normals(vertices.size(), Vector3f(0, 1, 0));
        mesh->SetNormals(normals.data(), uint32_t(normals.size()));
        return mesh;
    }
    // A closed box of eight corners.
    Mesh* MakeBoxMesh(float half)
    {
        std::vector<Vector3f> v;
        for (int i = 0; i < 8; ++i)
            v.push_back(Vector3f(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half));
        return MakeMesh(v, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                            2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    }
    Orrin::InteractiveCloth* MakeCloth(Mesh* mesh, const Vector3f& position, const char* name = "Cloth")
    {
        Orrin::GameObject* go = MakeAt(name, position);
        auto* cloth = Add<Orrin::InteractiveCloth>(go);
        cloth->SetMesh(mesh);
        cloth->Create();
        return cloth;
    }
    static bool AllFinite(const std::vector<Vector3f>& points, uint32_t count)
    {
        for (uint32_t i = 0; i < count && i < points.size(); ++i)
            if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z))
                return false;
        return true;
    }
};

// The cloth class hooks the generator's restart into the level-loaded row, so every level draws the same random
// accelerations; its clean-up takes the hook away.
TEST_F(ClothTest, LoadedLevelRestartsTheGenerator)
{
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ResetClothRandom();
    const float first = ClothRandomUnit();
    const float second = ClothRandomUnit();
    loaded.Invoke();
    EXPECT_EQ(ClothRandomUnit(), first);

    Orrin::Cloth::CleanupClass();
    ResetClothRandom();
    ClothRandomUnit();
    loaded.Invoke();
    EXPECT_EQ(ClothRandomUnit(), second);
    Orrin::Cloth::InitializeClass();
}

// A 20 x 20 cloth held at two corners by colliders hangs under gravity and comes to rest: finite everywhere,
// pinned where held, the free edge below the held one, and no edge stretched far past its rest length.
TEST_F(ClothTest, HangsFromTwoAttachments)
{
    const int n = 20;
    const float size = 2.0f, rest = size / (n - 1);
    Mesh* mesh = MakeGrid(n, size);
    Orrin::GameObject* left = MakeAt("Left", Vector3f(-1, 5, -1));
    Orrin::GameObject* right = MakeAt("Right", Vector3f(1, 5, -1));
    AddBox(left, Vector3f(0.15f, 0.15f, 0.15f));
    AddBox(right, Vector3f(0.15f, 0.15f, 0.15f));
    Orrin::GameObject* go = MakeAt("Cloth", Vector3f(0, 5, 0));
    auto* cloth = Add<Orrin::InteractiveCloth>(go);
    cloth->SetMesh(mesh);
    cloth->SetDamping(0.5f);
    cloth->AttachToCollider(left->QueryComponent<Collider>(), false, false);
    cloth->AttachToCollider(right->QueryComponent<Collider>(), false, false);
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_GT(cloth->GetKitCloth()->GetAttachedParticleCount(), 1);

    Step(300);
    cloth->UpdateRenderData();
    const std::vector<Vector3f>& p = cloth->GetSimulationPositions();
    ASSERT_EQ(cloth->GetProcessedVertexCount(), uint32_t(n * n));
    ASSERT_TRUE(AllFinite(p, n * n));
    EXPECT_NEAR(p[0].y, 5.0f, 0.1f);
    EXPECT_NEAR(p[n - 1].y, 5.0f, 0.1f);
    EXPECT_LT(p[n * (n - 1) + n / 2].y, 5.0f - 1.0f);
    float longest = 0;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x + 1 < n; ++x)
        {
            longest = std::max(longest, Magnitude(p[z * n + x + 1] - p[z * n + x]));
            longest = std::max(longest, Magnitude(p[x * n + z] - p[(x + 1) * n + z]));
        }
    EXPECT_LT(longest, rest * 1.3f);
    // At rest: another second moves nothing far.
    const Vector3f bottom = p[n * (n - 1) + n / 2];
    Step(50);
    cloth->UpdateRenderData();
    EXPECT_LT(Magnitude(cloth->GetSimulationPositions()[n * (n - 1) + n / 2] - bottom), 0.05f);
}

// An attachment made tearable lets go of its particles once their edges stretch past the attachment tear factor
// (0.1: the kit's 1.1): a post snatched upwards leaves the cloth behind; one that is not tearable drags it along,
// and a post that stays holds it.
TEST_F(ClothTest, TearableAttachmentsLetGoWhenStretched)
{
    struct Case
    {
        bool tearable;
        bool snatched;
        bool letsGo;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "tearable " << c.tearable << ", snatched " << c.snatched);
        // The post holds the left edge but its corners.
        Orrin::GameObject* post = MakeAt("Post", Vector3f(-1, 5, 0));
        AddBox(post, Vector3f(0.15f, 0.15f, 1.5f));
        AddBody(post)->SetIsKinematic(true);
        Orrin::GameObject* go = MakeAt("Cloth", Vector3f(0, 5, 0));
        auto* cloth = Add<Orrin::InteractiveCloth>(go);
        cloth->SetMesh(MakeGrid(8, 2));
        cloth->SetDamping(0.5f);
        cloth->SetAttachmentTearFactor(0.1f);
        cloth->AttachToCollider(post->QueryComponent<Collider>(), false, c.tearable);
        cloth->Create();
        ASSERT_NE(cloth->GetKitCloth(), nullptr);
        const int attached = cloth->GetKitCloth()->GetAttachedParticleCount();
        ASSERT_EQ(attached, 6);
        float height = 5;
        for (int i = 0; i < 30; ++i)
        {
            if (c.snatched)
                T(post).SetPosition(Vector3f(-1, height += 0.2f, 0));
            Step();
        }
        cloth->UpdateRenderData();
        const std::vector<Vector3f>& p = cloth->GetSimulationPositions();
        ASSERT_TRUE(AllFinite(p, cloth->GetProcessedVertexCount()));
        // The left edge's middle particle.
        const float held = p[8 * 4].y;
        EXPECT_EQ(cloth->GetKitCloth()->GetAttachedParticleCount(), c.letsGo ? 0 : attached);
        if (c.letsGo)
            EXPECT_LT(held, height - 3.0f);
        else
            EXPECT_NEAR(held, height, 0.05f);
        DestroyAllGameObjects();
    }
}

// A level's colliders may awake after the cloth hung from them: one without its shape when the cloth is made is
// tried again at the next fixed step, once; a collider still without one then stays unattached.
TEST_F(ClothTest, AttachesToCollidersThatAwakeAfterIt)
{
    Orrin::GameObject* post = MakeAt("Post", Vector3f(-1, 5, -1));
    Orrin::GameObject* late = MakeAt("Late", Vector3f(1, 5, -1));
    post->SetActive(false);
    late->SetActive(false);
    AddBox(post, Vector3f(0.15f, 0.15f, 0.15f));
    AddBox(late, Vector3f(0.15f, 0.15f, 0.15f));
    ASSERT_EQ(post->QueryComponent<Collider>()->GetShape(), nullptr);
    Orrin::GameObject* go = MakeAt("Cloth", Vector3f(0, 5, 0));
    auto* cloth = Add<Orrin::InteractiveCloth>(go);
    cloth->SetMesh(MakeGrid(5, 2));
    cloth->AttachToCollider(post->QueryComponent<Collider>(), false, false);
    cloth->AttachToCollider(late->QueryComponent<Collider>(), false, false);
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->GetAttachedParticleCount(), 0);

    post->SetActive(true);
    ASSERT_NE(post->QueryComponent<Collider>()->GetShape(), nullptr);
    cloth->FixedUpdate();
    const int attached = cloth->GetKitCloth()->GetAttachedParticleCount();
    EXPECT_GT(attached, 0);
    late->SetActive(true);
    cloth->FixedUpdate();
    EXPECT_EQ(cloth->GetKitCloth()->GetAttachedParticleCount(), attached);
}

// A closed cloth holds its pressure until it first tears; torn, by its top pulled away from its base, the
// pressure stays off even when set again, and the new particles come from the ones they were torn from.
TEST_F(ClothTest, PressureUntilTheFirstTear)
{
    Orrin::GameObject* base = MakeAt("Base", Vector3f(0, 4.5f, 0));
    AddBox(base, Vector3f(2, 0.2f, 2));
    Orrin::GameObject* lift = MakeAt("Lift", Vector3f(0, 5.5f, 0));
    AddBox(lift, Vector3f(2, 0.2f, 2));
    AddBody(lift)->SetIsKinematic(true);
    Orrin::GameObject* go = MakeAt("Cloth", Vector3f(0, 5, 0));
    auto* cloth = Add<Orrin::InteractiveCloth>(go);
    cloth->SetMesh(MakeBoxMesh(0.5f));
    cloth->SetPressure(1);
    cloth->SetTearFactor(0.2f);
    cloth->AttachToCollider(base->QueryComponent<Collider>(), false, false);
    cloth->AttachToCollider(lift->QueryComponent<Collider>(), false, false);
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->GetAttachedParticleCount(), 8);
    EXPECT_NE(cloth->GetKitCloth()->GetFlags() & kPhysicsClothPressure, 0u);
    float height = 5.5f;
    for (int i = 0; i < 100 && !cloth->IsTorn(); ++i)
    {
        EXPECT_NE(cloth->GetKitCloth()->GetFlags() & kPhysicsClothPressure, 0u);
        height += 0.02f;
        T(lift).SetPosition(Vector3f(0, height, 0));
        Step();
        cloth->UpdateRenderData();
    }
    ASSERT_TRUE(cloth->IsTorn());
    EXPECT_LT(height, 5.5f + 0.5f);
    EXPECT_GT(cloth->GetProcessedVertexCount(), 8u);
    EXPECT_EQ(cloth->GetKitCloth()->GetFlags() & kPhysicsClothPressure, 0u);
    cloth->SetPressure(2);
    EXPECT_EQ(cloth->GetKitCloth()->GetFlags() & kPhysicsClothPressure, 0u);
    ASSERT_TRUE(AllFinite(cloth->GetSimulationPositions(), cloth->GetProcessedVertexCount()));
}

// A tear factor turned on re-makes the cloth with room to tear; a density of no mass is refused with a message
// and the least one the kit takes is used, so the cloth is made again rather than lost.
TEST_F(ClothTest, ParametersThatRemakeTheCloth)
{
    Orrin::InteractiveCloth* cloth = MakeCloth(MakeGrid(4, 1), Vector3f(0, 0, 0));
    PhysicsCloth* before = cloth->GetKitCloth();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->GetFlags() & kPhysicsClothTearable, 0u);
    cloth->SetTearFactor(0.5f);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_NE(cloth->GetKitCloth()->GetFlags() & kPhysicsClothTearable, 0u);
    EXPECT_EQ(cloth->GetKitCloth()->GetTearFactor(), 1.5f);
    EXPECT_TRUE(cloth->GetKitCloth()->GetClothMesh()->IsTearable());

    for (const float density : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        LogCapture log;
        cloth->SetDensity(density);
        EXPECT_TRUE(log.Contains("value must be greater than 0")) << density;
        EXPECT_GT(cloth->GetDensity(), 0.0f) << density;
        ASSERT_NE(cloth->GetKitCloth(), nullptr) << density;
        EXPECT_EQ(cloth->GetKitCloth()->GetDensity(), cloth->GetDensity());
    }

    // A density of 0 in data, met when the cloth is first made.
    auto* loaded = Add<Orrin::InteractiveCloth>(MakeAt("Loaded", Vector3f(0, 2, 0)));
    TextNode fields;
    fields.Add("m_Density") = TextNode::MakeScalar("0");
    TextReadTransfer transfer(fields, "Cloth.prefab", nullptr);
    transfer.SetRootTypeName(loaded->GetClassName());
    loaded->ReadText(transfer);
    ASSERT_EQ(loaded->GetDensity(), 0.0f);
    loaded->SetMesh(MakeGrid(4, 1));
    LogCapture log;
    loaded->Create();
    EXPECT_TRUE(log.Contains("value must be greater than 0"));
    ASSERT_NE(loaded->GetKitCloth(), nullptr);
    EXPECT_GT(loaded->GetKitCloth()->GetDensity(), 0.0f);
}

// Seam duplicates that differ in their texture coordinates keep render buffers of their own; identical ones are
// welded and drawn from the simulation. Duplicates that come before vertices of their own keep them too: the
// simulation's order is no longer the mesh's.
TEST_F(ClothTest, SeamsAndTheRenderBuffers)
{
    struct Case
    {
        const char* name;
        bool duplicatesLast;
        bool seamUV;
        bool ownBuffers;
    };
    const Case cases[] = {
        {"seam of other texture coordinates", true, true, true},
        {"identical duplicates", true, false, false},
        {"identical duplicates before the rest", false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Two quads side by side; the second repeats the first's right edge.
        std::vector<Vector3f> v = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 0}, {2, 0, 1}, {1, 0, 0}, {1, 0, 1}};
        std::vector<float> uvs = {0, 0, 0.5f, 0, 0, 1, 0.5f, 1, 1, 0, 1, 1, 0.5f, 0, 0.5f, 1};
        std::vector<int32_t> triangles = {0, 2, 1, 1, 2, 3, 6, 7, 4, 4, 7, 5};
        if (!c.duplicatesLast)
        {
            std::swap(v[4], v[6]);
            std::swap(v[5], v[7]);
            std::swap(uvs[8], uvs[12]);
            std::swap(uvs[10], uvs[14]);
            triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 6, 5, 7};
        }
        if (c.seamUV)
            uvs[12] = 0.75f;
        Mesh* mesh = MakeMesh(v, triangles);
        mesh->SetUv(0, uvs.data(), 8);
        Orrin::InteractiveCloth* cloth = MakeCloth(mesh, Vector3f(0, 0, 0));
        ASSERT_NE(cloth->GetKitCloth(), nullptr);
        EXPECT_EQ(cloth->GetKitCloth()->GetParticleCount(), 6);
        Step();
        cloth->UpdateRenderData();
        EXPECT_EQ(&cloth->GetRenderPositions() != &cloth->GetSimulationPositions(), c.ownBuffers);
        EXPECT_EQ(cloth->GetRenderVertexCount(), c.ownBuffers ? 8u : 6u);
        // Each drawn vertex sits where its simulated particle is.
        const std::vector<uint16_t>& remap = cloth->GetVertexRemap();
        for (size_t i = 0; c.ownBuffers && i < remap.size(); ++i)
            EXPECT_EQ(cloth->GetRenderPositions()[i], cloth->GetSimulationPositions()[remap[i]]);
        DestroyAllGameObjects();
    }
}

// The renderer draws what the last step wrote: one upload however often it draws between steps while the mesh has
// every channel asked for, again at each draw while it lacks one (recorded as missing); opaque white without
// colours; hidden, it pauses the cloth once, and shown, gives the pause back.
TEST_F(ClothTest, RendererUploadsAndPauses)
{
    KeptVBODevice device;
    SetGfxDevice(&device);
    Orrin::InteractiveCloth* cloth = MakeCloth(MakeGrid(5, 1), Vector3f(0, 2, 0));
    auto* renderer = Add<ClothRenderer>(&cloth->GetGameObject());
    ASSERT_NE(device.last, nullptr);
    VertexChannelMap channels;
    channels.sourceMap = ClothRenderer::kChannelPosition | ClothRenderer::kChannelNormal |
                         ClothRenderer::kChannelColor | ClothRenderer::kChannelUV0 | ClothRenderer::kChannelUV1;
    Step();
    for (int i = 0; i < 3; ++i)
        renderer->Render(0, channels);
    EXPECT_EQ(renderer->GetUploadCount(), 3) << "the missing channel is asked for again";
    EXPECT_EQ(device.last->draws, 3);
    EXPECT_EQ(renderer->GetMissingChannels(), uint32_t(ClothRenderer::kChannelUV1));
    ASSERT_EQ(device.last->count, 25u);
    // Position, normal, colour, first texture coordinates.
    ASSERT_EQ(device.last->stride, 12u + 12u + 4u + 8u);
    for (uint32_t i = 0; i < device.last->count; ++i)
        EXPECT_EQ(std::memcmp(&device.last->bytes[i * device.last->stride + 24], "\xff\xff\xff\xff", 4), 0);
    channels.sourceMap &= ~uint32_t(ClothRenderer::kChannelUV1);
    Step();
    renderer->Render(0, channels);
    renderer->Render(0, channels);
    EXPECT_EQ(renderer->GetUploadCount(), 4);

    const int pauses = cloth->GetPauseCount();
    for (int cycle = 0; cycle < 2; ++cycle)
    {
        renderer->BecameInvisible();
        renderer->BecameInvisible();
        EXPECT_EQ(cloth->GetPauseCount(), pauses + 1);
        EXPECT_TRUE(cloth->GetKitCloth()->IsSleeping());
        renderer->BecameVisible();
        EXPECT_EQ(cloth->GetPauseCount(), pauses);
    }
    renderer->SetPauseWhenNotVisible(false);
    renderer->BecameInvisible();
    EXPECT_EQ(cloth->GetPauseCount(), pauses);
    DestroyAllGameObjects();
    SetGfxDevice(nullptr);
}

// A cloth disabled when it wakes counts that pause, so enabling it gives the count back to zero and a hidden
// renderer pauses it again.
TEST_F(ClothTest, DisabledAtAwakeCountsItsPause)
{
    Orrin::GameObject* go = MakeAt("Cloth", Vector3f(0, 0, 0));
    auto* cloth = Add<Orrin::InteractiveCloth>(go);
    cloth->SetMesh(MakeGrid(4, 1));
    cloth->SetEnabled(false);
    cloth->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetPauseCount(), 1);
    cloth->SetEnabled(true);
    EXPECT_EQ(cloth->GetPauseCount(), 0);
    cloth->ChangePauseCount(true);
    EXPECT_TRUE(cloth->GetKitCloth()->IsSleeping());
}
// A skinned cloth on a renderer's mesh of 20 vertices, fed by hand as the renderer's skinning feeds it.
class SkinnedClothTest : public ClothTest
{
protected:
    void SetUp() override
    {
        ClothTest::SetUp();
        SkinnedMeshRenderer::InitializeClass();
        Orrin::GameObject* go = MakeAt("Skin", Vector3f(0, 0, 0));
        renderer = Add<SkinnedMeshRenderer>(go);
        // Five rows of four, facing up: the grid above has sixteen.
        std::vector<Vector3f> v;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c)
                v.push_back(Vector3f(float(c) / 3 - 0.5f, 0, float(r) / 4 - 0.5f));
        std::vector<int32_t> triangles;
        for (int r = 0; r + 1 < 5; ++r)
            for (int c = 0; c + 1 < 4; ++c)
            {
                const int a = r * 4 + c;
                triangles.insert(triangles.end(), {a, a + 4, a + 1, a + 1, a + 4, a + 5});
            }
        Mesh* mesh = MakeMesh(v, triangles);
        const std::vector<Vector3f> normals(v.size(), Vector3f(0, 1, 0));
        mesh->SetNormals(normals.data(), uint32_t(normals.size()));
        renderer->SetMesh(mesh->GetInstanceID());
        cloth = Add<Orrin::SkinnedCloth>(go);
        cloth->Create();
    }
    // The renderer's skinned vertices as a buffer of positions and normals, each moved by the offset.
    std::vector<float> Skinned(const Vector3f& offset)
    {
        std::vector<Vector3f> v(20);
        renderer->GetMesh()->GetVertices(v.data());
        std::vector<float> buffer;
        for (const Vector3f& p : v)
            buffer.insert(buffer.end(), {p.x + offset.x, p.y + offset.y, p.z + offset.z, 0, 1, 0});
        return buffer;
    }

    SkinnedMeshRenderer* renderer = nullptr;
    Orrin::SkinnedCloth* cloth = nullptr;
};

// The coefficients follow the particles, cut or extended with the defaults; the cloth lives in a cloth scene
// of its own and drives its renderer.
TEST_F(SkinnedClothTest, CoefficientsPerParticle)
{
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_NE(cloth->GetKitScene(), GetMainScene());
    EXPECT_EQ(renderer->GetClothInstanceID(), cloth->GetInstanceID());
    EXPECT_EQ(cloth->GetProcessedVertexCount(), 20u);
    cloth->GetCoefficients().assign(30, ClothConstrainCoefficients{1, 2, 3, 4});
    cloth->ApplyCoefficients();
    EXPECT_EQ(cloth->GetCoefficients().size(), 20u);
    cloth->GetCoefficients().resize(10);
    cloth->ApplyCoefficients();
    ASSERT_EQ(cloth->GetCoefficients().size(), 20u);
    const ClothConstrainCoefficients& added = cloth->GetCoefficients()[15];
    EXPECT_EQ(added.maxDistance, 0.05f);
    EXPECT_EQ(added.maxDistanceBias, 0.0f);
    EXPECT_EQ(added.collisionSphereRadius, 0.5f);
    EXPECT_EQ(added.collisionSphereDistance, 0.0f);
    EXPECT_EQ(cloth->GetCoefficients()[5].maxDistance, 1.0f);
}

// The scenes rebuilt after a level unload take the cloth scenes with them: the skinned cloth hears that its kit
// cloth went, so its release touches nothing of the scene that went.
TEST_F(SkinnedClothTest, SceneRebuildForgetsTheKitCloth)
{
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    PhysicsManager::ResetScenesAfterUnload();
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitScene(), nullptr);
    cloth->Release();
}

// Fed after enabling, every particle is put on its skinned position and held there until the fade lets it
// move; the step writes the simulated vertices back into the buffer, the normals only when they were fed. The
// fade reaches the full distances after a tenth of a second.
TEST_F(SkinnedClothTest, FeedAndWriteBack)
{
    const float dt = StartFrameClock(0.05);
    ASSERT_GT(dt, 0.0f);
    std::vector<float> buffer = Skinned(Vector3f(0, 1, 0));
    const std::vector<float> fed = buffer;
    cloth->SetSkinnedVertices(buffer.data(), buffer.data() + 3, nullptr, 24);
    PhysicsManager::SimulateCloth();
    for (size_t i = 0; i < buffer.size(); i += 6)
    {
        EXPECT_NEAR(buffer[i + 1], fed[i + 1], 1e-4f);
        EXPECT_NEAR(buffer[i + 4], 1.0f, 1e-3f);
    }

    std::vector<float> bare = Skinned(Vector3f(0, 1, 0));
    for (size_t i = 0; i < bare.size(); i += 6)
        bare[i + 4] = 7;
    cloth->SetSkinnedVertices(bare.data(), nullptr, nullptr, 24);
    PhysicsManager::SimulateCloth();
    for (size_t i = 0; i < bare.size(); i += 6)
        EXPECT_EQ(bare[i + 4], 7.0f);

    EXPECT_EQ(cloth->GetBlend(), 0.0f);
    cloth->LateUpdate();
    EXPECT_NEAR(cloth->GetBlend(), dt / 0.1f, 1e-5f);
    for (int i = 0; i < 3; ++i)
    {
        AdvanceFrame();
        cloth->LateUpdate();
    }
    EXPECT_EQ(cloth->GetBlend(), 1.0f);
    // Free to move now, the particles fall from their targets, within the distance allowed.
    cloth->SetSkinnedVertices(buffer.data(), buffer.data() + 3, nullptr, 24);
    for (int i = 0; i < 20; ++i)
        PhysicsManager::SimulateCloth();
    for (size_t i = 0; i < buffer.size(); i += 6)
    {
        EXPECT_LT(buffer[i + 1], fed[i + 1] - 0.01f);
        EXPECT_GT(buffer[i + 1], fed[i + 1] - 0.05f - 1e-3f);
    }
}

// Disabled, the cloth hands the renderer back its own skinning; enabled again, it drives the renderer once more
// and fades in from the skinned pose anew.
TEST_F(SkinnedClothTest, DisableAndEnableRelinkTheRenderer)
{
    StartFrameClock(0.05);
    for (int i = 0; i < 3; ++i)
    {
        AdvanceFrame();
        cloth->LateUpdate();
    }
    ASSERT_EQ(cloth->GetBlend(), 1.0f);
    cloth->SetEnabled(false);
    EXPECT_EQ(renderer->GetClothInstanceID(), 0);
    cloth->SetEnabled(true);
    EXPECT_EQ(renderer->GetClothInstanceID(), cloth->GetInstanceID());
    EXPECT_EQ(cloth->GetBlend(), 0.0f);
    AdvanceFrame();
    cloth->LateUpdate();
    EXPECT_GT(cloth->GetBlend(), 0.0f);
    EXPECT_LT(cloth->GetBlend(), 1.0f);
}

// The drag against the root's motion: none while it stands still, only the velocity term while it moves evenly.
TEST_F(SkinnedClothTest, DragAgainstTheRoot)
{
    const float dt = StartFrameClock(0.05);
    Transform& root = T(&renderer->GetGameObject());
    cloth->LateUpdate();
    PhysicsVec3 a = cloth->GetKitCloth()->GetExternalAcceleration();
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(a.y, 0.0f);
    for (int frame = 1; frame <= 3; ++frame)
    {
        root.SetPosition(Vector3f(0.1f * frame, 0, 0));
        AdvanceFrame();
        cloth->LateUpdate();
    }
    a = cloth->GetKitCloth()->GetExternalAcceleration();
    const float speed = 0.1f / dt;
    EXPECT_NEAR(a.x, -speed * speed * 0.5f, 1e-3f);
    EXPECT_NEAR(a.y, 0.0f, 1e-5f);
}
} // namespace
