#include "Tests/ScriptApi/Core/CoreTestSupport.h"

#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "ScriptApi/Transform/Transform.h"

namespace
{

using OrrinEngine::Behaviour;
using OrrinEngine::Component;
using OrrinEngine::GameObject;
using OrrinEngine::Object;
using OrrinEngine::Quaternion;
using OrrinEngine::SendMessageOptions;
using OrrinEngine::Vector3;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

std::string LifetimeNameOf(Object* object)
{
    return ToUtf8(object->get_name());
}

using ObjectLifetime = CoreApiTest;

// A script-made game object is bound at once, has a transform and keeps its name; the default name applies.
TEST_F(ObjectLifetime, CreateBindsANamedGameObject)
{
    GameObject* hero = MakeGameObject("Hero");
    EXPECT_NE(hero->GetInstanceID(), 0);
    EXPECT_EQ(hero->GetHashCodeOverride(), hero->GetInstanceID());
    EXPECT_EQ(LifetimeNameOf(hero), "Hero");
    EXPECT_TRUE(Object::op_Implicit(hero->get_transform()));
    EXPECT_EQ(LifetimeNameOf(hero->get_transform()), "Hero");
    EXPECT_EQ(LifetimeNameOf(ScriptRuntime::New<GameObject>()), "New Game Object");
    hero->set_name(Str("Grum"));
    EXPECT_EQ(LifetimeNameOf(hero), "Grum");
    EXPECT_TRUE(hero->get_activeSelf());
    EXPECT_TRUE(hero->get_activeInHierarchy());
}

// Destroyed and unbound handles read as null to every equality form, while the reference itself survives.
TEST_F(ObjectLifetime, DestroyedObjectsCompareEqualToNull)
{
    GameObject* hero = MakeGameObject("Hero");
    GameObject* again = GameObject::Find(Str("Hero"));
    EXPECT_TRUE(Object::op_Equality(hero, again));
    EXPECT_FALSE(Object::op_Equality(hero, MakeGameObject("Other")));

    Object::DestroyImmediate(hero);
    EXPECT_NE(hero, nullptr);
    EXPECT_TRUE(Object::op_Equality(hero, nullptr));
    EXPECT_FALSE(Object::op_Inequality(hero, nullptr));
    EXPECT_FALSE(Object::op_Implicit(hero));
    EXPECT_TRUE(hero->ObjectEqualsOverride(nullptr));
    // Anything that is no engine object counts as null to Equals.
    EXPECT_TRUE(hero->ObjectEqualsOverride(Str("Hero")));
    EXPECT_FALSE(MakeGameObject("Live")->ObjectEqualsOverride(Str("Live")));
    EXPECT_EQ(RaisedClass([&] { hero->get_name(); }), "System.NullReferenceException");
    EXPECT_EQ(ToUtf8(hero->ToStringOverride()), "null");

    Object* unbound = ScriptRuntime::New<Object>();
    EXPECT_EQ(unbound->GetInstanceID(), 0);
    EXPECT_TRUE(Object::op_Equality(unbound, nullptr));
    EXPECT_TRUE(Object::op_Equality(nullptr, nullptr));
}

// Destroy takes effect in the next delayed-call pass, or once its delay has run out; a behaviour is disabled
// at once and the component still compares unequal to null until the pass.
TEST_F(ObjectLifetime, DestroyIsDelayedToTheNextPass)
{
    GameObject* hero = MakeGameObject("Hero");
    auto* receiver = static_cast<Behaviour*>(hero->AddComponent(ScriptRuntime::TypeObjectOf<CoreGame::Receiver>()));
    ASSERT_TRUE(Object::op_Implicit(receiver));

    Object::Destroy(receiver);
    EXPECT_FALSE(receiver->get_enabled());
    EXPECT_TRUE(Object::op_Inequality(receiver, nullptr));
    Frame();
    EXPECT_TRUE(Object::op_Equality(receiver, nullptr));
    EXPECT_TRUE(Object::op_Implicit(hero));

    Object::Destroy(hero, 2.0f);
    Frame(1.0);
    EXPECT_TRUE(Object::op_Implicit(hero));
    Frame(1.5);
    EXPECT_FALSE(Object::op_Implicit(hero));

    GameObject* other = MakeGameObject("Other");
    Object::DestroyObject(other);
    Frame();
    EXPECT_FALSE(Object::op_Implicit(other));

    // Destroying what is already gone, or null, does nothing.
    Object::Destroy(hero);
    Object::Destroy(nullptr);
    Object::DestroyImmediate(nullptr);
    Frame();
}

// DestroyImmediate takes the whole hierarchy with the game object.
TEST_F(ObjectLifetime, DestroyImmediateTakesTheHierarchy)
{
    GameObject* root = MakeGameObject("Root");
    GameObject* child = MakeGameObject("Child");
    Parent(child, root);
    Object::DestroyImmediate(root);
    EXPECT_FALSE(Object::op_Implicit(root));
    EXPECT_FALSE(Object::op_Implicit(child));
}

// Copies are named "(Clone)" once per copy, carry their children and may be placed in the world.
TEST_F(ObjectLifetime, InstantiateCopiesTheHierarchy)
{
    GameObject* prefab = MakeGameObject("Name");
    Parent(MakeGameObject("Arm"), prefab);
    auto* copy = static_cast<GameObject*>(Object::Instantiate(prefab));
    EXPECT_EQ(LifetimeNameOf(copy), "Name(Clone)");
    EXPECT_NE(copy->GetInstanceID(), prefab->GetInstanceID());
    EXPECT_TRUE(Object::op_Implicit(GameObject::Find(Str("Name(Clone)/Arm"))));
    EXPECT_EQ(LifetimeNameOf(Object::Instantiate(copy)), "Name(Clone)(Clone)");

    Object* placed = Object::Instantiate(prefab, Vector3{1, 2, 3}, Quaternion{0, 0, 0, 1});
    EXPECT_EQ(LifetimeNameOf(placed), "Name(Clone)");

    // Instantiating a child component copies the hierarchy of its game object; the copy is a root and the
    // original's parent keeps its one child.
    RegisterTransformBindings();
    Object* arm = Object::Instantiate(GameObject::Find(Str("Name/Arm"))->get_transform());
    EXPECT_EQ(LifetimeNameOf(arm), "Arm(Clone)");
    EXPECT_EQ(static_cast<OrrinEngine::Transform*>(arm)->get_parent(), nullptr);
    EXPECT_EQ(prefab->get_transform()->get_childCount(), 1);
}

// A null original is refused with the argument message of each form.
TEST_F(ObjectLifetime, InstantiateNullRaises)
{
    EXPECT_EQ(RaisedMessage([] { Object::Instantiate(nullptr); }), "The thing you want to instantiate is null.");
    EXPECT_EQ(RaisedClass([] { Object::Instantiate(nullptr); }), "System.ArgumentException");
    EXPECT_EQ(RaisedMessage([] { Object::Instantiate(nullptr, Vector3{0, 0, 0}, Quaternion{0, 0, 0, 1}); }),
              "The prefab you want to instantiate is null.");
}

// FindObjectsOfType lists live, active objects in ascending instance-ID order; FindObjectOfType takes the first.
TEST_F(ObjectLifetime, FindObjectsOfTypeInInstanceIDOrder)
{
    GameObject* a = MakeGameObject("A");
    GameObject* b = MakeGameObject("B");
    GameObject* hidden = MakeGameObject("Hidden");
    hidden->SetActive(false);
    auto* first = b->AddComponent(ScriptRuntime::TypeObjectOf<CoreGame::Receiver>());
    a->AddComponent(ScriptRuntime::TypeObjectOf<CoreGame::DerivedReceiver>());
    hidden->AddComponent(ScriptRuntime::TypeObjectOf<CoreGame::Receiver>());

    std::vector<Object*> found = Elements(Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<CoreGame::Receiver>()));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_LT(found[0]->GetInstanceID(), found[1]->GetInstanceID());
    EXPECT_TRUE(Object::op_Equality(Object::FindObjectOfType(ScriptRuntime::TypeObjectOf<CoreGame::Receiver>()),
                                    found[0]));
    EXPECT_EQ(Names(Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<GameObject>())).size(), 2u);
    (void)first;

    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
    EXPECT_EQ(Object::FindObjectOfType(ScriptRuntime::TypeObjectOf<CoreGame::Receiver>()), nullptr);
    Object::DontDestroyOnLoad(hidden);
    Object::DontDestroyOnLoad(nullptr);
}

}
