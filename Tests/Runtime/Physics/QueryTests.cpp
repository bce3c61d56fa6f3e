#include "Tests/Support/PhysicsSceneTest.h"

#include <cmath>
#include <limits>

#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/RaycastInterface.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();
const Ray kDown(Vector3f(0, 100, 0), Vector3f(0, -1, 0));

// A box far along the ray is found with an infinite distance; a capsule cast with one sweeps far but not without
// end; a finite distance stops short.
TEST_F(PhysicsSceneTest, InfiniteDistances)
{
    Orrin::GameObject* far = MakeAt("Far", Vector3f(0, 0, 5000));
    AddBox(far, Vector3f(1, 1, 1));
    RaycastHit hit;
    const Ray forward(Vector3f(0, 0, 0), Vector3f(0, 0, 1));
    ASSERT_TRUE(manager->Raycast(forward, kInfinity, hit, -1));
    EXPECT_NEAR(hit.distance, 4999.5f, 0.01f);
    EXPECT_EQ(hit.collider->GetGameObjectPtr(), far);
    EXPECT_FALSE(manager->Raycast(forward, 100, hit, -1));
    EXPECT_TRUE(manager->CapsuleCast(Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.5f, Vector3f(0, 0, 1), kInfinity, hit, -1));
    T(far).SetPosition(Vector3f(0, 0, 2e6f));
    EXPECT_FALSE(manager->CapsuleCast(Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.5f, Vector3f(0, 0, 1), kInfinity, hit, -1));
}

// A trigger moved between steps (a scrolled list's item) is found where it went and no longer where it was, a
// trigger moved with its parent too.
TEST_F(PhysicsSceneTest, AMovedTriggerIsFoundWhereItWent)
{
    Orrin::GameObject* parent = MakeAt("Parent", Vector3f(0, 0, 0));
    Orrin::GameObject* item = MakeAt("Item", Vector3f(0, 0, 0));
    T(item).SetParent(&T(parent));
    AddBox(item, Vector3f(1, 1, 1))->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(manager->Raycast(kDown, 200, hit, -1));
    T(item).SetPosition(Vector3f(10, 0, 0));
    EXPECT_FALSE(manager->Raycast(kDown, 200, hit, -1));
    EXPECT_TRUE(manager->Raycast(Ray(Vector3f(10, 100, 0), Vector3f(0, -1, 0)), 200, hit, -1));
    T(parent).SetPosition(Vector3f(0, 0, 20));
    EXPECT_TRUE(manager->Raycast(Ray(Vector3f(10, 100, 20), Vector3f(0, -1, 0)), 200, hit, -1));
    EXPECT_FALSE(manager->Raycast(Ray(Vector3f(10, 100, 0), Vector3f(0, -1, 0)), 200, hit, -1));
}

// The layer mask picks colliders by layer; triggers are hit while the manager says so, and the sphere overlap
// lists them either way.
TEST_F(PhysicsSceneTest, MasksAndTriggers)
{
    Orrin::GameObject* solid = MakeAt("Solid", Vector3f(0, 0, 0));
    AddBox(solid, Vector3f(1, 1, 1));
    solid->SetLayer(2);
    Orrin::GameObject* zone = MakeAt("Zone", Vector3f(0, 10, 0));
    AddBox(zone, Vector3f(1, 1, 1))->SetIsTrigger(true);
    RaycastHit hit;
    struct Case
    {
        int mask;
        const char* expected;
    };
    const Case cases[] = {{-1, "Zone"}, {0, nullptr}, {-5, "Zone"}, {1 << 2, "Solid"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask);
        const bool found = manager->Raycast(kDown, kInfinity, hit, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found)
        {
            EXPECT_STREQ(hit.collider->GetGameObject().GetName(), c.expected);
        }
    }
    manager->SetRaycastsHitTriggers(false);
    Orrin::GameObject* late = MakeAt("Late", Vector3f(0, 20, 0));
    AddBox(late, Vector3f(1, 1, 1))->SetIsTrigger(true);
    ASSERT_TRUE(manager->Raycast(kDown, kInfinity, hit, -1 & ~(1 << 2)));
    EXPECT_STREQ(hit.collider->GetGameObject().GetName(), "Zone") << "set before the switch";
    const std::vector<Collider*>& near = manager->OverlapSphere(Vector3f(0, 20, 0), 1, -1);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->GetGameObjectPtr(), late);
    manager->SetRaycastsHitTriggers(true);
}

