#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class dtNavMesh;
class dtNavMeshQuery;

// A terrain that stands in for the ground of the mesh: where its origin corner lies and its data object.
struct HeightmapData
{
    Vector3f position{0, 0, 0};
    PPtr<Object> terrainData;

    static const char* GetTypeString() { return "HeightmapData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(position);
        TRANSFER(terrainData);
    }
};

// Surface heights of ground polygons for the queries: the detail triangle or terrain nearest the point raised by
// the offset. The terrain objects are resolved on the main thread (ResolveTerrains) before the crowd's jobs ask.
class HeightMeshQuery : public dtHeightQuery
{
public:
    void Init(const std::vector<HeightmapData>* heightmaps, float offset);
    // Looks the terrain data objects up again; run on the main thread before any job asks for heights.
    void ResolveTerrains();
    dtResult GetHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* position,
                       float* height) const override;

    float GetOffset() const { return m_Offset; }

private:
    const std::vector<HeightmapData>* m_Heightmaps = nullptr;
    std::vector<Object*> m_Terrains;
    float m_Offset = 0.0f;
};

// A scene's baked navigation mesh: the tile set blob and the terrains used as ground. Loading builds the runtime
// mesh, a query over it and, when the data calls for it, the height query.
class NavMesh : public NamedObject
{
    DECLARE_OBJECT_CLASS(NavMesh, NamedObject, 194)
    DECLARE_TRANSFER_FUNCTIONS()

    static constexpr int kQueryNodes = 2048;

    NavMesh(MemLabelId label, ObjectCreationMode mode);
    ~NavMesh() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Rebuilds the runtime members from the fields; a mesh without tiles has none.
    void Create();
    // Tells the manager the mesh goes away, then frees the runtime members.
    void Cleanup();

    dtNavMesh* GetNavMesh() const { return m_Mesh; }
    dtNavMeshQuery* GetQuery() const { return m_Query; }
    HeightMeshQuery* GetHeightQuery() const { return m_HeightQuery; }

    std::vector<uint8_t> m_MeshData;
    std::vector<HeightmapData> m_Heightmaps;

private:
    dtNavMesh* m_Mesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    HeightMeshQuery* m_HeightQuery = nullptr;
};
