#pragma once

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

// Buttons and toggles of the built-in skin's look drawn by the GUI style with the content's GUI shaders, on the
// device of a device test (ShaderImageTest.h): background panels nine-sliced under the GUI clip texture, and the
// labels in a dynamic font.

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

inline ScreenManager* MakeGUIButtonTestScreen()
{
    return new GUIButtonTestScreen();
}

template <typename DeviceTest>
class GUIButtonScenes : public ShaderImageTestOn<DeviceTest>
{
protected:
    void SetUp() override
    {
        ShaderImageTestOn<DeviceTest>::SetUp();
        if (this->HasFatalFailure())
            return;
        RegisterTestClasses<TimeManager>();
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInSlot(kTimeManagerSlot, m_Time);
        StartGUIImageScreen(&MakeGUIButtonTestScreen);

        ASSERT_TRUE(UseBuiltinGUIStyleShaders(*this));
        m_FontTexture = CreateObjectFromCode<Texture2D>();
        this->Own(m_FontTexture);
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
        if (m_Time != nullptr)
            DestroyObjectNow(m_Time);
        ShaderImageTestOn<DeviceTest>::TearDown();
    }

    // Top to bottom: a button as it rests, the same button held down (pressed inside, the mouse still on it: the
    // darker active panel), and one drawn with the GUI disabled (half transparent). Each shows "OK" centred
    // ("gui-button-gles3").
    ImageRGBA8 DrawDefaultButtonsScene()
    {
        SetUpDefaultButtonStyle(style);
        return DrawHeldDown(&GUIButtonScenes::PassButtons, 32);
    }

    // Top to bottom: a toggle off, the same toggle on, and an on toggle held down (the darker on panel)
    // ("gui-toggles-gles3").
    ImageRGBA8 DrawTogglesScene()
    {
        SetUpDefaultToggleStyle(style);
        return DrawHeldDown(&GUIButtonScenes::PassToggles, 53);
    }

    GUIStyle style;

private:
    // The controls of the pass drawn with the mouse held down at (32, y) since it went down there.
    ImageRGBA8 DrawHeldDown(void (GUIButtonScenes::*pass)(int, float, float), float y)
    {
        this->Clear(0.1f, 0.1f, 0.3f);
        (this->*pass)(InputEvent::kLayout, 32, y);
        (this->*pass)(InputEvent::kMouseDown, 32, y);
        EXPECT_NE(GetGUIState().GetSharedState().hotControl, 0);
        (this->*pass)(InputEvent::kLayout, 32, y);
        (this->*pass)(InputEvent::kRepaint, 32, y);
        GetGUIState().GetSharedState().hotControl = 0;
        return this->ReadBack();
    }
    // Starts one GUI method for an event of the type at the mouse position, with the label text.
    GUIState& BeginPass(int type, float x, float y, const char* label)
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
        content.text = UTF16String(label);
        return state;
    }
    static void EndPass(GUIState& state)
    {
        state.EndOnGUI();
        state.GetClipState().EndOnGUI(state.GetCurrentEvent());
    }
    // Three buttons; the third with the GUI disabled.
    void PassButtons(int type, float x, float y)
    {
        GUIState& state = BeginPass(type, x, y, "OK");
        for (int i = 0; i < 3; ++i)
        {
            state.m_Enabled = i != 2;
            DoGUIButton(state, Rectf(4, 2 + 21 * float(i), 56, 18), GetTempGUIContent(), style);
        }
        state.m_Enabled = true;
        EndPass(state);
    }
    // Three toggles, the first off.
    void PassToggles(int type, float x, float y)
    {
        GUIState& state = BeginPass(type, x, y, "On");
        for (int i = 0; i < 3; ++i)
        {
            const Rectf rect(4, 2 + 21 * float(i), 56, 18);
            DoGUIToggle(state, rect, i != 0, GetTempGUIContent(), style,
                        state.GetControlID(1000 + i, kFocusNative, rect));
        }
        EndPass(state);
    }

    GUIControlIDList m_IDs;
    TimeManager* m_Time = nullptr;
    Font* m_Font = nullptr;
    Texture2D* m_FontTexture = nullptr;
};
