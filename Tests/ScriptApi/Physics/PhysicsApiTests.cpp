#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/PhysicsInterface.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/PhysicsBindings.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Physics/Physics.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"
#include "Tests/Support/PhysicsTestSupport.h"

#include <cmath>
#include <vector>

// Named, so that the script API names brought in here stay out of the files batched after this one.
namespace PhysicsApiTests
{
ScriptRuntime::Image* Image();

// Keeps the last hit its controller reported.
class HitKeeper : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(HitKeeper)
public:
    int32_t hits = 0;
    ScriptRuntime::Ref<OrrinEngine::ControllerColliderHit> last;
    void OnControllerColliderHit(OrrinEngine::ControllerColliderHit* hit)
    {
        ++hits;
        last = hit;
    }
};

namespace
{
void Populate()
{
    ScriptRuntime::ClassOf<HitKeeper>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "PhysicsApiTests.dll", Populate)
}

SCRIPT_DEFINE_CLASS(PhysicsApiTests::HitKeeper, OrrinEngine::ScriptBehaviour, "PhysicsApiTests", "HitKeeper",
                    PhysicsApiTests::Image)
{
    SCRIPT_FIELD(hits);
    SCRIPT_FIELD(last);
    builder.Method<&PhysicsApiTests::HitKeeper::OnControllerColliderHit>("OnControllerColliderHit");
}

namespace PhysicsApiTests
{
using OrrinEngine::Physics;
using OrrinEngine::RaycastHit;
using OrrinEngine::Vector3;
using ScriptRuntime::ArrayOf;

// Box colliders in the physics module's main scene, reached through their script objects.
class PhysicsApiTest : public BehaviourFrameTest
{
protected:
    void SetUp() override
    {
        SetUpWithImages({Image()});
        EnsurePhysicsStarted();
        Collider::InitializeClass();
        Rigidbody::InitializeClass();
        // Resolving again starts from the handlers registered since, the behaviours' own among them.
        ::ScriptBehaviour::InitializeClass();
        ResolveClassMessageHandlers();
        RegisterPhysicsInternalCalls();
        m_PhysicsManager = CreatePhysicsManagerInSlot();
    }
    void TearDown() override
    {
        for (Orrin::GameObject* go : m_Made)
            DestroyObjectImmediately(go);
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroyObjectImmediately(m_PhysicsManager);
        BehaviourFrameTest::TearDown();
    }
    // A unit box collider at the position, on the layer, with a rigid body when asked.
    OrrinEngine::BoxCollider* Box(Vector3f position, int layer = 0, bool body = false)
    {
        Orrin::GameObject* go = CreateGameObjectWithTransform("Box");
        m_Made.push_back(go);
        go->GetTransformComponent()->SetPosition(position);
        go->SetLayer(uint32_t(layer));
        Object* collider = AddComponentToGameObject(go, ::BoxCollider::kClassID);
        if (body)
            AddComponentToGameObject(go, ::Rigidbody::kClassID);
        return reinterpret_cast<OrrinEngine::BoxCollider*>(GetOrCreateScriptingWrapper(collider));
    }

    PhysicsManager* m_PhysicsManager = nullptr;
    std::vector<Orrin::GameObject*> m_Made;
};

// The ray overload without a mask skips layer 2, which the full mask hits; a direction of no length hits
// nothing and gives an empty array, never null; each all-hits call makes an array of its own.
TEST_F(PhysicsApiTest, RaysByMaskAndDirection)
{
    OrrinEngine::BoxCollider* hidden = Box({0, 0, 5}, 2);
    const OrrinEngine::Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(ray, hit, 10));
    ASSERT_TRUE(Physics::Raycast(ray, hit, 10, -1));
    EXPECT_EQ(hit.get_collider(), hidden);
    EXPECT_NEAR(hit.get_distance(), 4.5f, 1e-4f);

