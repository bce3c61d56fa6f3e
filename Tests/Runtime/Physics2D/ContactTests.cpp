#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include <algorithm>
#include <box2d/b2_world.h>

#include "Runtime/Core/Transform.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTest.h"

namespace
{
using Lines = std::vector<std::string>;

// The messages of one fixed step, in sorted order: which side of a pair hears first follows the library's order
// of its fixtures.
Lines StepEvents(std::function<void()> step)
{
    SceneEvents().clear();
    step();
    Lines lines = SceneEvents();
    std::sort(lines.begin(), lines.end());
    return lines;
}
} // namespace

// A body falling onto a static floor: one enter to each side in the step they first touch, a stay every later
// step (the floor has no rigid body, so a sleeping box still gets them), one exit after they part; a collider
// on the rigid body's own game object hears each message once.
TEST_F(Physics2DTest, FallingBoxEntersStaysAndExits)
{
    Orrin::GameObject* floor = MakeFloor();
    AddRecorder(floor);
    Orrin::GameObject* box = MakeAt("Box", Vector3f(0, 0.7f, 0));
    Rigidbody2D* body = AddBody(box);
    AddBox(box, Vector2f(1, 1));
    AddRecorder(box);
    Lines first;
    for (int i = 0; i < 60 && first.empty(); ++i)
        first = StepEvents([&] { Step(); });
    EXPECT_EQ(first, (Lines{"Box:OnCollisionEnter2D:Floor", "Floor:OnCollisionEnter2D:Box"}));
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Box:OnCollisionStay2D:Floor", "Floor:OnCollisionStay2D:Box"}));
    Step(100);
    ASSERT_FALSE(body->GetBody()->IsAwake());
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Box:OnCollisionStay2D:Floor", "Floor:OnCollisionStay2D:Box"}));
    body->SetVelocity(Vector2f(0, 30));
    Lines parted;
    for (int i = 0; i < 10 && parted.empty(); ++i)
        for (const std::string& line : StepEvents([&] { Step(); }))
            if (line.find("Stay") == std::string::npos)
                parted.push_back(line);
    EXPECT_EQ(parted, (Lines{"Box:OnCollisionExit2D:Floor", "Floor:OnCollisionExit2D:Box"}));
    EXPECT_EQ(StepEvents([&] { Step(); }), Lines{});
}

// A trigger pair sends the trigger messages with the other collider and never gets contact points; two sleeping
// rigid bodies get no stays.
TEST_F(Physics2DTest, TriggerPairs)
{
    Orrin::GameObject* zone = MakeAt("Zone", Vector3f(0, 0, 0));
    AddBox(zone, Vector2f(4, 4))->SetIsTrigger(true);
    AddRecorder(zone);
    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0, 0, 0));
    AddBody(ball)->SetGravityScale(0);
    AddCircle(ball, 0.5f);
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Zone:OnTriggerEnter2D:Ball"}));
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Zone:OnTriggerStay2D:Ball"}));
    T(ball).SetPosition(Vector3f(10, 0, 0));
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Zone:OnTriggerExit2D:Ball"}));
}

// Rebuilding a touching collider keeps its pair: moving it from a script or switching its trigger flag sends no
// exit and no new enter while it still touches, and the next stay is of the new kind.
TEST_F(Physics2DTest, RebuildKeepsContacts)
{
    Orrin::GameObject* floor = MakeFloor();
    AddRecorder(floor);
    Orrin::GameObject* box = MakeAt("Box", Vector3f(0, 0.49f, 0));
    AddBody(box);
    BoxCollider2D* collider = AddBox(box, Vector2f(1, 1));
    Step(2);
    T(box).SetPosition(Vector3f(0.1f, 0.49f, 0));
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Floor:OnCollisionStay2D:Box"}));
    collider->SetIsTrigger(true);
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Floor:OnTriggerStay2D:Box"}));
    collider->SetIsTrigger(true);
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Floor:OnTriggerStay2D:Box"}));
}

