/*
 * Sets up and drives the 2D physics tests: a new world and settings object for each test, a
 * hand-moved clock, and helpers that place objects and colliders. Step moves the clock, lets the
 * time manager update from it and runs the fixed steps that come due. Contact messages sent
 * meanwhile reach the recorder's callbacks, which write them as scene events for a test to
 * compare.
 */
#include "Tests/Runtime/Physics2D/Physics2DTest.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Physics2D/CollisionListener2D.h"

IMPLEMENT_OBJECT_CLASS(ContactRecorder2D)

namespace
{
// In seconds. The time manager's clock callback reads this, so test time moves only when Step or
// AdvanceClock adds to it.
double s_Physics2DNow = 0;

// The message is a template argument, so each instantiation is a separate plain function that
// knows its own message name. A line reads receiver:message:other, as in
// "Box:OnCollisionEnter2D:Floor", with "-" when a trigger message carries no collider.
template <const EngineMessage& Message>
void RecordContact2D(Object* receiver, int, MessagePayload& payload)
{
    auto* self = static_cast<ContactRecorder2D*>(receiver);
    std::string other = "-";
    if (payload.type == kMessageParameterCollision2D)
    {
        auto& record = *static_cast<ContactPair2D*>(payload.pointerValue);
        // The collider opposite the receiver: B when the record is flipped, otherwise A.
        Collider2D* collider = record.flipped ? record.colliderB : record.colliderA;
        other = collider->GetGameObject().GetName();
    }
    else if (auto* collider = static_cast<Collider2D*>(payload.pointerValue))
        other = collider->GetGameObject().GetName();
    RecordSceneEvent(std::string(self->GetGameObject().GetName()) + ":" + Message.name + ":" + other);
    // Runs after the line is recorded, so a reaction that disables a collider still leaves its own
    // message in the list.
    if (self->react)
        self->react(Message.name);
}
} // namespace

void ContactRecorder2D::AddHandlers()
{
    AddMessageCallback(kClassID, kOnTriggerEnter2D, &RecordContact2D<kOnTriggerEnter2D>, Collider2D::kClassID);
    AddMessageCallback(kClassID, kOnTriggerStay2D, &RecordContact2D<kOnTriggerStay2D>, Collider2D::kClassID);
    AddMessageCallback(kClassID, kOnTriggerExit2D, &RecordContact2D<kOnTriggerExit2D>, Collider2D::kClassID);
    AddMessageCallback(kClassID, kOnCollisionEnter2D, &RecordContact2D<kOnCollisionEnter2D>,
                       kMessageParameterCollision2D);
    AddMessageCallback(kClassID, kOnCollisionStay2D, &RecordContact2D<kOnCollisionStay2D>,
                       kMessageParameterCollision2D);
    AddMessageCallback(kClassID, kOnCollisionExit2D, &RecordContact2D<kOnCollisionExit2D>,
                       kMessageParameterCollision2D);
}

void Physics2DTest::SetUp()
{
    SceneTest::SetUp();
    RegisterTestClasses<ContactRecorder2D, TimeManager>();
    // A function-local static, so this runs once per process, while the calls below repeat for
    // every test.
    static const bool started = [] {
        Physics2DSettings::InitializeClass();
        return true;
    }();
    (void)started;
    Rigidbody2D::InitializeClass();
    Collider2D::InitializeClass();
    ContactRecorder2D::AddHandlers();
    ResolveClassMessageHandlers();
    DestroyPhysics2DWorld();
    CreatePhysics2DWorld(Vector2f(0, -9.81f));
    GetCollisionListener2D().Clear();

    settings = CreateObjectFromCode<Physics2DSettings>(kMemManager);
    SetManagerInSlot(kPhysics2DSettingsSlot, settings);
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);

    s_Physics2DNow = 0;
    TimeManager::SetRealtimeClock([](void*) { return s_Physics2DNow; }, nullptr);
    time = CreateObjectFromCode<TimeManager>();
    SetManagerInSlot(kTimeManagerSlot, time);
    time->ResetTime();
}

void Physics2DTest::TearDown()
{
    // Runs while the settings and time manager still fill their slots. Below, each slot is emptied
    // before its object is destroyed, so it never points at a dead one.
    SceneTest::TearDown();
    for (Object* asset : assets)
        DestroyObjectImmediately(asset);
    GetCollisionListener2D().Clear();
    SetManagerInSlot(kPhysics2DSettingsSlot, nullptr);
    DestroyObjectImmediately(settings);
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    DestroyObjectImmediately(time);
    TimeManager::SetRealtimeClock(nullptr, nullptr);
}

Orrin::GameObject* Physics2DTest::MakeAt(const char* name, const Vector3f& position, Orrin::GameObject* parent)
{
    Orrin::GameObject* go = Make(name, parent);
    T(go).SetPosition(position);
    return go;
}

BoxCollider2D* Physics2DTest::AddBox(Orrin::GameObject* go, const Vector2f& size)
{
    BoxCollider2D* box = Add<BoxCollider2D>(go);
    box->SetSize(size);
    return box;
}

CircleCollider2D* Physics2DTest::AddCircle(Orrin::GameObject* go, float radius)
{
    CircleCollider2D* circle = Add<CircleCollider2D>(go);
    circle->m_Radius = radius;
    // The radius was written straight to the field, so the fixtures are rebuilt here.
    circle->RecreateFixtures(false, nullptr);
    return circle;
}

Orrin::GameObject* Physics2DTest::MakeFloor(float y)
{
    // The box is 1 high, so a centre half a unit down puts its top at y.
    Orrin::GameObject* floor = MakeAt("Floor", Vector3f(0, y - 0.5f, 0));
    AddBox(floor, Vector2f(20, 1));
    return floor;
}

void Physics2DTest::Step(int count)
{
    for (int i = 0; i < count; ++i)
    {
        s_Physics2DNow += time->GetFixedDeltaTime();
        time->Update();
        while (time->StepFixedTime())
            Manager().FixedStep();
    }
}

// Updates the time manager but runs no fixed steps itself, unlike Step.
void Physics2DTest::AdvanceClock(double seconds)
{
    s_Physics2DNow += seconds;
    time->Update();
}
