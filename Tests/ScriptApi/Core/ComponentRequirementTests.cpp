#include "Tests/ScriptApi/Core/CoreTestSupport.h"

#include <functional>

#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{

using OrrinEngine::Component;
using OrrinEngine::GameObject;
using OrrinEngine::Object;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;
using ScriptRuntime::TypeObjectOf;
using Strings = std::vector<std::string>;

// The script class names of the game object's components, in list order.
Strings ComponentTypes(GameObject* gameObject)
{
    Strings names;
    System::Array* all = gameObject->GetComponents(TypeObjectOf<Component>());
    for (Object* component : Elements(all))
        names.push_back(ToUtf8(component->GetType()->get_Name()));
    return names;
}

using ComponentRequirements = CoreApiTest;

// A script's requirement attributes add what they name first; scripts that require each other are added once
// each; adding by name takes the same path.
TEST_F(ComponentRequirements, AddComponentAddsRequiredComponentsFirst)
{
    GameObject* hero = ScriptRuntime::New<GameObject>(Str("Hero"));
    Component* needy = hero->AddComponent<CoreGame::NeedsReceiver>();
    ASSERT_TRUE(Object::op_Implicit(needy));
    EXPECT_EQ(ComponentTypes(hero), (Strings{"Transform", "Receiver", "NeedsReceiver"}));
    // A requirement already met adds nothing more.
    ScriptRuntime::New<GameObject>(Str("Other"))->AddComponent<CoreGame::Receiver>();
    hero->AddComponent<CoreGame::NeedsReceiver>();
    EXPECT_EQ(ComponentTypes(hero), (Strings{"Transform", "Receiver", "NeedsReceiver", "NeedsReceiver"}));

    GameObject* pair = ScriptRuntime::New<GameObject>(Str("Pair"));
    Component* a = pair->AddComponent<CoreGame::PairA>();
    EXPECT_TRUE(Object::op_Equality(pair->GetComponent<CoreGame::PairA>(), a));
    EXPECT_EQ(ComponentTypes(pair), (Strings{"Transform", "PairB", "PairA"}));

    GameObject* named = ScriptRuntime::New<GameObject>(Str("Named"));
    named->AddComponent(Str("NeedsReceiver"));
    EXPECT_EQ(ComponentTypes(named), (Strings{"Transform", "Receiver", "NeedsReceiver"}));
}

// A script marked as allowed once refuses a second copy and any subclass beside it, with a plain log line
// naming the game object, and null; the game object is unchanged. The second line names the marked base
// when the one already there is a subclass of it.
TEST_F(ComponentRequirements, DisallowedDuplicatesAreRefused)
{
    GameObject* hero = ScriptRuntime::New<GameObject>(Str("Hero"));
    GameObject* other = ScriptRuntime::New<GameObject>(Str("Other"));
    ASSERT_TRUE(Object::op_Implicit(hero->AddComponent<CoreGame::Single>()));
    ASSERT_TRUE(Object::op_Implicit(other->AddComponent<CoreGame::SingleChild>()));
    const struct
    {
        GameObject* target;
        System::Type* type;
        const char* message;
    } cases[] = {
        {hero, TypeObjectOf<CoreGame::Single>(),
         "Can't add 'Single' to Hero because a 'Single' is already added to the game object!"},
        {hero, TypeObjectOf<CoreGame::SingleChild>(),
         "Can't add 'SingleChild' to Hero because a 'Single' is already added to the game object!"},
        {other, TypeObjectOf<CoreGame::Single>(),
         "Can't add 'Single' to Other because a 'SingleChild' is already added to the game object!\nA GameObject "
         "can only contain one 'Single' component"},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(c.target->AddComponent(c.type), nullptr);
        ASSERT_EQ(log.All().size(), 1u);
        EXPECT_EQ(log.All()[0].message, c.message);
        EXPECT_EQ(log.All()[0].type, LogType_Log);
    }
    EXPECT_EQ(ComponentTypes(hero), (Strings{"Transform", "Single"}));
    EXPECT_EQ(ComponentTypes(other), (Strings{"Transform", "SingleChild"}));
}

// Destroying a script component on its own gives it OnDestroy; requirements of script attributes do not
// keep what they added from being removed.
TEST_F(ComponentRequirements, DestroyImmediateOfOneScriptComponent)
{
    GameObject* hero = ScriptRuntime::New<GameObject>(Str("Hero"));
    Component* needy = hero->AddComponent<CoreGame::NeedsReceiver>();
    Object::DestroyImmediate(hero->GetComponent<CoreGame::Receiver>());
    EXPECT_EQ(ComponentTypes(hero), (Strings{"Transform", "NeedsReceiver"}));
    Object::DestroyImmediate(needy);
    EXPECT_FALSE(Object::op_Implicit(needy));
    EXPECT_EQ(CoreGame::Log(), (Strings{"Hero:OnDestroy"}));
    EXPECT_EQ(ComponentTypes(hero), (Strings{"Transform"}));
}

// The transform of a component or a game object is the script Transform, reaching the engine transform.
TEST_F(ComponentRequirements, TransformPropertyIsTheTransformType)
{
    RegisterTransformBindings();
    GameObject* hero = ScriptRuntime::New<GameObject>(Str("Hero"));
    Component* receiver = hero->AddComponent<CoreGame::Receiver>();
    OrrinEngine::Transform* transform = receiver->get_transform();
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(ToUtf8(transform->GetType()->get_FullName()), "OrrinEngine.Transform");
    EXPECT_EQ(transform, hero->get_transform());
    EXPECT_EQ(transform->get_childCount(), 0);
}

// Tag lookups with a name that is no defined tag raise the tag exception instead of finding nothing.
TEST_F(ComponentRequirements, UndefinedTagsRaise)
{
    GameObject* hero = ScriptRuntime::New<GameObject>(Str("Hero"));
    Component* transform = hero->get_transform();
    const struct
    {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"FindWithTag", [] { GameObject::FindWithTag(Str("Nope")); }},
        {"FindGameObjectWithTag", [] { GameObject::FindGameObjectWithTag(Str("Nope")); }},
        {"FindGameObjectsWithTag", [] { GameObject::FindGameObjectsWithTag(Str("Nope")); }},
        {"GameObject.CompareTag", [&] { hero->CompareTag(Str("Nope")); }},
        {"Component.CompareTag", [&] { transform->CompareTag(Str("Nope")); }},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(RaisedMessage(c.call), "Tag: Nope is not defined!") << c.what;
        EXPECT_EQ(RaisedClass(c.call), "OrrinEngine.OrrinException") << c.what;
    }
    EXPECT_TRUE(hero->CompareTag(Str("Untagged")));
    EXPECT_FALSE(hero->CompareTag(nullptr));
    EXPECT_EQ(Names(GameObject::FindGameObjectsWithTag(Str("Untagged"))), (Strings{"Hero"}));
}

}
