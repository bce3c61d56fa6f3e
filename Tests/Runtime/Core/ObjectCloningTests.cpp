/*
 * Builds small scenes by hand, clones from them with CloneObject or InstantiateObject, and
 * compares each copy with its source: names, parents, references, placement and object count.
 * CloneProbe gives the tests something to follow: its Transfer lists one reference and one value,
 * and its AwakeFromLoad notes the mode and the world position, so what held during the wake can be
 * read after the call has returned. The fixture registers the probe's class before a test body can
 * add one.
 */
#include "Runtime/Core/ObjectCloning.h"

#include <gtest/gtest.h>

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Tests/Support/SceneTestSupport.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
// A component with one reference and a value, that notes where it stood when it woke.
class CloneProbe : public Component
{
    DECLARE_OBJECT_CLASS(CloneProbe, Component, 219)
    DECLARE_TRANSFER_FUNCTIONS()

    CloneProbe(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    // A probe without a game object or a transform leaves positionAtAwake at zero, so only a
    // placement away from the origin, such as (4, 5, 6), tells a recorded position from none.
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        Super::AwakeFromLoad(mode);
        awakeMode = mode;
        if (GameObject* owner = GetGameObjectPtr())
            if (Transform* transform = owner->GetTransformComponent())
                positionAtAwake = transform->GetPosition();
    }

    // Typed widely enough to hold a game object, which the tests assign to it directly.
    PPtr<EditorExtension> m_Target;
    int32_t m_Value = 0;
    int awakeMode = -1;
    Vector3f positionAtAwake = Vector3f::zero;
};

IMPLEMENT_OBJECT_CLASS(CloneProbe)

template <class TransferFunction>
void CloneProbe::Transfer(TransferFunction& transfer)
{
    // awakeMode and positionAtAwake are left out on purpose of the list below: no transfer carries
    // them from source to copy, so they speak for the copy's own wake.
    Super::Transfer(transfer);
    TRANSFER(m_Target);
    TRANSFER(m_Value);
}

IMPLEMENT_TRANSFER_FUNCTIONS(CloneProbe)

class ObjectCloningTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        RegisterTestClasses<CloneProbe>();
    }
    CloneProbe* Probe(GameObject* gameObject) { return Add<CloneProbe>(gameObject); }
    // Anything that is not a game object is cast to Component unchecked, so callers must pass one
    // or the other.
    static GameObject* OwnerOf(Object* object)
    {
        return object->IsDerivedFrom(GameObject::kClassID) ? static_cast<GameObject*>(object)
                                                           : static_cast<Component*>(object)->GetGameObjectPtr();
    }
};
} // namespace

// Cloning a component copies its whole game object and every descendant, in order, and answers the copy
// of that component; references inside the copied set follow the copies, others stay.
TEST_F(ObjectCloningTest, ClonesTheWholeHierarchyAndRemapsInsideReferences)
{
    GameObject* root = Make("root");
    GameObject* first = Make("first", root);
    GameObject* second = Make("second", root);
    GameObject* grandchild = Make("grandchild", first);
    GameObject* outside = Make("outside");
    T(first).SetLocalPosition(Vector3f(1, 2, 3));
    CloneProbe* rootProbe = Probe(root);
    CloneProbe* innerProbe = Probe(second);
    // One probe points into the cloned tree and the other out of it, so both outcomes of remapping
    // are seen in one call.
    rootProbe->m_Target = grandchild;
    rootProbe->m_Value = 11;
    innerProbe->m_Target = outside;
    // Set so that the zero flags expected on the copy show a reset, not a source that had none.
    root->SetHideFlags(kDontSave);

    Object* clone = CloneObject(*rootProbe);
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->GetClassID(), CloneProbe::kClassID);
    auto* probeClone = static_cast<CloneProbe*>(clone);
    GameObject* rootClone = probeClone->GetGameObjectPtr();
    ASSERT_NE(rootClone, nullptr);
    EXPECT_NE(rootClone, root);
    // Only the root's name gets the suffix; the children checked below keep theirs.
    EXPECT_STREQ(rootClone->GetName(), "root(Clone)");
    EXPECT_EQ(rootClone->GetHideFlags(), 0);
    EXPECT_EQ(probeClone->m_Value, 11);
    EXPECT_EQ(probeClone->awakeMode, kInstantiateOrCreateFromCodeAwakeFromLoad);
    // The two are the transform, which must stay at index 0, and the probe.
    ASSERT_EQ(rootClone->GetComponentCount(), 2);
    EXPECT_EQ(rootClone->GetComponentAtIndex(0), &T(rootClone));
    EXPECT_EQ(T(rootClone).GetParent(), nullptr);

    ASSERT_EQ(T(rootClone).GetChildrenCount(), 2);
    Transform* firstClone = T(rootClone).GetChild(0);
    Transform* secondClone = T(rootClone).GetChild(1);
    EXPECT_STREQ(firstClone->GetGameObject().GetName(), "first");
    EXPECT_STREQ(secondClone->GetGameObject().GetName(), "second");
    EXPECT_EQ(firstClone->GetParent(), &T(rootClone));
    EXPECT_EQ(firstClone->GetLocalPosition(), Vector3f(1, 2, 3));
    ASSERT_EQ(firstClone->GetChildrenCount(), 1);
    GameObject* grandchildClone = &firstClone->GetChild(0)->GetGameObject();
    EXPECT_NE(grandchildClone, grandchild);

    // The target lies two levels below the root, so its copy must be known before this reference
    // can be mapped.
    EXPECT_EQ(probeClone->m_Target.Get(), grandchildClone);
    auto* innerClone = secondClone->GetGameObject().QueryComponent<CloneProbe>();
    ASSERT_NE(innerClone, nullptr);
    EXPECT_EQ(innerClone->m_Target.Get(), outside);
    // The sources are untouched.
    EXPECT_EQ(T(root).GetChildrenCount(), 2);
    EXPECT_EQ(rootProbe->m_Target.Get(), grandchild);
}

