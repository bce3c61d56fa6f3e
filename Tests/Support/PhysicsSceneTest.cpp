#include "Tests/Support/PhysicsSceneTest.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Tests/Support/PhysicsTestSupport.h"

IMPLEMENT_OBJECT_CLASS(ContactRecorder)

namespace
{
// One instance is made per message, so the handler knows its message's name without being passed
// it.
template <const EngineMessage& Message>
void RecordContact(Object* receiver, int, MessagePayload& payload)
{
    auto* self = static_cast<ContactRecorder*>(receiver);
    std::string other;
    if (payload.type == kMessageParameterCollision)
    {
        // The record is copied, so tests can read it after the message is over. A receiverSide of
        // 1 takes collider1 as the other object and any other value takes collider2.
        auto& record = *static_cast<ContactPairRecord*>(payload.pointerValue);
        self->records.push_back(record);
        Collider* collider = record.receiverSide == 1 ? record.collider1 : record.collider2;
        other = collider != nullptr ? collider->GetGameObject().GetName() : "-";
    }
    else if (payload.type == kMessageParameterFloat)
    {
        self->impulses.push_back(payload.floatValue);
        other = "-";
    }
    else if (payload.type == kMessageParameterScriptObject)
    {
        other = "-";
    }
    else if (auto* collider = static_cast<Collider*>(payload.pointerValue))
    {
        // Trigger messages end up here, with the collider itself as payload. A null collider skips
        // this and leaves the last part of the line empty.
        other = collider->GetGameObject().GetName();
    }
    // A line reads like "Ball:OnCollisionStay:Floor", or ends in "-" when there is no other object
    // to name.
    RecordSceneEvent(std::string(self->GetGameObject().GetName()) + ":" + Message.name + ":" + other);
    if (self->react)
        self->react(Message.name);
}
} // namespace

// The payload type given with each message must agree with the branch RecordContact takes, because
// that branch decides what the payload pointer is cast to.
void ContactRecorder::AddHandlers()
{
    AddMessageCallback(kClassID, kOnTriggerEnter, &RecordContact<kOnTriggerEnter>, Collider::kClassID);
    AddMessageCallback(kClassID, kOnTriggerStay, &RecordContact<kOnTriggerStay>, Collider::kClassID);
    AddMessageCallback(kClassID, kOnTriggerExit, &RecordContact<kOnTriggerExit>, Collider::kClassID);
    AddMessageCallback(kClassID, kOnCollisionEnter, &RecordContact<kOnCollisionEnter>, kMessageParameterCollision);
    AddMessageCallback(kClassID, kOnCollisionStay, &RecordContact<kOnCollisionStay>, kMessageParameterCollision);
    AddMessageCallback(kClassID, kOnCollisionExit, &RecordContact<kOnCollisionExit>, kMessageParameterCollision);
    AddMessageCallback(kClassID, kOnControllerColliderHit, &RecordContact<kOnControllerColliderHit>,
                       kMessageParameterScriptObject);
    AddMessageCallback(kClassID, kOnJointBreak, &RecordContact<kOnJointBreak>, kMessageParameterFloat);
}

// The kit's scenes go after the last test, as the player releases them at shut-down: the cloth scenes made on
// demand are not left behind at exit.
struct PhysicsRelease : testing::Environment
{
    void TearDown() override { PhysicsManager::CleanupClass(); }
};

void PhysicsSceneTest::SetUp()
{
    SceneTest::SetUp();
    RegisterTestClasses<ContactRecorder>();
    // The static's initialiser runs for the first test only. GoogleTest owns the environment
    // object and deletes it.
    static const bool released = [] {
        EnsurePhysicsStarted();
        testing::AddGlobalTestEnvironment(new PhysicsRelease);
        return true;
    }();
    (void)released;
    Collider::InitializeClass();
    Rigidbody::InitializeClass();
    MeshCollider::InitializeClass();
    CharacterController::InitializeClass();
    ContactRecorder::AddHandlers();
    // The last chance for a derived fixture to add handlers, just ahead of the one resolve.
    AddMessageHandlers();
    ResolveClassMessageHandlers();
    manager = CreatePhysicsManagerInSlot();
}

