// libFuzzer target for the terrain asset reader: the input is a terrain asset's stored bytes, read as a data
// file's object would be, then awoken as a load awakes it, a height and a normal sampled, the tree positions
// checked, one patch selection with its splits run for a camera above the middle, and the asset written back and
// read again; nothing it made outlives it. The first byte chooses the transfer flags and the camera's height.
#include <vector>

#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Tests/Fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (FuzzSupport::RegisterClassesQuietly(), true);
    (void)initialized;
    if (size < 1)
        return 0;
    const uint32_t flags = (data[0] & 1) != 0 ? uint32_t(kCloneTransfer) : 0u;
    const std::vector<uint8_t> blob(data + 1, data + size);
    const int objectsBefore = Object::GetLoadedObjectCount();
    auto* terrain = CreateObjectFromCode<TerrainData>();
    ReadObjectFromBuffer(*terrain, blob, flags);
    terrain->AwakeFromLoadThreaded();
    terrain->AwakeFromLoad(kDidLoadFromDisk);

    Heightmap& heightmap = terrain->GetHeightmap();
    const float height = heightmap.GetInterpolatedHeight(0.37f, 0.81f);
    (void)height;
    const Vector3f normal = heightmap.GetInterpolatedNormal(0.5f, 0.25f);
    (void)normal;
    terrain->GetTreeDatabase().ValidateTrees();
    {
        TerrainRenderer renderer(terrain->GetInstanceID(), Vector3f(0, 0, 0), -1);
        const Vector3f& scale = heightmap.GetScale();
        TerrainLodView view;
        view.position = Vector3f(scale.x * float(heightmap.GetWidth()) * 0.5f, scale.y * float(data[0] >> 1) / 64.0f,
                                 scale.z * float(heightmap.GetHeight()) * 0.5f);
        view.pixelHeight = 480.0f;
        renderer.PrepareLod(view, 0, 5.0f, 1000.0f);
        renderer.ForceSplits();
    }

    std::vector<uint8_t> written;
    WriteObjectToBuffer(*terrain, written, flags);
    DestroyObjectImmediately(terrain);
    auto* again = CreateObjectFromCode<TerrainData>();
    ReadObjectFromBuffer(*again, written, flags);
    DestroyObjectImmediately(again);
    // What the asset made for itself (alphamaps, base map, atlases) goes with it: objects left behind pile up
    // run after run, as they would load after load.
    FuzzSupport::Check(Object::GetLoadedObjectCount() == objectsBefore);
    return 0;
}
