#include "Tests/Support/PhysicsSceneTest.h"

#include <algorithm>

namespace
{
std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Who hears of a trigger: the trigger's own object, and the body that carries a collider rather than the
// collider's own object. Two triggers meet when one rides a body (the static one reports the body's), never
// when both are static: a kinematic trigger carried through a static trigger is how a moving object sets one off.
TEST_F(PhysicsSceneTest, TriggerMessagesReachTheObjectsTheyConcern)
{
    struct Case
    {
        const char* name;
        bool triggerOnChildOfBody;
        bool enteringIsChildTrigger;
        std::vector<std::string> expected;
        bool carrierHasBody = true;
    };
    const Case cases[] = {
        {"trigger child of a body, plain collider enters", true, false,
         {"Ball:OnTriggerEnter:Zone", "Carrier:OnTriggerEnter:Ball", "Zone:OnTriggerEnter:Ball"}},
        {"solid child of a body enters a trigger", false, false, {"Carrier:OnTriggerEnter:Zone", "Zone:OnTriggerEnter:Ball"}},
        {"trigger child of a body meets a static trigger", false, true,
         {"Ball:OnTriggerEnter:Zone", "Carrier:OnTriggerEnter:Zone", "Zone:OnTriggerEnter:Ball"}},
        {"static trigger meets a trigger child of a body", true, true,
         {"Ball:OnTriggerEnter:Zone", "Carrier:OnTriggerEnter:Ball", "Zone:OnTriggerEnter:Ball"}},
        {"two static triggers", false, true, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Orrin::GameObject* carrier = MakeAt("Carrier", Vector3f(0, 0, 0));
        if (c.carrierHasBody)
            AddBody(carrier)->SetUseGravity(false);
        AddContactRecorder(carrier);
        Orrin::GameObject* zone = MakeAt("Zone", Vector3f(0, 0, 0), c.triggerOnChildOfBody ? carrier : nullptr);
        AddBox(zone, Vector3f(2, 2, 2))->SetIsTrigger(true);
        AddContactRecorder(zone);
        Orrin::GameObject* ball =
            MakeAt("Ball", Vector3f(0, 0.5f, 0), c.triggerOnChildOfBody ? nullptr : carrier);
        SphereCollider* sphere = AddSphere(ball, 0.25f);
        sphere->SetIsTrigger(c.enteringIsChildTrigger);
        AddContactRecorder(ball);
        SceneEvents().clear();
        Step();
        EXPECT_EQ(Sorted(SceneEvents()), c.expected);
        DestroyAllGameObjects();
    }
}

// Each side of a collision sees the other collider; the record's normal points from its second actor to its first.
TEST_F(PhysicsSceneTest, CollisionRecordsAsEachSideSeesThem)
{
    Orrin::GameObject* floor = MakeFloor(0);
    AddContactRecorder(floor);
    Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0, 0.6f, 0));
    AddSphere(ball, 0.5f);
    Rigidbody* body = AddBody(ball);
    AddContactRecorder(ball);
    body->SetVelocity(Vector3f(0, -10, 0));
    SceneEvents().clear();
    Step(2);
    ASSERT_EQ(SceneEventsWith("Ball:OnCollisionEnter"), std::vector<std::string>{"Ball:OnCollisionEnter:Floor"});
    ASSERT_EQ(SceneEventsWith("Floor:OnCollisionEnter"), std::vector<std::string>{"Floor:OnCollisionEnter:Ball"});

    auto* ballSide = static_cast<ContactRecorder*>(ball->FindComponentDerivedFrom(ContactRecorder::kClassID));
    auto* floorSide =
        static_cast<ContactRecorder*>(floor->FindComponentDerivedFrom(ContactRecorder::kClassID));
    ASSERT_FALSE(ballSide->records.empty());
    ASSERT_FALSE(floorSide->records.empty());
    const ContactPairRecord& a = ballSide->records[0];
    const ContactPairRecord& b = floorSide->records[0];
    const bool ballFirst = a.receiverSide == 0;
    EXPECT_NE(a.receiverSide, b.receiverSide);
    ASSERT_FALSE(a.contacts.empty());
    const Vector3f normal = a.contacts[0].normal;
    // The normal points from the second actor to the first.
    EXPECT_GT(ballFirst ? normal.y : -normal.y, 0.5f);
}

// A compound body hit on its second collider names its first collider as the pair's, while the contact points
// name the collider actually touched; with neither side asking for collision messages there is no record.
TEST_F(PhysicsSceneTest, CompoundBodiesAndSilentPairs)
{
    Orrin::GameObject* floor = MakeFloor(0);
    AddContactRecorder(floor);
    Orrin::GameObject* body = MakeAt("Body", Vector3f(0, 3, 0));
    AddSphere(body, 0.25f);
    AddBody(body);
    Orrin::GameObject* foot = MakeAt("Foot", Vector3f(0, 0.45f, 0), body);
    AddSphere(foot, 0.5f);
    Step();
    const auto& records =
        static_cast<ContactRecorder*>(floor->FindComponentDerivedFrom(ContactRecorder::kClassID))->records;
    ASSERT_FALSE(records.empty());
    const ContactPairRecord& r = records[0];
    Collider* pairCollider = r.receiverSide == 0 ? r.collider2 : r.collider1;
    EXPECT_STREQ(pairCollider->GetGameObject().GetName(), "Body");
    ASSERT_FALSE(r.contacts.empty());
    Collider* touched = r.receiverSide == 0 ? r.contacts[0].collider2 : r.contacts[0].collider1;
    EXPECT_STREQ(touched->GetGameObject().GetName(), "Foot");

    DestroyAllGameObjects();
    MakeFloor(0);
    Orrin::GameObject* quiet = MakeAt("Quiet", Vector3f(0, 0.4f, 0));
    AddSphere(quiet, 0.5f);
    AddBody(quiet);
    manager->GetContactQueue().clear();
    SceneEvents().clear();
    Step();
    EXPECT_TRUE(SceneEventsHolding("OnCollision").empty());
}

// The report group follows the messages asked for: stay as well as enter and exit with mask 1, enter and exit
// alone with mask 2.
TEST_F(PhysicsSceneTest, ReportGroupsFollowTheMessagesAsked)
{
    for (uint32_t mask : {1u, 2u})
    {
        SCOPED_TRACE(mask);
        MakeFloor(0);
        Orrin::GameObject* ball = MakeAt("Ball", Vector3f(0, 0.49f, 0));
        AddSphere(ball, 0.5f);
        AddBody(ball);
        AddContactRecorder(ball, mask);
        SceneEvents().clear();
        Step(3);
        EXPECT_EQ(SceneEventsWith("Ball:OnCollisionEnter").size(), 1u);
        EXPECT_EQ(SceneEventsWith("Ball:OnCollisionStay").empty(), mask == 2);
        DestroyAllGameObjects();
    }
}
} // namespace
