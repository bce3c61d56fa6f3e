/*
 * Asks for an additive level load in Start and checks its outcome once, in the second Update. The
 * wait is counted in m_Updates, since the marker object cannot be found until the load has run.
 */
#include "ScriptApi/Behaviours/LevelLoadLogger.h"

#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Application.h"

namespace SR = ScriptRuntime;

namespace OrrinEngine
{

namespace
{
void LogLevelLoad(const std::string& text)
{
    LogString("LevelLoadLogger: " + text);
}

// Null serialized names are logged as empty text.
std::string TextOrEmpty(System::String* text)
{
    return text != nullptr ? SR::ToUtf8(text) : std::string();
}
}

void LevelLoadLogger::Start()
{
    // Logged before the call, so the line is there whatever the load does.
    LogLevelLoad("adding level '" + TextOrEmpty(levelName) + "'");
    Application::LoadLevelAdditive(levelName);
}

// The count runs on past 2, so the check happens once: the first call makes it 1 and returns, the
// second makes it 2 and logs, the third makes it 3 and returns.
void LevelLoadLogger::Update()
{
    // The load runs in the preload step after this frame's scripts.
    if (++m_Updates != 2)
        return;
    const bool found = GameObject::Find(markerName) != nullptr;
    LogLevelLoad("'" + TextOrEmpty(markerName) + "' " + (found ? "is in the scene" : "is missing") + ", level '" +
        TextOrEmpty(Application::get_loadedLevelName()) + "' still loaded");
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::LevelLoadLogger, OrrinEngine::ScriptBehaviour, "OrrinEngine", "LevelLoadLogger",
                    OrrinEngine::GetScriptImage)
{
    // A test behaviour: its lines are no player's, so only developer data holds it.
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using OrrinEngine::LevelLoadLogger;
    SCRIPT_FIELD(levelName);
    SCRIPT_FIELD(markerName);
    SCRIPT_FIELD(m_Updates, ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&LevelLoadLogger::Start>("Start", ScriptRuntime::kMethodPrivate);
    builder.Method<&LevelLoadLogger::Update>("Update", ScriptRuntime::kMethodPrivate);
}
