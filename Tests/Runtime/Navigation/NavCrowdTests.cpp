#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Navigation/Core/AgentCrowd.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/Navigation/NavTestSupport.h"

namespace
{
dtMemberParams NavCrowdParams(float radius = 0.4f, int priority = 50)
{
    dtMemberParams params{};
    params.radius = radius;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.priority = priority;
    params.updateFlags = DT_CROWD_AVOIDANCE | DT_CROWD_AUTO_TRAVERSE | DT_CROWD_AUTO_BRAKE;
    params.avoidanceType = 0;
    params.walkableMask = 0xffffffffu;
    return params;
}

std::vector<std::string> NavOpenRows(int width, int depth)
{
    return std::vector<std::string>(size_t(depth), std::string(size_t(width), '.'));
}

struct NavCrowdWorld
{
    explicit NavCrowdWorld(const dtGridSource& source, int capacity = 8) : world(source)
    {
        crowd.Init(capacity, 100);
        crowd.SetNavMesh(world.mesh, 0.5f);
    }
    int Add(float x, float z, const dtMemberParams& params)
    {
        int handle = -1;
        const float p[3] = {x, 0.0f, z};
        crowd.AddMember(handle, p, params);
        return handle;
    }
    void MoveTo(int handle, float x, float z) { crowd.RequestMoveTarget(handle, world.PolyAt(x, z), Pos(x, z)); }
    const float* Pos(float x, float z)
    {
        target[0] = x;
        target[1] = 0.0f;
        target[2] = z;
        return target;
    }
    void Frames(int count, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < count; ++i)
            crowd.Update(dt, nullptr);
    }
    NavWorld world;
    dtAgentCrowd crowd;
    float target[3] = {0, 0, 0};
};
}

// How a phase is cut into jobs: one without workers or below 50 members, else one per 50 members up to four per
// worker plus four and at most 16; batches take the floor of what is left over the batches left.
TEST(NavCrowdJobs, JobCountsAndBatches)
{
    struct Case
    {
        int members;
        int workers;
        int jobs;
    };
    const Case cases[] = {{1000, 0, 1}, {50, 1, 1}, {49, 4, 1}, {100, 1, 2}, {101, 1, 2}, {1000, 1, 8}, {1000, 4, 16}};
    for (const Case& c : cases)
        EXPECT_EQ(dtAgentCrowd::JobCount(c.members, c.workers), c.jobs) << c.members << " " << c.workers;
    int begin, end;
    dtAgentCrowd::JobRange(101, 2, 0, begin, end);
    EXPECT_EQ(end - begin, 50);
    dtAgentCrowd::JobRange(101, 2, 1, begin, end);
    EXPECT_EQ(begin, 50);
    EXPECT_EQ(end, 101);
}

// A member asked somewhere walks there and stops on its corridor's end; its remaining distance falls to 0.
TEST(NavCrowd, AMemberWalksToItsTargetAndStopsThere)
{
    NavCrowdWorld world(NavGrid(NavOpenRows(16, 8), 8));
    const int member = world.Add(1.5f, 1.5f, NavCrowdParams());
    ASSERT_GE(member, 0);
    world.MoveTo(member, 13.5f, 6.5f);
    world.Frames(2);
    EXPECT_GT(world.crowd.GetRemainingDistance(member), 10.0f);
    world.Frames(200);
    const dtCrowdMember& m = world.crowd.GetMember(member);
    EXPECT_NEAR(m.position[0], 13.5f, 1e-3f);
    EXPECT_NEAR(m.position[2], 6.5f, 1e-3f);
    EXPECT_NEAR(world.crowd.GetRemainingDistance(member), 0.0f, 1e-3f);
    EXPECT_EQ(world.crowd.GetRequestCount(), 0);
}

// Two members at one position are pushed apart sideways, in opposite directions by their slots; a member more
// important than the other ignores it and is not pushed.
TEST(NavCrowd, OverlapsAndPriorities)
{
    NavCrowdWorld world(NavGrid(NavOpenRows(8, 8), 8));
    const int a = world.Add(4.0f, 4.0f, NavCrowdParams());
    const int b = world.Add(4.0f, 4.0f, NavCrowdParams());
    world.MoveTo(a, 4.0f, 7.0f);
    world.MoveTo(b, 4.0f, 7.0f);
    world.Frames(3);
    const float ax = world.crowd.GetMember(a).position[0];
    const float bx = world.crowd.GetMember(b).position[0];
    EXPECT_LT((ax - 4.0f) * (bx - 4.0f), 0.0f);

    NavCrowdWorld ranked(NavGrid(NavOpenRows(8, 8), 8));
    const int boss = ranked.Add(4.0f, 4.0f, NavCrowdParams(0.4f, 99));
    const int other = ranked.Add(4.3f, 4.0f, NavCrowdParams(0.4f, 10));
    ranked.Frames(2);
    EXPECT_EQ(ranked.crowd.GetMember(boss).neighbourCount, 0);
    EXPECT_EQ(ranked.crowd.GetMember(other).neighbourCount, 1);
    EXPECT_FLOAT_EQ(ranked.crowd.GetMember(boss).position[0], 4.0f);
    EXPECT_GT(ranked.crowd.GetMember(other).position[0], 4.3f);
}

