// The navigation core: 1,000 path searches with their corner paths on a grid of 32 x 32 tiles, beside a plain A*
// over the same polygon graph and portals (a std::priority_queue, the engine's portal entry points and costs)
// followed by a plain funnel; and a crowd of 200 members stepped 600 times with the job scheduler's workers or without.

#include <benchmark/benchmark.h>

#include <algorithm>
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
    // The generator has a fixed seed and std::mt19937 gives the same sequence on every platform,
    // so each run searches the same walls.
    dtGridSource source;
    source.width = source.depth = kBenchCells;
    source.tileCells = 2;
    source.cells.assign(size_t(kBenchCells * kBenchCells), 1);
    std::mt19937 random(7);
    for (int wall = 0; wall < 120; ++wall)
    {
        const int x = int(random() % kBenchCells), z = int(random() % kBenchCells);
        const bool along = random() % 2 == 0;
        // A wall is five cells long and is cut off at the grid's edge: one along x from x = 62
        // clears cells 62 and 63 and drops 64 to 66. Walls may cross, since clearing a cell twice
        // changes nothing.
        for (int k = 0; k < 5; ++k)
        {
            const int cx = along ? x + k : x, cz = along ? z : z + k;
            if (cx < kBenchCells && cz < kBenchCells)
                source.cells[size_t(cz * kBenchCells + cx)] = 0;
        }
    }
    return source;
}

// Owns the mesh, its query and the fixed list of search pairs that both path benchmarks run, so
// the two are timed on the same work. The blob is a member, so its bytes outlive the mesh loaded
// from them.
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
        // Draws until 1,000 usable pairs exist rather than drawing 1,000 times, because points
        // that land on a wall may find no polygon.
        while (int(pairs.size()) < kBenchSearches)
        {
            Pair pair;
            pair.start[0] = float(random() % kBenchCells) + 0.5f;
            pair.start[2] = float(random() % kBenchCells) + 0.5f;
            // The offset is -20 to 20 cells on each axis. The remainder is cast to int before the
            // subtraction, as an unsigned 5 - 20 would wrap to a huge number. A start at 60.5 with
            // an offset of 20 gives 80.5, which is clamped to 63.5.
            pair.end[0] = dtClampBench(pair.start[0] + float(int(random() % 41) - 20));
            pair.end[2] = dtClampBench(pair.start[2] + float(int(random() % 41) - 20));
            query->findNearestPoly(pair.start, extents, &filter, &pair.startRef, nullptr);
            query->findNearestPoly(pair.end, extents, &filter, &pair.endRef, nullptr);
            // Handle 0 stands for no polygon, so a pair is kept only when both of its ends lie
            // near one.
            if (pair.startRef != 0 && pair.endRef != 0)
                pairs.push_back(pair);
        }
    }
    ~BenchMesh()
    {
        // The query was created on the mesh, so it goes first.
        dtNavMeshQuery::Destroy(query);
        dtNavMesh::Destroy(mesh);
    }
    // Keeps a coordinate between the centres of the first and last cells, 0.5 and 63.5.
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
    // Built on the first call. The benchmarks call this before their timed loops, so the set-up is
    // not measured.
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
    int64_t polys = 0, cornerTotal = 0;
    for (auto _ : state)
        for (const BenchMesh::Pair& pair : bench.pairs)
        {
            // The three calls belong together and in this order: begin sets the ends and the
            // filter, step does the searching, end copies out the path. Step is called once and
            // its result is not looked at, so its limit has to be large enough for a whole search.
            bench.query->beginPathSearch(pair.startRef, pair.endRef, pair.start, pair.end, &bench.filter);
            bench.query->stepPathSearch(1 << 20, nullptr);
            int count = 0;
            bench.query->endPathSearch(path.data(), &count, int(path.size()));
            int cornerCount = 0;
            if (count > 0)
                bench.query->buildCornerPath(pair.start, pair.end, path.data(), count, corners.data(), flags.data(),
                                             refs.data(), &cornerCount, 64);
            polys += count;
            cornerTotal += cornerCount;
            benchmark::DoNotOptimize(cornerCount);
        }
    // The totals grow over all iterations; kAvgIterations divides them, so the counter shows
    // polygons per pass over the 1,000 pairs. The plain A* reports the same two counters, which
    // lets the path lengths be compared.
    state.counters["polys"] = benchmark::Counter(double(polys), benchmark::Counter::kAvgIterations);
    state.counters["corners"] = benchmark::Counter(double(cornerTotal), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavPathSearchWithCorners)->Unit(benchmark::kMillisecond);

