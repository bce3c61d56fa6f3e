#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/UI/UIBindings.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "Tests/Runtime/UI/CanvasTestSupport.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

#include <memory>

using ScriptRect = OrrinEngine::RectTransform;

namespace
{
// Script rect transforms over the canvas world's game objects, each wrapper bound by hand.
class RectTransformApiTest : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        RegisterObjectBindings();
        RegisterComponentBindings();
        RegisterTransformBindings();
        RegisterTransformHierarchyBindings();
        RegisterUIBindings();
        m_World = std::make_unique<CanvasWorld>();
    }
    void TearDown() override
    {
        m_World->Clear();
        m_World.reset();
        BindingTest::TearDown();
    }
    ScriptRect* Make(const char* name, UI::RectTransform* parent = nullptr)
    {
        UI::RectTransform* rect = m_World->MakeRect(name, parent);
        auto* wrapper = ScriptRuntime::New<ScriptRect>();
        AttachScriptingWrapper(wrapper, rect);
        return wrapper;
    }
    static UI::RectTransform& Native(ScriptRect* rect) { return *ScriptingObjectToNative<UI::RectTransform>(rect); }

    std::unique_ptr<CanvasWorld> m_World;
};

// Under a 200 x 100 parent: an inset of 10 and a size of 50 from the right edge anchor the child to that edge at
// anchored x -35 (its pivot centred); a width of 300 with the anchors stretched across the parent is a size delta
// of 100.
TEST_F(RectTransformApiTest, EdgeInsetsAndSizesFollowTheParent)
{
    ScriptRect* parent = Make("Parent");
    parent->set_sizeDelta(OrrinEngine::Vector2(200, 100));
    ScriptRect* child = Make("Child", &Native(parent));

    child->SetInsetAndSizeFromParentEdge(OrrinEngine::RectTransform::Edge::Right, 10, 50);
    EXPECT_FLOAT_EQ(child->get_anchorMin().x, 1);
    EXPECT_FLOAT_EQ(child->get_anchorMax().x, 1);
    EXPECT_FLOAT_EQ(child->get_sizeDelta().x, 50);
    EXPECT_FLOAT_EQ(child->get_anchoredPosition().x, -35);

    child->set_anchorMin(OrrinEngine::Vector2(0, 0.5f));
    child->set_anchorMax(OrrinEngine::Vector2(1, 0.5f));
    child->SetSizeWithCurrentAnchors(OrrinEngine::RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(child->get_sizeDelta().x, 100);
    EXPECT_FLOAT_EQ(child->get_rect().m_Width, 300);
}
} // namespace
