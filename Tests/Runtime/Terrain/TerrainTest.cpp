/*
 * Sets up and tears down a small terrain world around a test and records what reaches the graphics
 * device. Height functions become 16-bit samples in a terrain asset, and an instance of that asset
 * is listed with the manager. Culling then queues patch renderers in the camera's intermediate
 * list, and drawing that list sends their data into buffers that count uploads and draws. The
 * fixture owns the instances and the device, so teardown has to release them in a fixed order.
 */
#include "Tests/Runtime/Terrain/TerrainTest.h"

#include <cstring>

#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Terrain/TerrainCollider.h"

std::vector<uint8_t> TerrainMeshBytes(const Mesh& mesh)
{
    const VertexData& vertices = mesh.GetVertexData();
    std::vector<uint8_t> bytes(vertices.GetDataPtr(), vertices.GetDataPtr() + vertices.GetDataSize());
    // The indices follow the vertex bytes with no separator or length between them.
    bytes.insert(bytes.end(), mesh.GetIndexBuffer().begin(), mesh.GetIndexBuffer().end());
    return bytes;
}

void TerrainTestVBO::UpdateVertexData(const VertexBufferData& data)
{
    ++vertexUploads;
    vertexCount = data.vertexCount;
    // Copied, so a test can read the bytes after the caller reuses its memory; an earlier upload
    // is replaced, not appended to.
    vertices.assign(data.buffer, data.buffer + data.bufferSize);
}

void TerrainTestVBO::UpdateIndexData(const uint16_t* data, int count)
{
    ++indexUploads;
    indices.assign(data, data + count);
}

void TerrainTestVBO::DrawVBO(const VertexChannelMap&, uint32_t, uint32_t indexCount, GfxPrimitiveType topology,
                             uint32_t, uint32_t)
{
    // The count adds up over all calls, while the index count and topology are those of the last
    // draw alone.
    ++draws;
    drawnIndexCount = indexCount;
    drawnTopology = topology;
}

TerrainTestDevice::TerrainTestDevice()
{
    SetGfxDevice(this);
}

TerrainTestDevice::~TerrainTestDevice()
{
    // Leaves no device published; one that was set before this one does not come back.
    SetGfxDevice(nullptr);
}

VBO* TerrainTestDevice::CreateVBO()
{
    ++created;
    return new TerrainTestVBO();
}

void TerrainTestDevice::DeleteVBO(VBO* vbo)
{
    ++deleted;
    delete vbo;
}

void TerrainTest::SetUp()
{
    PhysicsSceneTest::SetUp();
    device = std::make_unique<TerrainTestDevice>();
    shaders.Start();
    for (const char* path :
         {"Shaders/Diffuse.shader", "Shaders/Nature/Terrain-AddPass.shader", "Shaders/Nature/Terrain-Diffuse.shader",
          "Shaders/Nature/Details/Details-BillboardWavingDoublePass.shader",
          "Shaders/Nature/Details/Details-Vertexlit.shader", "Shaders/Nature/Details/Details-WavingDoublePass.shader",
          "Shaders/Nature/TreeBillboard.shader", "Shaders/Nature/Tree-Rendertex.shader", "Shaders/Nature/Tree.shader"})
        shaders.MakeShader(ContentSource(path));
    CreateCameraRegistry();
    // The 600 pixel height enters the LOD scale: with a pixel error of 5 and a half angle of 30
    // degrees, 600 / (2 * 5 * 0.577) is about 103.9.
    SetCameraWindowRect(Rectf(0, 0, 800, 600));
    CreateTerrainManager();
    StartFrameClock(1.0 / 30.0);
}

void TerrainTest::AddMessageHandlers()
{
    Camera::InitializeClass();
    TerrainCollider::InitializeClass();
}

