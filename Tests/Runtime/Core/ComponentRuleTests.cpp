/*
 * Checks the rules that say which component classes need, exclude or may repeat one another, and
 * the adding code that applies them. The first test queries the expanded tables directly; the
 * others add components by class ID or by name and compare the resulting component list and the
 * exact error text. Class names are turned into IDs through the registry that the fixture's SetUp
 * fills, so ID() gives useful answers only inside a ComponentRuleTest.
 */
#include "Tests/Runtime/Core/ComponentRuleFixtures.h"

#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/ComponentRuleTable.h"
#include "Tests/Support/LogCapture.h"

using Orrin::Component;
using Orrin::GameObject;
using Strings = std::vector<std::string>;
using IDs = std::vector<int>;

namespace
{
// Looks the name up at the time of the call, so the case tables can be written with names alone.
int ID(const char* name)
{
    return ClassRegistry::ClassIDForNameCStr(name);
}

// Rules reach derived classes, lists come sorted by class ID whatever the row order, rows naming
// unregistered classes do nothing, and the multiple-allowed set is exact.
TEST_F(ComponentRuleTest, RulesExpandOverTheRegistry)
{
    // Each row gives the expected answers for one class. Rules on a base show up in the derived
    // rows: BoxCollider gets {50, 53, 220}, which are Rigidbody2D, Collider2D and Joint2D, exactly
    // as TerrainCollider and CharacterController do. The multiple flag can still differ between
    // siblings, true for BoxCollider and false for TerrainCollider.
    const struct
    {
        const char* klass;
        // The comparison is element by element, so IDs must be written in ascending order, such as
        // {4, 23} for TextMesh.
        IDs required;
        IDs conflicts;
        bool multiple;
    } cases[] = {
        {"MeshRenderer", {4}, {}, false},
        {"Renderer", {4}, {}, false},
        {"TextMesh", {4, 23}, {}, false},
        {"BoxCollider", {4}, {50, 53, 220}, true},
        {"TerrainCollider", {4}, {50, 53, 220}, false},
        {"CharacterController", {4}, {50, 53, 220}, false},
        {"HingeJoint2D", {4, 50}, {54, 56, 57, 124}, true},
        {"HingeJoint", {54}, {50, 53, 220}, true},
        {"Rigidbody2D", {4}, {54, 56, 57, 124}, false},
        {"AudioSource", {4}, {}, true},
        {"AudioLowPassFilter", {180}, {}, false},
        {"Light", {4}, {}, false},
        {"Canvas", {224}, {}, false},
        {"ScriptBehaviour", {}, {}, true},
        {"Transform", {}, {}, false},
    };
    for (const auto& c : cases)
    {
        const int classID = ID(c.klass);
        // A negative ID has to stop the test here, because queries on it return empty lists and
        // would match a row without rules, such as Transform.
        ASSERT_GE(classID, 0) << c.klass;
        EXPECT_EQ(GetRequiredComponentClasses(classID), c.required) << c.klass;
        EXPECT_EQ(GetConflictingComponentClasses(classID), c.conflicts) << c.klass;
        EXPECT_EQ(AllowsMultipleComponents(classID), c.multiple) << c.klass;
    }
    // IDs without rules, and even invalid ones such as -1, give an empty list rather than an
    // error.
    EXPECT_TRUE(GetRequiredComponentClasses(199).empty());
    EXPECT_TRUE(GetRequiredComponentClasses(-1).empty());
    EXPECT_FALSE(AllowsMultipleComponents(9999));
    // A second query answers from the same tables.
    EXPECT_EQ(&GetRequiredComponentClasses(ID("TextMesh")), &GetRequiredComponentClasses(ID("TextMesh")));
    // The game object's own conflict search sees the table.
    GameObject* g = Make("g");
    Component* body = AddComponentToGameObject(g, ID("Rigidbody2D"));
    // BoxCollider is not attached; its conflict list holds 50, the ID of Rigidbody2D, so the
    // search returns the body already on the game object.
    EXPECT_EQ(g->FindConflictingComponent(ID("BoxCollider")), body);
}

// Requirements are created first and the request last; refusals create nothing and name the reason.
TEST_F(ComponentRuleTest, AddingPlansRequirementsAndRefuses)
{
    // Each case starts from a game object that already has its Transform, which is why even
    // refused requests list one component. Canvas shows a requirement replacing something: it
    // needs a RectTransform, which takes the place of the plain Transform, so the result is
    // {"RectTransform", "Canvas"}.
    const struct
    {
        // Null means that nothing is added before the request.
        const char* existing;
        const char* added;
        Strings components;
        // Empty means the request must succeed. AudioLowPassFilter requires class 180, the
        // abstract AudioBehaviour, which cannot be created on demand, so the request fails on a
        // bare game object and succeeds once an AudioSource, derived from it, is present.
        const char* error;
    } cases[] = {
        {nullptr, "HingeJoint2D", {"Transform", "Rigidbody2D", "HingeJoint2D"}, ""},
        {nullptr, "TextMesh", {"Transform", "MeshRenderer", "TextMesh"}, ""},
        {nullptr, "HingeJoint", {"Transform", "Rigidbody", "HingeJoint"}, ""},
        {"BoxCollider2D", "Rigidbody", {"Transform", "BoxCollider2D"},
         "Can't add component 'Rigidbody' to g because it conflicts with the existing 'BoxCollider2D' derived "
         "component!"},
        {"Light", "Light", {"Transform", "Light"},
         "Can't add component 'Light' to g because such a component is already added to the game object!"},
        {"BoxCollider", "BoxCollider", {"Transform", "BoxCollider", "BoxCollider"}, ""},
        {"AudioSource", "AudioSource", {"Transform", "AudioSource", "AudioSource"}, ""},
        {"RectTransform", "Transform", {"RectTransform"},
         "Can't add component 'Transform' to g because such a component is already added to the game object!"},
        {nullptr, "Canvas", {"RectTransform", "Canvas"}, ""},
        {nullptr, "Collider", {"Transform"},
         "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived "
         "from 'Collider' instead."},
        {nullptr, "AudioLowPassFilter", {"Transform"},
         "Adding component failed. Add required component of type 'AudioSource' to the game object 'g' first."},
        {"AudioSource", "AudioLowPassFilter", {"Transform", "AudioSource", "AudioLowPassFilter"}, ""},
        {nullptr, "GameObject", {"Transform"},
         "Can't add component because 'GameObject' is not derived from Component."},
    };
    for (const auto& c : cases)
    {
        LogCapture quiet;
        GameObject* g = Make("g");
        if (c.existing != nullptr)
        {
            ASSERT_NE(AddComponentToGameObject(g, ID(c.existing)), nullptr) << c.existing;
        }
        std::string error;
        Component* added = AddComponentAndDependencies(g, ID(c.added), nullptr, &error);
        EXPECT_EQ(error, c.error) << c.added;
        // A component comes back exactly when no error text was written.
        EXPECT_EQ(added != nullptr, error.empty()) << c.added;
        if (added != nullptr)
        {
            EXPECT_EQ(added->GetClassID(), ID(c.added)) << c.added;
        }
        EXPECT_EQ(ClassNames(g), c.components) << c.added;
        DestroyObjectImmediately(g);
    }
}

// A request whose own requirements conflict among themselves is refused before anything is made.
TEST_F(ComponentRuleTest, ConflictAmongPlannedComponents)
{
    GameObject* g = Make("g");
    ComponentAddList creation;
    // The plan already holds a Rigidbody that is not attached to g, so the clash can only be found
    // by checking the request against the plan. The error text therefore lacks the word
    // "existing", which is used for attached components.
    ComponentAddList plan{{ID("Rigidbody"), nullptr}};
    std::string error;
    EXPECT_EQ(CollectComponentsToAdd(*g, ID("Rigidbody2D"), nullptr, creation, plan, &error), 0);
    EXPECT_EQ(error, "Can't add component 'Rigidbody2D' to g because it conflicts with the 'Rigidbody' derived "
                     "component!");
    EXPECT_TRUE(creation.empty());
    // The one remaining component is the transform.
    EXPECT_EQ(g->GetComponentCount(), 1);
}

// Names with or without the engine prefix reach the same class; unknown and non-component names are refused;
// a generated prefab cannot change.
TEST_F(ComponentRuleTest, AddingByNameAndProtectedGameObjects)
{
    GameObject* g = Make("g");
    std::string error;
    EXPECT_NE(AddComponentByClassName(*g, "OrrinEngine.Light", &error), nullptr);
    EXPECT_EQ(AddComponentByClassName(*g, "Light", &error), nullptr);
    EXPECT_EQ(error, "Can't add component 'Light' to g because such a component is already added to the game object!");
    EXPECT_EQ(AddComponentByClassName(*g, "Nope", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'Nope' doesn't exist!");
    // The prefix is dropped before the lookup, so the error names plain 'GameObject'.
    EXPECT_EQ(AddComponentByClassName(*g, "OrrinEngine.GameObject", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'GameObject' is not derived from Component.");

    // The null entry ends the list: Light comes after it and is not added.
    GameObject* made = NewGameObjectWithComponents("made", {"Rigidbody", "OrrinEngine.BoxCollider", nullptr, "Light"});
    EXPECT_TRUE(made->IsActive());
    EXPECT_EQ(ClassNames(made), (Strings{"Transform", "Rigidbody", "BoxCollider"}));

    GameObject* prefab = Make("prefab");
    // The persistent flag together with kNotEditable is what makes this game object count as a
    // generated prefab.
    prefab->SetIsPersistent(true);
    prefab->SetHideFlags(kNotEditable);
    EXPECT_EQ(AddComponentAndDependencies(prefab, ID("Light"), nullptr, &error), nullptr);
    EXPECT_EQ(error, "Can't add component 'Light' to prefab because the game object is a generated prefab and can "
                     "only be changed where it is generated.");
    prefab->SetIsPersistent(false);
}
} // namespace
