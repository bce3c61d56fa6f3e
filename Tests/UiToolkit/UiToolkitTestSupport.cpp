#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "Tests/ScriptApi/ScriptApiTest.h"
#include "UiToolkit/UiToolkitImage.h"

// The toolkit's tests run on the engine's script assembly and the toolkit's own.

void ScriptApiTest::SetUp()
{
    ScriptRuntime::Initialize();
    ScriptingSetAssemblyImages({OrrinEngine::GetScriptImage(), UiToolkit::GetScriptImage()});
}

void ScriptApiTest::TearDown()
{
    ScriptingSetAssemblyImages({});
}

ScriptRuntime::Image* ScriptApiTest::TestImage()
{
    return UiToolkit::GetScriptImage();
}
