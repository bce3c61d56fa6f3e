#include <cmath>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

using OrrinEngine::Quaternion;
using OrrinEngine::Space;
using OrrinEngine::Vector3;
using ScriptTransform = OrrinEngine::Transform;

// A stand-in for the rect transform's script class, which the set_parent warning recognises by name.
namespace TransformTestGame
{
class RectTransform : public OrrinEngine::Transform
{
    SCRIPT_CLASS(RectTransform)
public:
    RectTransform() {}
};

void Populate()
{
    ScriptRuntime::ClassOf<RectTransform>();
}
SCRIPT_DEFINE_IMAGE(Image, "TransformTestGame.dll", Populate)
}

SCRIPT_DEFINE_CLASS(TransformTestGame::RectTransform, OrrinEngine::Transform, "OrrinEngine", "RectTransform",
                    TransformTestGame::Image)
{
    builder.Constructor<>();
}

namespace
{
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Same rotation, either sign.
void ExpectSameRotation(Quaternion actual, Quaternion expected)
{
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f);
}
}

// Script transforms over real engine game objects, each wrapper bound by hand so that no script manager is needed.
class TransformTest : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        EnsureEngineClassesRegistered();
        RegisterObjectBindings();
        RegisterComponentBindings();
        RegisterTransformBindings();
        RegisterTransformHierarchyBindings();
    }
    void TearDown() override
    {
        for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediately(object);
        m_GameObjects.clear();
        BindingTest::TearDown();
    }

    template <class Wrapper = ScriptTransform>
    Wrapper* Make(const char* name, ScriptTransform* parent = nullptr)
    {
        Orrin::GameObject* gameObject = CreateGameObjectWithTransform(name);
        m_GameObjects.push_back(gameObject->GetInstanceID());
        auto* wrapper = ScriptRuntime::New<Wrapper>();
        AttachScriptingWrapper(wrapper, gameObject->GetTransformComponent());
        if (parent != nullptr)
            wrapper->SetParent(parent, false);
        return wrapper;
    }
    static ::Transform& Native(ScriptTransform* transform) { return *ScriptingObjectToNative<::Transform>(transform); }
    void Destroy(ScriptTransform* transform) { DestroyObjectImmediately(Native(transform).GetGameObjectPtr()); }

    std::vector<int> m_GameObjects;
};

// Translate in the object's own space must follow its rotation; in world space it must ignore it.
TEST_F(TransformTest, TranslateFollowsOwnAxesOrWorldAxes)
{
    ScriptTransform* t = Make("Mover");
    t->set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    t->Translate(Vector3(0.0f, 0.0f, 1.0f));
    ExpectNear(t->get_position(), Vector3(1.0f, 0.0f, 0.0f));
    t->Translate(Vector3(0.0f, 0.0f, 1.0f), Space::World);
    ExpectNear(t->get_position(), Vector3(1.0f, 0.0f, 1.0f));
    t->Translate(0.0f, 2.0f, 0.0f, Space::Self);
    ExpectNear(t->get_position(), Vector3(1.0f, 2.0f, 1.0f));
}

// Self rotations compose on the right of the local rotation, world rotations on the left.
TEST_F(TransformTest, RotateInSelfAndWorldSpace)
{
    ScriptTransform* t = Make("Spinner");
    const Quaternion start = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    t->set_localRotation(start);
    t->Rotate(0.0f, 90.0f, 0.0f);
    t->Rotate(0.0f, 90.0f, 0.0f);
    ExpectSameRotation(t->get_localRotation(), start * Quaternion::Euler(0.0f, 180.0f, 0.0f));

    t->set_rotation(start);
    t->Rotate(Vector3(0.0f, 90.0f, 0.0f), Space::World);
    ExpectSameRotation(t->get_rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f) * start);

    // A near-zero axis must leave the rotation alone rather than produce NaNs.
    const Quaternion before = t->get_localRotation();
    t->Rotate(Vector3::get_zero(), 30.0f);
    ExpectSameRotation(t->get_localRotation(), before);
}

