#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Services/Screen.h"
#include "Tests/UiToolkit/UiToolkitDrawTest.h"
#include "UiToolkit/UIDrawCall.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/SpringPosition.h"
#include "UiToolkit/UITexture.h"

#include <gtest/gtest.h>

#include <vector>

// Panels batching their widgets into draw calls, handing out render queues, and their clip rectangle.

namespace UIPanelTestsLocal
{
using OrrinEngine::Material;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;
using UiToolkit::RenderQueue;
using UiToolkit::UIDrawCall;
using UiToolkit::UIPanel;
using UiToolkit::UITexture;

class UIPanelTest : public UiToolkitDrawTest
{
protected:
    // A panel whose widgets take the materials in turn, one draw call per change of material.
    UIPanel* PanelOf(const char* name, int depth, const std::vector<Material*>& materials)
    {
        UIPanel* panel = AddPanel(name, nullptr, depth);
        for (size_t i = 0; i < materials.size(); ++i)
            AddTexture("W", panel->get_transform().Get(), materials[i], int(i));
        return panel;
    }
};

// Automatic panels stack their draw calls from 3000 in depth order; StartAt and Explicit panels use their own
// start and push the panels after them above it, unless they draw nothing.
TEST_F(UIPanelTest, RenderQueuesFollowPanelDepth)
{
    Material* m = NewMaterial();
    Material* n = NewMaterial();
    const struct
    {
        RenderQueue mode;
        int start;
        std::vector<Material*> materials;
        std::vector<int> queues;
    } cases[][3] = {
        {{RenderQueue::Automatic, 0, {m, n}, {3000, 3001}},
         {RenderQueue::Automatic, 0, {}, {}},
         {RenderQueue::Automatic, 0, {m, n, m}, {3002, 3003, 3004}}},
        {{RenderQueue::Explicit, 4000, {m, n}, {4000, 4000}},
         {RenderQueue::Automatic, 0, {m}, {4001}},
         {RenderQueue::Automatic, 0, {n}, {4002}}},
        {{RenderQueue::StartAt, 3500, {m, n, m}, {3500, 3501, 3502}},
         {RenderQueue::Automatic, 0, {m}, {3503}},
         {RenderQueue::StartAt, 3000, {n}, {3000}}},
        {{RenderQueue::Automatic, 0, {m}, {3000}},
         {RenderQueue::Explicit, 4000, {}, {}},
         {RenderQueue::Automatic, 0, {m}, {3001}}},
    };
    for (const auto& c : cases)
    {
        std::vector<UIPanel*> panels;
        for (int i = 0; i < 3; ++i)
        {
            panels.push_back(PanelOf("Panel", i, c[i].materials));
            panels.back()->renderQueue = c[i].mode;
            panels.back()->startingRenderQueue = c[i].start;
        }
        Step();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Queues(panels[size_t(i)]), c[i].queues) << "panel " << i << " of " << int(c[0].mode);
        for (UIPanel* panel : panels)
            OrrinEngine::Object::DestroyImmediate(panel->get_gameObject().Get());
    }
}

