// The navigation core: 1,000 path searches with their corner paths on a grid of 32 x 32 tiles, beside a plain A*
// over the same polygon graph (a std::priority_queue, centroid distances); and a crowd of 200 members stepped 600
// times with the job scheduler's workers or without.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <queue>
#include <random>
#include <unordered_map>
#include <vector>

#include "Runtime/Navigation/Core/AgentCrowd.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/TileSetWriter.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
constexpr int kBenchCells = 64;
constexpr int kBenchSearches = 1000;

// 64 x 64 cells in tiles of 2 x 2, with short walls scattered over it.
dtGridSource BenchGrid()
{
    dtGridSource source;
    source.width = source.depth = kBenchCells;
    source.tileCells = 2;
    source.cells.assign(size_t(kBenchCells * kBenchCells), 1);
    std::mt19937 random(7);
    for (int wall = 0; wall < 120; ++wall)
    {
        const int x = int(random() % kBenchCells), z = int(random() % kBenchCells);
        const bool along = random() % 2 == 0;
        for (int k = 0; k < 5; ++k)
        {
            const int cx = along ? x + k : x, cz = along ? z : z + k;
            if (cx < kBenchCells && cz < kBenchCells)
                source.cells[size_t(cz * kBenchCells + cx)] = 0;
        }
    }
    return source;
}

struct BenchMesh
{
    BenchMesh() : blob(dtWriteTileSet(BenchGrid()))
    {
        mesh = dtNavMesh::Create();
        mesh->loadTileSet(blob.data(), blob.size());
        query = dtNavMeshQuery::Create(mesh, 4096);
        for (float& cost : filter.areaCost)
            cost = 1.0f;
        filter.includeMask = 0xffffffffu;
        std::mt19937 random(11);
        const float extents[3] = {0.5f, 1.0f, 0.5f};
        while (int(pairs.size()) < kBenchSearches)
        {
            Pair pair;
            pair.start[0] = float(random() % kBenchCells) + 0.5f;
            pair.start[2] = float(random() % kBenchCells) + 0.5f;
            pair.end[0] = dtClampBench(pair.start[0] + float(int(random() % 41) - 20));
            pair.end[2] = dtClampBench(pair.start[2] + float(int(random() % 41) - 20));
            query->findNearestPoly(pair.start, extents, &filter, &pair.startRef, nullptr);
            query->findNearestPoly(pair.end, extents, &filter, &pair.endRef, nullptr);
            if (pair.startRef != 0 && pair.endRef != 0)
                pairs.push_back(pair);
        }
    }
    ~BenchMesh()
    {
        dtNavMeshQuery::Destroy(query);
        dtNavMesh::Destroy(mesh);
    }
    static float dtClampBench(float v) { return v < 0.5f ? 0.5f : (v > kBenchCells - 0.5f ? kBenchCells - 0.5f : v); }

    struct Pair
    {
        float start[3] = {0, 0, 0};
        float end[3] = {0, 0, 0};
        dtPolyHandle startRef = 0;
        dtPolyHandle endRef = 0;
    };
    std::vector<uint8_t> blob;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter{};
    std::vector<Pair> pairs;
};

BenchMesh& SharedBenchMesh()
{
    static BenchMesh mesh;
    return mesh;
}

