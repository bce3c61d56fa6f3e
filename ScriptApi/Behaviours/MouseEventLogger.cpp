/*
 * Writes a log line for the mouse messages sent to this behaviour. Handlers for one-off events go
 * straight to Report, while the two that repeat every frame go through ReportOnce with a flag of
 * their own. The class definition at the end registers each handler under the same name it logs.
 */
#include "ScriptApi/Behaviours/MouseEventLogger.h"

#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

// Quotes the object's name before the message. A null name becomes an empty string, so a press
// would read MouseEventLogger: '' OnMouseDown.
void MouseEventLogger::Report(const char* message)
{
    System::String* name = get_gameObject()->get_name();
    LogString("MouseEventLogger: '" + (name != nullptr ? ScriptRuntime::ToUtf8(name) : std::string()) + "' " + message);
}

// The flag comes in by reference, so setting it here changes the caller's member and silences that
// one message for later calls.
void MouseEventLogger::ReportOnce(bool& seen, const char* message)
{
    if (!seen)
        Report(message);
    seen = true;
}

void MouseEventLogger::OnMouseEnter()
{
    Report("OnMouseEnter");
}
void MouseEventLogger::OnMouseOver()
{
    // Over and drag keep separate flags, so a logged hover does not hide the first drag.
    ReportOnce(m_SawOver, "OnMouseOver");
}
void MouseEventLogger::OnMouseExit()
{
    Report("OnMouseExit");
}
void MouseEventLogger::OnMouseDown()
{
    Report("OnMouseDown");
}
void MouseEventLogger::OnMouseDrag()
{
    ReportOnce(m_SawDrag, "OnMouseDrag");
}
void MouseEventLogger::OnMouseUp()
{
    Report("OnMouseUp");
}
void MouseEventLogger::OnMouseUpAsButton()
{
    Report("OnMouseUpAsButton");
}

} // namespace OrrinEngine

SCRIPT_DEFINE_CLASS(OrrinEngine::MouseEventLogger, OrrinEngine::ScriptBehaviour, "OrrinEngine", "MouseEventLogger",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::MouseEventLogger;
    using ScriptRuntime::kMethodPrivate;
    SCRIPT_FIELD(m_SawOver, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_SawDrag, ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&MouseEventLogger::OnMouseEnter>("OnMouseEnter", kMethodPrivate);
    builder.Method<&MouseEventLogger::OnMouseOver>("OnMouseOver", kMethodPrivate);
    builder.Method<&MouseEventLogger::OnMouseExit>("OnMouseExit", kMethodPrivate);
    builder.Method<&MouseEventLogger::OnMouseDown>("OnMouseDown", kMethodPrivate);
    builder.Method<&MouseEventLogger::OnMouseDrag>("OnMouseDrag", kMethodPrivate);
    builder.Method<&MouseEventLogger::OnMouseUp>("OnMouseUp", kMethodPrivate);
    builder.Method<&MouseEventLogger::OnMouseUpAsButton>("OnMouseUpAsButton", kMethodPrivate);
}
