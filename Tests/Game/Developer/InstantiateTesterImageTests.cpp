#include <memory>
#include <string>

#include "Game/Shared/Extensions/ZERudid.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/GUI/GUI.h"
#include "Tests/Game/Developer/InstantiateTesterScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"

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
// The image tests' tolerance; llvmpipe draws both devices alike.
constexpr int kTesterImageTolerance = 1;

class InstantiateTesterImages : public InstantiateTesterScenes<OpenedGLES2Device>,
                                public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        m_TestImage = InstantiateTesterImageScripts::Image();
        InstantiateTesterScenes<OpenedGLES2Device>::SetUp();
    }
    std::unique_ptr<OpenedGLES2Device> NewDevice(int width, int height) override
    {
        return std::make_unique<OpenedGLES2Device>(GetParam(), width, height);
    }
};

TEST_P(InstantiateTesterImages, TheTestersWindow)
{
    LogCapture log;
    const ImageRGBA8 picture = DrawTheTestersWindowScene();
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
