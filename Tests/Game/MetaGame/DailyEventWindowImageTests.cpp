#include <string>

#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventDebugHost.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/ScriptApi/GUI/GUIPictureDevice.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ShaderTestSupport.h"

// The daily-event manager's developer window drawn by the immediate-mode GUI through the GL devices, in the
// default skin with a dynamic font.

namespace DailyEventWindowImageLocal
{
constexpr int kDailyEventImageWidth = 340;
constexpr int kDailyEventImageHeight = 400;
// The image tests' tolerance; llvmpipe draws both devices alike.
constexpr int kDailyEventImageTolerance = 1;

class DailyEventWindowImages : public GameSceneTest,
                               protected GUIPlayerFrames,
                               protected ShaderTestEnvironment,
                               public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        ASSERT_TRUE(m_Picture.Open(*this, GetParam(), kDailyEventImageWidth, kDailyEventImageHeight,
                                   &GUIPictureScreen<kDailyEventImageWidth, kDailyEventImageHeight>::Make));
        StartGUI();
        ASSERT_NE(m_Skin, nullptr);
        m_Picture.UseFont(m_Skin);
        Game::DailyEventManager::debugWin = nullptr;
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
        events = Add<Game::DailyEventManager>("DailyEvents");
        host = Add<Game::DailyEventDebugHost>("DailyEventDebug");
    }
    void TearDown() override
    {
        m_Picture.Close(*this, *this);
        Game::DailyEventManager::debugWin = nullptr;
        GameSceneTest::TearDown();
    }

    GUIPictureDevice m_Picture;
    Game::DailyEventManager* events = nullptr;
    Game::DailyEventDebugHost* host = nullptr;
};

// The window at (10, 10), 320 wide and as tall as its controls: "Daily Event Manager" and "Close", the football
// event ending at 13:05:09 ("CurrentEvent: FootballCoinBonus", "Expires: 13:5:9", "End Current event"), the
// open server section (its "+" and title, a box with the eight document names two to a row, the first chosen,
// "Expiry in minutes" with 5, the day field with 0, "Download Bulletin From server"), then the client
// section's "+" and title.
TEST_P(DailyEventWindowImages, TheWindowWithAnEvent)
{
    LogCapture log;
    auto* bulletin = ScriptRuntime::New<KelnetClient::GrumRally2::DailyEventBulletins::DailyEventFootballBonus>();
    bulletin->EndTimestamp =
        KelnetClient::KelnetTime::DateTimeToEpoch(System::DateTime(2026, 3, 1, 13, 5, 9), false);
    auto* running = ScriptRuntime::New<Game::DailyEvent>();
    running->Initialise(bulletin);
    events->set_currentEvent(running);
    host->ToggleWindow();
    m_Picture.GL().Clear(0.1f, 0.1f, 0.3f);
    // The first repaint lays the window out and draws it at its laid-out size.
    GetGUIManager().Repaint();
    m_Picture.GL().Clear(0.1f, 0.1f, 0.3f);
    GetGUIManager().Repaint();
    const ImageRGBA8 picture = m_Picture.GL().ReadBack();
    const ImageComparison result = CompareWithReference(
        picture, "daily-event-window-gles" + std::to_string(GetParam()), kDailyEventImageTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, DailyEventWindowImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });

}
