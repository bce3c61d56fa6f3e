#pragma once

#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyNames.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/ScriptBindings/MouseEmulation.h"
#include "Runtime/ScriptBindings/OnScreenKeyboard.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/ObjectTestSupport.h"

// The bindings over real input and time managers on a virtual clock, advanced one player-loop frame at a time.
class ServicesTest : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        EnsureEngineClassesRegistered();
        InitializeKeyNames();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        TimeManager::SetRealtimeClock(&ReadClock, this);
        m_Input = CreateObjectFromCode<InputManager>();
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInSlot(kInputManagerSlot, m_Input);
        SetManagerInSlot(kTimeManagerSlot, m_Time);
        GetScriptInputSnapshot().Reset();
        ResetMouseEmulation();
        ResetScriptPlatformServices();
    }
    void TearDown() override
    {
        SetManagerInSlot(kInputManagerSlot, nullptr);
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        DestroyObjectNow(m_Input);
        DestroyObjectNow(m_Time);
        TimeManager::SetRealtimeClock(nullptr, nullptr);
        GetScriptInputSnapshot().Reset();
        ResetMouseEmulation();
        ResetScriptPlatformServices();
        BindingTest::TearDown();
    }

    static double ReadClock(void* self) { return static_cast<ServicesTest*>(self)->m_Clock; }

    // Ends the current frame and starts the next, `seconds` of real time later: the input gathered since the
    // last frame becomes visible and the clocks advance.
    void Frame(double seconds = 1.0 / 60.0)
    {
        m_Input->InputEndFrame();
        m_Clock += seconds;
        ScriptInputBeginFrame(m_Clock);
        m_Time->Update();
        while (m_Time->StepFixedTime())
        {
        }
    }

    double m_Clock = 100.0;
    InputManager* m_Input = nullptr;
    TimeManager* m_Time = nullptr;
};