// A run of widgets ends at each change of material, texture or shader, never reordered to batch better; widgets
// with nothing to draw with are skipped and keep their draw call.
TEST_F(UIPanelTest, DrawCallsBreakWhereMaterialTextureOrShaderChange)
{
    Material* m = NewMaterial("Unlit/Transparent Colored", "M");
    Material* n = NewMaterial("Unlit/Transparent Colored", "N");
    OrrinEngine::Texture* t = NewTexture(4, 4);
    UIPanel* panel = AddPanel("Panel");
    OrrinEngine::Transform* parent = panel->get_transform().Get();
    UITexture* a = AddTexture("A", parent, m, 0);
    UITexture* b = AddTexture("B", parent, n, 1);
    UITexture* c = AddTexture("C", parent, m, 2);
    UITexture* d = AddTexture("D", parent, nullptr, 3, t);
    UITexture* e = AddTexture("E", parent, nullptr, 4, t);
    e->mShader = FindShader("Unlit/Premultiplied Colored");
    UITexture* f = AddTexture("F", parent, nullptr, 5, t);
    f->mShader = FindShader("Unlit/Premultiplied Colored");
    Step();
    const std::vector<UIDrawCall*> calls = DrawCalls(panel);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(a->drawCall, calls[0]);
    EXPECT_EQ(b->drawCall, calls[1]);
    EXPECT_EQ(c->drawCall, calls[2]);
    EXPECT_EQ(d->drawCall, calls[3]);
    EXPECT_EQ(e->drawCall, calls[4]);
    EXPECT_EQ(f->drawCall, calls[4]);
    EXPECT_EQ(calls[4]->widgetCount, 2);
    EXPECT_EQ(calls[0]->depthStart, 0);
    EXPECT_EQ(calls[4]->depthStart, 4);
    EXPECT_EQ(calls[4]->depthEnd, 5);
    EXPECT_EQ(calls[1]->get_baseMaterial(), n);
    EXPECT_EQ(calls[3]->get_mainTexture(), t);
}

// A widget that joins a panel goes into the draw call whose depth slot holds it only when material, texture and
// shader all match; another shader asks for a rebuild instead of drawing with the wrong one.
TEST_F(UIPanelTest, AJoiningWidgetTakesADrawCallOnlyWithTheSameShader)
{
    OrrinEngine::Texture* t = NewTexture(4, 4);
    UIPanel* panel = AddPanel("Panel");
    OrrinEngine::Transform* parent = panel->get_transform().Get();
    AddTexture("A", parent, nullptr, 0, t);
    AddTexture("B", parent, nullptr, 4, t);
    Step();
    ASSERT_EQ(DrawCalls(panel).size(), 1u);
    UIDrawCall* dc = DrawCalls(panel)[0];

    UITexture* same = AddTexture("Same", parent, nullptr, 2, t);
    Step();
    EXPECT_EQ(same->drawCall, dc);
    EXPECT_EQ(DrawCalls(panel), std::vector<UIDrawCall*>{dc});
    EXPECT_EQ(dc->widgetCount, 3);

    UITexture* other = AddTexture("Other", parent, nullptr, 3, t);
    other->mShader = FindShader("Unlit/Premultiplied Colored");
    Step();
    ASSERT_EQ(DrawCalls(panel).size(), 3u);
    EXPECT_NE(other->drawCall, same->drawCall);
    EXPECT_EQ(other->drawCall, DrawCalls(panel)[1]);
}

// Removing the widget that bounds its draw call's depth range rebuilds the panel; one from the middle only
// refills its draw call.
TEST_F(UIPanelTest, RemovingAWidgetRebuildsOnlyAtTheEdgeOfItsDrawCall)
{
    Material* m = NewMaterial();
    UIPanel* panel = PanelOf("Panel", 0, {m, m, m});
    Step();
    std::vector<UITexture*> widgets;
    for (int32_t i = 0; i < panel->widgets->size; ++i)
        widgets.push_back(static_cast<UITexture*>((*panel->widgets)[i]));
    UIDrawCall* dc = DrawCalls(panel)[0];
    ASSERT_EQ(dc->widgetCount, 3);

    widgets[1]->set_enabled(false);
    EXPECT_FALSE(panel->mRebuild);
    EXPECT_TRUE(dc->isDirty);
    Step();
    EXPECT_EQ(DrawCalls(panel), std::vector<UIDrawCall*>{dc});
    EXPECT_EQ(dc->widgetCount, 2);
    EXPECT_EQ(dc->get_triangles(), 4);

    widgets[2]->set_enabled(false);
    EXPECT_TRUE(panel->mRebuild);
    Step();
    EXPECT_EQ(DrawCalls(panel)[0]->widgetCount, 1);
}

