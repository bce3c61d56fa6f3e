/*
 * Gives physics tests a scene with a live physics manager and turns the contact messages sent to a
 * recorder into text they can compare. Setup registers the recorder's handlers and then puts the
 * manager in its slot; the helpers build objects, and stepping runs the simulation. Messages
 * arriving at a recorder pass through one shared handler template, which appends a line to the
 * scene events and, for collisions, keeps the contact record too.
 */
#include "Tests/Runtime/Physics/PhysicsSceneTest.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Tests/Support/PhysicsTestSupport.h"

IMPLEMENT_OBJECT_CLASS(ContactRecorder)

namespace
{
// The message is a template argument, so each instantiation is a plain function that already knows
// which name to write.
template <const EngineMessage& Message>
void RecordContact(Object* receiver, int, MessagePayload& payload)
{
    auto* self = static_cast<ContactRecorder*>(receiver);
    std::string other;
    if (payload.type == kMessageParameterCollision)
    {
        auto& record = *static_cast<ContactPairRecord*>(payload.pointerValue);
        self->records.push_back(record);
        // Picks the collider opposite the receiver: side 1 reads collider1, any other side
        // collider2. A null one is written as "-".
        Collider* collider = record.receiverSide == 1 ? record.collider1 : record.collider2;
        other = collider != nullptr ? collider->GetGameObject().GetName() : "-";
    }
    else if (auto* collider = static_cast<Collider*>(payload.pointerValue))
    {
        other = collider->GetGameObject().GetName();
    }
    RecordSceneEvent(std::string(self->GetGameObject().GetName()) + ":" + Message.name + ":" + other);
}
} // namespace

void ContactRecorder::AddHandlers()
{
    AddMessageCallback(kClassID, kOnTriggerEnter, &RecordContact<kOnTriggerEnter>, Collider::kClassID);
    AddMessageCallback(kClassID, kOnTriggerStay, &RecordContact<kOnTriggerStay>, Collider::kClassID);
    AddMessageCallback(kClassID, kOnTriggerExit, &RecordContact<kOnTriggerExit>, Collider::kClassID);
    AddMessageCallback(kClassID, kOnCollisionEnter, &RecordContact<kOnCollisionEnter>, kMessageParameterCollision);
    AddMessageCallback(kClassID, kOnCollisionStay, &RecordContact<kOnCollisionStay>, kMessageParameterCollision);
    AddMessageCallback(kClassID, kOnCollisionExit, &RecordContact<kOnCollisionExit>, kMessageParameterCollision);
}

void PhysicsSceneTest::SetUp()
{
    SceneTest::SetUp();
    RegisterTestClasses<ContactRecorder>();
    EnsurePhysicsStarted();
    Collider::InitializeClass();
    Rigidbody::InitializeClass();
    MeshCollider::InitializeClass();
    // Handlers must be added before the resolve call below, which works on what has been
    // registered by then.
    ContactRecorder::AddHandlers();
    ResolveClassMessageHandlers();
    manager = static_cast<PhysicsManager*>(
        Object::CreateByClassID(PhysicsManager::kClassID, 0, kMemManager, kCreateObjectRegistered));
    manager->Reset();
    SetManagerInSlot(kPhysicsManagerSlot, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void PhysicsSceneTest::TearDown()
{
    // Objects go first, while the manager still fills its slot; the slot is then emptied before
    // the manager is destroyed, so it never holds a dangling pointer.
    SceneTest::TearDown();
    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    DestroyObjectImmediately(manager);
    manager = nullptr;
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
    recorder->mask = mask;
    // The component was added with its default mask, so the object's combined mask is recomputed
    // once the requested one is set.
    go->RecomputeMessageMask();
    return recorder;
}

Orrin::GameObject* PhysicsSceneTest::MakeFloor(float y)
{
    // The box is 1 high and centred on its object: for y = 0 the centre is at -0.5 and the top at
    // 0.
    Orrin::GameObject* floor = MakeAt("Floor", Vector3f(0, y - 0.5f, 0));
    AddBox(floor, Vector3f(20, 1, 20));
    return floor;
}

void PhysicsSceneTest::Step(int count)
{
    for (int i = 0; i < count; ++i)
        PhysicsManager::FixedStep();
}
