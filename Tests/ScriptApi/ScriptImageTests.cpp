#include "Tests/ScriptApi/BindingTestSupport.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "Tests/Support/ScriptImageChecks.h"

#include <string>
#include <vector>

// Whole-program checks of the script metadata: a registration mistake aborts at a class's first use and a
// missing binding raises at its first call, so both are looked for here, for every class and call site the
// program links, instead of in some later run.

namespace
{
using ScriptRuntime::Class;

std::vector<Class*> ReadyEveryClass()
{
    ScriptRuntime::GetCorlibImage();
    OrrinEngine::GetScriptImage();
    return ReadyEveryScriptClass();
}

using ScriptImages = ScriptApiTest;

// Every class becomes ready; each behaviour and scriptable object class has its own parameterless constructor,
// registers every data member it has, and offers the engine its entry points in forms the engine accepts.
TEST_F(ScriptImages, EveryClassIsReadyAndEveryBehaviourIsComplete)
{
    std::vector<Class*> classes = ReadyEveryClass();
    EXPECT_GT(classes.size(), 100u);
    const int behaviours =
        ExpectEveryBehaviourClassComplete(classes, {ScriptRuntime::ClassOf<OrrinEngine::ScriptBehaviour>(),
                                                    ScriptRuntime::ClassOf<OrrinEngine::ScriptableObject>()});
    EXPECT_GT(behaviours, 0);
}

// Every internal call that a script method makes resolves once the player's bindings are registered.
TEST_F(ScriptImages, EveryInternalCallResolves)
{
    RegisterAllInternalCalls();
    const std::vector<std::string> names = ScriptRuntime::GetInternalCallSiteNames();
    EXPECT_GT(names.size(), 100u);
    for (const std::string& name : names)
        EXPECT_NE(ScriptRuntime::ResolveInternalCall(name.c_str()), nullptr) << name;
}

}
