#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Vector4.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiInputTest.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UIWrapContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

// A dozen rows standing in for a long list: as the view scrolls they move to the far end and are filled for
// their entry, inside the list's limits, with the rows out of sight switched off.

namespace UIWrapContentTestsLocal
{
using OrrinEngine::TouchPhase;
using OrrinEngine::Vector3;
using UiToolkit::UIScrollView;
using UiToolkit::UIWrapContent;

std::map<std::string, int> g_Entry;

class UIWrapContentTest : public UiInputTest
{
protected:
    // A vertical view on a region 200 high around the origin and a list of twelve rows 50 apart.
    void SetUp() override
    {
        UiInputTest::SetUp();
        g_Entry.clear();
        AddUICamera("Camera", 0);
        m_Panel->set_clipping(UiToolkit::Clipping::SoftClip);
        m_Panel->set_baseClipRegion(OrrinEngine::Vector4(0, 0, 300, 200));
        m_Panel->set_clipSoftness(OrrinEngine::Vector2());
        m_View = m_Panel->get_gameObject()->AddComponent<UIScrollView>().Get();
        m_View->movement = UiToolkit::ScrollMovement::Vertical;
        m_Wrap = AddComponentOn<UIWrapContent>("List", m_Panel->get_transform().Get());
        m_Wrap->itemSize = 50;
        m_Wrap->onInitializeItem = UIWrapContent::OnInitializeItem::FromLambda<UIWrapContent::OnInitializeItem>(
            [](OrrinEngine::GameObject* go, int32_t, int32_t entry) { g_Entry[go->get_name()->ToUtf8()] = entry; });
        for (int i = 0; i < 12; ++i)
        {
            const std::string name = "Row" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            m_Rows.push_back(Widget(name.c_str(), 0, 0, 300, 50, 1, m_Wrap->get_transform().Get())->get_gameObject().Get());
        }
    }
    // Scrolls the content up (positive) or down by whole rows' worth of small steps, as a drag would.
    void ScrollBy(float amount)
    {
        const float step = amount > 0 ? 40.0f : -40.0f;
        for (float done = 0; std::abs(done) < std::abs(amount); done += step)
            m_View->MoveRelative(Vector3(0, step, 0));
    }
    // The entries of the rows that are switched on.
    std::set<int> Shown()
    {
        std::set<int> shown;
        for (OrrinEngine::GameObject* row : m_Rows)
            if (row->get_activeSelf())
                shown.insert(g_Entry.at(row->get_name()->ToUtf8()));
        return shown;
    }
    UIScrollView* m_View = nullptr;
    UIWrapContent* m_Wrap = nullptr;
    std::vector<OrrinEngine::GameObject*> m_Rows;
};

// 200 entries (0 down to -199) over twelve rows: the rows in and next to the region show the entries there,
// from the first entry to the last, and the view is held inside only at the ends of the list.
TEST_F(UIWrapContentTest, TwoHundredEntriesOverTwelveRows)
{
    m_Wrap->minIndex = -199;
    m_Wrap->maxIndex = 0;
    Frame();
    // At the ends the rows that cannot wrap stay where they are but are switched as if they had.
    const auto shows = [this](std::set<int> entries) {
        const std::set<int> shown = Shown();
        return std::includes(shown.begin(), shown.end(), entries.begin(), entries.end());
    };
    EXPECT_TRUE(shows({-2, -1, 0}));
    EXPECT_TRUE(m_View->restrictWithinPanel) << "no rows go above the first entry";

    ScrollBy(1000);
    EXPECT_EQ(Shown(), (std::set<int>{-22, -21, -20, -19, -18}));
    EXPECT_FALSE(m_View->restrictWithinPanel);

    ScrollBy(9000);
    EXPECT_TRUE(shows({-199, -198})) << "the view is past the last entry";
    EXPECT_TRUE(m_View->restrictWithinPanel);
    for (const auto& [row, entry] : g_Entry)
        EXPECT_GE(entry, -199) << row;
}

// Equal limits leave the list unbounded both ways.
TEST_F(UIWrapContentTest, EqualLimitsWrapForever)
{
    Frame();
    ScrollBy(-1000);
    EXPECT_EQ(Shown(), (std::set<int>{18, 19, 20, 21, 22}));
    EXPECT_FALSE(m_View->restrictWithinPanel);
    ScrollBy(3000);
    EXPECT_EQ(Shown(), (std::set<int>{-42, -41, -40, -39, -38}));
}

// The row under a finger stays on wherever the list takes it.
TEST_F(UIWrapContentTest, PressedRowIsNotSwitchedOff)
{
    Frame();
    OrrinEngine::GameObject* held = nullptr;
    for (OrrinEngine::GameObject* row : m_Rows)
        if (g_Entry.at(row->get_name()->ToUtf8()) == 0)
            held = row;
    ASSERT_NE(held, nullptr);
    Touch(1, TouchPhase::Began, 200, 200);
    Frame();
    ScrollBy(1000);
    EXPECT_TRUE(held->get_activeSelf());
    const int entry = g_Entry.at(held->get_name()->ToUtf8());
    EXPECT_TRUE(entry < -22 || entry > -18) << entry;
    EXPECT_EQ(Shown().size(), 6u);
}

// An item size of 0 would divide by zero for every entry: the list says so and leaves its rows alone.
TEST_F(UIWrapContentTest, ItemSizeZeroIsRefused)
{
    m_Wrap->itemSize = 0;
    LogCapture log;
    Frame();
    ScrollBy(200);
    EXPECT_TRUE(log.ContainsPart("UIWrapContent needs an item size other than 0"));
    EXPECT_TRUE(g_Entry.empty());
    for (OrrinEngine::GameObject* row : m_Rows)
        EXPECT_TRUE(row->get_activeSelf());
}

}
