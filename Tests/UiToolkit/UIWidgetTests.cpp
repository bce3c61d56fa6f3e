#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIWidget.h"

#include <vector>

// Widgets joining the nearest panel above them and keeping its list in depth order.

namespace
{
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

}