// A pair that parts and touches again between two dispatches gets its exit before the second enter.
TEST_F(Physics2DTest, RetouchBetweenDispatchesSendsTheExit)
{
    Orrin::GameObject* floor = MakeFloor();
    AddRecorder(floor);
    Orrin::GameObject* box = MakeAt("Box", Vector3f(0, 0.49f, 0));
    AddBody(box)->SetGravityScale(0);
    BoxCollider2D* collider = AddBox(box, Vector2f(1, 1));
    collider->SetIsTrigger(true);
    Step(2);
    CollisionListener2D& listener = GetCollisionListener2D();
    b2Contact* contact = GetPhysics2DWorld()->GetContactList();
    ASSERT_NE(contact, nullptr);
    SceneEvents().clear();
    listener.EndContact(contact);
    listener.BeginContact(contact);
    listener.DispatchContacts();
    EXPECT_EQ(SceneEvents(), (Lines{"Floor:OnTriggerExit2D:Box", "Floor:OnTriggerEnter2D:Box"}));
}

// With the callbacks switch on, a receiver that disables a collider of its pair stops the others hearing it; off,
// every side still hears the message.
TEST_F(Physics2DTest, ChangeStopsCallbacks)
{
    for (bool stops : {true, false})
    {
        settings->m_ChangeStopsCallbacks = stops;
        Orrin::GameObject* floor = MakeFloor();
        Orrin::GameObject* box = MakeAt("Box", Vector3f(0, 0.49f, 0));
        AddBody(box);
        BoxCollider2D* collider = AddBox(box, Vector2f(1, 1));
        // Whichever side hears it first disables the box's collider.
        AddRecorder(floor)->react = [&](const char*) { collider->SetEnabled(false); };
        AddRecorder(box)->react = [&](const char*) { collider->SetEnabled(false); };
        EXPECT_EQ(StepEvents([&] { Step(); }).size(), stops ? 1u : 2u) << stops;
        DestroyAllGameObjects();
    }
}

// A sleeping body moved onto a layer its trigger no longer ignores enters it: the pair the new filter finds is
// stepped although neither side was awake.
TEST_F(Physics2DTest, LayerChangeWakesIntoTrigger)
{
    settings->m_LayerCollisionMatrix[3] &= ~(1u << 7);
    settings->m_LayerCollisionMatrix[7] &= ~(1u << 3);
    Orrin::GameObject* zone = MakeAt("Zone", Vector3f(0, 0, 0));
    zone->SetLayer(3);
    AddBox(zone, Vector2f(4, 4))->SetIsTrigger(true);
    AddRecorder(zone);
    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0, 0, 0));
    ball->SetLayer(7);
    Rigidbody2D* body = AddBody(ball);
    body->SetGravityScale(0);
    AddCircle(ball, 0.5f);
    Step(100);
    ASSERT_FALSE(body->GetBody()->IsAwake());
    ASSERT_TRUE(SceneEvents().empty());
    ball->SetLayer(0);
    // The first step finds the pair, the second steps it.
    EXPECT_EQ(StepEvents([&] { Step(2); }), (Lines{"Zone:OnTriggerEnter2D:Ball"}));
}

