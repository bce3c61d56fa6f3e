#include "Tests/Runtime/Particles/ParticleSceneTest.h"

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/RaycastInterface.h"
#include "Runtime/Particles/CollisionModule.h"
#include "Runtime/Particles/CollisionPlaneCache.h"
#include "Runtime/Particles/SubModule.h"

namespace
{
using ParticleCollisionTest = ParticleSceneTest;

// Answers every ray with a hit of the ground plane y = 0 where the ray crosses it, as collider 7 of body 7, and
// remembers which segments it was asked.
class GroundRaycast : public IRaycast
{
public:
    int RaycastBatch(const RaycastSegment* segments, int count, std::vector<RaycastSegmentHit>& hits, int,
                     bool) override
    {
        batches.push_back(count);
        if (count > 0)
            firsts.push_back(segments[0].start.x);
        for (int i = 0; i < count; ++i)
        {
            const RaycastSegment& s = segments[i];
            if ((s.start.y > 0.0f) == (s.end.y > 0.0f))
                continue;
            const float t = s.start.y / (s.start.y - s.end.y);
            RaycastSegmentHit hit;
            hit.index = i;
            hit.hit.point = s.start + (s.end - s.start) * t;
            hit.hit.normal = Vector3f::yAxis;
            hit.hit.colliderInstanceID = 7;
            hit.hit.bodyInstanceID = 7;
            hits.push_back(hit);
        }
        return count;
    }
    bool Raycast(const Ray&, float, int, RaycastCompactHit&) override { return false; }
    std::vector<int> batches;
    // The x of each batch's first ray start.
    std::vector<float> firsts;
};

// A system without emission colliding with the plane of the transform (its up axis the normal).
ParticleSystem* CollidingWith(ParticleSystem* system, Orrin::GameObject* plane)
{
    SilenceEmission(*system);
    CollisionModule& collision = system->GetCollisionModule();
    collision.enabled = true;
    collision.type = CollisionModule::kPlanes;
    collision.planes[0] = plane->GetTransformComponent();
    return system;
}

void OneParticle(ParticleSystem& system, const Vector3f& position, const Vector3f& velocity, float lifetime = 4.0f)
{
    ParticleBuffer& buffer = system.GetMainBuffer();
    FillAtRest(buffer, 1, velocity);
    buffer.position[0] = position;
    buffer.lifetime[0] = lifetime;
    buffer.startLifetime[0] = 4.0f;
}

// A particle at 10 units/s straight down onto a plane: bounce 1 leaves at 10 up, 0.5 at 5; dampen 1 stops it
// at the surface, and with a kill speed it dies there. A lifetime loss of 0.5 of 4 s takes 2 s per hit.
TEST_F(ParticleCollisionTest, PlaneResponses)
{
    struct Case
    {
        const char* name;
        float bounce;
        float dampen;
        float killSpeed;
        float lifetimeLoss;
        uint32_t survivors;
        float upSpeed;
        float lifetime;
    };
    const Case cases[] = {
        {"mirror", 1.0f, 0.0f, 0.0f, 0.0f, 1, 10.0f, 4.0f},
        {"half bounce", 0.5f, 0.0f, 0.0f, 0.0f, 1, 5.0f, 4.0f},
        {"dampen 1 stops", 1.0f, 1.0f, 0.0f, 0.0f, 1, 0.0f, 4.0f},
        {"dampen 1 and a kill speed", 1.0f, 1.0f, 0.5f, 0.0f, 0, 0.0f, 0.0f},
        {"lifetime loss", 1.0f, 0.0f, 0.0f, 0.5f, 1, 10.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        Orrin::GameObject* plane = Make("Floor");
        ParticleSystem* system = CollidingWith(MakeSystem(c.name), plane);
        CollisionModule& collision = system->GetCollisionModule();
        collision.bounce = c.bounce;
        collision.dampen = c.dampen;
        collision.minKillSpeed = c.killSpeed;
        collision.energyLossOnCollision = c.lifetimeLoss;
        system->GetSettings().moveWithTransform = false;
        system->GetInitialModule().gravityModifier = 0.0f;
        system->GetRuntime().collisionPlaneCount = 0;
        collision.AllocateAndCache(system->GetSettings(), system->GetRuntime());
        ASSERT_EQ(system->GetRuntime().collisionPlaneCount, 1) << c.name;
        OneParticle(*system, Vector3f(0, -0.05f, 0), Vector3f(0, -10, 0));
        collision.Update(*system, system->GetMainBuffer(), 0, 0.02f);
        ASSERT_EQ(system->GetParticleCount(), c.survivors) << c.name;
        if (c.survivors == 1)
        {
            const ParticleBuffer& buffer = system->GetMainBuffer();
            EXPECT_NEAR(buffer.velocity[0].y, c.upSpeed, 1e-4f) << c.name;
            EXPECT_GE(buffer.position[0].y, collision.particleRadius - 1e-5f) << c.name;
            EXPECT_NEAR(buffer.lifetime[0], c.lifetime, 1e-5f) << c.name;
        }
        system->GetRuntime().ReleaseFrameData();
        system->Stop();
        system->Clear();
    }
}

// World collision at medium quality raycasts a window of the budget's size that walks through the particles
// frame by frame (0-99, 100-199, 200-249, then 0 again); the others look their planes up in the cache.
TEST_F(ParticleCollisionTest, RaycastWindowWalksThroughTheParticles)
{
    GroundRaycast raycast;
    SetRaycastInterface(&raycast);
    ParticleSystem* system = MakeSystem("World");
    SilenceEmission(*system);
    system->GetSettings().moveWithTransform = false;
    CollisionModule& collision = system->GetCollisionModule();
    collision.enabled = true;
    collision.type = CollisionModule::kWorld;
    collision.quality = CollisionModule::kMedium;
    ParticleBuffer& buffer = system->GetMainBuffer();
    FillAtRest(buffer, 250, Vector3f(0, -1, 0));
    for (uint32_t i = 0; i < 250; ++i)
        buffer.position[i] = Vector3f(float(i), 5.0f, 0.0f);
    for (int frame = 0; frame < 4; ++frame)
    {
        system->GetRuntime().raycastBudget = 100;
        collision.Update(*system, buffer, 0, 0.02f);
    }
    EXPECT_EQ(raycast.batches, (std::vector<int>{100, 100, 50, 100}));
    // Particle i stands at x = i.
    EXPECT_EQ(raycast.firsts, (std::vector<float>{0, 100, 200, 0}));
    SetRaycastInterface(nullptr);
    system->Stop();
    system->Clear();
}

// A world hit with the particle moving along the surface (n . v dt = 0) has no crossing time: skipped, not NaN.
TEST_F(ParticleCollisionTest, WorldHitAlongTheSurfaceIsSkipped)
{
    GroundRaycast raycast;
    SetRaycastInterface(&raycast);
    ParticleSystem* system = MakeSystem("Sliding");
    SilenceEmission(*system);
    system->GetSettings().moveWithTransform = false;
    CollisionModule& collision = system->GetCollisionModule();
    collision.enabled = true;
    collision.type = CollisionModule::kWorld;
    // A cached plane of the ground where the particle slides along it.
    const float ground[4] = {0, 1, 0, 0};
    collision.quality = CollisionModule::kMedium;
    ParticleBuffer& buffer = system->GetMainBuffer();
    FillAtRest(buffer, 1, Vector3f(1, 0, 0));
    buffer.position[0] = Vector3f(0.5f, 0.0f, 0.5f);
    const Vector3f from = buffer.position[0] - buffer.velocity[0] * 0.02f;
    collision.GetPlaneCache().Insert(from, buffer.position[0] - from, ground, 7, 7, collision.voxelSize);
    system->GetRuntime().raycastBudget = 0;
    collision.Update(*system, buffer, 0, 0.02f);
    ASSERT_EQ(system->GetParticleCount(), 1u);
    EXPECT_TRUE(std::isfinite(buffer.position[0].x));
    EXPECT_EQ(buffer.velocity[0].x, 1.0f);
    SetRaycastInterface(nullptr);
    system->Stop();
    system->Clear();
}

// Cells are four times taller in y; opposite directions are two entries; a second insert replaces the first;
// the cache starts again when it is full.
TEST(ParticleCollisionPlaneCache, KeysAndCapacity)
{
    CollisionPlaneCache cache;
    const float a[4] = {0, 1, 0, 0};
    const float b[4] = {0, -1, 0, 2};
    const Vector3f down(0, -1, 0);
    ASSERT_TRUE(cache.Insert(Vector3f(0.5f, 3.9f, 0.5f), down, a, 1, 2, 1.0f));
    float plane[4] = {};
    int32_t x = 0, y = 0;
    EXPECT_TRUE(cache.Find(Vector3f(0.5f, 0.1f, 0.5f), down, plane, x, y, 1.0f));
    EXPECT_EQ(plane[1], 1.0f);
    EXPECT_EQ(x, 1);
    EXPECT_FALSE(cache.Find(Vector3f(0.5f, 4.1f, 0.5f), down, plane, x, y, 1.0f));
    EXPECT_FALSE(cache.Find(Vector3f(0.5f, 0.1f, 0.5f), Vector3f(0, 1, 0), plane, x, y, 1.0f));
    ASSERT_TRUE(cache.Insert(Vector3f(0.5f, 0.1f, 0.5f), down, b, 3, 4, 1.0f));
    EXPECT_TRUE(cache.Find(Vector3f(0.5f, 3.9f, 0.5f), down, plane, x, y, 1.0f));
    EXPECT_EQ(plane[3], 2.0f);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(cache.GetSize(), 1u);

    EXPECT_EQ(CollisionPlaneCache::DirectionFace(Vector3f::zero), 1);
    EXPECT_EQ(CollisionPlaneCache::DirectionFace(Vector3f(1, 1, 0)), 0);
    EXPECT_EQ(CollisionPlaneCache::DirectionFace(Vector3f(0.1f, 1, -1)), 2);

    for (size_t i = 0; i < CollisionPlaneCache::kMaxEntries + 10; ++i)
        cache.Insert(Vector3f(float(i), 0, 0), down, a, 0, 0, 1.0f);
    EXPECT_LE(cache.GetSize(), CollisionPlaneCache::kMaxEntries);
    EXPECT_GT(cache.GetSize(), 0u);
    cache.Clear();
    EXPECT_EQ(cache.GetSize(), 0u);
}

std::vector<std::string>* g_CollisionMessages = nullptr;

void RecordCollision(Object* receiver, int, MessagePayload& payload)
{
    auto* self = static_cast<MessageRecorder*>(receiver);
    auto* other = static_cast<Orrin::GameObject*>(payload.pointerValue);
    if (g_CollisionMessages != nullptr)
        g_CollisionMessages->push_back(std::string(self->GetGameObject().GetName()) + "<-" + other->GetName());
}

// Three recorded hits on bodies 7, 7 and 9 send two pairs of messages, one pair a body.
TEST_F(ParticleCollisionTest, CollisionMessagesOncePerBody)
{
    AddMessageCallback(MessageRecorder::kClassID, kOnParticleCollision, &RecordCollision, 1);
    ResolveClassMessageHandlers();
    std::vector<std::string> messages;
    g_CollisionMessages = &messages;
    ParticleSystem* system = MakeSystem("Sparks");
    AddRecorder(&system->GetGameObject());
    Orrin::GameObject* wall = Make("Wall");
    Orrin::GameObject* post = Make("Post");
    MessageRecorder* wallBody = AddRecorder(wall);
    MessageRecorder* postBody = AddRecorder(post);
    const int wallID = wallBody->GetInstanceID();
    const int postID = postBody->GetInstanceID();
    CollisionEventStore& store = system->GetMainBuffer().collisionEvents;
    store.Add({Vector3f::zero, Vector3f::yAxis, Vector3f::zero, wallID, wallID});
    store.Add({Vector3f::zero, Vector3f::yAxis, Vector3f::zero, postID, postID});
    store.Add({Vector3f::zero, Vector3f::yAxis, Vector3f::zero, wallID, wallID});
    store.Sort();
    // Delivery reads the array the swap took out of filling; the one filled next starts empty.
    store.DeliverMessages(*system);
    EXPECT_TRUE(messages.empty());
    store.Swap();
    EXPECT_TRUE(store.GetFilling().empty());
    store.DeliverMessages(*system);
    const std::string first = wallID < postID ? "Wall" : "Post";
    const std::string second = wallID < postID ? "Post" : "Wall";
    EXPECT_EQ(messages, (std::vector<std::string>{"Sparks<-" + first, first + "<-Sparks", "Sparks<-" + second,
                                                  second + "<-Sparks"}));
    g_CollisionMessages = nullptr;
    system->Stop();
    system->Clear();
}

// Sub-emitters: with only the second birth slot set one birth slot runs; a child's burst of 5 at time 0 gives 5
// per parent particle at birth and 5 per dying one; a child start delay of 0.5 s keeps young parents silent
// and shifts the child's clock for the older ones.
TEST_F(ParticleCollisionTest, SubEmitterBirthsAndDeaths)
{
    struct Case
    {
        const char* name;
        int slot;
        float childDelay;
        float burstTime;
        float parentAge;
        uint32_t expected;
    };
    const Case cases[] = {
        {"birth 1 only", 1, 0.0f, 0.0f, 0.0f, 10},
        {"death", 5, 0.0f, 0.0f, 0.0f, 10},
        {"delay, young parents", 0, 0.5f, 0.1f, 0.2f, 0},
        {"delay, older parents", 0, 0.5f, 0.1f, 0.59f, 10},
    };
    for (const Case& c : cases)
    {
        ParticleSystem* child = MakeSystem("Child");
        SilenceEmission(*child);
        child->GetEmissionModule().burstCounts[0] = 5;
        child->GetEmissionModule().burstTimes[0] = c.burstTime;
        child->GetEmissionModule().m_BurstCount = 1;
        child->GetSettings().startDelay = c.childDelay;
        child->GetSettings().looping = false;
        ParticleSystem* parent = MakeSystem("Parent");
        SilenceEmission(*parent);
        parent->GetSubModule().enabled = true;
        parent->GetSubModule().subEmitters[c.slot] = child;
        const bool death = c.slot >= 4;
        ParticleBuffer& buffer = parent->GetMainBuffer();
        FillAtRest(buffer, 2);
        for (uint32_t i = 0; i < 2; ++i)
            buffer.lifetime[i] = death ? 0.01f : 2.0f - c.parentAge;
        parent->SimulateStep(0.02f, false, false, 0);
        child->MergeSecondBuffer();
        EXPECT_EQ(child->GetParticleCount(), c.expected) << c.name;
        EXPECT_EQ(parent->GetParticleCount(), death ? 0u : 2u) << c.name;
        for (ParticleSystem* s : {parent, child})
        {
            s->Stop();
            s->Clear();
        }
        parent->GetSubModule().subEmitters[c.slot] = nullptr;
    }
}

// Particles born inside a step already trigger their children for the part of the step they lived: a child's
// burst at time 0 fires once for every parent particle born spread over the step, not never; one that dies of
// old age within its birth step still fires its death children.
TEST_F(ParticleCollisionTest, NewParticlesTriggerTheirChildrenAtBirth)
{
    struct Case
    {
        const char* name;
        int slot;
        float parentLifetime;
    };
    const Case cases[] = {
        {"birth", 0, 2.0f},
        {"death within the birth step", 4, 0.0001f},
    };
    for (const Case& c : cases)
    {
        ParticleSystem* child = MakeSystem("Child");
        SilenceEmission(*child);
        child->GetEmissionModule().burstCounts[0] = 5;
        child->GetEmissionModule().burstTimes[0] = 0.0f;
        child->GetEmissionModule().m_BurstCount = 1;
        child->GetSettings().looping = false;
        ParticleSystem* parent = MakeSystem("Parent");
        SilenceEmission(*parent);
        parent->GetEmissionModule().rate.SetScalar(100.0f);
        parent->GetInitialModule().startLifetime.SetScalar(c.parentLifetime);
        parent->GetSubModule().enabled = true;
        parent->GetSubModule().subEmitters[c.slot] = child;
        uint32_t children = 0;
        for (int step = 0; step < 3; ++step)
        {
            parent->SimulateStep(0.02f, false, false, 0);
            child->MergeSecondBuffer();
            children = child->GetParticleCount();
        }
        // Two parent particles a step, at ages 0 and 0.01 within it: the one of age 0 has lived no time yet and
        // triggers in the next step, so the last step's first particle has not fired: 5 x 5 children.
        EXPECT_EQ(parent->GetParticleCount(), c.slot == 0 ? 6u : 1u) << c.name;
        EXPECT_EQ(children, 25u) << c.name;
        for (ParticleSystem* s : {parent, child})
        {
            s->Stop();
            s->Clear();
        }
        parent->GetSubModule().subEmitters[c.slot] = nullptr;
    }
}

// The sub-emitter lifetime walk ends on a loop back to a system already on the chain (A -> B -> A).
TEST_F(ParticleCollisionTest, FastForwardWindowWithASubEmitterLoop)
{
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B");
    a->GetInitialModule().startLifetime.SetScalar(1.0f);
    b->GetInitialModule().startLifetime.SetScalar(2.0f);
    a->GetSubModule().enabled = true;
    a->GetSubModule().subEmitters[4] = b;
    b->GetSubModule().enabled = true;
    b->GetSubModule().subEmitters[4] = a;
    a->GetSettings().looping = true;
    a->GetSettings().lengthInSec = 4.0f;
    a->GetEmissionModule().rate.SetScalar(10.0f);
    // Lifetimes 1 + 2 bound the window: the last 3 s of the 10 are simulated, from cycle time 3 to 10 mod 4.
    a->Simulate(10.0f, true);
    EXPECT_NEAR(a->GetRuntime().cycleTime, 2.0f, 0.05f);
    EXPECT_NEAR(double(a->GetParticleCount()), 10.0, 1.5);
    for (ParticleSystem* s : {a, b})
    {
        s->Stop();
        s->Clear();
    }
}
} // namespace
