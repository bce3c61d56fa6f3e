#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Support/SceneTestSupport.h"

class TimeManager;

// Records the 2D trigger and collision messages its game object gets as "object:Message:other" lines in the
// scene events.
class ContactRecorder2D : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(ContactRecorder2D, Orrin::Component, 220)

    ContactRecorder2D(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode) {}

    static void AddHandlers();
    // Run after each message is recorded, with the message's name.
    std::function<void(const char*)> react;
};

// A fresh 2D world per test with default settings in their slot, the module's message handlers, and a time
// manager on a virtual clock. Every game object goes afterwards.
class Physics2DTest : public SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object at the position, under the parent when given.
    Orrin::GameObject* MakeAt(const char* name, const Vector3f& position, Orrin::GameObject* parent = nullptr);
    Rigidbody2D* AddBody(Orrin::GameObject* go) { return Add<Rigidbody2D>(go); }
    BoxCollider2D* AddBox(Orrin::GameObject* go, const Vector2f& size);
    CircleCollider2D* AddCircle(Orrin::GameObject* go, float radius);
    ContactRecorder2D* AddRecorder(Orrin::GameObject* go) { return Add<ContactRecorder2D>(go); }
    // A static box 20 wide whose top is at height y.
    Orrin::GameObject* MakeFloor(float y = 0.0f);
    // Fixed steps of the manager with the clock kept level with them.
    void Step(int count = 1);
    // The clock moved on by seconds without a fixed step.
    void AdvanceClock(double seconds);

    Physics2DManager& Manager() { return *GetPhysics2DManager(); }
    // An asset made from code, destroyed after the test.
    template <class T>
    T* MakeAsset()
    {
        T* object = CreateObjectFromCode<T>();
        object->Reset();
        assets.push_back(object);
        return object;
    }

    std::vector<Object*> assets;

    Physics2DSettings* settings = nullptr;
    TimeManager* time = nullptr;
};