void PhysicsSceneTest::TearDown()
{
    // The scene goes first, while the manager and the meshes its components may use still exist.
    SceneTest::TearDown();
    // The slot is emptied before the manager is destroyed, so a lookup cannot return a dead
    // object.
    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    DestroyObjectImmediately(manager);
    manager = nullptr;
    // The query is global, so it is cleared only when this test installed one.
    if (m_AnswersBounds)
        SetLocalBoundsQuery(nullptr);
    m_AnswersBounds = false;
    for (Mesh* m : meshes)
        DestroyObjectImmediately(m);
    meshes.clear();
    // Set only if the test called StartFrameClock. The real clock comes back after the manager
    // that read the virtual one is gone.
    if (time != nullptr)
    {
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        DestroyObjectImmediately(time);
        TimeManager::SetRealtimeClock(nullptr, nullptr);
        time = nullptr;
    }
}

namespace
{
// Kept outside the fixture because the clock and bounds callbacks carry no pointer to it.
double s_Now = 0;
double s_Frame = 0;
int s_BoundsObject = 0;
AABB s_Bounds;

bool AnswerLocalBounds(Orrin::GameObject& go, AABB& out)
{
    // Matching goes by instance ID; other objects get a zero box and false.
    const bool found = go.GetInstanceID() == s_BoundsObject;
    out = found ? s_Bounds : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return found;
}
} // namespace

void PhysicsSceneTest::SetLocalBounds(Orrin::GameObject* go, const AABB& box)
{
    // One object is remembered at a time: a second call replaces the first.
    s_BoundsObject = go->GetInstanceID();
    s_Bounds = box;
    SetLocalBoundsQuery(&AnswerLocalBounds);
    m_AnswersBounds = true;
}

float PhysicsSceneTest::StartFrameClock(double frame)
{
    s_Now = 0;
    s_Frame = frame;
    // The clock is in place, reading 0, before the manager is created and reset. With frames of
    // 0.02 it reads 0.06 after the three warm-up frames.
    TimeManager::SetRealtimeClock([](void*) { return s_Now; }, nullptr);
    RegisterTestClasses<TimeManager>();
    time = CreateObjectFromCode<TimeManager>();
    SetManagerInSlot(kTimeManagerSlot, time);
    time->ResetTime();
    // The first frames advance by the nominal step; after them by the clock.
    for (int i = 0; i < 3; ++i)
        AdvanceFrame();
    return time->GetDeltaTime();
}

void PhysicsSceneTest::AdvanceFrame()
{
    // The clock moves first, so that Update sees the new time.
    s_Now += s_Frame;
    time->Update();
}

Mesh* PhysicsSceneTest::MakeMesh(std::vector<Vector3f> vertices, std::vector<int32_t> indices, int topology)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
    mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0, topology);
    // TearDown destroys what is in this list, so the test must not destroy the mesh itself.
    meshes.push_back(mesh);
    return mesh;
}

Orrin::GameObject* PhysicsSceneTest::MakeAt(const char* name, const Vector3f& position, Orrin::GameObject* parent)
{
    Orrin::GameObject* go = Make(name, parent);
    T(go).SetPosition(position);
    return go;
}

SphereCollider* PhysicsSceneTest::AddSphere(Orrin::GameObject* go, float radius)
{
    auto* sphere = Add<SphereCollider>(go);
    sphere->SetRadius(radius);
    return sphere;
}

BoxCollider* PhysicsSceneTest::AddBox(Orrin::GameObject* go, const Vector3f& size)
{
    auto* box = Add<BoxCollider>(go);
    box->SetSize(size);
    return box;
}

ContactRecorder* PhysicsSceneTest::AddContactRecorder(Orrin::GameObject* go, uint32_t mask)
{
    auto* recorder = static_cast<ContactRecorder*>(AddComponentToGameObject(go, ContactRecorder::kClassID));
    // ComputeMessageMask returns this field, so the object's mask is recomputed after the change;
    // otherwise it could keep the one from the default of 2.
    recorder->mask = mask;
    go->RecomputeMessageMask();
    return recorder;
}

Orrin::GameObject* PhysicsSceneTest::MakeFloor(float y)
{
    // The box is 1 high, so its centre lies half a unit under the top: y = 2 puts the centre at
    // 1.5 and the box from 1 to 2.
    Orrin::GameObject* floor = MakeAt("Floor", Vector3f(0, y - 0.5f, 0));
    AddBox(floor, Vector3f(20, 1, 20));
    return floor;
}

void PhysicsSceneTest::Step(int count)
{
    // A count of zero or less runs no step.
    for (int i = 0; i < count; ++i)
        PhysicsManager::FixedStep();
}
