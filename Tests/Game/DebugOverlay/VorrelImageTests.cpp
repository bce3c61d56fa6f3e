#include <string>

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelTypes.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/ScriptBindings/ScriptApplication.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/ScriptApi/GUI/GUIPictureDevice.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/VirtualClock.h"

// The developer overlay drawn by the immediate-mode GUI through the GL devices, in the built-in skin's look with
// the dynamic font: the menu, the console with a warning and the read-out panel.

namespace VorrelImageLocal
{
constexpr int kOverlayImageWidth = 480;
constexpr int kOverlayImageHeight = 800;
// The image tests' tolerance; llvmpipe draws both devices alike.
constexpr int kOverlayImageTolerance = 1;

class VorrelImages : public GameSceneTest,
                     protected GUIPlayerFrames,
                     protected ShaderTestEnvironment,
                     public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        ASSERT_TRUE(m_Picture.Open(*this, GetParam(), kOverlayImageWidth, kOverlayImageHeight,
                                   &GUIPictureScreen<kOverlayImageWidth, kOverlayImageHeight>::Make));
        StartGUI();
        ASSERT_NE(m_Skin, nullptr);
        m_Picture.UseFont(m_Skin);
        SetScriptPlatform(8);
        // The menu shows the target frame rate, which other tests of the process change.
        m_FrameRate = OrrinEngine::Application::get_targetFrameRate();
        OrrinEngine::Application::set_targetFrameRate(30);
        // The overlay's own styles, plain, as the window tests have them.
        auto* styles = ScriptRuntime::ArrayOf<OrrinEngine::GUIStyle*>::New(2);
        const char* names[] = {"Line", "Bar1"};
        for (int i = 0; i < 2; ++i)
        {
            styles->Data()[i] = ScriptRuntime::New<OrrinEngine::GUIStyle>();
            styles->Data()[i]->set_name(System::String::New(names[i]));
        }
        m_Skin->set_customStyles(styles);
        // As in the developer skin, the window leaves the top to the pages' own title bar.
        m_Skin->get_window()->get_padding()->set_top(4);
        overlay = AddOverlay();
        overlay->m_Skin = m_Skin;
        FramesOf(1, 1.0 / 30.0);
    }
    void TearDown() override
    {
        OrrinEngine::Application::set_targetFrameRate(m_FrameRate);
        m_Picture.Close(*this, *this);
        GameSceneTest::TearDown();
    }
    void FramesOf(int count, double seconds)
    {
        for (int i = 0; i < count; ++i)
        {
            VirtualClock::Advance(seconds);
            PlayerLoop(false, true, nullptr);
        }
    }
    // The overlay over a dark backdrop, laid out by a first repaint and drawn by a second, against its reference.
    void ExpectPicture(const std::string& name)
    {
        LogCapture log;
        m_Picture.GL().Clear(0.1f, 0.1f, 0.3f);
        GetGUIManager().Repaint();
        m_Picture.GL().Clear(0.1f, 0.1f, 0.3f);
        GetGUIManager().Repaint();
        const ImageComparison result = CompareWithReference(m_Picture.GL().ReadBack(),
                                                            name + "-gles" + std::to_string(GetParam()),
                                                            kOverlayImageTolerance);
        EXPECT_TRUE(result.matches) << result.message;
        EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
    }

    GUIPictureDevice m_Picture;
    Game::Vorrel* overlay = nullptr;
    int32_t m_FrameRate = 0;
};

// The menu: the title bar with its minimise, option and close buttons over the tab bar and the page buttons,
// 400 wide and centred.
TEST_P(VorrelImages, TheMenu)
{
    Game::Vorrel::Show();
    FramesOf(1, 1.0 / 30.0);
    ExpectPicture("vorrel-menu");
}

// The console over the whole screen: its filter tabs and a warning at 12.35 s in yellow with its "Stack" button.
TEST_P(VorrelImages, TheConsoleWithAWarning)
{
    overlay->m_ConsoleLog->Clear();
    overlay->OrrinLogCallback(System::String::New("careful: the track ran out"), System::String::New("at Game.Run"),
                              OrrinEngine::LogType::Warning);
    ASSERT_EQ(overlay->m_ConsoleLog->get_Count(), 1);
    overlay->m_ConsoleLog->get_Item(0)->m_Time = 12.3456f;
    Game::Vorrel::Show();
    FramesOf(1, 1.0 / 30.0);
    overlay->Init_Log();
    FramesOf(1, 1.0 / 30.0);
    ExpectPicture("vorrel-console");
}

// The read-out panel after three seconds at 30 frames a second: the frame rate's figures and the game time.
TEST_P(VorrelImages, TheReadoutPanel)
{
    overlay->m_GameTime = true;
    Game::Vorrel::Show();
    FramesOf(1, 1.0 / 30.0);
    overlay->Init_Helpers();
    FramesOf(91, 1.0 / 30.0);
    // Fitted again, as a change of the read-outs does: the fit at its opening came before its first figures.
    overlay->m_CalculateSize = true;
    ExpectPicture("vorrel-readout");
}

INSTANTIATE_TEST_SUITE_P(BothDevices, VorrelImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });

} // namespace VorrelImageLocal
