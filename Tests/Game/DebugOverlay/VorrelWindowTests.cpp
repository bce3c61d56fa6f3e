#include "Tests/Game/DebugOverlay/VorrelWindowTest.h"

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/ScriptBindings/ScriptApplication.h"
#include "ScriptApi/GUI/GUILayoutEntry.h"
#include "Tests/Support/LogCapture.h"

#include <string>
#include <vector>

// The overlay's window: the opening gestures, the UI scale, the menu's size and place, and the close buttons
// of the menu, the pages and the read-out panel, on the player's frames.

namespace
{
using Game::Vorrel;
using OrrinEngine::Vector2;

constexpr int kVorrelKeyRightAlt = 307;
constexpr int kVorrelKeyZero = 48;

// The menu's rows on the Main tab, as the window lays them out.
constexpr int kMenuConsoleRow = 2;
constexpr int kMenuScaleRow = 9;

int CountOpenedLines(const LogCapture& log)
{
    int count = 0;
    for (const std::string& line : log.Messages())
        count += line.find("[Vorrel] Opened") != std::string::npos;
    return count;
}

// A screen gives its virtual width and height; the menu is 400 units wide, centred across, and centred down at
// the first repaint, which fits its height to the controls.
TEST_F(VorrelWindowTest, TheMenuIsLaidOutOnAVirtualScreenAndCentred)
{
    struct Case
    {
        float width, height;
        float scale;
        int32_t virtualWidth, virtualHeight;
    };
    WokenOverlay();
    for (const Case& c : {Case{2048, 1536, 2048.0f / 700.0f, 700, 525}, Case{640, 960, 1, 640, 960}})
    {
        SCOPED_TRACE(c.width);
        SetScreen(c.width, c.height);
        overlay->Init_Inital();
        overlay->m_WindowRect = OrrinEngine::Rect();
        Vorrel::Show();
        EXPECT_FLOAT_EQ(overlay->m_tScale.x, c.scale);
        EXPECT_EQ(overlay->m_ScreenWidth, c.virtualWidth);
        EXPECT_EQ(overlay->m_ScreenHeight, c.virtualHeight);
        EXPECT_EQ(overlay->m_WindowRect.get_width(), 400);
        EXPECT_EQ(overlay->m_WindowRect.get_x(), float((c.virtualWidth - 400) / 2));
        EXPECT_EQ(overlay->m_ButtonHalf, 200);
        Frames(1);
        const float height = overlay->m_WindowRect.get_height();
        EXPECT_GT(height, 300) << "the height follows the controls";
        EXPECT_FLOAT_EQ(overlay->m_WindowRect.get_y(), (float(c.virtualHeight) - height) * 0.5f);
        // Another tab fits the height again but leaves the window where it is.
        const float y = overlay->m_WindowRect.get_y();
        ClickTab({1}, 2, 4);
        Frames(1);
        EXPECT_EQ(overlay->m_ToolbarIndex, 2);
        EXPECT_LT(overlay->m_WindowRect.get_height(), height);
        EXPECT_EQ(overlay->m_WindowRect.get_y(), y);
    }
}

// Three fingers held in three different edge strips open the menu (a corner counts for the first free strip,
// left before bottom); two in one strip, a finger off the edges or a fourth finger open nothing. The menu's
// opening is logged once.
TEST_F(VorrelWindowTest, ThreeTouchesInThreeStripsOpenTheMenu)
{
    struct Case
    {
        const char* name;
        std::vector<Vector2> touches;
        bool opens;
    };
    // 640 x 960 pixels: the strips are 64 pixels wide.
    const std::vector<Case> cases = {
        {"left, right, top", {{10, 480}, {630, 480}, {320, 950}}, true},
        {"two left, right", {{10, 300}, {10, 600}, {630, 480}}, false},
        {"left, corner as bottom, right", {{10, 480}, {10, 10}, {630, 480}}, true},
        {"corner as left, bottom, top", {{10, 10}, {320, 10}, {320, 950}}, true},
        {"one off the edges", {{10, 480}, {320, 480}, {630, 480}}, false},
        {"four", {{10, 480}, {630, 480}, {320, 950}, {320, 10}}, false},
    };
    WokenOverlay();
    EXPECT_FLOAT_EQ(overlay->m_TouchThreshold, 64);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        HoldTouches(c.touches);
        EXPECT_EQ(overlay->m_DrawScreen != nullptr, c.opens);
        EXPECT_EQ(CountOpenedLines(log), c.opens ? 1 : 0);
        HoldTouches({});
        Frames(2);
        EXPECT_EQ(CountOpenedLines(log), c.opens ? 1 : 0) << "an open menu is not opened again";
        overlay->Init_Inital();
    }
}

