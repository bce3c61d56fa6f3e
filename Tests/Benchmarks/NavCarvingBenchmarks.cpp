// Carving: a tile of 1,024 square polygons cut by 4 obstacle boxes into a new tile data block (loading the tile,
// the obstacle shapes, clipping, subtraction, welding, merging, neighbours and the block), beside a plain loop that
// only clips every polygon by every shape's planes (no weld, no merge, no block).

#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Navigation/Carving/CarveTile.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/TileSetWriter.h"

namespace
{
// Measures cutting box obstacles out of one navigation tile, beside bare polygon clipping on the
// same tile. A fixture built on first use makes the grid, the loaded mesh and the obstacles. The
// full carve takes the boxes, while the plain loop takes shapes prepared from them, so building
// shapes is not part of its time. Those shapes are relative to the tile's centre, and the plain
// loop has to move vertices there before clipping.
constexpr int kCarveBenchCells = 32;

struct CarveBench
{
    CarveBench()
    {
        dtGridSource source;
        // Tile size equals grid size, so the whole grid lands in one tile, read below as slot 0.
        source.width = source.depth = source.tileCells = kCarveBenchCells;
        source.cells.assign(size_t(kCarveBenchCells * kCarveBenchCells), 1);
        blob = dtWriteTileSet(source);
        mesh = dtNavMesh::Create();
        mesh->loadTileSet(blob.data(), blob.size());
        const Vector3f places[4] = {{6.3f, 0.5f, 7.1f}, {22.4f, 0.5f, 9.8f}, {11.6f, 0.5f, 23.2f}, {25.1f, 0.5f, 26.7f}};
        for (int i = 0; i < 4; ++i)
        {
            CarveBox box;
            box.matrix.SetTRS(places[i], AxisAngleToQuaternion(Vector3f::yAxis, 0.3f * float(i)), Vector3f::one);
            box.extents = Vector3f(1.5f, 0.5f, 1.0f);
            AABB world;
            // Bounds must enclose the turned box. For the second, turned by 0.3, the half width in
            // x is 1.5 * cos 0.3 + 1.0 * sin 0.3, about 1.73, and not 1.5.
            TransformBoxByCorners(AABB(Vector3f::zero, box.extents), box.matrix, world);
            box.boundsMin = world.GetMin();
            box.boundsMax = world.GetMax();
            boxes.push_back(box);
        }
        const dtTileHeader& header = *mesh->tileSlot(0)->header;
        centre = (Vector3f(header.boundsMin) + Vector3f(header.boundsMax)) * 0.5f;
        for (const CarveBox& box : boxes)
        {
            CarveShape shape;
            BuildCarveShape(box, centre, header.agentRadius, header.agentHeight, shape);
            shapes.push_back(shape);
        }
    }
    // Runs before the members are destroyed, so blob still exists while the mesh is released.
    ~CarveBench() { dtNavMesh::Destroy(mesh); }

    std::vector<uint8_t> blob;
    dtNavMesh* mesh = nullptr;
    std::vector<CarveBox> boxes;
    std::vector<CarveShape> shapes;
    Vector3f centre;
};

CarveBench& Bench()
{
    static CarveBench bench;
    return bench;
}

void BM_CarveTile(benchmark::State& state)
{
    CarveBench& bench = Bench();
    const dtMeshTile* tile = bench.mesh->tileSlot(0);
    for (auto _ : state)
    {
        int32_t size = 0;
        uint8_t* data = CarveTileData(tile, bench.boxes.data(), int(bench.boxes.size()), size);
        benchmark::DoNotOptimize(data);
        // The block belongs to the caller. Freeing it here keeps memory from growing with the
        // iterations, and its cost is timed too.
        dtFree(data);
    }
}
BENCHMARK(BM_CarveTile)->Unit(benchmark::kMicrosecond);

// Sutherland-Hodgman against each plane of each shape, the inside kept.
void BM_PlainPolygonClipping(benchmark::State& state)
{
    CarveBench& bench = Bench();
    const dtMeshTile* tile = bench.mesh->tileSlot(0);
    std::vector<Vector3f> polygon, clipped;
    // Reserved ahead so that clipping a few corners doesn't allocate inside the timed loop.
    polygon.reserve(32);
    clipped.reserve(32);
    for (auto _ : state)
    {
        size_t kept = 0;
        for (int p = 0; p < tile->header->polyCount; ++p)
        {
            const dtPolygon& poly = tile->polys[p];
            for (const CarveShape& shape : bench.shapes)
            {
                // Every shape starts again from the uncut polygon, so cuts don't add up across
                // shapes.
                polygon.clear();
                for (int v = 0; v < poly.vertCount; ++v)
                    polygon.push_back(Vector3f(tile->verts + size_t(poly.verts[v]) * 3) - bench.centre);
                for (const CarvePlane& plane : shape)
                {
                    clipped.clear();
                    // j trails i and starts at the last vertex, so the closing edge is visited
                    // first.
                    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size() && !polygon.empty(); j = i++)
                    {
                        const float a = Dot(plane.normal, polygon[j]) + plane.distance;
                        const float b = Dot(plane.normal, polygon[i]) + plane.distance;
                        // The edge crosses the plane when one end is inside (<= 0) and the other
                        // is not, so a - b can't be zero. With a = -1 and b = 3 the factor is
                        // 0.25, a quarter of the way from j to i. Adding the crossing before the
                        // end point keeps the vertex order.
                        if ((a <= 0.0f) != (b <= 0.0f))
                            clipped.push_back(polygon[j] + (polygon[i] - polygon[j]) * (a / (a - b)));
                        if (b <= 0.0f)
                            clipped.push_back(polygon[i]);
                    }
                    // The result becomes the input for the next plane, and the two buffers are
                    // reused.
                    polygon.swap(clipped);
                    if (polygon.empty())
                        break;
                }
                kept += polygon.size();
            }
        }
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_PlainPolygonClipping)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
