/*
 * Schedules one notification when the component starts, from the action, text and delay in seconds
 * held in its fields, and then logs what it asked for. The class definition below registers those
 * fields and Start with the script runtime.
 */
#include "Game/Shared/Extensions/ReminderTester.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/ZERudid.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/TimeSpan.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Services/Debug.h"

#include <cstdio>
#include <string>

namespace Game
{

void ReminderTester::Start()
{
    ZERudid::MakeNotification(action, body, System::TimeSpan::FromSeconds(delay));
    // A null body is passed on to MakeNotification as it is, but is logged as empty quotes.
    const std::string text = body != nullptr ? ScriptRuntime::ToUtf8(body) : std::string();
    char seconds[32];
    // %g keeps six significant digits and drops trailing zeros, so 5 prints as "5" and the text
    // fits the buffer.
    std::snprintf(seconds, sizeof seconds, "%g", double(delay));
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(System::String::New(
        "[ReminderTester] Scheduled \"" + text + "\" in " + seconds + " s")));
}

}

SCRIPT_DEFINE_CLASS(Game::ReminderTester, OrrinEngine::ScriptBehaviour, "", "ReminderTester", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    SCRIPT_FIELD(action);
    SCRIPT_FIELD(body);
    SCRIPT_FIELD(delay);
    SCRIPT_METHOD(Start);
}
