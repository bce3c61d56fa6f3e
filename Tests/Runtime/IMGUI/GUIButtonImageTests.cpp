#include <string>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIButton.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIDefaultSkin.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "Tests/Support/GUIStyleShaderSupport.h"
#include "Tests/Support/ShaderImageTest.h"

// Buttons of the built-in skin's look drawn by the GUI style through the GL devices, with the content's GUI
// shaders: background panels nine-sliced under the GUI clip texture, and the label in a dynamic font.

namespace
{
// The image tests' tolerance; llvmpipe draws both devices alike.
constexpr int kGUIButtonTolerance = 1;

// A screen of the test target's size, so the GUI's clip places GUI space over the whole target.
class GUIButtonTestScreen : public ScreenManager
{
public:
    GUIButtonTestScreen()
    {
        m_Width = 64;
        m_Height = 64;
    }
};

ScreenManager* MakeGUIButtonTestScreen()
{
    return new GUIButtonTestScreen();
}

class GUIButtonImages : public DeviceImageTest
{
protected:
    void SetUp() override
    {
        ShaderImageTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterTestClasses<TimeManager>();
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInSlot(kTimeManagerSlot, m_Time);
        StartGUIImageScreen(&MakeGUIButtonTestScreen);

        ASSERT_TRUE(UseBuiltinGUIStyleShaders(*this));
        m_FontTexture = CreateObjectFromCode<Texture2D>();
        Own(m_FontTexture);
        m_Font = MakeDejaVuDynamicFont(m_FontTexture, 12, 14, 11);
        GUIStyle::SetDefaultFont(m_Font);
        CreateGUIState();
    }
    void TearDown() override
    {
        DestroyGUIState();
        for (const GUIStyleState& look : style.m_States)
            if (Texture2D* background = look.background)
                DestroyObjectNow(background);
        ReleaseBuiltinGUIStyleShaders();
        if (m_Font != nullptr)
            DestroyObjectNow(m_Font);
        ReleaseScreenManager();
        SetScreenManagerFactory(nullptr);
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        DestroyObjectNow(m_Time);
        ShaderImageTest::TearDown();
    }

    // One GUI method with three buttons, for an event at the mouse position; the third with the GUI disabled.
    void Pass(int type, float x, float y)
    {
        GUIState& state = GetGUIState();
        InputEvent event;
        event.type = type;
        event.mousePositionX = x;
        event.mousePositionY = y;
        event.clickCount = 1;
        state.SetEvent(event);
        state.GetClipState().BeginOnGUI(state.GetCurrentEvent());
        state.BeginOnGUI(&m_IDs);
        NativeGUIContent& content = GetTempGUIContent();
        content.Clear();
        content.text = UTF16String("OK");
        for (int i = 0; i < 3; ++i)
        {
            state.m_Enabled = i != 2;
            GUI::Button(state, Rectf(4, 2 + 21 * float(i), 56, 18), content, style);
        }
        state.m_Enabled = true;
        state.EndOnGUI();
        state.GetClipState().EndOnGUI(state.GetCurrentEvent());
    }

    GUIStyle style;
    GUIControlIDList m_IDs;
    TimeManager* m_Time = nullptr;
    Font* m_Font = nullptr;
    Texture2D* m_FontTexture = nullptr;
};
} // namespace

// Top to bottom: a button as it rests, the same button held down (pressed inside, the mouse still on it: the
// darker active panel), and one drawn with the GUI disabled (half transparent). Each shows "OK" centred.
TEST_P(GUIButtonImages, DefaultButtonLooks)
{
    LogCapture log;
    SetUpDefaultButtonStyle(style);
    Clear(0.1f, 0.1f, 0.3f);
    const float x = 32, y = 32;
    Pass(InputEvent::kLayout, x, y);
    Pass(InputEvent::kMouseDown, x, y);
    ASSERT_NE(GetGUIState().GetSharedState().hotControl, 0);
    Pass(InputEvent::kLayout, x, y);
    Pass(InputEvent::kRepaint, x, y);
    GetGUIState().GetSharedState().hotControl = 0;

    const ImageRGBA8 picture = ReadBack();
    const ImageComparison result =
        CompareWithReference(picture, "gui-button-gles" + std::to_string(GetParam()), kGUIButtonTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

// Top to bottom: a toggle off, the same toggle on, and an on toggle held down (the darker on panel).
TEST_P(GUIButtonImages, TogglesOffAndOn)
{
    LogCapture log;
    SetUpDefaultToggleStyle(style);
    Clear(0.1f, 0.1f, 0.3f);
    GUIState& state = GetGUIState();
    auto pass = [&](int type, float x, float y)
    {
        InputEvent event;
        event.type = type;
        event.mousePositionX = x;
        event.mousePositionY = y;
        event.clickCount = 1;
        state.SetEvent(event);
        state.GetClipState().BeginOnGUI(state.GetCurrentEvent());
        state.BeginOnGUI(&m_IDs);
        NativeGUIContent& content = GetTempGUIContent();
        content.Clear();
        content.text = UTF16String("On");
        for (int i = 0; i < 3; ++i)
        {
            const Rectf rect(4, 2 + 21 * float(i), 56, 18);
            GUI::DoToggle(state, rect, state.GetControlID(1000 + i, kFocusNative, rect), i != 0, content, style);
        }
        state.EndOnGUI();
        state.GetClipState().EndOnGUI(state.GetCurrentEvent());
    };
    const float x = 32, y = 53;
    pass(InputEvent::kLayout, x, y);
    pass(InputEvent::kMouseDown, x, y);
    ASSERT_NE(state.GetSharedState().hotControl, 0);
    pass(InputEvent::kLayout, x, y);
    pass(InputEvent::kRepaint, x, y);
    state.GetSharedState().hotControl = 0;

    const ImageRGBA8 picture = ReadBack();
    const ImageComparison result =
        CompareWithReference(picture, "gui-toggles-gles" + std::to_string(GetParam()), kGUIButtonTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, GUIButtonImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