// The clip region snaps to whole units and even sizes of at least 2; the visibility tests count a point on the
// edge and a rectangle touching it as inside.
TEST_F(UIPanelTest, ClipRectangleAndVisibility)
{
    UIPanel* panel = AddPanel("Panel");
    panel->set_clipping(UiToolkit::Clipping::SoftClip);
    panel->SetRect(10.4f, -3.6f, 101.0f, 1.0f);
    EXPECT_EQ(panel->get_baseClipRegion(), Vector4(10, -4, 100, 2));

    panel->set_baseClipRegion(Vector4(0, 0, 100, 50));
    EXPECT_TRUE(panel->IsVisible(Vector3(50, 25, 0)));
    EXPECT_TRUE(panel->IsVisible(Vector3(-50, -25, 0)));
    EXPECT_FALSE(panel->IsVisible(Vector3(50.01f, 0, 0)));
    EXPECT_TRUE(panel->IsVisible(Vector3(50, 0, 0), Vector3(50, 10, 0), Vector3(60, 10, 0), Vector3(60, 0, 0)));
    EXPECT_FALSE(panel->IsVisible(Vector3(51, 0, 0), Vector3(51, 10, 0), Vector3(60, 10, 0), Vector3(60, 0, 0)));

    panel->set_alpha(0.0005f);
    EXPECT_FALSE(panel->IsVisible(Vector3()));
    panel->set_alpha(1.5f);
    EXPECT_EQ(panel->get_alpha(), 1.0f);
}

// A target outside the clip region is brought back into it: at once, stopping a spring that was moving it, or
// gradually on a spring of strength 13 in real time, which leaves it where it is for now.
TEST_F(UIPanelTest, ConstrainingATargetMovesItAtOnceOrOnASpring)
{
    UIPanel* panel = AddPanel("Panel");
    panel->set_clipping(UiToolkit::Clipping::SoftClip);
    panel->set_baseClipRegion(Vector4(0, 0, 100, 100));
    panel->set_clipSoftness(OrrinEngine::Vector2(0, 0));
    OrrinEngine::Transform* t = AddWidget("W", panel->get_transform().Get(), 20, 20)->get_transform().Get();
    t->set_localPosition(Vector3(70, 0, 0));
    EXPECT_TRUE(panel->ConstrainTargetToBounds(t, false));
    EXPECT_EQ(t->get_localPosition(), Vector3(70, 0, 0));
    UiToolkit::SpringPosition* spring = t->get_gameObject()->GetComponent<UiToolkit::SpringPosition>().Get();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->get_enabled());
    EXPECT_EQ(spring->target, Vector3(40, 0, 0));
    EXPECT_EQ(spring->strength, 13.0f);
    EXPECT_TRUE(spring->ignoreTimeScale);
    EXPECT_FALSE(spring->worldSpace);

    EXPECT_TRUE(panel->ConstrainTargetToBounds(t, true));
    EXPECT_EQ(t->get_localPosition(), Vector3(40, 0, 0));
    EXPECT_FALSE(spring->get_enabled());
    EXPECT_FALSE(panel->ConstrainTargetToBounds(t, true));
}

// An unclipped panel hands its draw calls a clip range of half the screen; a clipped one its region, halved.
TEST_F(UIPanelTest, DrawCallClipRange)
{
    UIPanel* panel = PanelOf("Panel", 0, {NewMaterial()});
    Step();
    const float w = float(OrrinEngine::Screen::get_width());
    const float h = float(OrrinEngine::Screen::get_height());
    EXPECT_EQ(panel->drawCallClipRange, Vector4(0, 0, w * 0.5f, h * 0.5f));
    panel->set_clipping(UiToolkit::Clipping::SoftClip);
    panel->set_baseClipRegion(Vector4(10, 20, 100, 60));
    panel->set_clipOffset(OrrinEngine::Vector2(5, 0));
    Step();
    EXPECT_EQ(panel->drawCallClipRange, Vector4(15, 20, 50, 30));
}

}
