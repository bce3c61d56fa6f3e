#include "Game/DebugOverlay/Vorrel.h"

#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Services/Time.h"

// What game code registers with the overlay: fixed-size slot tables made on first use, code timers, custom text
// and application data.

namespace Game
{

using System::String;

template <class Record>
void Vorrel::FillSlots(List<Record*>*& table, int32_t count, int32_t& counter)
{
    if (table)
        return;
    table = ScriptRuntime::New<List<Record*>>(count);
    for (counter = 0; counter < count; ++counter)
        table->Add(ScriptRuntime::New<Record>());
}

// The slot to write for lIndex: itself, or for -1 the highest free slot (-1 when none is free).
template <class Record, class IsFree>
int32_t Vorrel::PickSlot(List<Record*>*& table, int32_t count, int32_t lIndex, IsFree isFree)
{
    FillSlots(table, count, m_tCount);
    if (lIndex != -1)
        return lIndex;
    int32_t pick = -1;
    for (m_tCount = 0; m_tCount < count; ++m_tCount)
        if (isFree(table->get_Item(m_tCount)))
            pick = m_tCount;
    return pick;
}

int32_t Vorrel::_AddFunction(int32_t lIndex, String* lName, CustomFunctionCallback* lCallback)
{
    const int32_t slot =
        PickSlot(m_CustomFunctions, kFunctionSlots, lIndex, [](CustomFunction* f) { return !f->m_Callback; });
    if (slot < 0)
        return -1;
    if (slot >= kFunctionSlots)
        return slot;
    CustomFunction* function = m_CustomFunctions->get_Item(slot);
    function->m_DisplayName = lName;
    function->m_Callback = lCallback;
    return slot;
}

void Vorrel::_RemoveFunction(int32_t lIndex)
{
    if (!m_CustomFunctions || lIndex < 0 || lIndex >= kFunctionSlots)
        return;
    CustomFunction* function = m_CustomFunctions->get_Item(lIndex);
    function->m_DisplayName = String::GetEmpty();
    function->m_Callback = nullptr;
}

int32_t Vorrel::_AddToggle(int32_t lIndex, String* lName, bool lState, CustomToggleCallback* lCallback)
{
    const int32_t slot =
        PickSlot(m_CustomToggles, kToggleSlots, lIndex, [](CustomToggles* t) { return !t->m_Callback; });
    if (slot < 0)
        return -1;
    if (slot >= kToggleSlots)
        return slot;
    CustomToggles* toggle = m_CustomToggles->get_Item(slot);
    toggle->m_DisplayName = lName;
    toggle->m_State = lState;
    toggle->m_Callback = lCallback;
    return slot;
}

void Vorrel::_RemoveToggle(int32_t lIndex)
{
    if (!m_CustomToggles || lIndex < 0 || lIndex >= kToggleSlots)
        return;
    // The state stays for the next registration to overwrite.
    CustomToggles* toggle = m_CustomToggles->get_Item(lIndex);
    toggle->m_DisplayName = String::GetEmpty();
    toggle->m_Callback = nullptr;
}

int32_t Vorrel::_CustomVariable(int32_t lIndex, String* lText, float& lValue, float lMin, float lMax)
{
    const int32_t slot = PickSlot(m_CustomVariables, kVariableSlots, lIndex,
                                  [](CustomVariables* v) { return String::IsNullOrEmpty(v->m_DisplayName); });
    if (slot < 0)
        return -1;
    if (slot >= kVariableSlots)
        return slot;
    CustomVariables* variable = m_CustomVariables->get_Item(slot);
    variable->m_DisplayName = lText;
    variable->m_Min = lMin;
    variable->m_Max = lMax;
    variable->m_Value = lValue;
    return slot;
}

void Vorrel::_StartTimer(int32_t lTimerIndex)
{
    FillSlots(m_CodeTimer, kCodeTimers, m_tCount);
    if (lTimerIndex < 0 || lTimerIndex >= kCodeTimers)
        return;
    CodeTimer* timer = m_CodeTimer->get_Item(lTimerIndex);
    timer->m_Time = OrrinEngine::Time::get_realtimeSinceStartup();
    timer->m_TimerStarted = true;
}

void Vorrel::_EndTimer(int32_t lTimerIndex)
{
    if (!m_CodeTimer || lTimerIndex < 0 || lTimerIndex >= kCodeTimers)
        return;
    CodeTimer* timer = m_CodeTimer->get_Item(lTimerIndex);
    if (!timer->m_TimerStarted)
        return;
    const float milliseconds = (OrrinEngine::Time::get_realtimeSinceStartup() - timer->m_Time) * 1000.0f;
    timer->m_DisplayString = ScriptRuntime::NumberToString(milliseconds, String::New("f6"));
    timer->m_TimerStarted = false;
}

int32_t Vorrel::_CustomText(int32_t lIndex, String* lText)
{
    if (!m_CustomText)
    {
        m_CustomText = ScriptRuntime::New<List<String*>>(kCustomTextLines);
        for (m_tCount = 0; m_tCount < kCustomTextLines; ++m_tCount)
            m_CustomText->Add(String::GetEmpty());
    }
    if (lIndex < 0 || lIndex >= kCustomTextLines)
        return 0;
    m_CustomText->set_Item(lIndex, lText);
    return lIndex;
}

void Vorrel::_ApplicationData(int32_t lPage, String* lDate)
{
    // An overlay that is off made no pages.
    if (!m_ApplicationList || lPage < 0 || lPage >= kApplicationPages)
        return;
    List<String*>*& page = m_ApplicationList->Data()[lPage];
    if (!page)
        page = ScriptRuntime::New<List<String*>>();
    page->Add(lDate);
}

int32_t Vorrel::AddFunction(int32_t lIndex, String* lName, CustomFunctionCallback* lCallback)
{
    Vorrel* overlay = get_Instance();
    return overlay ? overlay->_AddFunction(lIndex, lName, lCallback) : -1;
}

void Vorrel::RemoveFunction(int32_t lIndex)
{
    if (Vorrel* overlay = Awoken())
        overlay->_RemoveFunction(lIndex);
}

int32_t Vorrel::AddToggle(int32_t lIndex, String* lName, bool lState, CustomToggleCallback* lCallback)
{
    Vorrel* overlay = get_Instance();
    return overlay ? overlay->_AddToggle(lIndex, lName, lState, lCallback) : -1;
}

void Vorrel::RemoveToggle(int32_t lIndex)
{
    if (Vorrel* overlay = Awoken())
        overlay->_RemoveToggle(lIndex);
}

void Vorrel::StartTimer(int32_t lTimerIndex)
{
    if (Vorrel* overlay = Awoken())
        overlay->_StartTimer(lTimerIndex);
}

void Vorrel::EndTimer(int32_t lTimerIndex)
{
    if (Vorrel* overlay = Awoken())
        overlay->_EndTimer(lTimerIndex);
}

int32_t Vorrel::CustomText(int32_t lIndex, String* lText)
{
    Vorrel* overlay = get_Instance();
    return overlay ? overlay->_CustomText(lIndex, lText) : -1;
}

int32_t Vorrel::CustomVariable(int32_t lIndex, String* lText, float& lValue, float lMin, float lMax)
{
    Vorrel* overlay = get_Instance();
    return overlay ? overlay->_CustomVariable(lIndex, lText, lValue, lMin, lMax) : -1;
}

void Vorrel::ApplicationData(int32_t lPage, String* lDate)
{
    if (Vorrel* overlay = Awoken())
        overlay->_ApplicationData(lPage, lDate);
}

}