// A cloned child becomes a root placed at the child's local values; a clone of a clone says so twice.
TEST_F(ObjectCloningTest, ChildCloneIsARootAtItsLocalValuesAndNamesStack)
{
    GameObject* parent = Make("parent");
    T(parent).SetLocalPosition(Vector3f(10, 0, 0));
    GameObject* child = Make("child", parent);
    T(child).SetLocalPosition(Vector3f(0, 5, 0));

    auto* clone = static_cast<GameObject*>(CloneObject(*child));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(T(clone).GetParent(), nullptr);
    // With no rotation or scale on the parent, the source child stands at (10, 5, 0) in the world.
    // Its copy keeps the local (0, 5, 0) but has no parent to add the 10, so that is its world
    // position too.
    EXPECT_EQ(T(clone).GetPosition(), Vector3f(0, 5, 0));
    // The copy was not attached beside its source.
    EXPECT_EQ(T(parent).GetChildrenCount(), 1);

    auto* again = static_cast<GameObject*>(CloneObject(*clone));
    EXPECT_STREQ(again->GetName(), "child(Clone)(Clone)");
}

// An object outside any game object is copied alone.
TEST_F(ObjectCloningTest, ClonesAPlainObjectAlone)
{
    auto* asset = static_cast<TestNamedAsset*>(
        Object::CreateByClassID(TestNamedAsset::kClassID, 0, kMemBaseObject, kCreateObjectRegistered));
    asset->SetName("material");
    // Counted once the source exists, so the difference of one is the copy alone.
    const int before = Object::GetLoadedObjectCount();
    Object* clone = CloneObject(*asset);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Object::GetLoadedObjectCount(), before + 1);
    EXPECT_EQ(clone->GetClassID(), TestNamedAsset::kClassID);
    EXPECT_STREQ(clone->GetName(), "material(Clone)");
    DestroyObjectNow(clone);
    DestroyObjectNow(asset);
}

// Placement happens before any clone wakes, in world space.
TEST_F(ObjectCloningTest, InstantiatePlacesBeforeWaking)
{
    GameObject* prefab = Make("prefab");
    Make("part", prefab);
    CloneProbe* probe = Probe(prefab);
    Object* clone = InstantiateObject(*prefab, Vector3f(4, 5, 6), Quaternionf::identity());
    ASSERT_NE(clone, nullptr);
    GameObject* placed = OwnerOf(clone);
    auto* probeClone = placed->QueryComponent<CloneProbe>();
    ASSERT_NE(probeClone, nullptr);
    EXPECT_NE(probeClone, probe);
    // Had the placement come after the wake, this would hold an earlier position while the check
    // on the final position still passed.
    EXPECT_EQ(probeClone->positionAtAwake, Vector3f(4, 5, 6));
    EXPECT_EQ(T(placed).GetPosition(), Vector3f(4, 5, 6));
    EXPECT_STREQ(placed->GetName(), "prefab(Clone)");
}