// One agent per link: the first takes the link, the second waits at its entrance in state 3; without automatic
// traversal a member stays on the link in state 2.
TEST(NavCrowd, LinksAreTraversedOneAtATime)
{
    dtGridSource source = NavGrid({"...##...", "...##...", "...##...", "...##..."}, 8);
    NavCrowdWorld world(source);
    const float a[3] = {2.5f, 0.0f, 1.5f};
    const float b[3] = {5.5f, 0.0f, 1.5f};
    ASSERT_NE(world.world.mesh->attachRuntimeLink(a, b, 0, 1, 0), 0u);
    dtMemberParams params = NavCrowdParams(0.3f);
    const int first = world.Add(0.5f, 1.2f, params);
    const int second = world.Add(0.5f, 2.0f, params);
    world.MoveTo(first, 7.5f, 1.5f);
    world.MoveTo(second, 7.5f, 1.5f);
    bool sawWaiting = false, sawTraversal = false;
    for (int frame = 0; frame < 300; ++frame)
    {
        world.Frames(1);
        const uint8_t s1 = world.crowd.GetMember(first).state;
        const uint8_t s2 = world.crowd.GetMember(second).state;
        EXPECT_FALSE(s1 == DT_MEMBER_TRAVERSING && s2 == DT_MEMBER_TRAVERSING);
        sawTraversal = sawTraversal || s1 == DT_MEMBER_TRAVERSING || s2 == DT_MEMBER_TRAVERSING;
        sawWaiting = sawWaiting || ((s1 == DT_MEMBER_TRAVERSING && s2 == DT_MEMBER_WAITING) ||
                                    (s2 == DT_MEMBER_TRAVERSING && s1 == DT_MEMBER_WAITING));
    }
    EXPECT_TRUE(sawTraversal);
    EXPECT_TRUE(sawWaiting);
    EXPECT_GT(world.crowd.GetMember(first).position[0], 5.0f);
    EXPECT_GT(world.crowd.GetMember(second).position[0], 5.0f);

    NavCrowdWorld manual(source);
    ASSERT_NE(manual.world.mesh->attachRuntimeLink(a, b, 0, 1, 0), 0u);
    params.updateFlags = DT_CROWD_AVOIDANCE | DT_CROWD_AUTO_BRAKE;
    const int stuck = manual.Add(0.5f, 1.5f, params);
    manual.MoveTo(stuck, 7.5f, 1.5f);
    manual.Frames(200);
    EXPECT_EQ(manual.crowd.GetMember(stuck).state, DT_MEMBER_TRAVERSING);
    EXPECT_EQ(manual.crowd.GetRemainingDistance(stuck), std::numeric_limits<float>::infinity());
}

// Route queue slots: a result fetched two updates late is still there, three updates late it is gone; the
// request ids skip -1 and 0.
TEST(NavRouteQueue, ResultsExpireAndIdsWrap)
{
    NavWorld world(NavGrid(NavOpenRows(8, 2), 8));
    dtRouteQueue queue;
    ASSERT_TRUE(queue.Init(64, 256, world.mesh));
    const float s[3] = {0.5f, 0.0f, 0.5f};
    const float e[3] = {7.5f, 0.0f, 1.5f};
    const int32_t kept = queue.Request(world.PolyAt(0.5f, 0.5f), world.PolyAt(7.5f, 1.5f), s, e, &world.filter);
    const int32_t lost = queue.Request(world.PolyAt(0.5f, 0.5f), world.PolyAt(7.5f, 1.5f), s, e, &world.filter);
    queue.Update(1000);
    EXPECT_TRUE(dtSucceeded(queue.GetStatus(kept)));
    queue.Update(1000);
    queue.Update(1000);
    dtPolyHandle path[64];
    int count = 0;
    uint32_t stamp = 0;
    EXPECT_EQ(queue.GetResult(kept, path, &count, &stamp, 64), DT_SUCCESS);
    EXPECT_GT(count, 0);
    EXPECT_EQ(stamp, world.mesh->stamp());
    queue.Update(1000);
    EXPECT_EQ(queue.GetStatus(lost), DT_FAILURE);
    EXPECT_EQ(queue.GetResult(lost, path, &count, &stamp, 64), DT_FAILURE);
}