    hit.m_Collider = hidden;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 0), hit, 10, -1));
    EXPECT_EQ(hit.get_collider(), nullptr);
    ArrayOf<RaycastHit>* none = Physics::RaycastAll(Vector3(0, 0, 0), Vector3(0, 0, 0), 10, -1);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->get_Length(), 0);
    EXPECT_EQ(none->GetElementClass(), ScriptRuntime::ClassOf<RaycastHit>());

    Box({0, 0, 8}, 0);
    ArrayOf<RaycastHit>* first = Physics::RaycastAll(ray, 100, -1);
    ArrayOf<RaycastHit>* second = Physics::RaycastAll(OrrinEngine::Ray({0, 0, 6.5f}, {0, 0, 1}), 100, -1);
    ASSERT_EQ(first->get_Length(), 2);
    ASSERT_EQ(second->get_Length(), 1);
    EXPECT_TRUE(first->Data()[0].get_collider() != first->Data()[1].get_collider());
}

// A run that never loaded its physics settings has no manager: every query answers nothing, the setters do
// nothing and gravity is the default, none of them reaching through the empty slot.
TEST_F(PhysicsApiTest, QueriesWithoutAManagerAnswerNothing)
{
    OrrinEngine::BoxCollider* box = Box({0, 0, 5});
    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(OrrinEngine::Ray({0, 0, 0}, {0, 0, 1}), hit, 10, -1));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0, 0), 0.5f, Vector3(0, 0, 1), hit, 10, -1));
    EXPECT_EQ(Physics::RaycastAll(Vector3(0, 0, 0), Vector3(0, 0, 1), 10, -1)->get_Length(), 0);
    EXPECT_EQ(Physics::SphereCastAll(Vector3(0, 0, 0), 0.5f, Vector3(0, 0, 1), 10, -1)->get_Length(), 0);
    ArrayOf<OrrinEngine::Collider*>* overlaps = Physics::OverlapSphere(Vector3(0, 0, 5), 1, -1);
    ASSERT_NE(overlaps, nullptr);
    EXPECT_EQ(overlaps->get_Length(), 0);
    Physics::IgnoreCollision(box, box);
    Physics::IgnoreLayerCollision(0, 1);
    EXPECT_FLOAT_EQ(Physics::get_gravity().y, -9.81f);
    SetManagerInSlot(kPhysicsManagerSlot, m_PhysicsManager);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 5), 1, -1)->get_Length(), 1);
}

// A sphere cast is the capsule cast whose two points meet; the hit's body is the collider's, null without one
// and for a zeroed hit.
TEST_F(PhysicsApiTest, SweepsAndTheHitsBody)
{
    OrrinEngine::BoxCollider* still = Box({0, 0, 5});
    RaycastHit sphere, capsule;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 2}, sphere, 10, -1));
    ASSERT_TRUE(Physics::CapsuleCast({0, 0, 0}, {0, 0, 0}, 0.5f, {0, 0, 2}, capsule, 10, -1));
    EXPECT_EQ(sphere.get_collider(), still);
    EXPECT_EQ(sphere.get_distance(), capsule.get_distance());
    EXPECT_NEAR(sphere.get_distance(), 4.0f, 1e-3f);
    EXPECT_EQ(sphere.get_rigidbody(), nullptr);
    EXPECT_EQ(RaycastHit().get_rigidbody(), nullptr);

    OrrinEngine::BoxCollider* moving = Box({5, 0, 0}, 0, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit, 10, -1));
    EXPECT_EQ(hit.get_collider(), moving);
    EXPECT_NE(hit.get_rigidbody(), nullptr);
    EXPECT_EQ(hit.get_rigidbody(), moving->get_attachedRigidbody());
    ArrayOf<OrrinEngine::Collider*>* near = Physics::OverlapSphere({5, 0, 0}, 1, -1);
    ASSERT_EQ(near->get_Length(), 1);
    EXPECT_EQ(near->Data()[0], moving);
}

