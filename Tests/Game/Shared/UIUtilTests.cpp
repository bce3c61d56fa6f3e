#include "Game/GameImage.h"
#include "Game/Shared/UIUtil.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/ScriptApi/Behaviours/SceneFrameTest.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UIWidget.h"

#include <vector>

// A second tween class, so that tweens of the same and of other types meet on one object.
namespace UIUtilTests
{
ScriptRuntime::Image* Image();

class TweenProbe : public UiToolkit::UITweener
{
    SCRIPT_CLASS(TweenProbe)
public:
    TweenProbe() {}
    void ProbeOnUpdate(float, bool) { ++samples; }
    int32_t samples = 0;
};

namespace
{
void PopulateUIUtilTests()
{
    ScriptRuntime::ClassOf<TweenProbe>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "UIUtilTests.dll", PopulateUIUtilTests)
}

SCRIPT_DEFINE_CLASS(UIUtilTests::TweenProbe, UiToolkit::UITweener, "", "TweenProbe", UIUtilTests::Image)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(samples, kFieldPublic | kFieldNotSerialized);
    builder.Override<&UIUtilTests::TweenProbe::ProbeOnUpdate>("OnUpdate", kMethodFamily);
}

namespace UIUtilTestsLocal
{
using Game::UIUtil;
using OrrinEngine::Transform;
using UiToolkit::TweenPosition;
using UiToolkit::UIWidget;
using UIUtilTests::TweenProbe;

class UIUtilTest : public SceneFrameTest
{
protected:
    void SetUp() override { SetUpScene({UiToolkit::GetScriptImage(), Game::GetScriptImage(), UIUtilTests::Image()}); }
    template <class C>
    C* On(Transform* transform)
    {
        return transform->get_gameObject()->AddComponent<C>().Get();
    }
    // A tween at rest: finished long ago, disabled, its factor at the end.
    template <class C>
    C* Tween(Transform* transform, int32_t group)
    {
        C* tween = On<C>(transform);
        tween->tweenGroup = group;
        tween->mFactor = 1.0f;
        tween->set_enabled(false);
        return tween;
    }
};

// Playing a group restarts its tweens from the beginning and stops, on the same object, the tweens of exactly
// that type from other groups; tweens of other types and on inactive objects are left alone.
TEST_F(UIUtilTest, PlayTweenGroupStartsTheGroupAndStopsItsRivals)
{
    Transform* root = AddChild("Screen", nullptr);
    auto* first = Tween<TweenPosition>(root, 1);
    auto* rival = Tween<TweenPosition>(root, 2);
    rival->set_enabled(true);
    auto* other = Tween<TweenProbe>(root, 2);
    other->set_enabled(true);
    Transform* hidden = AddChild("Hidden", root);
    auto* unseen = Tween<TweenPosition>(hidden, 1);
    hidden->get_gameObject()->SetActive(false);

    UIUtil::PlayTweenGroup(root->get_gameObject().Get(), 1);
    EXPECT_TRUE(first->get_enabled());
    EXPECT_LT(first->mFactor, 1.0f);
    EXPECT_FALSE(rival->get_enabled());
    EXPECT_TRUE(other->get_enabled());
    EXPECT_FALSE(unseen->get_enabled());
    EXPECT_EQ(unseen->mFactor, 1.0f);
}

// Disabling every tween reaches the active descendants only.
TEST_F(UIUtilTest, DisableAllTweensSkipsInactiveObjects)
{
    Transform* root = AddChild("Screen", nullptr);
    auto* probe = On<TweenProbe>(AddChild("Child", root));
    Transform* hidden = AddChild("Hidden", root);
    auto* unseen = On<TweenPosition>(hidden);
    hidden->get_gameObject()->SetActive(false);
    UIUtil::DisableAllTweens(root->get_gameObject().Get());
    EXPECT_FALSE(probe->get_enabled());
    hidden->get_gameObject()->SetActive(true);
    EXPECT_TRUE(unseen->get_enabled());
}

// Direct widget children get consecutive depths after the parent's; a widget's subtree counts on from that
// widget, and a plain object's subtree from the last widget above it.
TEST_F(UIUtilTest, SetDepthFromParentRenumbersTheTree)
{
    Transform* root = AddChild("Parent", nullptr);
    auto* parent = On<UIWidget>(root);
    parent->set_depth(10);
    std::vector<UIWidget*> children;
    for (const char* name : {"A", "B", "C"})
        children.push_back(On<UIWidget>(AddChild(name, root)));
    auto* grandchild = On<UIWidget>(AddChild("B1", children[1]->get_transform().Get()));
    auto* underPlain = On<UIWidget>(AddChild("P1", AddChild("Plain", root)));

    UIUtil::SetDepthFromParent(parent, root, 0);
    EXPECT_EQ(children[0]->get_depth(), 11);
    EXPECT_EQ(children[1]->get_depth(), 12);
    EXPECT_EQ(children[2]->get_depth(), 13);
    EXPECT_EQ(grandchild->get_depth(), 13);
    EXPECT_EQ(underPlain->get_depth(), 11);

    UIUtil::SetDepthFromParent(parent, root, 5);
    EXPECT_EQ(children[0]->get_depth(), 16);
}

// The layer goes to the whole tree, inactive objects included.
TEST_F(UIUtilTest, SetLayerRecursiveReachesInactiveChildren)
{
    Transform* root = AddChild("Root", nullptr);
    Transform* hidden = AddChild("Hidden", root);
    Transform* leaf = AddChild("Leaf", hidden);
    hidden->get_gameObject()->SetActive(false);
    UIUtil::SetLayerRecursive(root->get_gameObject().Get(), 5);
    for (Transform* t : {root, hidden, leaf})
        EXPECT_EQ(t->get_gameObject()->get_layer(), 5);
}

}