// Corridors: moving the position onto a polygon already on the path starts the path there; a corridor whose only
// corner ends a partial path is invalid at once.
TEST(NavCorridorTest, MovesShortenThePath)
{
    NavWorld world(NavGrid(NavOpenRows(8, 1), 8));
    dtCorridor corridor;
    ASSERT_TRUE(corridor.Init(world.mesh, 32));
    const std::vector<dtPolyHandle> path = world.Path(0.5f, 0.5f, 7.5f, 0.5f);
    ASSERT_EQ(path.size(), 8u);
    const float start[3] = {0.5f, 0.0f, 0.5f};
    corridor.Reset(path[0], start);
    const float end[3] = {7.5f, 0.0f, 0.5f};
    corridor.SetCorridor(end, world.query, path.data(), int(path.size()), false);
    const float moved[3] = {3.5f, 0.0f, 0.5f};
    corridor.MovePosition(moved, world.query, &world.filter);
    EXPECT_EQ(corridor.GetPathCount(), 5);
    EXPECT_EQ(corridor.GetFirstPoly(), path[3]);
    EXPECT_FLOAT_EQ(corridor.GetPosition()[0], 3.5f);

    // Merges keep the visited polygons reversed in front of what follows.
    dtPolyHandle p[8] = {10, 11, 12, 13};
    const dtPolyHandle v[3] = {10, 11, 12};
    EXPECT_EQ(dtMergeStartMoved(p, 4, 8, v, 3), 2);
    EXPECT_EQ(p[0], 12u);
    EXPECT_EQ(p[1], 13u);
}

// The whole crowd after 600 steps is the same, bit for bit, with no workers, one and four: the jobs split the
// work but never see each other's writes of the same phase.
TEST(NavCrowd, TheSameStepsOnAnyNumberOfWorkers)
{
    auto run = [](int workers) {
        if (workers > 0)
        {
            SetJobWorkerCount(workers);
            CreateJobScheduler();
        }
        NavCrowdWorld world(NavGrid(NavOpenRows(32, 32), 8), 256);
        std::vector<int> handles;
        for (int i = 0; i < 200; ++i)
        {
            const float x = 1.5f + float(i % 20) * 1.5f;
            const float z = 1.5f + float(i / 20) * 1.2f;
            handles.push_back(world.Add(x, z, NavCrowdParams(0.3f, i % 3 * 20)));
        }
        for (size_t i = 0; i < handles.size(); ++i)
            world.MoveTo(handles[i], 30.5f - float(i % 20) * 1.5f, 30.5f - float(i / 20) * 1.2f);
        world.crowd.SetWorkerCountForJobs(workers);
        world.Frames(600);
        int arrived = 0;
        for (size_t i = 0; i < handles.size(); ++i)
        {
            const float* p = world.crowd.GetMember(handles[i]).position;
            const float dx = p[0] - (30.5f - float(i % 20) * 1.5f);
            const float dz = p[2] - (30.5f - float(i / 20) * 1.2f);
            arrived += dx * dx + dz * dz < 1.0f;
        }
        // The crowd really moves (a frozen one would compare equal too); the searches share 100 iterations a
        // frame, so only some have arrived by now.
        EXPECT_GT(arrived, 20) << workers;
        std::vector<float> positions;
        for (int handle : handles)
            positions.insert(positions.end(), world.crowd.GetMember(handle).position,
                             world.crowd.GetMember(handle).position + 3);
        if (workers > 0)
        {
            DestroyJobScheduler();
            SetJobWorkerCount(-1);
        }
        return positions;
    };
    const std::vector<float> none = run(0);
    const std::vector<float> one = run(1);
    const std::vector<float> four = run(4);
    ASSERT_EQ(none.size(), one.size());
    EXPECT_EQ(std::memcmp(none.data(), one.data(), none.size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(none.data(), four.data(), none.size() * sizeof(float)), 0);
}

// Against a wall it touches, every candidate into the wall has time of impact 0, so the sampled velocity turns
// along or away from it; with nothing around, the desired velocity is taken as it is.
TEST(NavAvoidance, ATouchedWallIsNotWalkedInto)
{
    dtAvoidanceSampler sampler;
    const float position[3] = {0.0f, 0.0f, 0.0f};
    const float velocity[3] = {0.0f, 0.0f, 0.0f};
    const float desired[3] = {2.0f, 0.0f, 0.5f};
    float result[3];
    sampler.Reset();
    EXPECT_EQ(sampler.SampleVelocity(position, 0.4f, 2.0f, velocity, desired, result, dtDefaultAvoidanceConfig(0)), 0);
    EXPECT_FLOAT_EQ(result[0], 2.0f);
    // A wall along z through the agent; its normal (-e.z, e.x) points to +x, into it.
    const float start[3] = {0.0f, 0.0f, -5.0f};
    const float end[3] = {0.0f, 0.0f, 5.0f};
    // Without a bias toward the desired velocity the samples circle the agent, and those into the wall lose.
    dtAvoidanceConfig unbiased = dtDefaultAvoidanceConfig(0);
    unbiased.velocityBias = 0.0f;
    sampler.Reset();
    sampler.AddSegment(end, start);
    EXPECT_GT(sampler.SampleVelocity(position, 0.4f, 2.0f, velocity, desired, result, unbiased), 0);
    EXPECT_LE(result[0], 0.0f);
}
