#include "Tests/ScriptApi/Core/CoreTestSupport.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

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
using Strings = std::vector<std::string>;

std::string NameOf(Object* object)
{
    return object != nullptr ? ToUtf8(object->get_name()) : "(null)";
}
System::Type* ReceiverType()
{
    return ScriptRuntime::TypeObjectOf<CoreGame::Receiver>();
}

using GameObjectApi = CoreApiTest;

// Paths name an active object by its whole name, then children by "/"; a leading "/" keeps to roots.
TEST_F(GameObjectApi, FindByNameAndPath)
{
    GameObject* root = MakeGameObject("Root");
    GameObject* arm = MakeGameObject("Arm", root);
    MakeGameObject("Hand", arm);
    GameObject* hidden = MakeGameObject("Hidden", root);
    hidden->SetActive(false);
    const struct
    {
        const char* path;
        const char* found;
    } cases[] = {
        {"Root", "Root"},          {"/Root", "Root"},    {"Root/Arm/Hand", "Hand"}, {"Arm/Hand", "Hand"},
        {"Root/Arm/../Arm", "Arm"}, {"/Arm", "(null)"},  {"Roo", "(null)"},         {"Root/Arm/Foot", "(null)"},
        {"", "(null)"},            {"Hidden", "(null)"}, {"Root/Hidden", "(null)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameOf(GameObject::Find(Str(c.path))), c.found) << c.path;
}

// Tags: defined tags are set and compared; finding by tag lists active objects only, in ascending instance-ID
// order (run-time IDs are negative and fall, so the newest comes first).
TEST_F(GameObjectApi, TagsAndFindByTag)
{
    GameObject* first = MakeGameObject("First");
    GameObject* second = MakeGameObject("Second");
    GameObject* off = MakeGameObject("Off");
    for (GameObject* g : {first, second, off})
        g->set_tag(Str("Respawn"));
    off->SetActive(false);
    EXPECT_EQ(ToUtf8(first->get_tag()), "Respawn");
    EXPECT_TRUE(first->CompareTag(Str("Respawn")));
    EXPECT_FALSE(first->CompareTag(Str("Finish")));
    EXPECT_TRUE(first->get_transform()->CompareTag(Str("Respawn")));
    EXPECT_EQ(ToUtf8(MakeGameObject("Plain")->get_tag()), "Untagged");

    EXPECT_EQ(Names(GameObject::FindGameObjectsWithTag(Str("Respawn"))), (Strings{"Second", "First"}));
    EXPECT_EQ(NameOf(GameObject::FindWithTag(Str("Respawn"))), "Second");
    EXPECT_EQ(GameObject::FindWithTag(Str("Finish")), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(nullptr)->get_Length(), 0);

    EXPECT_EQ(RaisedMessage([&] { first->set_tag(Str("Nope")); }), "Tag: Nope is not defined!");
    EXPECT_EQ(RaisedClass([&] { first->set_tag(Str("Nope")); }), "OrrinEngine.OrrinException");
    EXPECT_EQ(ToUtf8(first->get_tag()), "Respawn");
}

// Layers outside 0..31 are refused with the log line and the old layer stays.
TEST_F(GameObjectApi, LayerRange)
{
    GameObject* hero = MakeGameObject("Hero");
    hero->set_layer(31);
    EXPECT_EQ(hero->get_layer(), 31);
    for (int32_t bad : {32, -1})
    {
        LogCapture log;
        hero->set_layer(bad);
        EXPECT_TRUE(log.ContainsPart("The layer needs to be in the range [0...31]")) << bad;
        EXPECT_EQ(hero->get_layer(), 31);
    }
}

// An inactive parent makes its active child inactive in hierarchy only.
TEST_F(GameObjectApi, ActiveSelfAndInHierarchy)
{
    GameObject* root = MakeGameObject("Root");
    GameObject* child = MakeGameObject("Child", root);
    root->SetActive(false);
    EXPECT_FALSE(root->get_activeSelf());
    EXPECT_TRUE(child->get_activeSelf());
    EXPECT_FALSE(child->get_activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(child->get_activeInHierarchy());
}

// Components are added by type and by name, found by type, by name and by derivation; bad requests fail
// with their messages and no state changes.
TEST_F(GameObjectApi, AddAndGetComponents)
{
    GameObject* hero = MakeGameObject("Hero");
    Component* added = hero->AddComponent(ReceiverType());
    ASSERT_TRUE(Object::op_Implicit(added));
    EXPECT_TRUE(Object::op_Equality(hero->GetComponent(ReceiverType()), added));
    EXPECT_TRUE(Object::op_Equality(hero->GetComponent<CoreGame::Receiver>(), added));
    EXPECT_TRUE(Object::op_Equality(hero->GetComponent(Str("Receiver")), added));
    EXPECT_TRUE(Object::op_Equality(added->GetComponent(ReceiverType()), added));
    EXPECT_TRUE(Object::op_Equality(added->get_gameObject(), hero));
    EXPECT_TRUE(Object::op_Equality(added->get_transform(), hero->get_transform()));
    EXPECT_EQ(hero->GetComponent(ScriptRuntime::TypeObjectOf<CoreGame::DerivedReceiver>()), nullptr);
    EXPECT_TRUE(static_cast<Behaviour*>(added)->get_enabled());

    Component* derived = hero->AddComponent<CoreGame::DerivedReceiver>();
    EXPECT_EQ(hero->GetComponents(ReceiverType())->get_Length(), 2);
    EXPECT_TRUE(Object::op_Equality(hero->GetComponent(ScriptRuntime::TypeObjectOf<CoreGame::DerivedReceiver>()),
                                    derived));

    EXPECT_EQ(RaisedMessage([&] { hero->GetComponent(static_cast<System::Type*>(nullptr)); }),
              "Type cannot be null.");
    {
        LogCapture log;
        EXPECT_EQ(hero->AddComponent(Str("Nope")), nullptr);
        EXPECT_TRUE(log.ContainsPart("Can't add component because class 'Nope' doesn't exist!"));
    }
    EXPECT_EQ(hero->GetComponents(ScriptRuntime::TypeObjectOf<Component>())->get_Length(), 3);
}

// The constructor with types adds each in order.
TEST_F(GameObjectApi, ConstructorAddsComponents)
{
    System::Array* types = System::Array::New(ScriptRuntime::ClassOf<System::Type>(), 2);
    types->SetValue(ReceiverType(), 0);
    types->SetValue(ScriptRuntime::TypeObjectOf<CoreGame::DerivedReceiver>(), 1);
    auto* hero = ScriptRuntime::New<GameObject>(Str("Hero"), types);
    EXPECT_EQ(ToUtf8(hero->get_name()), "Hero");
    EXPECT_EQ(hero->GetComponents(ReceiverType())->get_Length(), 2);
}

// Child searches are depth first and skip inactive objects unless asked; parent searches walk upwards.
TEST_F(GameObjectApi, ComponentsInChildrenAndParent)
{
    GameObject* root = MakeGameObject("Root");
    GameObject* a = MakeGameObject("A", root);
    GameObject* a1 = MakeGameObject("A1", a);
    GameObject* b = MakeGameObject("B", root);
    for (GameObject* g : {a1, b, root})
        g->AddComponent(ReceiverType());
    b->SetActive(false);

    EXPECT_EQ(Names(root->GetComponentsInChildren(ReceiverType(), false)), (Strings{"Root", "A1"}));
    EXPECT_EQ(Names(root->GetComponentsInChildren(ReceiverType(), true)), (Strings{"Root", "A1", "B"}));
    EXPECT_EQ(NameOf(a->GetComponentInChildren(ReceiverType())), "A1");
    EXPECT_EQ(NameOf(a->GetComponentInParent(ReceiverType())), "Root");
    EXPECT_EQ(NameOf(a1->get_transform()->GetComponentInParent(ReceiverType())), "A1");
    EXPECT_EQ(a->GetComponentInChildren(ScriptRuntime::TypeObjectOf<CoreGame::DerivedReceiver>()), nullptr);
    // An inactive object's own component is passed over, in both directions.
    EXPECT_EQ(b->GetComponentInChildren(ReceiverType()), nullptr);
    EXPECT_EQ(NameOf(b->GetComponentInParent(ReceiverType())), "Root");
}

// Messages reach disabled behaviours, skip inactive objects and vanish silently without a receiver.
TEST_F(GameObjectApi, Messages)
{
    GameObject* root = MakeGameObject("Root");
    GameObject* child = MakeGameObject("Child", root);
    GameObject* grandchild = MakeGameObject("Grandchild", child);
    for (GameObject* g : {root, child, grandchild})
        g->AddComponent(ReceiverType());
    static_cast<Behaviour*>(child->GetComponent(ReceiverType()))->set_enabled(false);

    child->SendMessage(Str("OnPing"));
    EXPECT_EQ(CoreGame::Log(), (Strings{"Child:OnPing"}));

    CoreGame::Log().clear();
    root->BroadcastMessage(Str("OnPing"));
    EXPECT_EQ(CoreGame::Log(), (Strings{"Root:OnPing", "Child:OnPing", "Grandchild:OnPing"}));

    CoreGame::Log().clear();
    grandchild->SendMessageUpwards(Str("OnPing"));
    EXPECT_EQ(CoreGame::Log(), (Strings{"Grandchild:OnPing", "Child:OnPing", "Root:OnPing"}));

    CoreGame::Log().clear();
    {
        LogCapture log;
        child->SetActive(false);
        child->SendMessage(Str("OnPing"));
        root->SendMessage(Str("NoSuchMethod"), nullptr, SendMessageOptions::RequireReceiver);
        root->SendMessage(Str("NoSuchMethod"), nullptr, SendMessageOptions::DontRequireReceiver);
        EXPECT_TRUE(log.All().empty());
    }
    root->BroadcastMessage(Str("OnPing"));
    EXPECT_EQ(CoreGame::Log(), (Strings{"Root:OnPing"}));
}

[[gnu::noinline]] GameObject* MakeClimbingChain(GameObject* root)
{
    // Only the engine holds the middle one's wrapper afterwards.
    GameObject* leaf = MakeGameObject("Leaf", MakeGameObject("Child", root));
    System::Type* climber = ScriptRuntime::TypeObjectOf<CoreGame::Climber>();
    leaf->get_transform()->get_parent()->get_gameObject()->AddComponent(climber);
    leaf->AddComponent(climber);
    return leaf;
}

// A receiver that destroys an owner further up leaves the message's list of owners as the only holder of that
// owner's wrapper: the list must keep it through collections (the loop reads it next) and skip it as destroyed.
TEST_F(GameObjectApi, SendMessageUpwardsKeepsItsOwnersAlive)
{
    GameObject* root = MakeGameObject("Root");
    root->AddComponent(ScriptRuntime::TypeObjectOf<CoreGame::Climber>());
    GameObject* leaf = MakeClimbingChain(root);
    CoreGame::Climber::s_DestroyedOwnerKept = false;
    leaf->SendMessageUpwards(Str("OnClimb"));
    EXPECT_TRUE(CoreGame::Climber::s_DestroyedOwnerKept);
    EXPECT_EQ(CoreGame::Log(), (Strings{"Leaf:OnClimb", "Root:OnClimb"}));
}

// Members called on a destroyed game object raise NullReferenceException.
TEST_F(GameObjectApi, DeadGameObjectRaises)
{
    GameObject* hero = MakeGameObject("Hero");
    Component* transform = hero->get_transform();
    Object::DestroyImmediate(hero);
    EXPECT_EQ(RaisedClass([&] { hero->get_tag(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] { hero->AddComponent(ReceiverType()); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] { transform->GetComponent(ReceiverType()); }), "System.NullReferenceException");
}

}
