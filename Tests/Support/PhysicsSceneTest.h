#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Tests/Support/SceneTestSupport.h"

class AABB;
class Mesh;
class TimeManager;

// Records the trigger, collision, controller-hit and joint-break messages its game object gets, as
// "object:Message:other" lines in the scene events, and asks for the collision messages its mask names.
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
    // The impulses of the joint breaks heard.
    std::vector<float> impulses;
    // Run after each message is recorded, with the message's name.
    std::function<void(const char*)> react;
};

// The physics module started once per process (kit scenes, hooks, interfaces) and, per test, the message
// handlers and a physics manager in its slot with the stated defaults. Every game object goes afterwards.
class PhysicsSceneTest : public SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Further classes' message handlers, added before the handlers are resolved (a second resolve would drop the
    // physics ones).
    virtual void AddMessageHandlers() {}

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
    // A time manager in its slot on a virtual clock, advanced by frames of that length; answers the frame time.
    float StartFrameClock(double frame);
    // One more frame of the clock.
    void AdvanceFrame();
    // A mesh of the triangles, destroyed after the test.
    Mesh* MakeMesh(std::vector<Vector3f> vertices, std::vector<int32_t> indices, int topology = 0);
    // For the rest of the test the object answers the box when physics asks for its local bounds from a renderer
    // or mesh, and every other object none: in programs without the renderers, which would answer otherwise.
    void SetLocalBounds(Orrin::GameObject* go, const AABB& box);

    std::vector<Mesh*> meshes;
    TimeManager* time = nullptr;

    PhysicsManager* manager = nullptr;

private:
    bool m_AnswersBounds = false;
};
