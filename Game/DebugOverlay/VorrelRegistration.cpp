/*
 * Stores what game code hands to the overlay and returns the index by which an entry can be
 * replaced or removed. The functions without an underscore find the overlay and forward to their
 * underscore counterparts; with no overlay they return -1 or do nothing. Slot tables are filled
 * with blank records once, and after that records are overwritten or blanked but not taken out, so
 * indices stay stable. Application data differs in that its pages grow with each call.
 */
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

// Puts a real record in each slot, so callers can use what they get without a null test. An
// existing table is left alone. The loop counter is the caller's variable and ends at count after
// a fill.
template <class Record>
void Vorrel::FillSlots(List<Record*>*& table, int32_t count, int32_t& counter)
{
    if (table)
        return;
    table = ScriptRuntime::New<List<Record*>>(count);
    for (counter = 0; counter < count; ++counter)
        table->Add(ScriptRuntime::New<Record>());
}

// The record to overwrite for lIndex, which becomes the result: -1 picks the highest free slot (and stays -1
// when none is free), an index past the table comes back unused, and other negative indices give -1.
template <class Record, class IsFree>
Record* Vorrel::TakeSlot(List<Record*>*& table, int32_t count, int32_t& lIndex, IsFree isFree)
{
    FillSlots(table, count, m_tCount);
    // The search runs on after a match, so with slots 0 and 2 free the result is 2. Writing to
    // lIndex also changes the caller's variable, which the registering functions then return.
    if (lIndex == -1)
        for (m_tCount = 0; m_tCount < count; ++m_tCount)
            if (isFree(table->get_Item(m_tCount)))
                lIndex = m_tCount;
    if (lIndex < 0)
        lIndex = -1;
    return lIndex >= 0 && lIndex < count ? table->get_Item(lIndex) : nullptr;
}

// Unlike TakeSlot, this makes no table. Removing an entry or ending a timer before anything was
// registered gets null and does nothing.
template <class Record>
Record* Vorrel::SlotAt(List<Record*>* table, int32_t count, int32_t lIndex)
{
    return table && lIndex >= 0 && lIndex < count ? table->get_Item(lIndex) : nullptr;
}

// A slot is free while it has no callback, so a function registered with a null callback can be
// overwritten by the next call that passes -1.
int32_t Vorrel::_AddFunction(int32_t lIndex, String* lName, CustomFunctionCallback* lCallback)
{
    if (CustomFunction* function =
            TakeSlot(m_CustomFunctions, kFunctionSlots, lIndex, [](CustomFunction* f) { return !f->m_Callback; }))
    {
        function->m_DisplayName = lName;
        function->m_Callback = lCallback;
    }
    return lIndex;
}

void Vorrel::_RemoveFunction(int32_t lIndex)
{
    if (CustomFunction* function = SlotAt(m_CustomFunctions, kFunctionSlots, lIndex))
    {
        function->m_DisplayName = String::GetEmpty();
        // Clearing the callback is what frees the slot; the name plays no part in the search.
        function->m_Callback = nullptr;
    }
}

// Registering over a used index replaces the name, state and callback together. The callback is
// only stored here, not called for lState.
int32_t Vorrel::_AddToggle(int32_t lIndex, String* lName, bool lState, CustomToggleCallback* lCallback)
{
    if (CustomToggles* toggle =
            TakeSlot(m_CustomToggles, kToggleSlots, lIndex, [](CustomToggles* t) { return !t->m_Callback; }))
    {
        toggle->m_DisplayName = lName;
        toggle->m_State = lState;
        toggle->m_Callback = lCallback;
    }
    return lIndex;
}

void Vorrel::_RemoveToggle(int32_t lIndex)
{
    // The state stays for the next registration to overwrite.
    if (CustomToggles* toggle = SlotAt(m_CustomToggles, kToggleSlots, lIndex))
    {
        toggle->m_DisplayName = String::GetEmpty();
        toggle->m_Callback = nullptr;
    }
}

// There is no callback to test, so the name marks a slot as taken. A variable registered with an
// empty name leaves its slot free for the next -1.
int32_t Vorrel::_CustomVariable(int32_t lIndex, String* lText, float& lValue, float lMin, float lMax)
{
    if (CustomVariables* variable = TakeSlot(m_CustomVariables, kVariableSlots, lIndex, [](CustomVariables* v) {
            return String::IsNullOrEmpty(v->m_DisplayName);
        }))
    {
        variable->m_DisplayName = lText;
        variable->m_Min = lMin;
        variable->m_Max = lMax;
        variable->m_Value = lValue;
    }
    return lIndex;
}

// Starting a timer that is already running moves its start to now. The last finished reading stays
// on show until the timer ends.
void Vorrel::_StartTimer(int32_t lTimerIndex)
{
    FillSlots(m_CodeTimer, kCodeTimers, m_tCount);
    CodeTimer* timer = SlotAt(m_CodeTimer, kCodeTimers, lTimerIndex);
    if (!timer)
        return;
    timer->m_Time = OrrinEngine::Time::get_realtimeSinceStartup();
    timer->m_TimerStarted = true;
}

void Vorrel::_EndTimer(int32_t lTimerIndex)
{
    CodeTimer* timer = SlotAt(m_CodeTimer, kCodeTimers, lTimerIndex);
    // An end without a start is ignored, which keeps the previous reading instead of measuring
    // from an old start.
    if (!timer || !timer->m_TimerStarted)
        return;
    // Real time in seconds becomes milliseconds, so a start at 2.0 and an end at 2.25 read
    // "250.000000".
    const float milliseconds = (OrrinEngine::Time::get_realtimeSinceStartup() - timer->m_Time) * 1000.0f;
    timer->m_DisplayString = ScriptRuntime::NumberToString(milliseconds, String::New("f6"));
    timer->m_TimerStarted = false;
}

int32_t Vorrel::_CustomText(int32_t lIndex, String* lText)
{
    // The list needs its lines in place before set_Item can replace one, as the number given to
    // New is only a capacity. Empty lines are skipped by the read-out panel.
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
    // A reference to the array element, so the list made below is stored in the array itself.
    List<String*>*& page = m_ApplicationList->Data()[lPage];
    if (!page)
        page = ScriptRuntime::New<List<String*>>();
    page->Add(lDate);
}

// The -1 for a missing overlay is also what a full table gives, so callers can treat both as not
// registered.
int32_t Vorrel::AddFunction(int32_t lIndex, String* lName, CustomFunctionCallback* lCallback)
{
    Vorrel* overlay = get_Instance();
    return overlay ? overlay->_AddFunction(lIndex, lName, lCallback) : -1;
}

// Does nothing when Awoken gives no overlay; the adding functions ask get_Instance instead.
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

// With no overlay the start is dropped, and a later EndTimer for it has no effect.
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
