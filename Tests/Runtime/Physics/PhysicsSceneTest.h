#pragma once

#include <string>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Tests/Support/SceneTestSupport.h"

// Records the trigger and collision messages its game object gets, as "object:Message:other" lines in the scene
// events, and asks for the collision messages its mask names.
class ContactRecorder : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(ContactRecorder, Orrin::Component, 231)

    ContactRecorder(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode) {}
    uint32_t ComputeMessageMask() override { return mask; }

    static void AddHandlers();

    // 1: "OnCollisionStay" too; 2: enter and exit only.
    uint32_t mask = 2;
    // The contact records the collision messages carried, as seen by this side.
    std::vector<ContactPairRecord> records;
};

// The physics module started once per process (kit scenes, hooks, interfaces) and, per test, the message
// handlers and a physics manager in its slot with the stated defaults. Every game object goes afterwards.
class PhysicsSceneTest : public SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object with the component, placed at the position.
    Orrin::GameObject* MakeAt(const char* name, const Vector3f& position, Orrin::GameObject* parent = nullptr);
    Rigidbody* AddBody(Orrin::GameObject* go) { return Add<Rigidbody>(go); }
    SphereCollider* AddSphere(Orrin::GameObject* go, float radius);
    BoxCollider* AddBox(Orrin::GameObject* go, const Vector3f& size);
    ContactRecorder* AddContactRecorder(Orrin::GameObject* go, uint32_t mask = 2);
    // A static floor box 20 wide, its top at height y.
    Orrin::GameObject* MakeFloor(float y = 0.0f);
    // Fixed steps of the manager, with the reports delivered after each.
    void Step(int count = 1);

    PhysicsManager* manager = nullptr;
};