// The ray keeps every hit, however many; the sweep keeps the first 128 of 300 boxes on its way.
TEST_F(PhysicsSceneTest, AllHitQueriesKeepTheirHits)
{
    for (int i = 0; i < 300; ++i)
        AddBox(MakeAt("Box", Vector3f(0, float(i) * 2, 0)), Vector3f(1, 1, 1));
    EXPECT_EQ(manager->RaycastAll(Ray(Vector3f(0, -10, 0), Vector3f(0, 1, 0)), kInfinity, -1).size(), 300u);
    EXPECT_EQ(manager->CapsuleCastAll(Vector3f(0, -10, 0), Vector3f(0, -9, 0), 0.25f, Vector3f(0, 1, 0), kInfinity, -1)
                  .size(),
              128u);
}

struct BatchJob
{
    const std::vector<RaycastSegment>* segments;
    int first, count;
    std::vector<RaycastSegmentHit> hits;
};

int32_t RunBatch(void* data)
{
    auto& job = *static_cast<BatchJob*>(data);
    GetRaycastInterface()->RaycastBatch(job.segments->data() + job.first, job.count, job.hits, -1, false);
    return 0;
}

// A batch over more than 256 nearby shapes sees them all; 4 job workers running batches at once find what one
// thread finds. Short segments and triggers give nothing.
TEST_F(PhysicsSceneTest, RaycastBatchesFromJobWorkers)
{
    for (int i = 0; i < 400; ++i)
        AddBox(MakeAt("Box", Vector3f(float(i % 20) * 2, 0, float(i / 20) * 2)), Vector3f(1, 1, 1));
    Orrin::GameObject* zone = MakeAt("Zone", Vector3f(100, 0, 0));
    AddBox(zone, Vector3f(1, 1, 1))->SetIsTrigger(true);
    std::vector<RaycastSegment> segments;
    for (int i = 0; i < 400; ++i)
    {
        RaycastSegment s;
        s.start = Vector3f(float(i % 20) * 2, 5, float(i / 20) * 2);
        s.end = s.start - Vector3f(0, 10, 0);
        segments.push_back(s);
    }
    RaycastSegment tiny, throughTrigger;
    tiny.start = tiny.end = Vector3f(0, 0.4f, 0);
    throughTrigger.start = Vector3f(100, 5, 0);
    throughTrigger.end = Vector3f(100, -5, 0);
    segments.push_back(tiny);
    segments.push_back(throughTrigger);

    IRaycast* raycast = GetRaycastInterface();
    ASSERT_NE(raycast, nullptr);
    std::vector<RaycastSegmentHit> alone;
    EXPECT_EQ(raycast->RaycastBatch(segments.data(), int(segments.size()), alone, -1, false), 400);
    for (const RaycastSegmentHit& h : alone)
        ASSERT_NEAR(h.hit.point.y, 0.5f, 1e-3f) << h.index;

    JobScheduler scheduler(4, 2, -1);
    std::vector<BatchJob> jobs(4);
    const int group = scheduler.OpenGroup(4);
    for (int j = 0; j < 4; ++j)
    {
        jobs[j] = {&segments, j * 100, 100, {}};
        scheduler.AddJob(group, &RunBatch, &jobs[j]);
    }
    scheduler.WaitGroup(group);
    size_t total = 0;
    for (int j = 0; j < 4; ++j)
    {
        total += jobs[j].hits.size();
        for (const RaycastSegmentHit& h : jobs[j].hits)
        {
            const RaycastSegmentHit& same = alone[size_t(j * 100 + h.index)];
            EXPECT_EQ(same.hit.colliderInstanceID, h.hit.colliderInstanceID);
            EXPECT_EQ(same.hit.point, h.hit.point);
        }
    }
    EXPECT_EQ(total, 400u);
}
} // namespace