// Rotating about a world axis through a point must move the position on the circle and turn the object.
TEST_F(TransformTest, RotateAroundPointAndAxis)
{
    ScriptTransform* t = Make("Orbiter");
    t->set_position(Vector3(2.0f, 0.0f, 0.0f));
    t->RotateAround(Vector3(1.0f, 0.0f, 0.0f), Vector3::get_up(), 90.0f);
    ExpectNear(t->get_position(), Vector3(1.0f, 0.0f, -1.0f));
    ExpectSameRotation(t->get_rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
}

// Look-at must point +Z at the target, fall back to the shortest arc when the target is along the up vector,
// and leave the rotation alone for its own position and for a missing or destroyed target.
TEST_F(TransformTest, LookAtTurnsForwardOrChangesNothing)
{
    ScriptTransform* t = Make("Looker");
    t->set_position(Vector3(1.0f, 1.0f, 1.0f));
    t->LookAt(Vector3(1.0f, 1.0f, -4.0f));
    ExpectNear(t->get_forward(), Vector3(0.0f, 0.0f, -1.0f));

    t->LookAt(Vector3(1.0f, 6.0f, 1.0f));
    ExpectNear(t->get_forward(), Vector3(0.0f, 1.0f, 0.0f));

    const Quaternion before = t->get_rotation();
    t->LookAt(t->get_position());
    ExpectSameRotation(t->get_rotation(), before);
    t->LookAt(static_cast<ScriptTransform*>(nullptr));
    ExpectSameRotation(t->get_rotation(), before);
    ScriptTransform* gone = Make("Gone");
    gone->set_position(Vector3(5.0f, 1.0f, 1.0f));
    Destroy(gone);
    t->LookAt(gone);
    ExpectSameRotation(t->get_rotation(), before);

    ScriptTransform* target = Make("Target");
    target->set_position(Vector3(6.0f, 1.0f, 1.0f));
    t->LookAt(target);
    ExpectNear(t->get_forward(), Vector3(1.0f, 0.0f, 0.0f));
}

// A zero quaternion must not be stored (it would collapse every point); other values are normalised.
TEST_F(TransformTest, LocalRotationIsNormalised)
{
    ScriptTransform* t = Make("Normalised");
    const struct
    {
        Quaternion in, out;
    } cases[] = {{Quaternion(0, 0, 0, 0), Quaternion(0, 0, 0, 1)}, {Quaternion(0, 0, 0, 2), Quaternion(0, 0, 0, 1)}};
    for (const auto& c : cases)
    {
        t->set_localRotation(c.in);
        const Quaternion stored = t->get_localRotation();
        EXPECT_FLOAT_EQ(stored.x, c.out.x);
        EXPECT_FLOAT_EQ(stored.y, c.out.y);
        EXPECT_FLOAT_EQ(stored.z, c.out.z);
        EXPECT_FLOAT_EQ(stored.w, c.out.w);
    }
}

// Re-parenting keeps the world placement unless told to keep the local numbers; a descendant as new parent
// would make a cycle and must be refused silently.
TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement)
{
    ScriptTransform* parent = Make("Parent");
    parent->set_position(Vector3(10.0f, 0.0f, 0.0f));
    parent->set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    parent->set_localScale(Vector3(2.0f, 2.0f, 2.0f));

    ScriptTransform* kept = Make("KeepsWorld");
    kept->set_position(Vector3(1.0f, 2.0f, 3.0f));
    kept->SetParent(parent);
    EXPECT_TRUE(OrrinEngine::Object::op_Equality(kept->get_parent(), parent));
    ExpectNear(kept->get_position(), Vector3(1.0f, 2.0f, 3.0f));
    ExpectSameRotation(kept->get_rotation(), Quaternion::get_identity());

    ScriptTransform* local = Make("KeepsLocal");
    local->set_position(Vector3(1.0f, 2.0f, 3.0f));
    local->SetParent(parent, false);
    ExpectNear(local->get_localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    ExpectNear(local->get_position(), parent->TransformPoint(1.0f, 2.0f, 3.0f));

    ScriptTransform* viaProperty = Make("ViaProperty");
    viaProperty->set_position(Vector3(-4.0f, 0.0f, 0.0f));
    viaProperty->set_parent(parent);
    ExpectNear(viaProperty->get_position(), Vector3(-4.0f, 0.0f, 0.0f));

    LogCapture log;
    viaProperty->set_parent(nullptr);
    parent->SetParent(local);
    EXPECT_EQ(parent->get_parent(), nullptr);
    EXPECT_TRUE(log.All().empty());
    EXPECT_TRUE(OrrinEngine::Object::op_Equality(local->get_root(), parent));

    kept->SetParent(nullptr);
    EXPECT_EQ(kept->get_parent(), nullptr);
    ExpectNear(kept->get_position(), Vector3(1.0f, 2.0f, 3.0f));
}

// The enumerator must visit the children in order and the child accessors must refuse indices out of range.
TEST_F(TransformTest, EnumeratesChildrenInOrder)
{
    ScriptTransform* parent = Make("Parent");
    ScriptTransform* children[] = {Make("A", parent), Make("B", parent), Make("C", parent)};
    ASSERT_EQ(parent->get_childCount(), 3);

    System::Collections::IEnumerator* it = parent->GetEnumerator();
    std::vector<System::Object*> seen;
    while (it->MoveNext())
        seen.push_back(it->get_Current());
    ASSERT_EQ(seen.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(seen[i], children[i]);
    EXPECT_EQ(RaisedMessage([&] { it->get_Current(); }), "Transform child out of bounds");
    for (int index : {-1, 3})
        EXPECT_EQ(RaisedMessage([&] { parent->GetChild(index); }), "Transform child out of bounds") << index;

    EXPECT_TRUE(OrrinEngine::Object::op_Equality(parent->Find(System::String::New("B")), children[1]));
    EXPECT_EQ(parent->Find(System::String::New("Missing")), nullptr);
    ScriptTransform* grandchild = Make("Grand", children[0]);
    EXPECT_EQ(parent->Find(System::String::New("A/Grand")), grandchild);
    EXPECT_EQ(parent->Find(System::String::New("A/Grand/..")), children[0]);
    EXPECT_EQ(parent->Find(nullptr), parent);

    children[2]->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), children[2]);
    EXPECT_EQ(parent->GetChild(1), children[0]);
    EXPECT_TRUE(children[2]->IsChildOf(parent));
    EXPECT_FALSE(parent->IsChildOf(children[2]));

    parent->DetachChildren();
    EXPECT_EQ(parent->get_childCount(), 0);
    parent->DetachChildren();
    EXPECT_EQ(children[0]->get_parent(), nullptr);
}

