#include "Runtime/Core/ComponentLookups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Support/SceneTestSupport.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
// Root (recorder) > Middle (derived recorder) > Leaf (recorder); Root > Off (inactive, recorder) > Under Off
// (recorder).
class ComponentLookupsTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        root = Make("Root");
        middle = Make("Middle", root);
        leaf = Make("Leaf", middle);
        off = Make("Off", root);
        underOff = Make("Under Off", off);
        for (GameObject* gameObject : {root, leaf, off, underOff})
            AddRecorder(gameObject);
        Add<DerivedRecorder>(middle);
        off->SetActive(false);
    }

    static std::vector<std::string> Owners(const std::vector<Component*>& components)
    {
        std::vector<std::string> names;
        for (Component* component : components)
            names.push_back(component->GetGameObjectPtr()->GetName());
        return names;
    }
    static std::string OwnerOf(Component* component)
    {
        return component != nullptr ? component->GetGameObjectPtr()->GetName() : "(none)";
    }

    GameObject* root = nullptr;
    GameObject* middle = nullptr;
    GameObject* leaf = nullptr;
    GameObject* off = nullptr;
    GameObject* underOff = nullptr;
};
} // namespace

// Children queries match derived classes and skip what is inactive in the hierarchy unless asked, descending
// into inactive game objects all the same; the hierarchy query and the parent walk match the exact class only,
// the game object itself first.
TEST_F(ComponentLookupsTest, HierarchyQueries)
{
    std::vector<Component*> out;
    const int recorder = MessageRecorder::kClassID;
    const int derived = DerivedRecorder::kClassID;
    auto children = [&](GameObject* start, bool includeInactive, int classID) {
        out.clear();
        CollectComponentsInChildren(*start, includeInactive, classID, out);
        return Owners(out);
    };
    auto exact = [&](GameObject* start, int classID) {
        out.clear();
        CollectComponentsOfClassInHierarchy(*start, classID, out);
        return Owners(out);
    };
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {children(root, false, recorder), {"Root", "Middle", "Leaf"}},
        {children(root, true, recorder), {"Root", "Middle", "Leaf", "Off", "Under Off"}},
        {children(root, false, derived), {"Middle"}},
        {children(off, false, recorder), {}},
        {exact(root, recorder), {"Root", "Leaf", "Off", "Under Off"}},
        {exact(root, derived), {"Middle"}},
        {{OwnerOf(FindComponentInParents(*leaf, recorder))}, {"Leaf"}},
        {{OwnerOf(FindComponentInParents(*middle, recorder))}, {"Root"}},
        {{OwnerOf(FindComponentInParents(*leaf, derived))}, {"Middle"}},
        {{OwnerOf(FindComponentInParents(*root, derived))}, {"(none)"}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
}

// The tagged list runs from the oldest activation or tag change to the newest: a game object retagged to the
// tag comes after those that had it. Inactive game objects and other tags are not listed; tag 0 lists nothing.
TEST_F(ComponentLookupsTest, TaggedGameObjectsInActivationOrder)
{
    constexpr uint32_t kMainCamera = 5;
    GameObject* first = Make("First");
    GameObject* second = Make("Second");
    GameObject* inactive = Make("Inactive");
    GameObject* other = Make("Other");
    for (GameObject* gameObject : {first, second, inactive})
        gameObject->SetTag(kMainCamera);
    other->SetTag(6);
    inactive->SetActive(false);
    auto names = [](uint32_t tag) {
        std::vector<GameObject*> found;
        CollectActiveGameObjectsWithTag(tag, found);
        std::vector<std::string> result;
        for (GameObject* gameObject : found)
            result.push_back(gameObject->GetName());
        return result;
    };
    EXPECT_EQ(names(kMainCamera), (std::vector<std::string>{"First", "Second"}));
    first->SetTag(0);
    first->SetTag(kMainCamera);
    EXPECT_EQ(names(kMainCamera), (std::vector<std::string>{"Second", "First"}));
    EXPECT_EQ(names(6), std::vector<std::string>{"Other"});
    EXPECT_TRUE(names(0).empty());
}
