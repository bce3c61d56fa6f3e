#include "Game/DebugOverlay/VorrelImage.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "Tests/ScriptApi/ScriptApiTest.h"
#include "UiToolkit/UiToolkitImage.h"

// The game's tests run on the engine's script assembly, the UI toolkit's, the overlay's and the game's own.

void ScriptApiTest::SetUp()
{
    ScriptRuntime::Initialize();
    ScriptingSetAssemblyImages({OrrinEngine::GetScriptImage(), UiToolkit::GetScriptImage(), Game::GetVorrelImage(),
                                Game::GetScriptImage()});
}

void ScriptApiTest::TearDown()
{
    ScriptingSetAssemblyImages({});
}

ScriptRuntime::Image* ScriptApiTest::TestImage()
{
    return Game::GetScriptImage();
}
