#include <memory>
#include <string>

#include "Runtime/IMGUI/UserAuthorizationDialogObject.h"
#include "Runtime/Utilities/UserAuthorization.h"
#include "ScriptApi/GUI/GUILayoutUtility.h"
#include "ScriptApi/GUI/UserAuthorizationDialog.h"
#include "Tests/ScriptApi/GUI/GUIControlsScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"

// The immediate-mode GUI's controls in the code-made default skin, and the authorization dialog in its own look
// from the built-in resources of the built data, drawn through the GL devices with a dynamic font.

namespace GUIControlsImageLocal
{
namespace OE = OrrinEngine;
using namespace GUIControlsPictures;

// The image tests' tolerance; llvmpipe draws both devices alike.
constexpr int kGUIControlsTolerance = 1;

// The OpenGL ES device of the test's parameter (2 or 3).
class GUIControlsImages : public GUIControlsScenes<OpenedGLES2Device>, public testing::WithParamInterface<int>
{
protected:
    std::unique_ptr<OpenedGLES2Device> NewDevice(int width, int height) override
    {
        return std::make_unique<OpenedGLES2Device>(GetParam(), width, height);
    }
};

// The controls in the code-made skin, the one the engine makes when the built-in resources hold none.
TEST_P(GUIControlsImages, TheControls)
{
    Open(320, 240);
    if (HasFatalFailure())
        return;
    LogCapture log;
    const ImageRGBA8 picture = DrawControlsScene();
    const ImageComparison result =
        CompareWithReference(picture, "gui-controls-gles" + std::to_string(GetParam()), kGUIControlsTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_TRUE(log.Warnings().empty()) << (log.Warnings().empty() ? "" : log.Warnings().front());
}

// The same controls in the built data's skin, which the engine takes as its default: its panels from the built-in
// textures, the toolbar's ends in its custom styles, its settings as stored.
TEST_P(GUIControlsImages, TheControlsInTheBuiltSkin)
{
    Open(320, 240, true);
    if (HasFatalFailure())
        return;
    auto* native = ScriptingObjectToNative<ScriptBehaviour>(reinterpret_cast<ScriptingObjectPtr>(m_Skin));
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(native->IsPersistent()) << "the skin came from the built-in resources, not from code";
    EXPECT_EQ(m_Skin->get_button()->get_name()->ToUtf8(), "button");
    ASSERT_NE(m_Skin->get_button()->get_normal()->get_background(), nullptr);
    EXPECT_EQ(m_Skin->get_button()->get_normal()->get_background()->get_name()->ToUtf8(), "GameSkin/button.png");
    EXPECT_EQ(m_Skin->get_window()->get_padding()->get_top(), 22);
    ASSERT_NE(m_Skin->FindStyle(Text("ButtonLeft")), nullptr);
    EXPECT_EQ(m_Skin->FindStyle(Text("buttonright"))->get_name()->ToUtf8(), "buttonright");
    EXPECT_EQ(m_Skin->FindStyle(Text("buttonmid")), nullptr);
    EXPECT_FLOAT_EQ(m_Skin->get_settings()->get_cursorFlashSpeed(), -1.0f);
    EXPECT_TRUE(m_Skin->get_settings()->get_doubleClickSelectsWord());
    LogCapture log;
    const ImageRGBA8 picture = DrawControlsScene();
    const ImageComparison result =
        CompareWithReference(picture, "gui-skin-gles" + std::to_string(GetParam()), kGUIControlsTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_TRUE(log.Warnings().empty()) << (log.Warnings().empty() ? "" : log.Warnings().front());
}

// A request for the web camera and the microphone: the dialog in its own look, the probe's GUI not running.
TEST_P(GUIControlsImages, TheAuthorizationDialog)
{
    Open(400, 200);
    if (HasFatalFailure())
        return;
    LogCapture log;
    const ImageRGBA8 picture = DrawAuthorizationDialogScene();
    const ImageComparison result =
        CompareWithReference(picture, "gui-authorization-gles" + std::to_string(GetParam()), kGUIControlsTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, GUIControlsImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });

// The dialog without a device: where it goes on a screen, and what its buttons answer.
class UserAuthorizationDialogTest : public BehaviourFrameTest, protected GUIPlayerFrames
{
protected:
    void Open(int width, int height)
    {
        SetUpWithImages({GUIControlsImageGame::Image()});
        g_ScreenWidth = width;
        g_ScreenHeight = height;
        StartGUIImageScreen(&MakeGUIControlsScreen);
        StartGUI();
        AddBehaviour("Probe", ScriptRuntime::ClassOf<GUIControlsImageGame::PictureProbe>());
    }
    void TearDown() override
    {
        GUIControlsImageGame::g_PictureBody = nullptr;
        GetUserAuthorizationState() = UserAuthorizationState();
        StopGUI();
        ReleaseScreenManager();
        SetScreenManagerFactory(nullptr);
        BehaviourFrameTest::TearDown();
    }
    static OE::UserAuthorizationDialog* Dialog()
    {
        ScriptBehaviour* dialog = GetUserAuthorizationDialog(GetUserAuthorizationState());
        return dialog != nullptr ? InstanceOf<OE::UserAuthorizationDialog>(dialog) : nullptr;
    }
    // The centre of a button of the dialog's bottom row (0 Deny, 2 Always Allow, 4 Allow), on the screen.
    static OE::Vector2 ButtonCentre(OE::UserAuthorizationDialog* dialog, int32_t index)
    {
        OE::LayoutCache* cache = nullptr;
        EXPECT_TRUE(OE::GUILayoutUtility::storedWindows->TryGetValue(0, cache));
        auto* row = reinterpret_cast<OE::GUILayoutGroup*>(cache->topLevel->entries->get_Item(3));
        const OE::Rect button = row->entries->get_Item(index)->rect;
        return OE::Vector2(dialog->windowRect.get_x() + button.get_center().x,
                           dialog->windowRect.get_y() + button.get_center().y);
    }
};

// On 1024 x 768 the window is centred at (320, 307), 385 x 155, and only the dialog's GUI runs; Allow for both
// modes grants both, the dialog goes and the other GUI comes back; Deny grants nothing and ends the request.
TEST_F(UserAuthorizationDialogTest, ItsButtonsAnswerTheRequest)
{
    Open(1024, 768);
    int32_t probeCalls = 0;
    GUIControlsImageGame::g_PictureBody = [&] { ++probeCalls; };
    struct Case
    {
        int32_t modes;
        int32_t button;
        int32_t granted;
    };
    const Case cases[] = {{3, 4, 3}, {1, 0, 0}, {2, 2, 2}};
    for (const Case& c : cases)
    {
        GetUserAuthorizationState() = UserAuthorizationState();
        RequestUserAuthorization(GetUserAuthorizationState(), c.modes);
        probeCalls = 0;
        PlayerFrame();
        PlayerFrame();
        EXPECT_EQ(probeCalls, 0);
        OE::UserAuthorizationDialog* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowRect, OE::Rect(320, 307, 385, 155));
        const OE::Vector2 at = ButtonCentre(dialog, c.button);
        Click(at.x, at.y);
        EXPECT_EQ(GetUserAuthorizationRequestMode(GetUserAuthorizationState()), 0) << c.button;
        EXPECT_EQ(GetUserAuthorizationState().grantedModes, c.granted) << c.button;
        PlayerFrame();
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_GT(probeCalls, 0);
    }
}

// A screen narrower than the window denies at once, with the error.
TEST_F(UserAuthorizationDialogTest, ASmallScreenDenies)
{
    Open(384, 768);
    LogCapture log;
    RequestUserAuthorization(GetUserAuthorizationState(), UserAuthorization_WebCam);
    PlayerFrame();
    EXPECT_TRUE(log.ContainsPart("Screen is to small to display authorization dialog. Authorization denied."));
    EXPECT_EQ(GetUserAuthorizationRequestMode(GetUserAuthorizationState()), 0);
    EXPECT_EQ(GetUserAuthorizationState().grantedModes, 0);
}

} // namespace GUIControlsImageLocal
