#include "Tests/Runtime/Core/ComponentRuleFixtures.h"

#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Tests/Support/LogCapture.h"

using Orrin::Component;
using Orrin::GameObject;
using Strings = std::vector<std::string>;

namespace
{
int ClassIDOf(const char* name)
{
    return ClassRegistry::ClassIDForNameCStr(name);
}

using ObjectDestructionTest = ComponentRuleTest;

// Removal consults the rule table only: a component another one requires stays unless a second one of
// its kind is there; the transform stays unless the caller skips the check; a rect transform always stays.
TEST_F(ObjectDestructionTest, RemovalRules)
{
    const struct
    {
        Strings components;
        const char* removed;
        int skipCheck;
        const char* error;
    } cases[] = {
        {{"HingeJoint"}, "Rigidbody", 0, "Can't remove Rigidbody because HingeJoint depends on it"},
        {{"HingeJoint", "ConstantForce"}, "Rigidbody", 0,
         "Can't remove Rigidbody because HingeJoint, ConstantForce depends on it"},
        {{"HingeJoint"}, "Rigidbody", 1, nullptr},
        {{"TextMesh"}, "MeshRenderer", 0, "Can't remove MeshRenderer because TextMesh depends on it"},
        {{"BoxCollider", "BoxCollider"}, "BoxCollider", 0, nullptr},
        {{"AudioSource", "AudioLowPassFilter"}, "AudioSource", 0, nullptr},
        {{}, "Transform", 0,
         "Can't destroy Transform component of 'g'. If you want to destroy the game object, please call 'Destroy' "
         "on the game object instead. Destroying the transform component is not allowed."},
        {{}, "Transform", 1, nullptr},
        {{"Canvas"}, "RectTransform", 1,
         "Can't destroy RectTransform component of 'g'. If you want to destroy the game object, please call "
         "'Destroy' on the game object instead. Destroying the RectTransform component is not allowed."},
    };
    for (const auto& c : cases)
    {
        GameObject* g = Make("g");
        for (const std::string& name : c.components)
            ASSERT_NE(AddComponentToGameObject(g, ClassIDOf(name.c_str())), nullptr) << name;
        Component* removed = g->FindComponentDerivedFrom(ClassIDOf(c.removed));
        ASSERT_NE(removed, nullptr) << c.removed;
        const int count = g->GetComponentCount();
        const int instanceID = removed->GetInstanceID();
        LogCapture log;
        DestroyObjectImmediately(removed, c.skipCheck);
        if (c.error != nullptr)
        {
            ASSERT_EQ(log.All().size(), 1u) << c.removed;
            EXPECT_EQ(log.All()[0].message, c.error);
            EXPECT_EQ(log.All()[0].instanceID, instanceID);
            EXPECT_EQ(g->GetComponentCount(), count);
        }
        else
        {
            EXPECT_TRUE(log.All().empty()) << c.removed << ": " << log.All()[0].message;
            EXPECT_EQ(FindLoadedObject(instanceID), nullptr) << c.removed;
            EXPECT_EQ(g->GetComponentCount(), count - 1);
        }
        DestroyObjectImmediately(g);
    }
}

// Two components of one kind may each go while a third needs that kind; the dependency check answers
// with its message and changes nothing.
TEST_F(ObjectDestructionTest, CanRemoveComponentCountsTheSameKind)
{
    GameObject* g = Make("g");
    Component* text = AddComponentToGameObject(g, ClassIDOf("TextMesh"));
    Component* second = static_cast<Component*>(
        Object::CreateByClassID(ClassIDOf("MeshRenderer"), 0, kMemBaseObject, kCreateObjectRegistered));
    g->AttachComponent(second);
    std::string error = "stale";
    EXPECT_EQ(CanRemoveComponent(*second, error), 1);
    EXPECT_EQ(error, "");
    DestroyObjectImmediately(second);
    Component* renderer = g->FindComponentDerivedFrom(ClassIDOf("MeshRenderer"));
    EXPECT_EQ(CanRemoveComponent(*renderer, error), 0);
    EXPECT_EQ(error, "Can't remove MeshRenderer because TextMesh depends on it");
    EXPECT_EQ(GetComponentDisplayName(*text), "TextMesh");
}

// Destroying one component runs its deactivation (while active) and its destroy hook, in that order; a
// component that the hooks destroy meanwhile is not destroyed a second time.
TEST_F(ObjectDestructionTest, ComponentDestructionRunsTheHooks)
{
    GameObject* active = Make("active");
    GameObject* inactive = Make("inactive", nullptr, false);
    MessageRecorder* first = AddRecorder(active);
    MessageRecorder* second = AddRecorder(inactive);
    SceneEvents().clear();
    DestroyObjectImmediately(first);
    DestroyObjectImmediately(second);
    EXPECT_EQ(SceneEvents(), (Strings{"active:Deactivate2", "active:WillDestroy", "inactive:WillDestroy"}));
    EXPECT_EQ(active->GetComponentCount(), 1);

    for (int hook = 0; hook < 2; ++hook)
    {
        MessageRecorder* recorder = AddRecorder(active);
        const int instanceID = recorder->GetInstanceID();
        auto destroy = [&](MessageRecorder& r) {
            active->RemoveComponentAtIndex(active->IndexOfComponent(&r));
            DestroyObjectNow(&r);
        };
        (hook == 0 ? recorder->onDeactivate : recorder->onWillDestroy) = destroy;
        LogCapture log;
        DestroyObjectImmediately(recorder);
        EXPECT_EQ(FindLoadedObject(instanceID), nullptr);
        EXPECT_EQ(log.Count("Component Removing internal failure"), 0);
        EXPECT_EQ(active->GetComponentCount(), 1);
    }

    // Asking for the component again from inside its own destruction is refused.
    MessageRecorder* recorder = AddRecorder(active);
    recorder->onWillDestroy = [](MessageRecorder& r) { DestroyObjectImmediately(&r); };
    LogCapture log;
    DestroyObjectImmediately(recorder);
    EXPECT_EQ(log.Count("Destroying object multiple times."), 1);
    EXPECT_EQ(active->GetComponentCount(), 1);
}

// A hierarchy goes deepest first, each game object after its components; the bundle and the IDs of
// objects no longer loaded are refused or skipped.
TEST_F(ObjectDestructionTest, HierarchyBundlesAndBulkDeletion)
{
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    AddRecorder(root);
    AddRecorder(child);
    SceneEvents().clear();
    DestroyObjectImmediately(root);
    EXPECT_EQ(SceneEventsHolding("WillDestroy"), (Strings{"root:WillDestroy", "child:WillDestroy"}));
    EXPECT_EQ(Object::CollectObjectIDsOfClass(GameObject::kClassID, nullptr, false), 0);

    Object* bundle = Object::CreateByClassID(ClassIDOf("AssetBundle"), 0, kMemBaseObject, kCreateObjectRegistered);
    {
        LogCapture log;
        DestroyObjectImmediately(bundle);
        EXPECT_EQ(log.Count("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to "
                            "destroy an asset bundle."),
                  1);
    }
    EXPECT_EQ(FindLoadedObject(bundle->GetInstanceID()), bundle);

    Object* gone = CreateObjectFromCode<TestNamedAsset>();
    const int ids[] = {bundle->GetInstanceID(), gone->GetInstanceID(), 123456};
    DestroyObjectNow(gone);
    DestroyObjectsByInstanceID(ids, 3);
    EXPECT_EQ(FindLoadedObject(ids[0]), nullptr);
}
} // namespace
