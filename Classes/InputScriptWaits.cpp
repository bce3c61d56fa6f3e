/*
 * Watches the log for the texts named by an input script's wait events, one at a time and in
 * script order, so that Met can tell when the current wait is over.
 */
#include "Classes/InputScriptWaits.h"

#include "Platform/Host/HostInputEvent.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
InputScriptWaits* g_Watching = nullptr;
}

InputScriptWaits::InputScriptWaits(const std::vector<HostInputEvent>& events)
{
    for (const HostInputEvent& e : events)
        if (e.type == HostInputEventType::kWait)
            m_Texts.push_back(e.text);
    if (m_Texts.empty())
        return;
    g_Watching = this;
    AddLogLineObserver(&InputScriptWaits::Observe);
}

InputScriptWaits::~InputScriptWaits()
{
    if (g_Watching != this)
        return;
    RemoveLogLineObserver(&InputScriptWaits::Observe);
    g_Watching = nullptr;
}

void InputScriptWaits::Observe(const char* message)
{
    InputScriptWaits* self = g_Watching;
    // Once the current text is seen, messages are passed over until Met moves on, so one message
    // cannot satisfy two waits.
    if (!self || self->m_CurrentSeen || self->m_Current >= self->m_Texts.size())
        return;
    if (std::string(message).find(self->m_Texts[self->m_Current]) != std::string::npos)
        self->m_CurrentSeen = true;
}

bool InputScriptWaits::Met(const HostInputEvent& wait)
{
    if (!m_CurrentSeen || m_Current >= m_Texts.size() || m_Texts[m_Current] != wait.text)
        return false;
    ++m_Current;
    m_CurrentSeen = false;
    return true;
}
