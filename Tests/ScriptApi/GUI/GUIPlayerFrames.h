#pragma once

#include <string>
#include <vector>

#include "Platform/Host/HostInputEvent.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyCodes.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/IMGUI/GUIDefaultSkin.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/ScriptBindings/OnScreenKeyboard.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Text/Font.h"
#include "Tests/Support/BitmapFontSupport.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/VirtualClock.h"

// The GUI module started as the player starts it, the default skin on a fixed bitmap font, and player frames
// whose input comes as events in the GUI's queue; typed text reaches an open on-screen keyboard as the frame
// driver passes it on. For fixtures on a behaviour frame test.
class GUIPlayerFrames
{
public:
    void StartGUI()
    {
        StartEngineModule(GetIMGUIModule());
        // The hot control is the process's; a text field never lets go of it.
        GetGUISharedState().hotControl = 0;
        // Other tests' frames may have left touches standing in for the mouse in the queue.
        GetGUIEventQueue().Clear();
        m_Font = MakeFixedBitmapFont();
        m_Skin = reinterpret_cast<OrrinEngine::GUISkin*>(GetDefaultGUISkin());
        if (m_Skin != nullptr)
            m_Skin->set_font(reinterpret_cast<OrrinEngine::Font*>(GetOrCreateScriptingWrapper(m_Font)));
    }
    void StopGUI()
    {
        Object* skin = ScriptingObjectToNative<ScriptBehaviour>(reinterpret_cast<ScriptingObjectPtr>(m_Skin));
        StopEngineModule(GetIMGUIModule());
        if (skin != nullptr)
            DestroyObjectNow(skin);
        DestroyObjectNow(m_Font);
        if (m_Input != nullptr)
        {
            GetScriptInputSnapshot().Reset();
            SetManagerInSlot(kInputManagerSlot, nullptr);
            DestroyObjectNow(m_Input);
            m_Input = nullptr;
        }
    }

    // The events of one frame go into the GUI's queue, then the player runs the frame with rendering on.
    void PlayerFrame(std::vector<InputEvent> events = {})
    {
        for (const InputEvent& event : events)
            GetGUIEventQueue().Push(event);
        VirtualClock::Advance(1.0 / 60.0);
        PlayerLoop(false, true, nullptr);
    }
    // A click: the down and the up in one frame.
    void Click(float x, float y)
    {
        PlayerFrame({Mouse(InputEvent::kMouseDown, x, y), Mouse(InputEvent::kMouseUp, x, y)});
    }
    static InputEvent Mouse(int type, float x, float y)
    {
        InputEvent event;
        event.type = type;
        event.mousePositionX = x;
        event.mousePositionY = y;
        event.clickCount = 1;
        return event;
    }

    // Typed text and keys for the next frame, as the frame driver hands them to the script input.
    void Type(const std::string& text, std::vector<int> keys = {})
    {
        EnsureInput();
        if (!text.empty())
        {
            HostInputEvent event;
            event.type = HostInputEventType::kText;
            event.text = text;
            GetScriptInputSnapshot().HandleEvent(event);
        }
        for (int key : keys)
        {
            HostInputEvent event;
            event.type = HostInputEventType::kKeyDown;
            event.keyCode = key;
            GetScriptInputSnapshot().HandleEvent(event);
        }
        m_InputTime += 1.0 / 60.0;
        ScriptInputBeginFrame(m_InputTime);
        PlayerFrame();
    }

    Font* m_Font = nullptr;
    OrrinEngine::GUISkin* m_Skin = nullptr;

private:
    void EnsureInput()
    {
        if (m_Input != nullptr)
            return;
        RegisterTestClasses<InputManager>();
        m_Input = CreateObjectFromCode<InputManager>();
        SetManagerInSlot(kInputManagerSlot, m_Input);
        GetScriptInputSnapshot().Reset();
    }

    InputManager* m_Input = nullptr;
    double m_InputTime = 0;
};
