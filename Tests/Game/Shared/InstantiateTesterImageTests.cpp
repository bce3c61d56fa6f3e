#include <memory>
#include <string>

#include "Game/Shared/Extensions/ZERudid.h"
#include "Game/Shared/InstantiateTester.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/ScriptApi/GUI/GUIPictureDevice.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/GUIStyleShaderSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ShaderTestSupport.h"

// The Instantiate Tester's window drawn by the immediate-mode GUI through the GL devices, in the default
// skin with a dynamic font.

namespace InstantiateTesterImageScripts
{
ScriptRuntime::Image* Image();

// Draws the utility library's corner marker from its GUI pass.
class CornerMarker : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CornerMarker)
public:
    CornerMarker() {}
    void OnGUI() { Game::ZERudid::SAGIT(OrrinEngine::Color(1, 0, 0, 1)); }
};

inline void PopulateInstantiateTesterImageScripts()
{
    ScriptRuntime::ClassOf<CornerMarker>();
}
SCRIPT_DEFINE_IMAGE(Image, "InstantiateTesterImageScripts.dll", PopulateInstantiateTesterImageScripts)
}

SCRIPT_DEFINE_CLASS(InstantiateTesterImageScripts::CornerMarker, OrrinEngine::ScriptBehaviour, "", "CornerMarker",
                    InstantiateTesterImageScripts::Image)
{
    SCRIPT_METHOD(OnGUI);
}

namespace InstantiateTesterImageLocal
{
constexpr int kTesterImageWidth = 320;
constexpr int kTesterImageHeight = 240;
// The image tests' tolerance; llvmpipe draws both devices alike.
constexpr int kTesterImageTolerance = 1;

class InstantiateTesterImages : public GameSceneTest,
                                protected GUIPlayerFrames,
                                protected ShaderTestEnvironment,
                                public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        m_TestImage = InstantiateTesterImageScripts::Image();
        GameSceneTest::SetUp();
        ASSERT_TRUE(m_Picture.Open(*this, GetParam(), kTesterImageWidth, kTesterImageHeight,
                                   &GUIPictureScreen<kTesterImageWidth, kTesterImageHeight>::Make));
        StartGUI();
        ASSERT_NE(m_Skin, nullptr);
        m_Picture.UseFont(m_Skin);
        tester = Add<Game::InstantiateTester>("Tester");
        Game::InstantiateTester::debugWindow = OrrinEngine::Rect(10, 10, 300, 0);
    }
    void TearDown() override
    {
        m_Picture.Close(*this, *this);
        GameSceneTest::TearDown();
    }

    GUIPictureDevice m_Picture;
    Game::InstantiateTester* tester = nullptr;
};

// The window at (10, 10), 300 wide and as tall as its controls: the title "Instantiate Tester" centred in the
// frame's top, then the distance (0 without a hero), "Spawn Rate Per Second:", the rate slider with its thumb
// a quarter of the way along (250 of 1000), the rate field showing 250, "Spawn Object: All", the object slider at
// its left end (-1 of -1..0), and the buttons "Destroy Generated (0)" and "Close".
TEST_P(InstantiateTesterImages, TheTestersWindow)
{
    LogCapture log;
    tester->objects->Add(AddChild("Red", nullptr)->get_gameObject().Get());
    tester->spawnRate = 250;
    tester->showWindow = true;
    m_Picture.GL().Clear(0.1f, 0.1f, 0.3f);
    // The first repaint lays the window out and draws it at its laid-out size.
    GetGUIManager().Repaint();
    m_Picture.GL().Clear(0.1f, 0.1f, 0.3f);
    GetGUIManager().Repaint();
    const ImageRGBA8 picture = m_Picture.GL().ReadBack();
    const ImageComparison result = CompareWithReference(
        picture, "instantiate-tester-window-gles" + std::to_string(GetParam()), kTesterImageTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

// The corner marker: a "." in the colour given inside the 15-pixel square at the screen's bottom-left corner, and
// the GUI colour as it was afterwards.
TEST_P(InstantiateTesterImages, TheCornerMarker)
{
    LogCapture log;
    Add<InstantiateTesterImageScripts::CornerMarker>("Marker");
    m_Picture.GL().Clear(0, 0, 0);
    GetGUIManager().Repaint();
    const ImageRGBA8 picture = m_Picture.GL().ReadBack();
    int redInCorner = 0;
    int redElsewhere = 0;
    for (uint32_t y = 0; y < picture.height; ++y)
        for (uint32_t x = 0; x < picture.width; ++x)
        {
            const uint32_t p = picture.PixelFromTop(x, y);
            const bool red = (p >> 24) > 100 && ((p >> 16) & 0xff) < 60 && ((p >> 8) & 0xff) < 60;
            const bool corner = x < 15 && y >= picture.height - 15;
            (corner ? redInCorner : redElsewhere) += red;
        }
    EXPECT_GT(redInCorner, 0);
    EXPECT_EQ(redElsewhere, 0);
    EXPECT_EQ(OrrinEngine::GUI::get_color(), OrrinEngine::Color(1, 1, 1, 1));
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, InstantiateTesterImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });

} // namespace InstantiateTesterImageLocal
