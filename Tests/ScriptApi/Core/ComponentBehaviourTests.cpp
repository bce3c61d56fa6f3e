#include "Tests/ScriptApi/Core/CoreTestSupport.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{

using OrrinEngine::Behaviour;
using OrrinEngine::Component;
using OrrinEngine::GameObject;
using OrrinEngine::HideFlags;
using OrrinEngine::Object;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

Behaviour* AddReceiver(GameObject* gameObject)
{
    return static_cast<Behaviour*>(gameObject->AddComponent(ScriptRuntime::TypeObjectOf<CoreGame::Receiver>()));
}

using ComponentApi = CoreApiTest;

// A behaviour is active-and-enabled only while enabled on a game object active in hierarchy.
TEST_F(ComponentApi, BehaviourEnabled)
{
    GameObject* hero = MakeGameObject("Hero");
    Behaviour* receiver = AddReceiver(hero);
    EXPECT_TRUE(receiver->get_isActiveAndEnabled());
    receiver->set_enabled(false);
    EXPECT_FALSE(receiver->get_enabled());
    EXPECT_FALSE(receiver->get_isActiveAndEnabled());
    receiver->set_enabled(true);
    hero->SetActive(false);
    EXPECT_TRUE(receiver->get_enabled());
    EXPECT_FALSE(receiver->get_isActiveAndEnabled());
}

// Destroy without delay disables the behaviours of the game object and of its direct children only.
TEST_F(ComponentApi, DestroyDisablesOneLevelAtOnce)
{
    GameObject* root = MakeGameObject("Root");
    GameObject* child = MakeGameObject("Child", root);
    GameObject* grandchild = MakeGameObject("Grandchild", child);
    Behaviour* own = AddReceiver(root);
    Behaviour* direct = AddReceiver(child);
    Behaviour* deeper = AddReceiver(grandchild);
    Object::Destroy(root);
    EXPECT_FALSE(own->get_enabled());
    EXPECT_FALSE(direct->get_enabled());
    EXPECT_TRUE(deeper->get_enabled());
    Frame();
    EXPECT_FALSE(Object::op_Implicit(grandchild));
}

// A transform cannot be destroyed on its own: the refusal is logged and nothing changes.
TEST_F(ComponentApi, DestroyImmediateRefusesTheTransform)
{
    GameObject* hero = MakeGameObject("Hero");
    Component* transform = hero->get_transform();
    {
        LogCapture log;
        Object::DestroyImmediate(transform);
        EXPECT_TRUE(log.ContainsPart("Can't destroy Transform component of 'Hero'."));
    }
    EXPECT_TRUE(Object::op_Implicit(transform));
    EXPECT_TRUE(Object::op_Implicit(hero));
}

// A component's name is its game object's; shortcuts to absent components answer null; hide flags round-trip.
TEST_F(ComponentApi, NamesShortcutsAndFlags)
{
    GameObject* hero = MakeGameObject("Hero");
    Behaviour* receiver = AddReceiver(hero);
    receiver->set_name(Str("Grum"));
    EXPECT_EQ(ToUtf8(hero->get_name()), "Grum");
    EXPECT_EQ(ToUtf8(hero->ToStringOverride()), "Grum (OrrinEngine.GameObject)");
    EXPECT_EQ(ToUtf8(receiver->ToStringOverride()), "Grum (CoreGame.Receiver)");
    EXPECT_EQ(receiver->get_camera(), nullptr);
    EXPECT_EQ(receiver->get_rigidbody(), nullptr);
    EXPECT_EQ(hero->get_renderer(), nullptr);
    hero->set_hideFlags(HideFlags::DontSave);
    EXPECT_EQ(hero->get_hideFlags(), HideFlags::DontSave);
    // Objects that are not saved are left out of the search.
    EXPECT_EQ(Object::FindObjectOfType(ScriptRuntime::TypeObjectOf<GameObject>()), nullptr);
}

// A scriptable object of an unknown script is refused with the log line and null.
TEST_F(ComponentApi, CreateInstanceOfUnknownScript)
{
    LogCapture log;
    EXPECT_EQ(OrrinEngine::ScriptableObject::CreateInstance(Str("Nope")), nullptr);
    EXPECT_TRUE(log.ContainsPart("Instance of Nope couldn't be created because there is no script with that name."));
}

}
