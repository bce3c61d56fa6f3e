#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "ScriptApi/Core/Behaviour.h"
#include "Tests/Support/ScriptImageChecks.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"

#include <algorithm>

// A toolkit class that misses a field or an entry point's form fails only when a scene first holds it, so the
// whole toolkit assembly is checked here.
TEST_F(UiToolkitSceneTest, EveryToolkitBehaviourClassIsComplete)
{
    std::vector<ScriptRuntime::Class*> classes = ReadyEveryScriptClass();
    std::erase_if(classes, [](ScriptRuntime::Class* klass) { return klass->image != UiToolkit::GetScriptImage(); });
    EXPECT_GT(ExpectEveryBehaviourClassComplete(classes, {ScriptRuntime::ClassOf<OrrinEngine::ScriptBehaviour>()}), 8);
}
