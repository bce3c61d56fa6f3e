// The closest point on a track piece's lanes, which the track builder asks to find the piece under a position,
// beside a plain loop over the same baked tables: the nearest control point, the sampled segments around it, the
// point at the parameter found. Both answer 1,000,000 queries on a piece turning right by 90 degrees over 30 m
// with three lanes. Compare the pair of one run: on top of the same search the piece tests that it has not moved,
// finds each lane's baked copy in its map, calls through the baked-spline interface and takes the point from the
// live spline, so it should take at most 1.6 times the plain one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Game/GameImage.h"
#include "Game/Splines/BendyBaked.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/BenchmarkEngine.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/VirtualClock.h"
#include "UiToolkit/UiToolkitImage.h"

namespace
{
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

// Queries answered per benchmark iteration. It is also the item count, so the reported item rate
// reads as queries per second.
constexpr int kLaneQueries = 1000000;
// Arc length of the centre line. With the 90 degree turn it gives a radius of 30 / (pi / 2), about
// 19.1 m.
constexpr float kLaneLength = 30.0f;
constexpr float kLaneTurnDegrees = 90.0f;
// Control points spaced evenly over the turn, ends included: seven make six gaps of 15 degrees
// each.
constexpr int kLaneControlPoints = 7;
// Sideways offsets along the local x axis. The turn bends towards +x, so +3 is the inner lane
// (radius about 16.1) and -3 the outer one (about 22.1).
const float kLaneOffsets[] = {-3.0f, 0.0f, 3.0f};

// The baked copy of one lane as plain arrays: its control points and its sampled segments.
struct PlainLane
{
    std::vector<Vector3> controlPoints;
    // Sample s * granularity + m starts step m of segment s. The search also reads the sample
    // after it, so the table must hold at least segments * granularity + 1 entries.
    std::vector<Vector3> samples;
    int granularity = 0;
    int segments = 0;
};

struct LaneWorld
{
    Game::StaticTrack* piece = nullptr;
    // Copied once from the baked splines, with the piece's position already in them. Moving the
    // piece later would leave these tables stale and the two cases would no longer search the same
    // curve.
    std::vector<PlainLane> lanes;
    // Shared by both cases, so they answer identical questions. The loops index it with a mask of
    // 4095, which ties its size to 4096.
    std::vector<Vector3> queries;
};

template <class T>
T* LaneComponent(OrrinEngine::Transform* on)
{
    return on->get_gameObject()->AddComponent<T>().Get();
}

// A spline of the reference along the turn, offset sideways, its control points turned with it.
Game::TrackRefSpline* LaneSpline(Game::StaticTrackRef* ref, OrrinEngine::Transform* group, float offset)
{
    Game::TrackRefSpline* spline = LaneComponent<Game::TrackRefSpline>(BenchmarkObject("Spline", group));
    spline->owner = ref;
    spline->Orientation = Game::BendyOrientation::ControlPoints;
    spline->Interpolation = Game::BendyInterpolation::CatmulRom;
    spline->Granularity = 8;
    // Radius as arc length over the angle in radians.
    const float radius = kLaneLength / (kLaneTurnDegrees * float(M_PI) / 180.0f);
    for (int i = 0; i < kLaneControlPoints; ++i)
    {
        const float f = float(i) / float(kLaneControlPoints - 1);
        const float angle = kLaneTurnDegrees * f;
        const Quaternion rotation = Quaternion::Euler(0.0f, angle, 0.0f);
        const float a = angle * float(M_PI) / 180.0f;
        // Point on the arc in the xz plane, starting at the origin and heading along +z. Halfway,
        // at 45 degrees, it is about (5.6, 0, 13.5); at the end, about (19.1, 0, 19.1).
        const Vector3 centre(radius * (1.0f - std::cos(a)), 0.0f, radius * std::sin(a));
        char name[16];
        std::snprintf(name, sizeof name, "CP%03d", i);
        OrrinEngine::Transform* point = BenchmarkObject(name, spline->get_transform());
        // The offset is rotated with the heading, so each lane keeps a constant distance from the
        // centre line: at 90 degrees an offset of 3 moves the point to about (19.1, 0, 16.1).
        point->set_position(centre + rotation * Vector3(offset, 0.0f, 0.0f));
        point->set_rotation(rotation);
        LaneComponent<Game::BendySplineSegment>(point);
    }
    // Comes after the last point is added and before the caller reads the first and last entries
    // of mControlPoints.
    spline->RefreshImmediately();
    return spline;
}

LaneWorld& GetLaneWorld()
{
    // Built on the first call and kept until the process ends. Whichever case runs first pays for
    // it, ahead of its timed loop.
    static LaneWorld* s_World = [] {
        StartBenchmarkScriptEngine();
        auto* world = new LaneWorld;
        Game::StaticTrackRef* ref = LaneComponent<Game::StaticTrackRef>(BenchmarkObject("Turn Reference", nullptr));
        ref->AddConnectionPoint(Game::TrackConnectionDirection::Input, -1);
        ref->AddConnectionPoint(Game::TrackConnectionDirection::Output, -1);
        Game::TrackRefConnectionPoint* input = ref->inputs->get_Item(0);
        Game::TrackRefConnectionPoint* output = ref->outputs->get_Item(0);
        // Hands back the two end points through references, so a result can go straight into a
        // connection point's field. The spline must have at least one control point.
        auto ends = [](Game::TrackRefSpline* spline, Game::BendySplineSegment*& first, Game::BendySplineSegment*& last) {
            first = spline->mControlPoints->get_Item(0);
            last = spline->mControlPoints->get_Item(spline->mControlPoints->get_Count() - 1);
        };
        ends(LaneSpline(ref, ref->get_alignmentSplineGroup(), 0.0f), input->alignmentSplineCP, output->alignmentSplineCP);
        for (float offset : kLaneOffsets)
        {
            Game::BendySplineSegment* first = nullptr;
            Game::BendySplineSegment* last = nullptr;
            ends(LaneSpline(ref, ref->get_laneSplineGroup(), offset), first, last);
            // Both lists are filled in the same lane order, so an index names the same lane at the
            // input and at the output.
            input->laneCPs->Add(first);
            output->laneCPs->Add(last);
        }
        ref->UpdateConnectionPointPositions();
        ref->NameSplines();
        world->piece = Game::StaticTrack::Create();
        // Placed before the instance is built and before the tables are copied below, since the
        // queries are spread around this position.
        world->piece->get_transform()->set_position(Vector3(5.0f, 0.0f, 40.0f));
        world->piece->SetReference(ref);
        world->piece->BuildInstance();

        for (int32_t i = 0; i < world->piece->laneSplines->get_Count(); ++i)
        {
            auto* baked = ScriptRuntime::Cast<Game::BendyBaked>(
                reinterpret_cast<System::Object*>(world->piece->GetCachedSpline(world->piece->laneSplines->get_Item(i))));
            PlainLane lane;
            for (int32_t c = 0; c < baked->realControlPointCount; ++c)
                lane.controlPoints.push_back(baked->GetControlPointPos(c));
            lane.samples.assign(baked->Approximation->Data(), baked->Approximation->Data() + baked->Approximation->get_Length());
            lane.granularity = baked->get_Granularity();
            lane.segments = baked->realSegmentCount;
            world->lanes.push_back(std::move(lane));
        }
        std::mt19937 rng(5);
        // A box around the placed piece, whose centre line runs from (5, 0, 40) to about (24.1, 0,
        // 59.1), with a margin on the sides and some height above and below.
        std::uniform_real_distribution<float> x(0.0f, 30.0f), y(-1.0f, 3.0f), z(35.0f, 65.0f);
        world->queries.resize(4096);
        for (Vector3& q : world->queries)
            q = Vector3(x(rng), y(rng), z(rng));
        return world;
    }();
    return *s_World;
}

float SquaredDistance(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// The nearest parameter on one lane's tables and the squared distance to the point sampled there.
float PlainLaneDistance(const PlainLane& lane, const Vector3& p, float& tf)
{
    // First pass: the nearest control point picks which segments to sample. On a tie the lower
    // index stays.
    int k = 0;
    float best = FLT_MAX;
    for (size_t i = 0; i < lane.controlPoints.size(); ++i)
        if (const float d = SquaredDistance(lane.controlPoints[i], p); d < best)
        {
            best = d;
            k = int(i);
        }
    const int g = lane.granularity;
    // Starts afresh. If the control point's distance were kept, a query closest to exactly that
    // point would find nothing smaller and tf would stay 0.
    best = FLT_MAX;
    tf = 0.0f;
    // Only the segments on either side of point k, cut at the ends: k = 0 leaves segment 0, and
    // with six segments k = 6 leaves segment 5.
    for (int s = std::max(0, k - 1); s <= std::min(k, lane.segments - 1); ++s)
        for (int m = 0; m < g; ++m)
        {
            const Vector3& a = lane.samples[size_t(s * g + m)];
            const Vector3& b = lane.samples[size_t(s * g + m + 1)];
            const Vector3 ab(b.x - a.x, b.y - a.y, b.z - a.z);
            float u = ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y + (p.z - a.z) * ab.z) / (ab.x * ab.x + ab.y * ab.y + ab.z * ab.z);
            // Keeps the projection between a and b. Two equal samples give 0 / 0, which fails the
            // comparison and so falls to 0, meaning point a.
            u = u >= 0.0f ? std::min(u, 1.0f) : 0.0f;
            if (const float d = SquaredDistance(Vector3(a.x + ab.x * u, a.y + ab.y * u, a.z + ab.z * u), p); d < best)
            {
                best = d;
                // Maps the hit to 0..1 over the whole lane. With 8 steps and 6 segments, s = 2, m
                // = 3, u = 0.5 gives (2 + 3.5 / 8) / 6 = 0.40625, which turns back into 19.5
                // below: halfway from sample 19 to 20.
                tf = (float(s) + (u + float(m)) / float(g)) / float(lane.segments);
            }
        }
    // The point at that parameter, between its two samples.
    const float along = tf * float(lane.segments * g);
    // At tf = 1 the index would be the last sample, with none after it. The clamp takes the last
    // step instead, and f becomes 1.
    const int i = std::min(int(along), lane.segments * g - 1);
    const float f = along - float(i);
    const Vector3& a = lane.samples[size_t(i)];
    const Vector3& b = lane.samples[size_t(i + 1)];
    return SquaredDistance(Vector3(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f), p);
}

void BM_PieceClosestPointOnLanes(benchmark::State& state)
{
    LaneWorld& world = GetLaneWorld();
    for (auto _ : state)
    {
        float sum = 0.0f;
        // The mask wraps the index, so the 4096 points are gone through about 244 times per
        // iteration.
        for (int i = 0; i < kLaneQueries; ++i)
            sum += world.piece->FindClosestPointOnLanes(world.queries[size_t(i) & 4095]).distanceSqToSpline;
        // Keeps the sum, and with it the queries, from being optimised away.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLaneQueries);
}
BENCHMARK(BM_PieceClosestPointOnLanes)->Unit(benchmark::kMillisecond);

void BM_PlainClosestPointOnLanes(benchmark::State& state)
{
    LaneWorld& world = GetLaneWorld();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kLaneQueries; ++i)
        {
            const Vector3& p = world.queries[size_t(i) & 4095];
            float best = FLT_MAX;
            for (const PlainLane& lane : world.lanes)
            {
                float tf = 0.0f;
                // The smallest over the lanes is what counts, matching the single answer the piece
                // gives; tf is not needed after the call.
                best = std::min(best, PlainLaneDistance(lane, p, tf));
            }
            sum += best;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLaneQueries);
}
BENCHMARK(BM_PlainClosestPointOnLanes)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
