#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiInputTest.h"
#include "Tests/UiToolkit/UiTextTest.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPopupList.h"
#include "UiToolkit/UISprite.h"

#include <gtest/gtest.h>

// The popup list's drop-down: one label per item under the list (or over it), a background round them, and
// a list that closes at once when its atlas lacks the highlight.

namespace UIPopupListTestsLocal
{
using OrrinEngine::Vector3;
using UiToolkit::UIPopupList;
using UiToolkit::UISpriteData;

class UIPopupListTest : public UiInputTest
{
protected:
    void SetUp() override
    {
        UiInputTest::SetUp();
        AddUICamera("Camera", 0);
        UiToolkit::UIAtlas* atlas = AddComponentOn<UiToolkit::UIAtlas>("Atlas");
        for (const char* name : {"Background", "Highlight"})
        {
            UISpriteData* sd = ScriptRuntime::New<UISpriteData>();
            sd->name = System::String::New(name);
            sd->SetRect(0, 0, 16, 16);
            atlas->mSprites->Add(sd);
        }
        m_List = Widget("Language", 0, 0, 100, 20, 1)->get_gameObject()->AddComponent<UIPopupList>().Get();
        m_List->atlas = atlas;
        m_List->bitmapFont = FillTestFont(AddComponentOn<UiToolkit::UIFont>("Font"), 10);
        m_List->backgroundSprite = System::String::New("Background");
        m_List->highlightSprite = System::String::New("Highlight");
        m_List->isAnimated = false;
        for (const char* item : {"English", "Deutsch", "Suomi"})
            m_List->items->Add(System::String::New(item));
        Frame();
    }
    std::vector<float> LabelTops()
    {
        std::vector<float> tops;
        for (int32_t i = 0; i < m_List->mLabelList->get_Count(); ++i)
            tops.push_back(m_List->mLabelList->get_Item(i)->get_transform()->get_localPosition().y);
        return tops;
    }
    UIPopupList* m_List = nullptr;
};

// Labels a font height (16: a bitmap font without its texture answers the default size) plus the padding apart from the padding down, in a background that holds them all with
// the padding round; the drop-down starts at the list's bottom-left, or sits on its top edge when placed above.
TEST_F(UIPopupListTest, DropDownLayout)
{
    const struct
    {
        UIPopupList::Position position;
        float y;
    } cases[] = {{UIPopupList::Position::Below, -10.0f}, {UIPopupList::Position::Above, 10.0f + 64.0f}};
    for (const auto& c : cases)
    {
        m_List->position = c.position;
        m_List->Show();
        ASSERT_TRUE(m_List->get_isOpen());
        EXPECT_EQ(LabelTops(), (std::vector<float>{-4.0f, -24.0f, -44.0f}));
        EXPECT_EQ(m_List->mBackground->get_height(), 64);
        EXPECT_EQ(m_List->mChild->get_transform()->get_localPosition(), Vector3(-50.0f, c.y, 0.0f));
        m_List->Close();
        Frame();
    }
}

// Without its highlight the drop-down stops after the highlight is made: it says which sprite is missing, holds
// its background and highlight but no items, and stays until it is closed (Escape here).
TEST_F(UIPopupListTest, MissingHighlightStopsTheDropDownUntilClosed)
{
    m_List->highlightSprite = System::String::New("Glow");
    LogCapture log;
    m_List->Show();
    EXPECT_TRUE(log.ContainsPart("The popup list's highlight sprite \"Glow\" is not in its atlas"));
    ASSERT_TRUE(m_List->get_isOpen());
    EXPECT_NE(m_List->mBackground, nullptr);
    EXPECT_NE(m_List->mHighlight, nullptr);
    EXPECT_EQ(m_List->mLabelList->get_Count(), 0);
    Frame();
    EXPECT_TRUE(m_List->get_isOpen());
    m_List->OnKey(OrrinEngine::KeyCode::Escape);
    EXPECT_FALSE(m_List->get_isOpen());
    EXPECT_EQ(m_List->mChild, nullptr);
}

}