void BM_NavPathSearchWithCorners(benchmark::State& state)
{
    BenchMesh& bench = SharedBenchMesh();
    std::vector<dtPolyHandle> path(512);
    std::vector<float> corners(64 * 3);
    std::vector<uint8_t> flags(64);
    std::vector<dtPolyHandle> refs(64);
    int64_t polys = 0;
    for (auto _ : state)
        for (const BenchMesh::Pair& pair : bench.pairs)
        {
            bench.query->beginPathSearch(pair.startRef, pair.endRef, pair.start, pair.end, &bench.filter);
            bench.query->stepPathSearch(1 << 20, nullptr);
            int count = 0;
            bench.query->endPathSearch(path.data(), &count, int(path.size()));
            int cornerCount = 0;
            if (count > 0)
                bench.query->buildCornerPath(pair.start, pair.end, path.data(), count, corners.data(), flags.data(),
                                             refs.data(), &cornerCount, 64);
            polys += count;
            benchmark::DoNotOptimize(cornerCount);
        }
    state.counters["polys"] = benchmark::Counter(double(polys), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavPathSearchWithCorners)->Unit(benchmark::kMillisecond);

// The same graph as plain arrays: polygon centroids and neighbour lists.
struct BenchGraph
{
    BenchGraph()
    {
        BenchMesh& bench = SharedBenchMesh();
        for (int s = 0; s < bench.mesh->tileCapacity(); ++s)
        {
            const dtMeshTile* tile = bench.mesh->tileSlot(s);
            if (tile->header == nullptr)
                continue;
            for (int p = 0; p < tile->header->polyCount; ++p)
            {
                index[bench.mesh->polyRefBase(tile) | uint32_t(p)] = int(centroids.size() / 3);
                centroids.insert(centroids.end(), {0.0f, 0.0f, 0.0f});
            }
        }
        neighbours.resize(index.size());
        for (int s = 0; s < bench.mesh->tileCapacity(); ++s)
        {
            const dtMeshTile* tile = bench.mesh->tileSlot(s);
            if (tile->header == nullptr)
                continue;
            for (int p = 0; p < tile->header->polyCount; ++p)
            {
                const dtPolygon& poly = tile->polys[p];
                const int node = index[bench.mesh->polyRefBase(tile) | uint32_t(p)];
                float* c = &centroids[size_t(node) * 3];
                for (int v = 0; v < poly.vertCount; ++v)
                    for (int k = 0; k < 3; ++k)
                        c[k] += tile->verts[size_t(poly.verts[v]) * 3 + size_t(k)] / float(poly.vertCount);
                for (uint32_t l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
                    neighbours[size_t(node)].push_back(index[tile->links[l].target]);
            }
        }
    }
    float Distance(int a, int b) const
    {
        const float* p = &centroids[size_t(a) * 3];
        const float* q = &centroids[size_t(b) * 3];
        return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
    }
    std::unordered_map<dtPolyHandle, int> index;
    std::vector<float> centroids;
    std::vector<std::vector<int>> neighbours;
};

void BM_PlainAStar(benchmark::State& state)
{
    BenchMesh& bench = SharedBenchMesh();
    static BenchGraph graph;
    const size_t n = graph.neighbours.size();
    std::vector<float> cost(n);
    std::vector<int> parent(n);
    std::vector<uint8_t> closed(n);
    std::vector<int> path;
    int64_t polys = 0;
    using Entry = std::pair<float, int>;
    for (auto _ : state)
        for (const BenchMesh::Pair& pair : bench.pairs)
        {
            const int start = graph.index.at(pair.startRef);
            const int goal = graph.index.at(pair.endRef);
            std::fill(cost.begin(), cost.end(), 3.4e38f);
            std::fill(closed.begin(), closed.end(), 0);
            std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
            cost[size_t(start)] = 0.0f;
            parent[size_t(start)] = -1;
            open.push({graph.Distance(start, goal), start});
            while (!open.empty())
            {
                const int node = open.top().second;
                open.pop();
                if (closed[size_t(node)])
                    continue;
                closed[size_t(node)] = 1;
                if (node == goal)
                    break;
                for (int next : graph.neighbours[size_t(node)])
                {
                    const float c = cost[size_t(node)] + graph.Distance(node, next);
                    if (c < cost[size_t(next)])
                    {
                        cost[size_t(next)] = c;
                        parent[size_t(next)] = node;
                        open.push({c + graph.Distance(next, goal), next});
                    }
                }
            }
            path.clear();
            for (int node = goal; node >= 0 && closed[size_t(goal)]; node = parent[size_t(node)])
                path.push_back(node);
            polys += int64_t(path.size());
            benchmark::DoNotOptimize(path.data());
        }
    state.counters["polys"] = benchmark::Counter(double(polys), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainAStar)->Unit(benchmark::kMillisecond);

// 200 members crossing a 32 x 32 field for 600 steps; argument: job workers (0 runs every phase inline).
void BM_NavCrowd600Steps(benchmark::State& state)
{
    const int workers = int(state.range(0));
    if (workers > 0)
    {
        SetJobWorkerCount(workers);
        CreateJobScheduler();
    }
    dtGridSource source;
    source.width = source.depth = 32;
    source.tileCells = 8;
    source.cells.assign(32 * 32, 1);
    const std::vector<uint8_t> blob = dtWriteTileSet(source);
    for (auto _ : state)
    {
        state.PauseTiming();
        dtNavMesh* mesh = dtNavMesh::Create();
        mesh->loadTileSet(blob.data(), blob.size());
        dtNavMeshQuery* query = dtNavMeshQuery::Create(mesh, 64);
        dtQueryFilter filter{};
        for (float& cost : filter.areaCost)
            cost = 1.0f;
        filter.includeMask = 0xffffffffu;
        auto* crowd = new dtAgentCrowd();
        crowd->Init(256, 100);
        crowd->SetNavMesh(mesh, 0.5f);
        crowd->SetWorkerCountForJobs(workers);
        for (int i = 0; i < 200; ++i)
        {
            dtMemberParams params{0.3f, 2.0f, 8.0f, 3.5f, i % 3 * 20, 7, 0, 0xffffffffu};
            const float p[3] = {1.5f + float(i % 20) * 1.5f, 0.0f, 1.5f + float(i / 20) * 1.2f};
            const float t[3] = {30.5f - float(i % 20) * 1.5f, 0.0f, 30.5f - float(i / 20) * 1.2f};
            int handle = -1;
            crowd->AddMember(handle, p, params);
            const float extents[3] = {0.5f, 1.0f, 0.5f};
            dtPolyHandle ref = 0;
            query->findNearestPoly(t, extents, &filter, &ref, nullptr);
            crowd->RequestMoveTarget(handle, ref, t);
        }
        state.ResumeTiming();
        for (int step = 0; step < 600; ++step)
            crowd->Update(1.0f / 30.0f, nullptr);
        state.PauseTiming();
        delete crowd;
        dtNavMeshQuery::Destroy(query);
        dtNavMesh::Destroy(mesh);
        state.ResumeTiming();
    }
    if (workers > 0)
    {
        DestroyJobScheduler();
        SetJobWorkerCount(-1);
    }
}
BENCHMARK(BM_NavCrowd600Steps)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