void TerrainTest::TearDown()
{
    // Instances leave the manager before they are disabled and freed, and all this comes before
    // the base teardown, while the device is still published.
    for (std::unique_ptr<TerrainInstance>& terrain : terrains)
    {
        Manager().RemoveTerrain(terrain.get());
        terrain->OnDisable();
        terrain->Flush();
    }
    terrains.clear();
    GetRendererScene().GetIntermediateRenderers().Clear();
    PhysicsSceneTest::TearDown();
    // Newest first, the reverse of the order in which they were made.
    for (auto it = assets.rbegin(); it != assets.rend(); ++it)
        DestroyObjectImmediately(*it);
    assets.clear();
    DestroyTerrainManager();
    shaders.Stop();
    ClearCameraWindowRect();
    DestroyCameraRegistry();
    device.reset();
}

TerrainData* TerrainTest::MakeTerrainData(int levels, float spacing, float height,
                                          const std::function<float(int x, int z)>& heights)
{
    auto* data = CreateObjectFromCode<TerrainData>(kMemTerrain);
    data->Reset();
    data->SetName("Test Terrain");
    assets.push_back(data);
    // One more sample than cells a side: 2 levels give 64 cells and 65 samples.
    const int size = (16 << levels) + 1;
    std::vector<int16_t> samples(size_t(size) * size_t(size));
    // z runs fastest. Adding 0.5 rounds to nearest for heights from 0 to 1: 0.25 gives 8191.5 +
    // 0.5 = 8192, and 1 gives 32766, which still fits 16 bits.
    for (int x = 0; x < size; ++x)
        for (int z = 0; z < size; ++z)
            samples[size_t(x) * size_t(size) + size_t(z)] = int16_t(heights(x, z) * 32766.0f + 0.5f);
    data->GetHeightmap().SetScale(Vector3f(spacing, height, spacing));
    data->GetHeightmap().SetHeights(size, size, levels, samples);
    return data;
}

TerrainData* TerrainTest::MakeFlatTerrainData(int levels, float spacing, float height)
{
    return MakeTerrainData(levels, spacing, height, [](int, int) { return 0.25f; });
}

TerrainInstance* TerrainTest::MakeTerrain(TerrainData* data, const Vector3f& position)
{
    Orrin::GameObject* go = MakeAt("Terrain", position);
    auto terrain = std::make_unique<TerrainInstance>(go);
    // Null data gives ID 0. The ID is set before enabling, which makes the instance a user of that
    // asset.
    terrain->SetTerrainDataID(data != nullptr ? data->GetInstanceID() : 0);
    terrain->OnEnable();
    Manager().AddTerrainAndSetActive(terrain.get());
    terrains.push_back(std::move(terrain));
    // The pointer stays valid as more terrains are added, since the vector moves only the owning
    // pointers.
    return terrains.back().get();
}

Camera* TerrainTest::MakeCamera(const Vector3f& position, const Vector3f& lookDirection)
{
    Orrin::GameObject* go = MakeAt("Camera", position);
    // The direction must not be parallel to the up vector; to look down, tilt it a little, as in
    // (0, -1, 0.1).
    Quaternionf rotation;
    LookRotation(lookDirection, Vector3f(0, 1, 0), &rotation);
    T(go).SetRotation(rotation);
    auto* camera = Add<Camera>(go);
    camera->SetFarClipPlane(5000.0f);
    GetCameraRegistry().SetCurrentCamera(camera);
    return camera;
}

void TerrainTest::Cull(Camera& camera)
{
    // The manager is handed only the culling mask, so the camera has to be made current first.
    GetCameraRegistry().SetCurrentCamera(&camera);
    Manager().CullAllTerrains(int(camera.GetCullingMask()));
}

void TerrainTest::DrawQueued(Camera& camera)
{
    IntermediateRendererList& list = camera.GetIntermediateRenderers();
    VertexChannelMap channels;
    for (const SceneNode& entry : list.entries)
        entry.renderer->Render(0, channels);
    // Without this the next call would draw the same entries again.
    list.Clear();
}

void TerrainTest::CullAndDraw(Camera& camera)
{
    Cull(camera);
    DrawQueued(camera);
}

void TerrainTest::NextFrame(int frames)
{
    // Culling and drawing do not advance the frame themselves; a count of 0 or less does nothing.
    for (int i = 0; i < frames; ++i)
        AdvanceFrame();
}