// A dead transform or a missing required argument must raise rather than reach freed memory.
TEST_F(TransformTest, DeadTransformAndNullArgumentRaise)
{
    ScriptTransform* t = Make("Doomed");
    EXPECT_EQ(RaisedClass([&] { t->IsChildOf(nullptr); }), "System.NullReferenceException");
    Destroy(t);
    EXPECT_EQ(RaisedClass([&] { t->get_position(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] { t->Translate(Vector3::get_one()); }), "System.NullReferenceException");
}

// The changed flag is set by any move and stays set until script code clears it.
TEST_F(TransformTest, HasChangedStaysUntilCleared)
{
    ScriptTransform* t = Make("Flagged");
    t->set_hasChanged(false);
    t->set_localPosition(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(t->get_hasChanged());
    EXPECT_TRUE(t->get_hasChanged());
    t->set_hasChanged(false);
    EXPECT_FALSE(t->get_hasChanged());
}

// The parent property on a rect transform warns once per call and still re-parents keeping world placement.
TEST_F(TransformTest, ParentPropertyOnRectTransformWarns)
{
    ScriptTransform* parent = Make("Canvas");
    parent->set_position(Vector3(3.0f, 0.0f, 0.0f));
    auto* rect = Make<TransformTestGame::RectTransform>("Panel");
    rect->set_position(Vector3(1.0f, 1.0f, 1.0f));
    LogCapture log;
    rect->set_parent(parent);
    ASSERT_EQ(log.All().size(), 1u);
    EXPECT_EQ(log.All()[0].type, LogType_Warning);
    EXPECT_TRUE(log.ContainsPart("Parent of RectTransform is being set with parent property. Consider using the "
                             "SetParent method instead, with the worldPositionStays argument set to false."));
    EXPECT_EQ(rect->get_parent(), parent);
    ExpectNear(rect->get_position(), Vector3(1.0f, 1.0f, 1.0f));
}
