/*
 * Registers a set of test component classes so that the component rule tables have classes to
 * expand over. SetUp runs the scene test's setup, registers the classes and then drops cached rule
 * tables; TearDown drops them again, so the tables are rebuilt against the registry of the test
 * that asks.
 */
#include "Tests/Runtime/Core/ComponentRuleFixtures.h"

#include "Runtime/Core/ComponentRuleTable.h"

namespace rule_fixtures
{
// A class implemented as abstract cannot be added itself; it is here so that a rule on it reaches
// the classes derived from it.
IMPLEMENT_ABSTRACT_OBJECT_CLASS(Renderer)
IMPLEMENT_OBJECT_CLASS(MeshRenderer)
IMPLEMENT_OBJECT_CLASS(TextMesh)
IMPLEMENT_OBJECT_CLASS(Rigidbody)
IMPLEMENT_OBJECT_CLASS(ConstantForce)
IMPLEMENT_ABSTRACT_OBJECT_CLASS(Collider)
IMPLEMENT_OBJECT_CLASS(BoxCollider)
IMPLEMENT_OBJECT_CLASS(TerrainCollider)
IMPLEMENT_OBJECT_CLASS(CharacterController)
IMPLEMENT_ABSTRACT_OBJECT_CLASS(Joint)
IMPLEMENT_OBJECT_CLASS(HingeJoint)
IMPLEMENT_OBJECT_CLASS(Rigidbody2D)
IMPLEMENT_ABSTRACT_OBJECT_CLASS(Collider2D)
IMPLEMENT_OBJECT_CLASS(BoxCollider2D)
IMPLEMENT_ABSTRACT_OBJECT_CLASS(Joint2D)
IMPLEMENT_OBJECT_CLASS(HingeJoint2D)
IMPLEMENT_ABSTRACT_OBJECT_CLASS(AudioBehaviour)
IMPLEMENT_OBJECT_CLASS(AudioSource)
IMPLEMENT_OBJECT_CLASS(AudioLowPassFilter)
IMPLEMENT_OBJECT_CLASS(Light)
IMPLEMENT_OBJECT_CLASS(RectTransform)
IMPLEMENT_OBJECT_CLASS(Canvas)
IMPLEMENT_OBJECT_CLASS(AssetBundle)
IMPLEMENT_OBJECT_CLASS(ScriptBehaviour)
} // namespace rule_fixtures

void ComponentRuleTest::SetUp()
{
    SceneTest::SetUp();
    using namespace rule_fixtures;
    // A class missing from this list stays unregistered, and rule rows naming it would silently do
    // nothing.
    RegisterTestClasses<Renderer, MeshRenderer, TextMesh, Rigidbody, ConstantForce, Collider, BoxCollider,
                        TerrainCollider, CharacterController, Joint, HingeJoint, Rigidbody2D, Collider2D,
                        BoxCollider2D, Joint2D, HingeJoint2D, AudioBehaviour, AudioSource, AudioLowPassFilter, Light,
                        RectTransform, Canvas, AssetBundle, ScriptBehaviour>();
    // Built from this registry, not from whatever an earlier test had registered.
    CleanupComponentRules();
}

void ComponentRuleTest::TearDown()
{
    SceneTest::TearDown();
    CleanupComponentRules();
}

std::vector<std::string> ComponentRuleTest::ClassNames(const Orrin::GameObject* gameObject)
{
    std::vector<std::string> names;
    // The transform is listed too, so a bare game object yields {"Transform"}.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        names.push_back(ClassRegistry::GetClassName(gameObject->GetComponentClassIDAtIndex(i)));
    return names;
}