// The same graph as plain arrays: neighbour lists and the portal to each neighbour.
struct BenchGraph
{
    // Works in two passes. The first gives every polygon a node number; the second turns links
    // into neighbour lists. A link can lead to a polygon in a later tile, so all the numbers must
    // exist before any link is followed.
    BenchGraph()
    {
        BenchMesh& bench = SharedBenchMesh();
        for (int s = 0; s < bench.mesh->tileCapacity(); ++s)
        {
            const dtMeshTile* tile = bench.mesh->tileSlot(s);
            // A slot without a header holds no tile.
            if (tile->header == nullptr)
                continue;
            for (int p = 0; p < tile->header->polyCount; ++p)
            {
                // The size is read before the key is inserted, so nodes are numbered 0, 1, 2 and
                // so on without gaps and can index the vectors below.
                const int node = int(index.size());
                index[bench.mesh->polyRefBase(tile) | uint32_t(p)] = node;
            }
        }
        neighbours.resize(index.size());
        portals.resize(index.size());
        for (int s = 0; s < bench.mesh->tileCapacity(); ++s)
        {
            const dtMeshTile* tile = bench.mesh->tileSlot(s);
            if (tile->header == nullptr)
                continue;
            for (int p = 0; p < tile->header->polyCount; ++p)
            {
                const dtPolygon& poly = tile->polys[p];
                const int node = index[bench.mesh->polyRefBase(tile) | uint32_t(p)];
                // A polygon's links form a list threaded through the tile's link array by index,
                // ended by DT_NULL_LINK.
                for (uint32_t l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
                {
                    // One neighbour and one portal are pushed for each link, so entry k of both
                    // lists describes the same crossing. The search and PortalOf depend on this.
                    neighbours[size_t(node)].push_back(index[tile->links[l].target]);
                    Portal portal;
                    bench.query->portalBetween(bench.mesh->polyRefBase(tile) | uint32_t(p), tile->links[l].target,
                                               portal.left, portal.right, nullptr, nullptr);
                    portals[size_t(node)].push_back(portal);
                }
            }
        }
    }
    struct Portal
    {
        float left[3];
        float right[3];
    };
    // Finds the portal by scanning the neighbours of the from node, taking the first match if
    // several links lead to the same polygon. The nodes must be adjacent, as consecutive nodes of
    // a path are; otherwise the result is merely the first portal in the list.
    const Portal& PortalOf(int from, int to) const
    {
        const std::vector<int>& next = neighbours[size_t(from)];
        for (size_t k = 0; k < next.size(); ++k)
            if (next[k] == to)
                return portals[size_t(from)][k];
        return portals[size_t(from)][0];
    }
    std::unordered_map<dtPolyHandle, int> index;
    std::vector<std::vector<int>> neighbours;
    std::vector<std::vector<Portal>> portals;
};

// Twice the signed area of triangle a, b, c seen from above, with y ignored. Its sign tells on
// which side of the line from a to b the point c lies: with a at the origin, b at z = 1 and c at x
// = 1 it is 1, and with b and c swapped it is -1. It is 0 when the points are in line or a and b
// coincide.
float PlainArea(const float* a, const float* b, const float* c)
{
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}

// Compares squared distances, height included; the limit amounts to points about 0.00006 apart.
bool PlainSame(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz < 3.7252903e-9f;
}

// The classic funnel over the portals of a polygon path (node by node, start to end): the corners from the start
// to the end, consecutive equal points counted once.
int PlainFunnel(const BenchGraph& graph, const int* path, int count, const float* start, const float* end, float* out,
                int maxPoints)
{
    int written = 0;
    // Appends a point and returns whether there is room for another. A repeat of the last point is
    // dropped and counts as success. With maxPoints at 64, the 64th point is still written but
    // returns false, which ends the funnel.
    auto add = [&](const float* p) {
        if (written > 0 && PlainSame(&out[(written - 1) * 3], p))
            return true;
        for (int k = 0; k < 3; ++k)
            out[written * 3 + k] = p[k];
        return ++written < maxPoints;
    };
    add(start);
    float apex[3], left[3], right[3];
    for (int k = 0; k < 3; ++k)
        apex[k] = left[k] = right[k] = start[k];
    // Each side of the funnel remembers the step that set it, so that the scan can resume from
    // there when that side becomes a corner, and whether it is the end point itself.
    int apexIndex = 0, leftIndex = 0, rightIndex = 0;
    bool leftEnd = false, rightEnd = false;
    for (int i = 0; i < count; ++i)
    {
        float newLeft[3], newRight[3];
        // A path of three nodes has two portals, so the third step uses the end point as a portal
        // of no width, with left and right equal. This closes the funnel through the same tests as
        // the other steps.
        const bool last = i + 1 >= count;
        if (!last)
        {
            const BenchGraph::Portal& portal = graph.PortalOf(path[i], path[i + 1]);
            for (int k = 0; k < 3; ++k)
            {
                newLeft[k] = portal.left[k];
                newRight[k] = portal.right[k];
            }
            if (i == 0)
            {
                // The start lying on the first portal adds no turn.
                const float px = newRight[0] - newLeft[0], pz = newRight[2] - newLeft[2];
                const float lengthSq = px * px + pz * pz;
                // Projects the start onto the portal, held between its two ends; a portal of no
                // length uses its left end. If the nearest point is within about 0.001 of the
                // start, the portal is skipped, since its sides give no useful direction from
                // there.
                float t =
                    lengthSq > 0.0f ? (px * (apex[0] - newLeft[0]) + pz * (apex[2] - newLeft[2])) / lengthSq : 0.0f;
                t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
                const float ex = newLeft[0] + t * px - apex[0], ez = newLeft[2] + t * pz - apex[2];
                if (ex * ex + ez * ez < 1.0000001e-6f)
                    continue;
            }
        }
        else
            for (int k = 0; k < 3; ++k)
                newLeft[k] = newRight[k] = end[k];
        // Makes a corner the new apex, collapses both sides onto it and moves the loop index back
        // to the step that set it; the loop's own increment then goes on with the step after. The
        // corner may be the left or right array itself, which works because each component is read
        // before the same value is written over it. Returns false when the walk is over: the
        // output is full or the corner is the end.
        auto restart = [&](const float* corner, int cornerIndex, bool isEnd) {
            for (int k = 0; k < 3; ++k)
                apex[k] = left[k] = right[k] = corner[k];
            apexIndex = leftIndex = rightIndex = cornerIndex;
            i = apexIndex;
            return add(apex) && !isEnd;
        };
        // The new right point lies on or inside the current right side, so it may narrow the
        // funnel. With the apex at the origin and right at (1, 1) in x and z, a new point (0.5, 1)
        // gives 0.5 - 1 = -0.5 and passes.
        if (PlainArea(apex, right, newRight) <= 0.0f)
        {
            // Right moves in if it has not crossed the left side. A right side still equal to the
            // apex has no direction yet, so any point is taken.
            if (PlainSame(apex, right) || PlainArea(apex, left, newRight) > 0.0f)
            {
                for (int k = 0; k < 3; ++k)
                    right[k] = newRight[k];
                rightIndex = i;
                rightEnd = last;
            }
            else
            {
                // Right has crossed over left, so the path must bend around the left point.
                if (!restart(left, leftIndex, leftEnd))
                    return written;
                // The points loaded for this step belong to the old apex, so the left test must
                // not see them.
                continue;
            }
        }
        // The mirror image of the right test, with the signs reversed. No continue is needed after
        // its restart, because nothing follows in the loop body.
        if (PlainArea(apex, left, newLeft) >= 0.0f)
        {
            if (PlainSame(apex, left) || PlainArea(apex, right, newLeft) < 0.0f)
            {
                for (int k = 0; k < 3; ++k)
                    left[k] = newLeft[k];
                leftIndex = i;
                leftEnd = last;
            }
            else if (!restart(right, rightIndex, rightEnd))
                return written;
        }
    }
    // A last corner that nearly equals the end is replaced by the exact end rather than followed
    // by it. If start and end coincide, the result is therefore one point.
    if (written > 0 && PlainSame(&out[(written - 1) * 3], end))
        --written;
    if (written < maxPoints)
    {
        for (int k = 0; k < 3; ++k)
            out[written * 3 + k] = end[k];
        ++written;
    }
    return written;
}

// The funnel gives the engine's corners for the engine's own polygon paths, so the pair differs only in the
// search and the data it walks.
bool FunnelMatchesEngine(BenchMesh& bench, const BenchGraph& graph)
{
    std::vector<dtPolyHandle> path(512);
    std::vector<int> nodes;
    float engine[64 * 3], plain[64 * 3];
    uint8_t flags[64];
    dtPolyHandle refs[64];
    for (const BenchMesh::Pair& pair : bench.pairs)
    {
        bench.query->beginPathSearch(pair.startRef, pair.endRef, pair.start, pair.end, &bench.filter);
        bench.query->stepPathSearch(1 << 20, nullptr);
        int count = 0;
        bench.query->endPathSearch(path.data(), &count, int(path.size()));
        // Pairs for which the engine returns no path have no corners to compare.
        if (count == 0)
            continue;
        int engineCount = 0;
        bench.query->buildCornerPath(pair.start, pair.end, path.data(), count, engine, flags, refs, &engineCount, 64);
        nodes.clear();
        for (int i = 0; i < count; ++i)
            nodes.push_back(graph.index.at(path[size_t(i)]));
        const int plainCount = PlainFunnel(graph, nodes.data(), count, pair.start, pair.end, plain, 64);
        // The counts are compared first, so only written points are read. The coordinates must be
        // exactly equal, without a tolerance.
        if (plainCount != engineCount || !std::equal(engine, engine + engineCount * 3, plain))
            return false;
    }
    return true;
}

void BM_PlainAStar(benchmark::State& state)
{
    BenchMesh& bench = SharedBenchMesh();
    // The library may call this function several times while it settles on an iteration count; the
    // statics keep the graph and the check from being repeated. The graph comes first because the
    // check reads it.
    static BenchGraph graph;
    static const bool funnelMatches = FunnelMatchesEngine(bench, graph);
    if (!funnelMatches)
    {
        state.SkipWithError("the plain funnel's corners differ from the engine's");
        return;
    }
    const size_t n = graph.neighbours.size();
    std::vector<float> cost(n);
    std::vector<float> position(n * 3);
    std::vector<int> parent(n);
    std::vector<uint8_t> closed(n);
    std::vector<int> path;
    float corners[64 * 3];
    int64_t polys = 0, cornerTotal = 0;
    using Entry = std::pair<float, int>;
    auto distance = [](const float* p, const float* q) {
        return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
    };
    for (auto _ : state)
        for (const BenchMesh::Pair& pair : bench.pairs)
        {
            const int start = graph.index.at(pair.startRef);
            const int goal = graph.index.at(pair.endRef);
            // 3.4e38f marks a node not yet reached. Only cost and closed need clearing for each
            // search: position and parent are written when a node is first reached, before they
            // are read.
            std::fill(cost.begin(), cost.end(), 3.4e38f);
            std::fill(closed.begin(), closed.end(), 0);
            // std::greater turns the queue into a min-heap on the estimated total cost; equal
            // estimates are taken in order of node number.
            std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
            cost[size_t(start)] = 0.0f;
            parent[size_t(start)] = -1;
            std::copy(pair.start, pair.start + 3, &position[size_t(start) * 3]);
            open.push({distance(pair.start, pair.end), start});
            while (!open.empty())
            {
                const int node = open.top().second;
                open.pop();
                // The queue cannot lower an entry's priority, so a cheaper route pushes the node
                // again. The cheapest copy comes out first and later ones are dropped here.
                if (closed[size_t(node)])
                    continue;
                closed[size_t(node)] = 1;
                if (node == goal)
                    break;
                const float* at = &position[size_t(node) * 3];
                const std::vector<int>& next = graph.neighbours[size_t(node)];
                for (size_t k = 0; k < next.size(); ++k)
                {
                    // Like the engine's: a polygon is entered at the point of its portal nearest the node it was
                    // first reached from.
                    float* p = &position[size_t(next[k]) * 3];
                    // The entry point is fixed at the first reach and kept for later routes, so a
                    // node's distance to the end does not change between its queue entries.
                    if (cost[size_t(next[k])] == 3.4e38f)
                    {
                        const BenchGraph::Portal& portal = graph.portals[size_t(node)][k];
                        float d[3], t = 0.0f, lengthSq = 0.0f;
                        for (int c = 0; c < 3; ++c)
                        {
                            d[c] = portal.right[c] - portal.left[c];
                            lengthSq += d[c] * d[c];
                            t += (at[c] - portal.left[c]) * d[c];
                        }
                        // Stays 5% away from the portal's ends. For a portal from x = 0 to x = 2
                        // and a node at x = 5, t is 10 / 4 = 2.5, held to 0.95, so the entry point
                        // is x = 1.9. Portals no longer than 0.01 use their left end.
                        t = lengthSq > 0.0001f ? std::clamp(t / lengthSq, 0.05f, 0.95f) : 0.0f;
                        for (int c = 0; c < 3; ++c)
                            p[c] = portal.left[c] + d[c] * t;
                    }
                    float c = cost[size_t(node)] + distance(at, p);
                    // The goal's position is its entry point, so the last leg to the end is added
                    // to its cost here and left out of the estimate below. Counting it in both
                    // would make the goal come out of the queue too late.
                    if (next[k] == goal)
                        c += distance(p, pair.end);
                    if (c < cost[size_t(next[k])])
                    {
                        cost[size_t(next[k])] = c;
                        parent[size_t(next[k])] = node;
                        open.push({c + (next[k] == goal ? 0.0f : distance(p, pair.end)), next[k]});
                    }
                }
            }
            path.clear();
            // The goal is closed only if the search reached it; otherwise the path stays empty.
            // The parent of -1 at the start node ends the walk.
            for (int node = goal; node >= 0 && closed[size_t(goal)]; node = parent[size_t(node)])
                path.push_back(node);
            std::reverse(path.begin(), path.end());
            polys += int64_t(path.size());
            if (!path.empty())
                cornerTotal += PlainFunnel(graph, path.data(), int(path.size()), pair.start, pair.end, corners, 64);
            benchmark::DoNotOptimize(corners);
        }
    state.counters["polys"] = benchmark::Counter(double(polys), benchmark::Counter::kAvgIterations);
    state.counters["corners"] = benchmark::Counter(double(cornerTotal), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainAStar)->Unit(benchmark::kMillisecond);

// 200 members crossing a 32 x 32 field for 600 steps; argument: job workers (0 runs every phase inline).
void BM_NavCrowd600Steps(benchmark::State& state)
{
    const int workers = int(state.range(0));
    if (workers > 0)
    {
        // The worker count is set before the scheduler is created, and put back to -1 after it is
        // destroyed so that it does not carry over to later benchmarks.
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
        // Every iteration builds a new crowd so that all of them time the same 600 steps from the
        // same positions; building and tearing down stay outside the timing.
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
        // Members stand in 10 rows of 20 and head for the mirrored place across the field, so
        // their ways cross: member 0 goes from (1.5, 1.5) to (30.5, 30.5) in x and z, member 199
        // from (30, 12.3) to (2, 19.7).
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
        // 600 steps of 1/30 s make 20 simulated seconds.
        for (int step = 0; step < 600; ++step)
            crowd->Update(1.0f / 30.0f, nullptr);
        state.PauseTiming();
        // The crowd uses the mesh, so it is deleted before it.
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
