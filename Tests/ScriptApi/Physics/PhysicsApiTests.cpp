#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Physics/Physics.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

// Named, so that the script API names brought in here stay out of the files batched after this one.
namespace PhysicsApiTests
{
using OrrinEngine::BoxCollider;
using OrrinEngine::Physics;
using OrrinEngine::RaycastHit;

class PhysicsApiTest : public BehaviourFrameTest
{
protected:
    void SetUp() override { SetUpWithImages({}); }
};

// Before the physics module exists the queries answer as a world without colliders: a miss clears the hit's
// collider and the all-hits cast gives an empty array of hits, never null; a collider object, which cannot
// have an engine part, is refused as the bindings refuse a destroyed one.
TEST_F(PhysicsApiTest, QueriesMissWithoutThePhysicsModule)
{
    auto* orphan = ScriptRuntime::New<BoxCollider>();
    RaycastHit hit;
    hit.m_Collider = orphan;
    EXPECT_FALSE(Physics::CapsuleCast({0, 0, 0}, {0, 1, 0}, 0.5f, {0, 0, 1}, hit, 10, -1));
    EXPECT_EQ(hit.get_collider(), nullptr);
    ScriptRuntime::ArrayOf<RaycastHit>* all = Physics::CapsuleCastAll({0, 0, 0}, {0, 1, 0}, 0.5f, {0, 0, 1}, 10, -1);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->get_Length(), 0);
    EXPECT_EQ(all->GetElementClass(), ScriptRuntime::ClassOf<RaycastHit>());
    EXPECT_EQ(RaisedClass([&] { orphan->get_center(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] { orphan->set_size({1, 1, 1}); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] { orphan->get_bounds(); }), "System.NullReferenceException");
}

}