// Off the touch devices right Alt with "0" opens the menu; "0" alone does not, and a touch device ignores keys.
TEST_F(VorrelWindowTest, RightAltWithZeroOpensTheMenuOnOtherPlatforms)
{
    WokenOverlay();
    PressKeys({kVorrelKeyRightAlt, kVorrelKeyZero});
    EXPECT_EQ(overlay->m_DrawScreen, nullptr) << "a touch device takes no keys";
    SetScriptPlatform(2);
    PressKeys({kVorrelKeyZero});
    EXPECT_EQ(overlay->m_DrawScreen, nullptr);
    PressKeys({kVorrelKeyRightAlt, kVorrelKeyZero});
    EXPECT_NE(overlay->m_DrawScreen, nullptr);
}

// "+2" makes the virtual screen 500 wide at once, so every control is 1.4 times its size at the default scale.
TEST_F(VorrelWindowTest, PlusTwoGrowsTheControlsByOnePointFour)
{
    SetScreen(2048, 1536);
    WokenOverlay();
    Vorrel::Show();
    Frames(1);
    const float before = overlay->m_tScale.x;
    ClickEntry({kMenuScaleRow, 4});
    EXPECT_EQ(overlay->m_ScreenScaleWidth, 500);
    EXPECT_EQ(overlay->m_ScreenWidth, 500);
    EXPECT_FLOAT_EQ(overlay->m_tScale.x / before, 1.4f);
    EXPECT_EQ(overlay->m_WindowRect.get_width(), 400);
}

// "X" on a page goes back to the menu, on the menu closes the overlay (which watches again), and on the read-out
// panel goes back to the menu's Helper tab.
TEST_F(VorrelWindowTest, CloseButtonsGoBackOneStep)
{
    WokenOverlay();
    Vorrel::Show();
    Frames(1);
    ClickEntry({kMenuConsoleRow, 0});
    EXPECT_EQ(overlay->m_WindowRect.get_width(), 640) << "the console opens full-screen";
    Frames(1);
    ClickClose();
    EXPECT_EQ(overlay->m_WindowRect.get_width(), 400);
    Frames(1);
    ClickClose();
    EXPECT_EQ(overlay->m_DrawScreen, nullptr);
    EXPECT_NE(overlay->m_UpdateScreen, nullptr) << "closed, the overlay watches for the gesture";

    Vorrel::Show();
    Frames(1);
    ClickTab({1}, 1, 4);
    Frames(1);
    ClickEntry({2});
    EXPECT_EQ(overlay->m_WindowRect.get_width(), 260) << "the read-out panel";
    Frames(2);
    ClickClose();
    EXPECT_EQ(overlay->m_WindowRect.get_width(), 400);
    EXPECT_EQ(overlay->m_ToolbarIndex, 1);
}

// The Helpers button is enabled as soon as any read-out is chosen, Game Time alone included, and disabled with
// none.
TEST_F(VorrelWindowTest, TheHelpersButtonNeedsOneReadout)
{
    WokenOverlay();
    overlay->m_FPS = false;
    Vorrel::Show();
    Frames(1);
    ClickTab({1}, 1, 4);
    Frames(1);
    ClickEntry({2});
    EXPECT_EQ(overlay->m_WindowRect.get_width(), 400) << "nothing chosen: the button does nothing";
    overlay->m_GameTime = true;
    Frames(1);
    ClickEntry({2});
    EXPECT_EQ(overlay->m_WindowRect.get_width(), 260);
}

// The minimise button swaps the page for a small window at the same place; its own button brings the page back
// where the small window was dragged.
TEST_F(VorrelWindowTest, MinimisingKeepsThePage)
{
    WokenOverlay();
    Vorrel::Show();
    Frames(1);
    const OrrinEngine::Rect r = overlay->m_MinimumRect;
    ClickInWindow(r.get_x() + 20, 20);
    EXPECT_TRUE(overlay->m_Minimum);
    EXPECT_EQ(overlay->m_OLDWindowRect.get_width(), 200);
    overlay->m_OLDWindowRect.set_x(30);
    overlay->m_OLDWindowRect.set_y(40);
    Frames(1);
    Click(30 + r.get_x() + 20, 40 + 20);
    EXPECT_FALSE(overlay->m_Minimum);
    EXPECT_EQ(overlay->m_WindowRect.get_x(), 30);
    EXPECT_EQ(overlay->m_WindowRect.get_y(), 40);
}

}