// A collider's own ray test names the very script object asked; its material read twice is one copy of its own;
// a destroyed collider refuses every call.
TEST_F(PhysicsApiTest, ColliderRaysMaterialsAndDestroyedColliders)
{
    OrrinEngine::BoxCollider* box = Box({0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(box->Raycast(OrrinEngine::Ray({0, 0, 0}, {0, 0, 1}), hit, 10));
    EXPECT_EQ(hit.get_collider(), box);
    // A miss into the same record leaves no collider behind from the hit before.
    EXPECT_FALSE(box->Raycast(OrrinEngine::Ray({0, 0, 0}, {0, 0, -1}), hit, 10));
    EXPECT_EQ(hit.get_collider(), nullptr);
    OrrinEngine::PhysicMaterial* material = box->get_material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(box->get_material(), material);
    box->set_material(nullptr);
    EXPECT_EQ(ScriptingObjectToNative<::Collider>(reinterpret_cast<ScriptingObjectPtr>(box))->GetMaterialInstanceID(),
              0);
    DestroyObjectImmediately(m_Made.back());
    m_Made.pop_back();
    EXPECT_EQ(RaisedClass([&] { box->get_center(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] { box->get_bounds(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] { Physics::IgnoreCollision(box, box); }), "System.NullReferenceException");
}

// The script collision of a contact record: each side sees the other's collider and body, the relative
// velocity and the normals turned its way, and as many contact points as the record holds.
TEST_F(PhysicsApiTest, CollisionsAsEachSideSeesThem)
{
    OrrinEngine::BoxCollider* a = Box({0, 0, 0}, 0, true);
    OrrinEngine::BoxCollider* b = Box({0, 0, 3});
    ContactPairRecord record;
    record.collider1 = ScriptingObjectToNative<::Collider>(reinterpret_cast<ScriptingObjectPtr>(a));
    record.rigidbody1 = record.collider1->GetAttachedRigidbody();
    record.collider2 = ScriptingObjectToNative<::Collider>(reinterpret_cast<ScriptingObjectPtr>(b));
    record.relativeVelocity = Vector3f(0, 0, 4);
    record.contacts.push_back({record.collider1, record.collider2, Vector3f(0, 0, 1), Vector3f(0, 0, -1)});
    for (uint8_t side : {uint8_t(0), uint8_t(1)})
    {
        SCOPED_TRACE(int(side));
        record.receiverSide = side;
        auto* collision = reinterpret_cast<OrrinEngine::Collision*>(GetPhysicsInterface()->ConvertCollision(&record));
        ASSERT_NE(collision, nullptr);
        const float sign = side == 0 ? -1.0f : 1.0f;
        EXPECT_EQ(collision->get_collider(), side == 0 ? b : a);
        EXPECT_EQ(collision->get_rigidbody() == nullptr, side == 0);
        EXPECT_EQ(collision->get_relativeVelocity().z, 4 * sign);
        ASSERT_EQ(collision->get_contacts()->get_Length(), 1);
        const OrrinEngine::ContactPoint& point = collision->get_contacts()->Data()[0];
        EXPECT_EQ(point.get_normal().z, sign);
        EXPECT_EQ(point.get_thisCollider(), side == 0 ? a : b);
        EXPECT_EQ(point.get_otherCollider(), side == 0 ? b : a);
    }
}

// A move through the script face answers its collision flags; the behaviour beside the controller gets each hit
// as a script object naming the controller, the collider touched and the move.
TEST_F(PhysicsApiTest, ControllerMovesAndReportsItsHits)
{
    OrrinEngine::BoxCollider* floor = Box({0, -1.6f, 0});
    ScriptBehaviour* behaviour = AddBehaviour("Walker", ScriptRuntime::ClassOf<HitKeeper>());
    Object* native = AddComponentToGameObject(&behaviour->GetGameObject(), ::CharacterController::kClassID);
    auto* controller = reinterpret_cast<OrrinEngine::CharacterController*>(GetOrCreateScriptingWrapper(native));
    HitKeeper* keeper = InstanceOf<HitKeeper>(behaviour);

    EXPECT_EQ(controller->Move({0, -1, 0}), OrrinEngine::CollisionFlags::Below);
    ASSERT_GT(keeper->hits, 0);
    OrrinEngine::ControllerColliderHit* hit = keeper->last.Get();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->m_Controller, controller);
    EXPECT_EQ(hit->m_Collider, floor);
    EXPECT_NEAR(hit->m_Normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->m_Point.y, -1.1f, 1e-2f);
    EXPECT_NEAR(hit->get_moveDirection().y, -1.0f, 1e-5f);
    EXPECT_NEAR(hit->m_MoveLength, 1.0f, 1e-5f);
    EXPECT_EQ(hit->m_Push, 0);
    EXPECT_EQ(controller->Move({0, 0, 0}), OrrinEngine::CollisionFlags::None);
}

}
