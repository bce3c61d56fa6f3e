#pragma once

#include <memory>
#include <string>
#include <vector>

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
#include "Tests/Game/Shared/GameGUIPictureScenes.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/VirtualClock.h"

// The developer overlay drawn by the immediate-mode GUI in the built-in skin's look with the dynamic font, on the
// device of a fixture (GUIPictureDevice.h): the menu, the console with a warning and the read-out panel.
template <typename OpenedDevice>
class VorrelScenes : public GameGUIPictureScenes<OpenedDevice, 480, 800>
{
    using Base = GameGUIPictureScenes<OpenedDevice, 480, 800>;

protected:
    using Base::m_Skin;

    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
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
        overlay = this->AddOverlay();
        overlay->m_Skin = m_Skin;
        FramesOf(1, 1.0 / 30.0);
    }
    void TearDown() override
    {
        OrrinEngine::Application::set_targetFrameRate(m_FrameRate);
        Base::TearDown();
    }
    void FramesOf(int count, double seconds)
    {
        for (int i = 0; i < count; ++i)
        {
            VirtualClock::Advance(seconds);
            PlayerLoop(false, true, nullptr);
        }
    }
    // The menu: the title bar with its minimise, option and close buttons over the tab bar and the page buttons,
    // 400 wide and centred ("vorrel-menu-gles3").
    ImageRGBA8 DrawMenuScene()
    {
        Game::Vorrel::Show();
        FramesOf(1, 1.0 / 30.0);
        return Picture();
    }
    // The console over the whole screen: its filter tabs and a warning at 12.35 s in yellow with its "Stack"
    // button ("vorrel-console-gles3").
    ImageRGBA8 DrawConsoleWithAWarningScene()
    {
        overlay->m_ConsoleLog->Clear();
        overlay->OrrinLogCallback(System::String::New("careful: the track ran out"), System::String::New("at Game.Run"),
                                  OrrinEngine::LogType::Warning);
        EXPECT_EQ(overlay->m_ConsoleLog->get_Count(), 1);
        if (overlay->m_ConsoleLog->get_Count() == 1)
            overlay->m_ConsoleLog->get_Item(0)->m_Time = 12.3456f;
        Game::Vorrel::Show();
        FramesOf(1, 1.0 / 30.0);
        overlay->Init_Log();
        FramesOf(1, 1.0 / 30.0);
        return Picture();
    }
    // The read-out panel after three seconds at 30 frames a second: the frame rate's figures and the game time
    // ("vorrel-readout-gles3").
    ImageRGBA8 DrawReadoutPanelScene()
    {
        overlay->m_GameTime = true;
        Game::Vorrel::Show();
        FramesOf(1, 1.0 / 30.0);
        overlay->Init_Helpers();
        FramesOf(91, 1.0 / 30.0);
        // Fitted again, as a change of the read-outs does: the fit at its opening came before its first figures.
        overlay->m_CalculateSize = true;
        return Picture();
    }

    // The errors logged while the last picture was drawn. Only the repaints are watched: a log capture in place
    // while the scene is set up would keep lines from the overlay's console, which takes the engine's log hook.
    const std::vector<std::string>& RepaintErrors() const { return m_RepaintErrors; }

private:
    // The overlay laid out and drawn, the errors of its repaints kept.
    ImageRGBA8 Picture()
    {
        LogCapture log;
        ImageRGBA8 picture = this->LaidOutPicture();
        m_RepaintErrors = log.Errors();
        return picture;
    }

protected:
    Game::Vorrel* overlay = nullptr;
    int32_t m_FrameRate = 0;

private:
    std::vector<std::string> m_RepaintErrors;
};

