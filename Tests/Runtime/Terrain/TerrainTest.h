#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Tests/Support/PhysicsSceneTest.h"
#include "Tests/Support/ShaderTestSupport.h"

// A mesh's vertex data and indices as bytes, for byte-for-byte comparisons of built meshes.
std::vector<uint8_t> TerrainMeshBytes(const Mesh& mesh);

// A patch buffer that keeps what it was last given and counts the uploads and draws.
class TerrainTestVBO : public VBO
{
public:
    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const uint16_t* indices, int indexCount) override;
    void DrawVBO(const VertexChannelMap&, uint32_t firstIndexByte, uint32_t indexCount, GfxPrimitiveType topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelMap&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                           uint32_t) override
    {
    }
    bool MapVertexStream(VertexStreamData&, unsigned) override { return false; }
    void UnmapVertexStream(unsigned) override {}
    int GetRuntimeMemorySize() const override { return 0; }

    int vertexUploads = 0;
    int indexUploads = 0;
    int draws = 0;
    std::vector<uint8_t> vertices;
    uint32_t vertexCount = 0;
    std::vector<uint16_t> indices;
    uint32_t drawnIndexCount = 0;
    int drawnTopology = -1;
};

// The null device with patch buffers that record; published while alive.
class TerrainTestDevice : public NullGfxDevice
{
public:
    TerrainTestDevice();
    ~TerrainTestDevice() override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    // Render textures get stand-in surfaces, so that they count as made.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID, int, int, int, int, TextureDimension, RenderTextureFormat,
                                                 uint32_t) override
    {
        return reinterpret_cast<RenderSurfaceHandle>(&surface);
    }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID, int, int, int, TextureDimension, int, uint32_t) override
    {
        return reinterpret_cast<RenderSurfaceHandle>(&surface);
    }

    int created = 0;
    int deleted = 0;
    char surface = 0;
};

// A terrain world per test: the physics scene of PhysicsSceneTest, a recording device, the camera registry, the
// terrain manager, a frame clock, and terrain assets and instances made from height functions. Every game object
// goes afterwards.
class TerrainTest : public PhysicsSceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    void AddMessageHandlers() override;

    // A terrain asset of 16 x 2^levels + 1 samples a side, sample spacing `spacing`, full height `height`, whose
    // heights (0 to 1) come from the function of (x, z) in sample units.
    TerrainData* MakeTerrainData(int levels, float spacing, float height,
                                 const std::function<float(int x, int z)>& heights);
    // A flat asset at 0.25 of its height.
    TerrainData* MakeFlatTerrainData(int levels = 2, float spacing = 1.0f, float height = 100.0f);
    // A game object at the position with a native terrain of the asset, enabled (a user of the asset and listed
    // by the manager).
    TerrainInstance* MakeTerrain(TerrainData* data, const Vector3f& position = Vector3f(0, 0, 0));
    // A camera at the position looking down the direction, made the registry's current camera.
    Camera* MakeCamera(const Vector3f& position, const Vector3f& lookDirection = Vector3f(0, 0, 1));
    // The camera's terrain pass, then the patches it queued drawn and dropped, as its render would.
    void CullAndDraw(Camera& camera);
    // The camera's terrain pass alone; the queued renderers stay in its list.
    void Cull(Camera& camera);
    void DrawQueued(Camera& camera);
    // Advances the time manager's frame count.
    void NextFrame(int frames = 1);

    TerrainManager& Manager() { return *GetTerrainManager(); }

    std::unique_ptr<TerrainTestDevice> device;
    // With the game's terrain shaders, found by name.
    ShaderTestEnvironment shaders;
    std::vector<std::unique_ptr<TerrainInstance>> terrains;
    std::vector<Object*> assets;
};
