#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Time.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIWidget.h"

#include <vector>

// Widgets: joining the nearest panel above them in depth order, alpha down the hierarchy, size, pivot and
// rectangle setters, corners and pixel snapping.

namespace
{
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;
using UiToolkit::AspectRatioSource;
using UiToolkit::DORUMath;
using UiToolkit::Pivot;
using UiToolkit::UIPanel;
using UiToolkit::UIWidget;

class UIWidgetTest : public UiToolkitSceneTest
{
protected:
    std::vector<UIWidget*> Widgets(UIPanel* panel)
    {
        std::vector<UIWidget*> widgets;
        for (int32_t i = 0; i < panel->widgets->size; ++i)
            widgets.push_back(panel->widgets->get_Item(i));
        return widgets;
    }
};

// Started widgets register with the nearest panel, in depth order; a new depth moves the widget in the list, and
// a disabled widget leaves the panel.
TEST_F(UIWidgetTest, WidgetsJoinTheNearestPanelInDepthOrder)
{
    UIPanel* outer = AddComponentOn<UIPanel>("Outer");
    UIPanel* inner = AddComponentOn<UIPanel>("Inner", outer->get_transform().Get());
    OrrinEngine::Transform* plain = AddChild("Plain", inner->get_transform().Get());
    UIWidget* deep = AddComponentOn<UIWidget>("Deep", plain);
    UIWidget* top = AddComponentOn<UIWidget>("Top", outer->get_transform().Get());
    deep->mDepth = 5;
    UIWidget* low = AddComponentOn<UIWidget>("Low", inner->get_transform().Get());
    low->mDepth = 1;
    EXPECT_EQ(deep->panel, nullptr);
    Step();
    EXPECT_EQ(deep->panel, inner);
    EXPECT_EQ(top->panel, outer);
    EXPECT_EQ(Widgets(inner), (std::vector<UIWidget*>{low, deep}));

    low->set_depth(9);
    EXPECT_EQ(Widgets(inner), (std::vector<UIWidget*>{deep, low}));
    low->set_enabled(false);
    EXPECT_EQ(Widgets(inner), std::vector<UIWidget*>{deep});
    EXPECT_EQ(low->panel, nullptr);
}

// Colour and alpha are stored only when they change.
TEST_F(UIWidgetTest, ColourAndAlpha)
{
    UIWidget* widget = AddComponentOn<UIWidget>("Widget");
    Step();
    widget->mChanged = false;
    widget->set_color(OrrinEngine::Color(1, 1, 1, 1));
    EXPECT_FALSE(widget->mChanged);
    widget->set_alpha(0.5f);
    EXPECT_TRUE(widget->mChanged);
    EXPECT_EQ(widget->get_color().a, 0.5f);
    widget->set_color(OrrinEngine::Color(1, 0, 0, 0.25f));
    EXPECT_EQ(widget->get_alpha(), 0.25f);
    EXPECT_EQ(widget->get_color().g, 0.0f);
}

// Alpha multiplies down the rectangles above; a widget whose final alpha is 0.001 or less is hidden.
TEST_F(UIWidgetTest, FinalAlphaAndRaycastDepth)
{
    UIPanel* panel = AddComponentOn<UIPanel>("Panel");
    panel->set_depth(2);
    UIWidget* w = AddWidget("W", panel->get_transform().Get(), 10, 10);
    w->mDepth = 3;
    panel->set_alpha(0.5f);
    w->set_alpha(0.5f);
    Step();
    EXPECT_EQ(w->CalculateFinalAlpha(OrrinEngine::Time::get_frameCount() + 1), 0.25f);
    EXPECT_EQ(w->get_raycastDepth(), 2003);
    panel->set_alpha(0.002f);
    EXPECT_FALSE(w->get_isVisible());
    panel->set_alpha(0.004f);
    EXPECT_TRUE(w->get_isVisible());
}

// A rectangle becomes whole units with the pivot's point on a whole position, even sizes for a centred pivot.
TEST_F(UIWidgetTest, SetRectAndDimensions)
{
    const struct
    {
        Pivot pivot;
        Vector3 position;
    } cases[] = {{Pivot::Center, Vector3(60, 46, 0)}, {Pivot::BottomLeft, Vector3(10, 21, 0)}};
    for (const auto& c : cases)
    {
        UIWidget* w = AddWidget("W", nullptr, 10, 10, c.pivot);
        w->SetRect(10.3f, 20.7f, 99.6f, 50.2f);
        EXPECT_EQ(w->get_width(), 100);
        EXPECT_EQ(w->get_height(), 50);
        EXPECT_EQ(w->get_transform()->get_localPosition(), c.position);
    }

    UIWidget* w = AddWidget("Sized", nullptr, 10, 10);
    w->SetDimensions(150, 50);
    EXPECT_EQ(w->aspectRatio, 3.0f);
    // A zero height leaves the ratio it had rather than an infinite one.
    w->SetDimensions(150, 0);
    EXPECT_EQ(w->aspectRatio, 3.0f);
    w->keepAspectRatio = AspectRatioSource::BasedOnHeight;
    w->aspectRatio = 2;
    w->SetDimensions(150, 50);
    EXPECT_EQ(w->get_width(), 100);
    w->set_width(300);
    EXPECT_EQ(w->get_width(), 100);
    w->keepAspectRatio = AspectRatioSource::Free;
    w->set_width(0);
    EXPECT_EQ(w->get_width(), 2);
}

// Edges move by whole pixels; a centred widget moves both sides by an even amount and keeps its centre between
// them.
TEST_F(UIWidgetTest, AdjustWidgetMovesEdges)
{
    UIWidget* w = AddWidget("W", nullptr, 100, 50);
    DORUMath::AdjustWidget(w, -3, 0, 0, 0);
    EXPECT_EQ(w->get_width(), 104);
    EXPECT_EQ(w->get_transform()->get_localPosition(), Vector3(-2, 0, 0));

    UIWidget* corner = AddWidget("Corner", nullptr, 20, 20, Pivot::TopLeft);
    DORUMath::AdjustWidget(corner, 0, 0, -30, 0);
    EXPECT_EQ(corner->get_width(), 2);
    EXPECT_EQ(corner->get_transform()->get_localPosition(), Vector3());

    // Anchored on both sides, a centred widget only takes even widths.
    UIWidget* target = AddWidget("Target", nullptr, 200, 200);
    UIWidget* anchored = AddWidget("Anchored", nullptr, 100, 100);
    anchored->leftAnchor->target = target->get_transform().Get();
    anchored->rightAnchor->target = target->get_transform().Get();
    anchored->set_width(101);
    EXPECT_EQ(anchored->get_width(), 100);
    anchored->set_width(99);
    EXPECT_EQ(anchored->get_width(), 98);
}

// A new pivot keeps the rectangle in place and moves the transform; corners, the drawn region and pixel snapping.
TEST_F(UIWidgetTest, PivotCornersAndPixelSnapping)
{
    UIWidget* w = AddWidget("W", nullptr, 100, 100);
    w->set_pivot(Pivot::TopLeft);
    EXPECT_EQ(w->get_transform()->get_localPosition(), Vector3(-50, 50, 0));
    auto* corners = w->get_localCorners();
    EXPECT_EQ((*corners)[0], Vector3(0, -100, 0));
    EXPECT_EQ((*corners)[2], Vector3(100, 0, 0));

    UIWidget* drawn = AddWidget("Drawn", nullptr, 100, 100);
    drawn->set_drawRegion(Vector4(0.25f, 0, 0.75f, 1));
    EXPECT_EQ(drawn->get_drawingDimensions(), Vector4(-25, -50, 25, 50));

    UIWidget* snapped = AddWidget("Snapped", nullptr, 100, 100, Pivot::Center, Vector3(10.5f, -3.5f, 0.4f));
    snapped->get_transform()->set_localScale(Vector3(-2, 0, 3));
    snapped->MakePixelPerfect();
    EXPECT_EQ(snapped->get_transform()->get_localPosition(), Vector3(11, -4, 0));
    EXPECT_EQ(snapped->get_transform()->get_localScale(), Vector3(-1, 1, 1));

    UIWidget* old = AddWidget("Old", nullptr, 100, 100);
    auto* box = old->get_gameObject()->AddComponent<OrrinEngine::BoxCollider>().Get();
    old->get_transform()->set_localScale(Vector3(-120.4f, 40.6f, 1));
    old->UpgradeFrom265();
    EXPECT_EQ(old->get_width(), 120);
    EXPECT_EQ(old->get_height(), 41);
    // The collider follows the size the scale held.
    EXPECT_EQ(box->get_size(), Vector3(120, 41, 0));
}

// The base widget has no material to set; the error names the widget's type.
TEST_F(UIWidgetTest, TheBaseWidgetHasNoMaterialSetter)
{
    UIWidget* w = AddWidget("W", nullptr, 10, 10);
    try
    {
        w->set_material(nullptr);
        ADD_FAILURE() << "no error";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_EQ(ScriptRuntime::ToUtf8(e.GetException()->get_Message()), "UIWidget has no material setter");
    }
}

}
