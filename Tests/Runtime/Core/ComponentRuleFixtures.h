#pragma once

#include "Tests/Support/SceneTestSupport.h"

// Stand-ins for the engine component classes that the rule rows name, with their class names, so the rows
// take effect; their IDs are used by no other test class.
namespace rule_fixtures
{

#define RULE_FIXTURE(Name, Base, ID)                                                    \
    class Name : public Base                                                            \
    {                                                                                   \
        DECLARE_OBJECT_CLASS(Name, Base, ID)                                            \
        Name(MemLabelId label, ObjectCreationMode mode) : Base(label, mode) {}          \
    };

RULE_FIXTURE(Renderer, Orrin::Component, 25)
RULE_FIXTURE(MeshRenderer, Renderer, 23)
RULE_FIXTURE(TextMesh, Orrin::Component, 102)
RULE_FIXTURE(Rigidbody, Orrin::Component, 54)
RULE_FIXTURE(ConstantForce, Orrin::Component, 124)
RULE_FIXTURE(Collider, Orrin::Component, 56)
RULE_FIXTURE(BoxCollider, Collider, 65)
RULE_FIXTURE(TerrainCollider, Collider, 154)
RULE_FIXTURE(CharacterController, Collider, 143)
RULE_FIXTURE(Joint, Orrin::Component, 57)
RULE_FIXTURE(HingeJoint, Joint, 59)
RULE_FIXTURE(Rigidbody2D, Orrin::Component, 50)
RULE_FIXTURE(Collider2D, Orrin::Component, 53)
RULE_FIXTURE(BoxCollider2D, Collider2D, 61)
RULE_FIXTURE(Joint2D, Orrin::Component, 220)
RULE_FIXTURE(HingeJoint2D, Joint2D, 221)
RULE_FIXTURE(AudioBehaviour, Orrin::Component, 180)
RULE_FIXTURE(AudioSource, AudioBehaviour, 82)
RULE_FIXTURE(AudioLowPassFilter, Orrin::Component, 169)
RULE_FIXTURE(Light, Orrin::Component, 108)
RULE_FIXTURE(RectTransform, Transform, 224)
RULE_FIXTURE(Canvas, Orrin::Component, 223)
RULE_FIXTURE(AssetBundle, NamedObject, 142)

class ScriptBehaviour : public Behaviour
{
    DECLARE_OBJECT_CLASS(ScriptBehaviour, Behaviour, 114)
    ScriptBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

#undef RULE_FIXTURE

} // namespace rule_fixtures

// The scene test with the stand-ins registered and the rule tables built from them.
class ComponentRuleTest : public SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The class names of the game object's components in list order.
    static std::vector<std::string> ClassNames(const Orrin::GameObject* gameObject);
};