// The library makes no contact between two bodies that are not dynamic: a kinematic trigger moving through a static
// collider, or through another kinematic body, still enters, stays and exits; two static colliders, and two
// non-trigger kinematic bodies, never touch; a static trigger hears a kinematic box, once.
TEST_F(Physics2DTest, KinematicTriggersMeetStaticAndKinematicColliders)
{
    Orrin::GameObject* wall = MakeAt("Wall", Vector3f(0, 0, 0));
    AddBox(wall, Vector2f(1, 4));
    AddRecorder(wall);
    Orrin::GameObject* post = MakeAt("Post", Vector3f(0.2f, 0, 0));
    AddBox(post, Vector2f(1, 1));
    AddRecorder(post);
    Orrin::GameObject* probe = MakeAt("Probe", Vector3f(-5, 0, 0));
    Rigidbody2D* probeBody = AddBody(probe);
    probeBody->SetIsKinematic(true);
    AddCircle(probe, 0.5f)->SetIsTrigger(true);
    AddRecorder(probe);
    Orrin::GameObject* cart = MakeAt("Cart", Vector3f(3, 3, 0));
    AddBody(cart)->SetIsKinematic(true);
    AddBox(cart, Vector2f(1, 1));
    AddRecorder(cart);
    Step(2);
    EXPECT_EQ(StepEvents([&] { Step(); }), Lines{});

    // Half a unit a step, from x = -5 to x = 5: in and out of both static boxes.
    probeBody->SetVelocity(Vector2f(25, 0));
    Lines seen;
    for (int i = 0; i < 20; ++i)
        for (const std::string& line : StepEvents([&] { Step(); }))
            if (line.find("Stay") == std::string::npos)
                seen.push_back(line);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (Lines{"Post:OnTriggerEnter2D:Probe", "Post:OnTriggerExit2D:Probe", "Probe:OnTriggerEnter2D:Post",
                           "Probe:OnTriggerEnter2D:Wall", "Probe:OnTriggerExit2D:Post", "Probe:OnTriggerExit2D:Wall",
                           "Wall:OnTriggerEnter2D:Probe", "Wall:OnTriggerExit2D:Probe"}));

    // Through the kinematic cart, which also crosses the static wall without a word.
    probeBody->SetVelocity(Vector2f(0, 0));
    T(probe).SetPosition(Vector3f(3, 3, 0));
    Lines met = StepEvents([&] { Step(); });
    EXPECT_EQ(met, (Lines{"Cart:OnTriggerEnter2D:Probe", "Probe:OnTriggerEnter2D:Cart"}));
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Cart:OnTriggerStay2D:Probe", "Probe:OnTriggerStay2D:Cart"}));
    T(cart).SetPosition(Vector3f(0, 0, 0));
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Cart:OnTriggerExit2D:Probe", "Probe:OnTriggerExit2D:Cart"}));
    EXPECT_EQ(StepEvents([&] { Step(); }), Lines{});

    // A static trigger and the kinematic cart sitting in it.
    Orrin::GameObject* zone = MakeAt("Zone", Vector3f(0, 0, 0));
    AddBox(zone, Vector2f(3, 3))->SetIsTrigger(true);
    AddRecorder(zone);
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Cart:OnTriggerEnter2D:Zone", "Zone:OnTriggerEnter2D:Cart"}));
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Cart:OnTriggerStay2D:Zone", "Zone:OnTriggerStay2D:Cart"}));
}

// The overlaps the pass keeps go with their colliders: a trigger rebuilt while it still touches goes on as a stay,
// a disabled one ends its pairs without a message, and an inactive body's trigger meets nothing.
TEST_F(Physics2DTest, KinematicTriggerOverlapsFollowTheirColliders)
{
    Orrin::GameObject* wall = MakeAt("Wall", Vector3f(0, 0, 0));
    AddBox(wall, Vector2f(1, 4));
    AddRecorder(wall);
    Orrin::GameObject* probe = MakeAt("Probe", Vector3f(0, 0, 0));
    AddBody(probe)->SetIsKinematic(true);
    CircleCollider2D* trigger = AddCircle(probe, 0.5f);
    trigger->SetIsTrigger(true);
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Wall:OnTriggerEnter2D:Probe"}));
    trigger->SetIsTrigger(false);
    trigger->SetIsTrigger(true);
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Wall:OnTriggerStay2D:Probe"}));
    trigger->SetIsTrigger(false);
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Wall:OnTriggerExit2D:Probe"}));
    trigger->SetIsTrigger(true);
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Wall:OnTriggerEnter2D:Probe"}));
    trigger->SetEnabled(false);
    EXPECT_EQ(StepEvents([&] { Step(); }), Lines{});
    EXPECT_EQ(GetCollisionListener2D().GetPairCount(), 0u);
    trigger->SetEnabled(true);
    EXPECT_EQ(StepEvents([&] { Step(); }), (Lines{"Wall:OnTriggerEnter2D:Probe"}));
    probe->SetActive(false);
    EXPECT_EQ(StepEvents([&] { Step(); }), Lines{});
    EXPECT_EQ(GetCollisionListener2D().GetPairCount(), 0u);
}
